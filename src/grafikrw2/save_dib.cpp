// SaveDib: encode the whole file in memory, then write it in one go, so that
// every failure is known before anything on disk changes and is reported
// exactly once.
#include "grafikrw2/dib_record.h"
#include "grafikrw2/encoders.h"
#include "grafikrw2/error_report.h"
#include "file/whole_file_core.h"
#include "file/system_error.h"

#include <cstring>
#include <new>
#include <string>
#include <system_error>

using namespace grafikrw2;

namespace {

// Turns a bitmap record into a file in the chosen format and answers 1 for success or 0 for
// failure. SaveDib checks its arguments, picks an encoder by format code, encodes and writes. Each
// failed check or caught exception only fills message, which goes to ReportError at a single place
// near the end. The two helpers here shape the German wording of those messages.
std::string Quoted(const char* fileName)
{
    return std::string("\xE2\x80\x9E") + fileName + "\xE2\x80\x9C";
}

std::string WithFullStop(std::string text)
{
    // back() on an empty string is undefined, so emptiness is tested first. A reason that already
    // ends in a full stop does not get a second one.
    if (!text.empty() && text.back() != '.')
        text += '.';
    return text;
}

} // namespace

extern "C" int32_t SaveDib(TDibRecord dib, const char* fileName, int32_t formatCode,
                           uintptr_t window)
{
    std::string message;
    try {
        // The name is tested first because the later messages hand it to Quoted, which appends it
        // as a C string and needs a non-null pointer.
        if (!fileName || !*fileName) {
            message = "Es wurde kein Dateiname angegeben.";
        } else if (!IsOurs(dib)) {
            message =
                "Das Bild " + Quoted(fileName) +
                " ist leer, weil noch nichts gezeichnet wurde; es wurde keine Datei geschrieben.";
        } else if (Encoder encode = EncoderFor(formatCode); !encode) {
            message = "Unbekanntes Bildformat (Code " + std::to_string(formatCode) +
                      "); die Datei " + Quoted(fileName) + " wurde nicht geschrieben.";
        } else {
            const Bytes bytes = encode(ImageOf(dib));
            plotwerk::WriteWholeFile(fileName, bytes.data(), bytes.size());
            return 1;
        }
    } catch (const std::system_error& e) {
        // std::system_error and std::bad_alloc derive from std::exception, so their handlers must
        // stand before the general one or they would never run.
        message =
            WithFullStop("Die Datei " + Quoted(fileName) + " konnte nicht geschrieben werden: " +
                         plotwerk::SystemErrorText(e.code().value()));
    } catch (const EncodeError& e) {
        message = WithFullStop("Die Datei " + Quoted(fileName) +
                               " konnte nicht geschrieben werden: " + e.what());
    } catch (const std::bad_alloc&) {
        message = "Zu wenig Arbeitsspeicher, um die Datei " + Quoted(fileName) + " zu schreiben.";
    } catch (const std::exception& e) {
        message = WithFullStop("Die Datei " + Quoted(fileName) +
                               " konnte nicht geschrieben werden: " + e.what());
    }
    try {
        ReportError(window, message);
    } catch (...) {
        // Nothing may leave a C function; the failure is still in the result.
    }
    return 0;
}
