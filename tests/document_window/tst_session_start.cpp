// The session's start on a stand-in window, with a plot left over in a
// recovery folder of the test's own: the question, a plot recovered or
// declined, and a left-over file the program refuses (damaged, or of a
// newer version), which is kept where it is, named in the message and
// offered again at the next start.
#include "stand_in.h"

#include "document/document_file.h"
#include "document_window/session_start.h"
#include "session/recovery_files.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using namespace plotwerk;
using plotwerk::test::AnswerNextDialog;
using plotwerk::test::Message;
using plotwerk::test::StandIn;

namespace {

PlotDocument Document(const std::string& term)
{
    PlotDocument d;
    d.Plot.Terms[0] = term;
    return d;
}

QByteArray Text(const PlotDocument& document)
{
    return QByteArray::fromStdString(DocumentText(document));
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(contents), contents.size());
}

std::string FirstTerm(const QString& path)
{
    const auto read = ReadDocumentFile(QFile::encodeName(path).toStdString());
    return read.Document ? read.Document->Plot.Terms[0] : std::string("(nicht lesbar)");
}

} // namespace

class TstSessionStart : public QObject {
    Q_OBJECT
private slots:
    void init();
    void leftOverPlot_data();
    void leftOverPlot();
};

void TstSessionStart::init()
{
    // No recent files from case to case.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Vantlo", "Plotwerk").clear();
}

void TstSessionStart::leftOverPlot_data()
{
    QTest::addColumn<QByteArray>("leftOver");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("redrawFails");
    QTest::addColumn<bool>("fileArgument");
    // What follows: the file kept, the formula shown, and the error
    // reported: the refusal of the left-over file, or another.
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<bool>("refusal");
    QTest::addColumn<QString>("error");

    const QByteArray good = Text(Document("x/4"));
    const QByteArray damaged = good.left(good.size() / 2);
    QByteArray newer = good;
    newer.replace("\"version\": 1", "\"version\": 2");
    const QString fresh; // the stand-in's field as it starts
    const QString none;

    QTest::newRow("recovered") << good << "Wiederherstellen" << false << false << false << "x/4"
                               << false << none;
    QTest::newRow("declined") << good << "Verwerfen" << false << false << false << fresh << false
                              << none;
    // The plot is the window's once its settings are; a drawing that fails
    // does not bring the old file back.
    QTest::newRow("recovered, drawing fails") << good << "Wiederherstellen" << true << false
                                              << false << "x/4" << false << "Diagramm zu groß";
    QTest::newRow("damaged") << damaged << "Wiederherstellen" << false << false << true << fresh
                             << true << none;
    QTest::newRow("newer version")
        << newer << "Wiederherstellen" << false << false << true << fresh << true << none;
    QTest::newRow("damaged, declined")
        << damaged << "Verwerfen" << false << false << false << fresh << false << none;
    // The file on the command line opens after the message.
    QTest::newRow("damaged, file argument")
        << damaged << "Wiederherstellen" << false << true << true << "sin(x)" << true << none;
}

void TstSessionStart::leftOverPlot()
{
    QFETCH(QByteArray, leftOver);
    QFETCH(QString, answer);
    QFETCH(bool, redrawFails);
    QFETCH(bool, fileArgument);
    QFETCH(bool, kept);
    QFETCH(QString, formula);
    QFETCH(bool, refusal);
    QFETCH(QString, error);

    QTemporaryDir dir;
    const QString folder = dir.filePath("plotwerk");
    QVERIFY(QDir().mkpath(folder));
    // Left by a program that is gone: no lock beside it.
    const QString left = QDir(folder).absoluteFilePath("recovery-1-1.plotwerk");
    Write(left, leftOver);
    // A refusal's message: the reading's own reason, then where the file
    // stays.
    if (refusal) {
        const std::string why = ReadDocumentFile(QFile::encodeName(left).toStdString()).Error;
        QVERIFY(!why.empty());
        error =
            QString::fromStdString(why) + ". Die Sicherung bleibt unter „" + left + "“ erhalten.";
    }
    const QString argument = dir.filePath("welle.plotwerk");
    SaveDocumentFile(QFile::encodeName(argument).toStdString(), Document("sin(x)"));

    StandIn w;
    w.redrawFails = redrawFails;
    RecoveryFiles recovery(folder);
    QString question;
    bool answered = false;
    AnswerNextDialog<QMessageBox>(&w.window, [&](QMessageBox* box) {
        question = box->text();
        for (QAbstractButton* button : box->buttons())
            if (button->text() == answer)
                button->click();
        answered = true;
    });
    StartSession(*w.documents, recovery, fileArgument ? QStringList{argument} : QStringList{});
    // The box is answered inside the start's own call, which has returned
    // once the flag is seen here.
    QTRY_VERIFY(answered);
    QCOMPARE(question, QString("Plotwerk wurde nicht ordnungsgemäß beendet. Das letzte "
                               "Diagramm wiederherstellen?"));
    QCOMPARE(w.formula->text(), formula);

    QStringList errors;
    for (const std::exception_ptr& e : w.errors)
        errors << Message(e);
    QCOMPARE(errors, error.isEmpty() ? QStringList{} : QStringList{error});

    QCOMPARE(QFile::exists(left), kept);
    if (kept) {
        // Untouched, and free for the next start, which offers it again
        // even while this window runs.
        QCOMPARE(Contents(left), leftOver);
        QVERIFY(!QFile::exists(left + ".lock"));
        RecoveryFiles next(folder);
        QCOMPARE(next.TakeLeftOver(), std::optional<QString>(left));
    } else {
        RecoveryFiles next(folder);
        QCOMPARE(next.TakeLeftOver(), std::nullopt);
    }

    const bool recovered = formula == "x/4";
    // A recovered plot is unsaved, and on disk as this window's own file
    // before the old one went.
    QCOMPARE(w.history.Modified(), recovered);
    QCOMPARE(QFile::exists(recovery.OwnFile()), recovered);
    if (recovered) {
        QCOMPARE(FirstTerm(recovery.OwnFile()), std::string("x/4"));
        QCOMPARE(w.redraws, 1);
    }
}

int main(int argc, char** argv)
{
    // Recent files go to a settings folder of the test's own.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    // The program's identity, as its application object sets it.
    QCoreApplication::setOrganizationName(QStringLiteral("Vantlo"));
    QCoreApplication::setApplicationName(QStringLiteral("Plotwerk"));
    TstSessionStart test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_session_start.moc"
