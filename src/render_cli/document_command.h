// plotwerk-render's calls that involve plot documents: drawing a document
// (its settings, overridden by the options given), writing the options as
// a document (-o DATEI.plotwerk), and drawing several documents into one
// folder (--outdir) in one process.
#pragma once

#include "render_cli/render_options.h"

#include <functional>
#include <string>
#include <vector>

namespace plotwerk {

// Whether the parsed call reads or writes a plot document.
bool UsesDocuments(const RenderOptions& options);

// Runs such a call. args and separator are the command's own, read
// again over each document's settings. startToolkit is called once, before
// the first drawing; draw draws and writes one set of options and throws
// RenderFailure. Every failure is reported on standard error as one line;
// with --outdir a document that fails is named and the others are still
// drawn. Returns 0, kExitFailure or kExitUsage.
int RunDocumentCommand(const RenderOptions& options, const std::vector<std::string>& args,
                       char separator, const std::function<void()>& startToolkit,
                       const std::function<void(const RenderOptions&)>& draw);

} // namespace plotwerk
