// Start-up's share of documents: the offer to recover the plot of a program
// that did not end cleanly, the file named on the command line, and the
// recovery file kept up to date while the window runs.
#pragma once

#include <QStringList>

class QWidget;

namespace plotwerk {

class DocumentCommands;
class RecoveryFiles;

// Connects the window to its recovery file and, once the message loop runs,
// asks about a plot left over and opens the first file of `arguments`
// (paths, or file URLs as some file managers hand them on). A recovered
// plot is taken instead of the file. A left-over file is removed once its
// plot is back or the user chose „Verwerfen“; one that cannot be restored
// stays where it is, its message says where, and the next start offers it
// again.
void StartSession(DocumentCommands& documents, RecoveryFiles& recovery,
                  const QStringList& arguments);

// The question at start, over parent; true to recover.
bool AskToRecover(QWidget* parent);

} // namespace plotwerk
