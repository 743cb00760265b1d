// The application object: its catch-all (an error that leaves an event
// handler ends in one error box and the program goes on), Qt's translations
// for the system's language and the program's icon on every window.
#include "app/about/about_box.h"
#include "app/main_form.h"
#include "app/plotwerk_application.h"
#include "app/program_icon.h"
#include "app/qt_translations.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <stdexcept>

using namespace plotwerk;

namespace {

// Throws from inside event(), the way a faulty handler would, but for QEvent::User alone. Other
// events take QObject's normal path, so the object stays usable between two throws.
class Failing : public QObject {
public:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User) {
            // Checked first, so outOfMemory wins and message is ignored. That is why the "out of
            // memory" row can leave its message empty.
            if (outOfMemory)
                throw std::bad_alloc();
            throw std::runtime_error(message);
        }
        return QObject::event(event);
    }
    std::string message;
    bool outOfMemory = false;
};

} // namespace

// Qt Test runs the slots in the order declared here, and each _data slot feeds the test of the
// same name. They share the one application object from main, so a test that changes process-wide
// state, such as translators or the icon theme, puts it back.
class TstApplication : public QObject {
    Q_OBJECT
private slots:
    void errorLeavingAnEventHandlerShowsOneBox_data();
    void errorLeavingAnEventHandlerShowsOneBox();
    void messageLanguages_data();
    void messageLanguages();
    void qtDialogsSpeakTheLanguage_data();
    void qtDialogsSpeakTheLanguage();
    void programIconOnEveryWindow();
    void themeIconPreferred();
    void settingsInTheUsersFile();
};

// The box's text is the exception's message, closed with a full stop only where it lacks one:
// "Schon fertig." must not come out as "Schon fertig..".
void TstApplication::errorLeavingAnEventHandlerShowsOneBox_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("outOfMemory");
    QTest::addColumn<QString>("shown");
    QTest::newRow("full stop added")
        << "Gleitkomma-Division durch null" << false << "Gleitkomma-Division durch null.";
    QTest::newRow("kept") << "Schon fertig." << false << "Schon fertig.";
    // The library's English "std::bad_alloc" never reaches the user.
    QTest::newRow("out of memory") << "" << true << "Dafür reicht der Arbeitsspeicher nicht.";
}

void TstApplication::errorLeavingAnEventHandlerShowsOneBox()
{
    QFETCH(QString, message);
    QFETCH(bool, outOfMemory);
    QFETCH(QString, shown);
    // Works only because main creates a PlotwerkApplication; with a plain QApplication the cast
    // gives null and the test stops here.
    auto* app = qobject_cast<PlotwerkApplication*>(QCoreApplication::instance());
    QVERIFY(app);
    QCOMPARE(QApplication::applicationDisplayName(), QString("Plotwerk"));
    // The counter runs on across the rows, so the checks compare with the count at the start, not
    // with 0 or 1.
    const int before = app->ErrorBoxCount();
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // The modal box blocks inside sendEvent below, so nothing after that call could close it. This
    // timer fires in the box's own event loop and must be running before the event is sent.
    QTimer closer;
    closer.setInterval(5);
    connect(&closer, &QTimer::timeout, [&] {
        // A tick without a message box on screen does nothing. Title, text, icon and buttons are
        // read before accept(), while the box is certain to exist.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            box->accept();
        }
    });
    closer.start();
    Failing receiver;
    receiver.message = message.toStdString();
    receiver.outOfMemory = outOfMemory;
    QEvent event(QEvent::User);
    // sendEvent delivers synchronously: when it returns, the box has been shown and closed and the
    // captured values are filled in. The result false tells the sender that the event was not
    // handled.
    QCOMPARE(QCoreApplication::sendEvent(&receiver, &event), false);
    QCOMPARE(app->ErrorBoxCount(), before + 1);
    QCOMPARE(title, QString("Plotwerk"));
    QCOMPARE(text, shown);
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The program goes on: the same object handles the next event.
    QEvent next(QEvent::User);
    // The timer is still ticking and closes this second box too; without it the call would never
    // return.
    QCoreApplication::sendEvent(&receiver, &next);
    QCOMPARE(app->ErrorBoxCount(), before + 2);
}

