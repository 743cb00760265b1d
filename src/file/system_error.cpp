// Turns system error codes into texts in the user's language.
#include "file/system_error.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace plotwerk {

namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// "de_AT.UTF-8@euro" is the language "de".
std::string LanguageOf(const std::string& locale)
{
    return locale.substr(0, locale.find_first_of("_.@"));
}

bool IsUntranslated(const std::string& locale)
{
    const std::string language = LanguageOf(locale);
    return language.empty() || language == "C" || language == "POSIX";
}

// The locale of messages: LC_ALL, else LC_MESSAGES, else LANG.
std::string MessagesLocale()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string value = Environment(name);
        if (!value.empty())
            return value;
    }
    return {};
}

std::string TextIn(int errnum, locale_t locale)
{
    return locale ? std::string(strerror_l(errnum, locale)) : std::string();
}

std::string EnglishText(int errnum)
{
    const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    std::string text = TextIn(errnum, c);
    if (c)
        freelocale(c);
    return text;
}

// The C library's German text, in UTF-8 whatever the codeset the locale
// names; empty when the system lacks the German locale or its messages.
std::string LibraryGermanText(int errnum, const std::string& locale)
{
    const std::string name = locale.substr(0, locale.find_first_of(".@")) + ".UTF-8";
    const locale_t german =
        newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, name.c_str(), locale_t(nullptr));
    if (!german)
        return {};
    std::string text = TextIn(errnum, german);
    freelocale(german);
    return text == EnglishText(errnum) ? std::string() : text;
}

// The common causes in the C library's own German words, for systems
// without its translation.
const char* TableGermanText(int errnum)
{
    switch (errnum) {
    case ENOENT: return "Datei oder Verzeichnis nicht gefunden";
    case EACCES: return "Keine Berechtigung";
    case EPERM: return "Die Operation ist nicht erlaubt";
    case EROFS: return "Das Dateisystem ist nur lesbar";
    case ENOSPC: return "Auf dem Gerät ist kein Speicherplatz mehr verfügbar";
    case EDQUOT: return "Der zugewiesene Plattenplatz (Quota) ist überschritten";
    case EIO: return "Eingabe-/Ausgabefehler";
    case EISDIR: return "Ist ein Verzeichnis";
    case ENOTDIR: return "Ist kein Verzeichnis";
    default: return nullptr;
    }
}

// The German locale to ask the C library in: the locale of messages when
// it is German (LANGUAGE may ask for German under another one), else de_DE.
std::string GermanLocaleName()
{
    const std::string messages = MessagesLocale();
    if (LanguageOf(messages) == "de")
        return messages;
    return "de_DE";
}

} // namespace

bool GermanMessagesWanted()
{
    const std::string messages = MessagesLocale();
    if (IsUntranslated(messages))
        return false;
    const std::string languages = Environment("LANGUAGE");
    const std::string first = languages.substr(0, languages.find(':'));
    return LanguageOf(first.empty() ? messages : first) == "de";
}

std::string SystemErrorText(int errnum)
{
    if (IsUntranslated(MessagesLocale()))
        return EnglishText(errnum);
    if (!GermanMessagesWanted()) {
        char buffer[256];
        return strerror_r(errnum, buffer, sizeof buffer); // the GNU one: a text
    }
    std::string text = LibraryGermanText(errnum, GermanLocaleName());
    if (!text.empty())
        return text;
    if (const char* table = TableGermanText(errnum))
        return table;
    return EnglishText(errnum);
}

std::string SystemCauseText(const std::string& cause)
{
    // The C library numbers its errors below 200 on every system in use.
    for (int errnum = 1; errnum < 200; ++errnum)
        if (EnglishText(errnum) == cause)
            return SystemErrorText(errnum);
    return cause;
}

} // namespace plotwerk
