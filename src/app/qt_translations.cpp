// Loading Qt's translations for the system's language at start-up.
#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QProcessEnvironment>
#include <QTranslator>

namespace plotwerk {

namespace {

// "de_DE.UTF-8@euro" names the language "de_DE".
QString LanguageOf(const QString& localeName)
{
    // Two cuts, because either suffix can stand alone: "de_DE@euro" has no dot and loses its tail
    // only in the second.
    return localeName.section(u'.', 0, 0).section(u'@', 0, 0);
}

// Compares what is left after the cuts, so "C.UTF-8" counts as "C". An empty name counts too,
// which covers unset variables and blank entries.
bool IsUntranslated(const QString& localeName)
{
    const QString language = LanguageOf(localeName);
    return language.isEmpty() || language == u"C" || language == u"POSIX";
}

} // namespace

QStringList MessageLanguages(const QProcessEnvironment& environment)
{
    QString messages;
    // A variable set to an empty value is passed over like an unset one.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        messages = environment.value(QString::fromLatin1(name));
        if (!messages.isEmpty())
            break;
    }
    if (IsUntranslated(messages))
        return {};
    QStringList languages;
    // An unset LANGUAGE splits into one empty entry, which the test drops.
    for (const QString& entry : environment.value(QStringLiteral("LANGUAGE")).split(u':'))
        if (!IsUntranslated(entry))
            languages.append(LanguageOf(entry));
    // Last, as the fallback: LANGUAGE "fr:de" with LANG "de_DE.UTF-8" gives fr, de, de_DE.
    languages.append(LanguageOf(messages));
    // Keeps the first of equal entries, so the order of preference stands.
    languages.removeDuplicates();
    return languages;
}

bool InstallQtTranslations(QCoreApplication& app, const QStringList& languages)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString& language : languages) {
        const QLocale locale(language);
        // Ends the search instead of skipping the entry: "en" before "de" must not bring up German
        // dialogs.
        if (locale.language() == QLocale::English)
            return false;
        // The translator belongs to the application and lives as long.
        auto* translator = new QTranslator(&app);
        if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder) &&
            QCoreApplication::installTranslator(translator))
            return true;
        // Without this a translator that found no file would stay with the application until it
        // ends.
        delete translator;
    }
    return false;
}

} // namespace plotwerk
