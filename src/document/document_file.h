// Plot documents as files: UTF-8 JSON, one setting per line in a fixed
// order, numbers as the shortest decimal that reads back as the same
// Extended. Reading is strict: a file is taken whole or not at all, and a
// refusal says in German which file, line and key are at fault.
#pragma once

#include "document/plot_document.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plotwerk {

constexpr const char* kDocumentExtension = ".plotwerk";

// Files larger than this are refused before they are read.
constexpr std::size_t kLargestDocumentBytes = 1024 * 1024;

// The document's text, ending with a line feed.
std::string DocumentText(const PlotDocument& document);

struct DocumentRead {
    // Set when the text was a document this program reads whole.
    std::optional<PlotDocument> Document;
    // Otherwise one German message naming the file and, where there is one,
    // the line and the key.
    std::string Error;
    // Keys of this major version that this program does not know, in the
    // order they stand; they were skipped.
    std::vector<std::string> UnknownKeys;
};

// fileName is only used in messages. Keys missing from the text keep the
// window's defaults.
DocumentRead ReadDocumentText(std::string_view text, const std::string& fileName);

// Reads path (refusing files over kLargestDocumentBytes before reading
// them) and then as ReadDocumentText; a file that cannot be read gets the
// system's reason in German.
DocumentRead ReadDocumentFile(const std::string& path);

// Writes the document to path whole, through the program's whole-file
// writer: on failure the old file stays as it was and EFileWriteError
// (a std::runtime_error, file/file_write_error.h) carries the German reason.
void SaveDocumentFile(const std::string& path, const PlotDocument& document);

} // namespace plotwerk
