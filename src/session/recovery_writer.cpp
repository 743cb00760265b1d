// The recovery writer: a single-shot timer restarted by every change.
#include "session/recovery_writer.h"

#include "session/recovery_files.h"

#include <exception>

namespace plotwerk {

RecoveryWriter::RecoveryWriter(RecoveryFiles& files, std::function<PlotDocument()> current,
                               QObject* parent)
    : QObject(parent), FFiles(files), FCurrent(std::move(current))
{
    FTimer.setSingleShot(true);
    FTimer.setInterval(kDelayMs);
    connect(&FTimer, &QTimer::timeout, this, &RecoveryWriter::WriteNow);
}

void RecoveryWriter::DocumentChanged(bool modified)
{
    if (modified) {
        FTimer.start();
        return;
    }
    FTimer.stop();
    FFiles.Remove();
}

void RecoveryWriter::WriteNow()
{
    FTimer.stop();
    // Runs from the timer, outside every handler: a full disk must not
    // interrupt the user with a box every second, so the failure is
    // reported as a signal the window shows in its status bar.
    try {
        FFiles.Write(FCurrent());
    } catch (const std::exception& e) {
        emit failed(QString::fromUtf8(e.what()));
    }
}

} // namespace plotwerk