void TstApplication::messageLanguages_data()
{
    QTest::addColumn<QStringList>("variables"); // NAME=value
    QTest::addColumn<QStringList>("languages");
    QTest::newRow("nothing set") << QStringList{} << QStringList{};
    QTest::newRow("German system") << QStringList{"LANG=de_DE.UTF-8"} << QStringList{"de_DE"};
    QTest::newRow("C.UTF-8") << QStringList{"LANG=C.UTF-8"} << QStringList{};
    QTest::newRow("C overrides LANGUAGE")
        << QStringList{"LC_ALL=C.UTF-8", "LANGUAGE=de", "LANG=de_DE.UTF-8"} << QStringList{};
    QTest::newRow("POSIX") << QStringList{"LANG=POSIX"} << QStringList{};
    // Codeset and modifier are cut off, so "de_AT.UTF-8@euro" becomes "de_AT". LANG adds nothing
    // once LC_ALL decides the locale.
    QTest::newRow("LC_ALL first") << QStringList{"LC_ALL=de_AT.UTF-8@euro", "LANG=en_US.UTF-8"}
                                  << QStringList{"de_AT"};
    QTest::newRow("LC_MESSAGES before LANG")
        << QStringList{"LC_MESSAGES=fr_FR.UTF-8", "LANG=de_DE.UTF-8"} << QStringList{"fr_FR"};
    QTest::newRow("empty LC_ALL is unset")
        << QStringList{"LC_ALL=", "LANG=de_DE.UTF-8"} << QStringList{"de_DE"};
    // LANGUAGE is split at its colons and the locale's own language follows as the last choice:
    // "fr:en" with a German LANG gives fr, en, de_DE.
    QTest::newRow("LANGUAGE first")
        << QStringList{"LANGUAGE=fr:en", "LANG=de_DE.UTF-8"} << QStringList{"fr", "en", "de_DE"};
}

void TstApplication::messageLanguages()
{
    QFETCH(QStringList, variables);
    QFETCH(QStringList, languages);
    QProcessEnvironment environment;
    // The environment starts empty, so the variables of the machine running the test don't matter.
    // Each entry is split at its first "=": "LC_ALL=" inserts LC_ALL with an empty value, which is
    // not the same as leaving it out.
    for (const QString& variable : variables)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    QCOMPARE(MessageLanguages(environment), languages);
}

void TstApplication::qtDialogsSpeakTheLanguage_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("colorTitle");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("fontTitle");
    QTest::newRow("German") << QStringList{"de_DE"} << true << "Farbauswahl"
                            << "Abbrechen"
                            << "Schriftart auswählen";
    QTest::newRow("Austrian German") << QStringList{"de_AT"} << true << "Farbauswahl"
                                     << "Abbrechen"
                                     << "Schriftart auswählen";
    QTest::newRow("unknown, then German") << QStringList{"xx", "de"} << true << "Farbauswahl"
                                          << "Abbrechen"
                                          << "Schriftart auswählen";
    // Qt's source texts are English, so English ends the search: nothing is installed, the result
    // is false, and the German further down the list must not be used.
    QTest::newRow("English before German")
        << QStringList{"en_GB", "de_DE"} << false << "Select Color"
        << "Cancel"
        << "Select Font";
    QTest::newRow("untranslated") << QStringList{} << false << "Select Color"
                                  << "Cancel"
                                  << "Select Font";
}

