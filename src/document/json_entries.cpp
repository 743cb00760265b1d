// Reading a JSON object's entries through nlohmann-json's SAX interface,
// which hands over each number's text; the numbers are also parsed as long
// double there, so that only values beyond even that range count as
// overflow. A counting iterator tells the line each key stands on.
//
// The lexer writes the C library's decimal point (localeconv) into the
// number's text in place of the file's '.', so that its own strtold reads
// it; under a German LC_NUMERIC, which the toolkit sets from the desktop,
// 0.5 would arrive as "0,5". The text is put back to the file's digits here,
// and while the text is read this thread numbers in the C locale, so that
// the lexer's strtold and a locale's point of several bytes agree with it.
#include "document/json_entries.h"

#include "json/json_text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <locale.h>
#include <map>
#include <set>

namespace plotwerk {

namespace {

using WideJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                      std::uint64_t, long double>;

// A pointer into the text that leaves behind how far the parser has read.
struct CountingIterator {
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char* P = nullptr;
    const char** Read = nullptr;

    reference operator*() const { return *P; }
    CountingIterator& operator++()
    {
        *Read = ++P;
        return *this;
    }
    CountingIterator operator++(int)
    {
        CountingIterator old = *this;
        ++*this;
        return old;
    }
    bool operator==(const CountingIterator& other) const { return P == other.P; }
};

// The offending token for a message, in German quotes after a blank, when
// it can be shown.
std::string Quoted(const std::string& token)
{
    if (token.empty() || token.size() > 40 || !ValidUtf8(token))
        return {};
    return " \u201E" + token + "\u201C";
}

// The lexer's token string runs from the end of the last good token and
// escapes blanks as <U+000A>; the offending character is the last one,
// unless a whole string token was unexpected.
std::string Offending(const std::string& token)
{
    std::size_t start = 0;
    for (const char* blank : {" ", "<U+000A>", "<U+000D>", "<U+0009>"}) {
        const std::size_t at = token.rfind(blank);
        if (at != std::string::npos)
            start = std::max(start, at + std::string_view(blank).size());
    }
    std::string rest = token.substr(std::min(start, token.size()));
    if (rest.empty() || rest.front() == '"')
        return rest;
    std::size_t last = rest.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(rest[last]) & 0xC0) == 0x80)
        --last;
    return rest.substr(last);
}

std::string Shown(const std::string& token)
{
    const std::string quoted = Quoted(Offending(token));
    return quoted.empty() ? quoted : " bei" + quoted;
}

// A JSON number's text holds nothing but digits, signs, the exponent's
// letter and the decimal point: any other byte is the locale's point that
// the lexer wrote for the file's '.'.
std::string FileNumberText(std::string text)
{
    for (char& c : text)
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == 'e' || c == 'E'))
            c = '.';
    return text;
}

// The C locale for this thread's numbers while it lives; the process's
// locale, which other threads read, stays as it is.
class ThreadCNumbers {
public:
    ThreadCNumbers() : FC(newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr)))
    {
        if (FC != locale_t(nullptr))
            FOld = uselocale(FC);
    }
    ~ThreadCNumbers()
    {
        if (FC != locale_t(nullptr)) {
            uselocale(FOld);
            freelocale(FC);
        }
    }
    ThreadCNumbers(const ThreadCNumbers&) = delete;
    ThreadCNumbers& operator=(const ThreadCNumbers&) = delete;

private:
    locale_t FC;
    locale_t FOld = locale_t(nullptr);
};

class EntryHandler {
public:
    using number_integer_t = WideJson::number_integer_t;
    using number_unsigned_t = WideJson::number_unsigned_t;
    using number_float_t = WideJson::number_float_t;
    using string_t = WideJson::string_t;
    using binary_t = WideJson::binary_t;

    EntryHandler(std::string_view text, const char** read) : FText(text), FRead(read) { }

    JsonEntries Result;

    bool null() { return Scalar(JsonKind::Null, {}, false); }
    bool boolean(bool value) { return Scalar(JsonKind::Boolean, {}, value); }
    bool number_integer(number_integer_t value)
    {
        return Scalar(JsonKind::Number, value == 0 ? ZeroText() : std::to_string(value), false);
    }
    bool number_unsigned(number_unsigned_t value)
    {
        return Scalar(JsonKind::Number, std::to_string(value), false);
    }
    bool number_float(number_float_t, const string_t& text)
    {
        return Scalar(JsonKind::Number, FileNumberText(text), false);
    }
    bool string(string_t& value) { return Scalar(JsonKind::String, value, false); }
    bool binary(binary_t&) { return Scalar(JsonKind::Null, {}, false); }

