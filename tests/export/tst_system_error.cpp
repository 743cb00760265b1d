// The causes of failed system calls in the user's language: German from the
// C library where the system has its translation, from the table of common
// causes where it has not, and the C library's words under other locales.
#include "file/system_error.h"

#include <QTest>

#include <cerrno>
#include <locale.h>

namespace {

// Sets the locale variables of a row and puts the old ones back.
class Locale {
public:
    explicit Locale(const QStringList& assignments)
    {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
            FSaved.append({name, qgetenv(name)});
            qunsetenv(name);
        }
        for (const QString& a : assignments)
            qputenv(a.section('=', 0, 0).toLatin1(), a.section('=', 1).toUtf8());
    }
    ~Locale()
    {
        for (const auto& [name, value] : FSaved)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }

private:
    QList<std::pair<const char*, QByteArray>> FSaved;
};

bool SystemHas(const char* locale)
{
    const locale_t l = newlocale(LC_MESSAGES_MASK, locale, locale_t(nullptr));
    if (l)
        freelocale(l);
    return l != nullptr;
}

} // namespace

class TstSystemError : public QObject {
    Q_OBJECT
private slots:
    void texts_data();
    void texts();
    void libraryTranslation();
    void tableWithoutTheLibrarysTranslation();
    void causeInEnglishWords();
};

void TstSystemError::texts_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<int>("errnum");
    QTest::addColumn<QString>("text");
    const QStringList de{"LC_ALL=de_DE.UTF-8"};
    const QStringList c{"LC_ALL=C.UTF-8"};
    QTest::newRow("missing folder, German")
        << de << ENOENT << "Datei oder Verzeichnis nicht gefunden";
    QTest::newRow("no permission, German") << de << EACCES << "Keine Berechtigung";
    QTest::newRow("not permitted, German") << de << EPERM << "Die Operation ist nicht erlaubt";
    QTest::newRow("read-only, German") << de << EROFS << "Das Dateisystem ist nur lesbar";
    QTest::newRow("disk full, German")
        << de << ENOSPC << "Auf dem Gerät ist kein Speicherplatz mehr verfügbar";
    QTest::newRow("I/O error, German") << de << EIO << "Eingabe-/Ausgabefehler";
    QTest::newRow("a folder, German") << de << EISDIR << "Ist ein Verzeichnis";
    QTest::newRow("missing folder, C") << c << ENOENT << "No such file or directory";
    QTest::newRow("disk full, C") << c << ENOSPC << "No space left on device";
    QTest::newRow("LANG only") << QStringList{"LANG=de_AT.UTF-8"} << EACCES << "Keine Berechtigung";
    QTest::newRow("LC_MESSAGES before LANG")
        << QStringList{"LC_MESSAGES=C", "LANG=de_DE.UTF-8"} << EACCES << "Permission denied";
    QTest::newRow("LANGUAGE asks for German") << QStringList{"LC_ALL=en_US.UTF-8", "LANGUAGE=de:en"}
                                              << EROFS << "Das Dateisystem ist nur lesbar";
    QTest::newRow("C locale wins over LANGUAGE")
        << QStringList{"LC_ALL=C", "LANGUAGE=de"} << EROFS << "Read-only file system";
    QTest::newRow("nothing set") << QStringList{} << EIO << "Input/output error";
}

void TstSystemError::texts()
{
    QFETCH(QStringList, environment);
    QFETCH(int, errnum);
    QFETCH(QString, text);
    const Locale locale(environment);
    QCOMPARE(QString::fromStdString(plotwerk::SystemErrorText(errnum)), text);
}

// A cause outside the table comes in German from the C library itself, on
// a system with the German locale (install-deps.sh generates it).
void TstSystemError::libraryTranslation()
{
    if (!SystemHas("de_DE.UTF-8")) {
        if (qEnvironmentVariable("CI") == "true")
            QFAIL("the locale de_DE.UTF-8 is not generated (scripts/install-deps.sh does it)");
        QSKIP("the locale de_DE.UTF-8 is not generated (scripts/install-deps.sh does it)");
    }
    const Locale locale({"LC_ALL=de_DE.UTF-8"});
    QCOMPARE(QString::fromStdString(plotwerk::SystemErrorText(ENOTCONN)),
             QString("Der Socket ist nicht verbunden"));
    QCOMPARE(QString::fromStdString(plotwerk::SystemErrorText(EMFILE)),
             QString("Zu viele offene Dateien"));
}

// Under a German locale the system lacks, the table speaks for the common
// causes, and the rest stays in the C library's words.
void TstSystemError::tableWithoutTheLibrarysTranslation()
{
    const char* missing = "de_LI.UTF-8";
    if (SystemHas(missing))
        QSKIP("this system has every German locale; the table is not needed");
    const Locale locale({QString("LC_ALL=") + missing});
    QCOMPARE(QString::fromStdString(plotwerk::SystemErrorText(ENOSPC)),
             QString("Auf dem Gerät ist kein Speicherplatz mehr verfügbar"));
    QCOMPARE(QString::fromStdString(plotwerk::SystemErrorText(ENOTCONN)),
             QString("Transport endpoint is not connected"));
}

// The toolkit reports file errors as the C library's English words.
void TstSystemError::causeInEnglishWords()
{
    {
        const Locale locale({"LC_ALL=de_DE.UTF-8"});
        QCOMPARE(QString::fromStdString(plotwerk::SystemCauseText("No such file or directory")),
                 QString("Datei oder Verzeichnis nicht gefunden"));
        QCOMPARE(QString::fromStdString(plotwerk::SystemCauseText("Permission denied")),
                 QString("Keine Berechtigung"));
        QCOMPARE(QString::fromStdString(plotwerk::SystemCauseText("Unknown error")),
                 QString("Unknown error"));
    }
    const Locale locale({"LC_ALL=C.UTF-8"});
    QCOMPARE(QString::fromStdString(plotwerk::SystemCauseText("No such file or directory")),
             QString("No such file or directory"));
}

QTEST_GUILESS_MAIN(TstSystemError)
#include "tst_system_error.moc"