void TstApplication::qtDialogsSpeakTheLanguage()
{
    QFETCH(QStringList, languages);
    QFETCH(bool, installed);
    QFETCH(QString, colorTitle);
    QFETCH(QString, cancel);
    QFETCH(QString, fontTitle);
    QCOMPARE(InstallQtTranslations(*qApp, languages), installed);
    {
        // Created after the translators are installed, since the dialogs fetch their texts then;
        // the block destroys them before the translators are removed.
        QColorDialog color;
        QFontDialog font;
        QCOMPARE(color.windowTitle(), colorTitle);
        QCOMPARE(font.windowTitle(), fontTitle);
        auto* buttons = color.findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), cancel);
    }
    // Translators left installed would carry German into the rows that expect "Select Color". The
    // loop finds them as children of the application object.
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

// Every window without an icon of its own wears the one the package
// installs, built into the program.
void TstApplication::programIconOnEveryWindow()
{
    const QImage installed(QStringLiteral(PLOTWERK_ICON_DIR "/plotwerk-48.png"));
    QVERIFY(!installed.isNull());
    // QImage's comparison also compares the pixel format, so both sides are converted to the same
    // one.
    const auto pictureOf = [](const QIcon& icon) {
        return icon.pixmap(48, 48).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    QCOMPARE(pictureOf(QApplication::windowIcon()),
             installed.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    TMainForm form;
    // Declared after its parent form and so destroyed before it; the other way round, the form
    // would delete an object on the stack.
    TAboutBox about(&form);
    QCOMPARE(pictureOf(form.windowIcon()), pictureOf(QApplication::windowIcon()));
    QCOMPARE(pictureOf(about.windowIcon()), pictureOf(QApplication::windowIcon()));
    const QList<QSize> sizes = ProgramIcon().availableSizes();
    for (const int side : {32, 48, 64, 128, 256})
        QVERIFY(sizes.contains(QSize(side, side)));
}

// Where the desktop's icon theme holds the installed icon, that one is used.
void TstApplication::themeIconPreferred()
{
    QTemporaryDir themes;
    QVERIFY(QDir(themes.path()).mkpath(QStringLiteral("hicolor/48x48/apps")));
    QFile index(themes.filePath(QStringLiteral("hicolor/index.theme")));
    QVERIFY(index.open(QIODevice::WriteOnly));
    // Qt searches only the directories that the theme's index names, so the entry must match the
    // path created above.
    index.write("[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n"
                "[48x48/apps]\nSize=48\nType=Fixed\n");
    index.close();
    QImage themed(48, 48, QImage::Format_ARGB32);
    themed.fill(qRgb(0, 200, 0));
    QVERIFY(themed.save(themes.filePath("hicolor/48x48/apps/" + ProgramIconName() + ".png")));

    const QStringList oldPaths = QIcon::themeSearchPaths();
    const QString oldTheme = QIcon::themeName();
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(QStringLiteral("hicolor"));
    const QImage shown = ProgramIcon().pixmap(48, 48).toImage();
    // Paths and theme name are process-wide. They are restored before the comparison, because a
    // failing QCOMPARE leaves the function at once.
    QIcon::setThemeSearchPaths(oldPaths);
    QIcon::setThemeName(oldTheme);
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32).pixel(24, 24), qRgb(0, 200, 0));
}

// A default QSettings is the user's settings file of the program, where
// it has always been: ~/.config/Vantlo/Plotwerk.conf.
void TstApplication::settingsInTheUsersFile()
{
    const QString file = QSettings().fileName();
    QCOMPARE(file, QSettings(QSettings::NativeFormat, QSettings::UserScope,
                             QStringLiteral("Vantlo"), QStringLiteral("Plotwerk"))
                       .fileName());
    QVERIFY2(file.endsWith(QStringLiteral("/Vantlo/Plotwerk.conf")), qPrintable(file));
}

// Written out instead of QTEST_MAIN, which would create a plain QApplication without the catch-all
// under test.
int main(int argc, char** argv)
{
    PlotwerkApplication app(argc, argv);
    TstApplication test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_application.moc"
