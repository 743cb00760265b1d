// A plot document to and from its JSON text. The header ("plotwerk",
// "version") is checked before any setting, so that a file of a newer
// version is named as such rather than by its first unknown value.
#include "document/document_file.h"

#include "document/document_keys.h"
#include "document/json_entries.h"
#include "document/json_text.h"
#include "formula/extended_text.h"
#include "formula/text_to_extended.h"

#include <algorithm>

namespace plotwerk {

namespace {

// The value the "plotwerk" entry must hold: DocumentText writes it and HeaderFault compares
// against it, so changing it makes files written before unreadable.
constexpr const char* kKind = "document";
constexpr int kMajorVersion = 1;

// A key as a message shows it: at most 60 bytes, cut between characters.
std::string Shortened(const std::string& key)
{
    // The limit counts bytes of UTF-8, not characters, and the ellipsis comes on top of it.
    if (key.size() <= 60)
        return key;
    // key[cut] is the first byte left out. While it is a continuation byte (10xxxxxx), the cut
    // would split a character, so it moves back to that character's lead byte. With a two-byte
    // character at bytes 59 and 60, cut goes from 60 to 59 and the whole character is dropped.
    std::size_t cut = 60;
    while (cut > 0 && (static_cast<unsigned char>(key[cut]) & 0xC0) == 0x80)
        --cut;
    return key.substr(0, cut) + "\u2026";
}

std::string Refusal(const std::string& fileName, std::size_t line, const std::string& key,
                    const std::string& detail)
{
    std::string text = "Die Datei \u201E" + fileName + "\u201C kann nicht geöffnet werden: ";
    if (line > 0)
        text += "Zeile " + std::to_string(line) + (key.empty() ? ": " : ", ");
    if (!key.empty())
        text += "Schlüssel \u201E" + Shortened(key) + "\u201C: ";
    return text + detail;
}

// The result points into entries and is valid only as long as they are. The reader refuses a key
// that stands twice, so the first match is the only one.
const JsonEntry* Find(const JsonEntries& entries, const std::string& key)
{
    const auto found = std::find_if(entries.Entries.begin(), entries.Entries.end(),
                                    [&](const JsonEntry& e) { return e.Key == key; });
    return found == entries.Entries.end() ? nullptr : &*found;
}

// Why the header is not that of a document this program reads, or nothing.
std::string HeaderFault(const JsonEntries& entries, const std::string& fileName)
{
    const JsonEntry* kind = Find(entries, "plotwerk");
    if (!entries.IsObject || !kind || kind->Kind != JsonKind::String || kind->Text != kKind)
        return Refusal(fileName, kind ? kind->Line : 0, {},
                       "sie ist kein Plotwerk-Dokument (ihr fehlt \"plotwerk\": \"document\")");
    const JsonEntry* version = Find(entries, "version");
    if (!version)
        return Refusal(fileName, 0, {}, "ihr fehlt die Fassung des Dokuments (\"version\")");
    Extended number = 0;
    if (version->Kind != JsonKind::Number ||
        TextToExtended(version->Text, number, '.') != TextConversion::Ok || number < 1)
        return Refusal(fileName, version->Line, "version", "die Fassung ist keine Zahl ab 1");
    // Fractions below the next whole version are still read: 1 and 1.5 pass, 2 is refused. The
    // message quotes the number as the file writes it.
    if (number >= kMajorVersion + 1)
        return Refusal(fileName, version->Line, "version",
                       "sie ist ein Plotwerk-Dokument der Fassung " + version->Text +
                           "; dieses Programm liest Dokumente der Fassung " +
                           std::to_string(kMajorVersion));
    return {};
}

} // namespace

// The header comes first, then the table's settings in table order. Each setting brings its own
// leading comma, so none trails after the last one, which strict JSON would refuse.
std::string DocumentText(const PlotDocument& document)
{
    std::string text = "{\n  \"plotwerk\": \"" + std::string(kKind) +
                       "\",\n  \"version\": " + std::to_string(kMajorVersion);
    for (const DocumentKey& key : DocumentKeys())
        text += ",\n  " + JsonString(key.Name) + ": " + key.Write(document);
    return text + "\n}\n";
}

DocumentRead ReadDocumentText(std::string_view text, const std::string& fileName)
{
    DocumentRead read;
    // Checked before parsing, so that an oversized file costs no parse; a text of exactly the
    // limit still passes.
    if (text.size() > kLargestDocumentBytes) {
        read.Error =
            Refusal(fileName, 0, {}, "sie ist größer als 1 MiB und damit kein Plotwerk-Dokument");
        return read;
    }
    const JsonEntries entries = ReadJsonEntries(text);
    if (entries.Fault) {
        read.Error =
            Refusal(fileName, entries.Fault->Line, entries.Fault->Key, entries.Fault->Detail);
        return read;
    }
    if (std::string fault = HeaderFault(entries, fileName); !fault.empty()) {
        read.Error = std::move(fault);
        return read;
    }
    // Starts from the defaults, so a setting the file lacks keeps its default value. The settings
    // are read into this local value, and a refusal halfway hands no partly filled document to the
    // caller.
    PlotDocument document;
    const std::vector<DocumentKey>& keys = DocumentKeys();
    for (const JsonEntry& entry : entries.Entries) {
        if (entry.Key == "plotwerk" || entry.Key == "version")
            continue;
        const auto key = std::find_if(keys.begin(), keys.end(),
                                      [&](const DocumentKey& k) { return entry.Key == k.Name; });
        if (key == keys.end()) {
            // An unknown key is collected, not refused, so the rest of the file still opens and
            // the caller can name what was skipped.
            read.UnknownKeys.push_back(entry.Key);
            continue;
        }
        if (std::string fault = key->Read(entry, document); !fault.empty()) {
            read.Error = Refusal(fileName, entry.Line, entry.Key, fault);
            read.UnknownKeys.clear();
            return read;
        }
    }
    // Set only here, after the last entry was taken: a caller tells success by Document holding a
    // value, and otherwise finds the reason in Error.
    read.Document = std::move(document);
    return read;
}

} // namespace plotwerk