    bool start_object(std::size_t) { return Open(JsonKind::Object); }
    bool start_array(std::size_t) { return Open(JsonKind::Array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(string_t& key)
    {
        if (FDepth != 1)
            return true;
        const std::size_t line = LineAt(std::size_t(*FRead - FText.data()));
        if (!FKeys.insert(key).second)
            return Fail(line, key, "der Schlüssel steht zweimal in der Datei");
        Result.Entries.push_back({key, line, JsonKind::Null, {}, false});
        FPendingKey = true;
        return true;
    }

    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& e)
    {
        const std::string what = e.what();
        std::string detail;
        if (e.id == 406)
            detail = "die Zahl" + Quoted(token) + " liegt außerhalb des Zahlenbereichs";
        else if (what.find("ill-formed UTF-8") != std::string::npos)
            detail = "ungültiges UTF-8";
        else if (what.find("control character") != std::string::npos)
            detail = "ein Steuerzeichen in einer Zeichenkette";
        else if (token == "<end of input>" ||
                 what.find("unexpected end of input") != std::string::npos)
            detail = "die Datei endet mitten im JSON-Text";
        else if (what.find("expected end of input") != std::string::npos)
            detail = "nach dem Ende des JSON-Werts folgt noch Text";
        else
            detail = "kein gültiges JSON" + Shown(token);
        const std::size_t before = position == 0 ? 0 : position - 1;
        const bool inValue = FPendingKey && !Result.Entries.empty() && FDepth >= 1;
        return Fail(LineAt(std::min(before, FText.size())),
                    inValue ? Result.Entries.back().Key : std::string(), detail);
    }

private:
    std::string_view FText;
    const char** FRead;
    int FDepth = 0;
    bool FPendingKey = false;
    std::set<std::string> FKeys;
    std::size_t FCountedTo = 0, FLinesBefore = 0;

    // 1-based line of the byte at offset; offsets only grow while parsing,
    // so the lines are counted once.
    std::size_t LineAt(std::size_t offset)
    {
        offset = std::min(offset, FText.size());
        if (offset < FCountedTo) {
            FCountedTo = 0;
            FLinesBefore = 0;
        }
        FLinesBefore += std::size_t(std::count(FText.begin() + std::ptrdiff_t(FCountedTo),
                                               FText.begin() + std::ptrdiff_t(offset), '\n'));
        FCountedTo = offset;
        return FLinesBefore + 1;
    }

    // An integer zero arrives without its sign; the text just read tells
    // "-0" (the reader is past the digit, or one character further).
    std::string ZeroText() const
    {
        const char* digit = *FRead;
        while (digit > FText.data() && *(digit - 1) != '0')
            --digit;
        return digit - 1 > FText.data() && *(digit - 2) == '-' ? "-0" : "0";
    }

    bool Fail(std::size_t line, std::string key, std::string detail)
    {
        Result.Fault = JsonFault{line, std::move(key), std::move(detail)};
        return false;
    }

    bool Scalar(JsonKind kind, std::string text, bool value)
    {
        if (FDepth == 0)
            return false; // not an object: nothing more to read
        if (FDepth == 1 && FPendingKey) {
            JsonEntry& entry = Result.Entries.back();
            entry.Kind = kind;
            entry.Text = std::move(text);
            entry.Boolean = value;
            FPendingKey = false;
        }
        return true;
    }

    bool Open(JsonKind kind)
    {
        if (FDepth == 0 && kind != JsonKind::Object)
            return false;
        if (FDepth == 0)
            Result.IsObject = true;
        if (FDepth == 1 && FPendingKey) {
            Result.Entries.back().Kind = kind;
            FPendingKey = false;
        }
        if (++FDepth > kLargestJsonDepth) {
            const std::size_t line = LineAt(std::size_t(*FRead - FText.data()));
            std::string key = Result.Entries.empty() ? std::string() : Result.Entries.back().Key;
            return Fail(line, std::move(key),
                        "mehr als " + std::to_string(kLargestJsonDepth) +
                            " Ebenen ineinander geschachtelt");
        }
        return true;
    }

    bool Close()
    {
        --FDepth;
        return true;
    }
};

} // namespace

JsonEntries ReadJsonEntries(std::string_view text)
{
    const char* read = text.data();
    EntryHandler handler(text, &read);
    // The JSON reader would take a NUL byte for the end of the text.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        const auto line =
            std::size_t(std::count(text.begin(), text.begin() + std::ptrdiff_t(nul), '\n'));
        handler.Result.Fault = JsonFault{line + 1, {}, "die Datei enthält ein Nullzeichen"};
        return handler.Result;
    }
    if (std::all_of(text.begin(), text.end(),
                    [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; })) {
        handler.Result.Fault = JsonFault{0, {}, "die Datei ist leer"};
        return handler.Result;
    }
    const CountingIterator first{text.data(), &read};
    const CountingIterator last{text.data() + text.size(), &read};
    {
        const ThreadCNumbers cNumbers;
        WideJson::sax_parse(first, last, &handler);
    }
    if (!handler.Result.IsObject) {
        // A text that is no object is not looked at further; a fault found
        // before that is still the better reason.
        handler.Result.Entries.clear();
    }
    return handler.Result;
}

} // namespace plotwerk
