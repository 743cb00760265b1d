// Keeps the recovery file in step with the window: while the document has
// unsaved changes it is written whole shortly after the last change; once
// nothing is unsaved (saved, undone to the saved state, a new or opened
// document) the file is removed.
#pragma once

#include "document/plot_document.h"

#include <QObject>
#include <QTimer>

#include <functional>

namespace plotwerk {

class RecoveryFiles;

class RecoveryWriter : public QObject {
    Q_OBJECT
public:
    // Within this delay after the last change the file is on disk.
    static constexpr int kDelayMs = 1000;

    RecoveryWriter(RecoveryFiles& files, std::function<PlotDocument()> current,
                   QObject* parent = nullptr);

    // Called after every change of the document or of its saved state.
    void DocumentChanged(bool modified);
    bool Pending() const { return FTimer.isActive(); }
    // Writes at once if a write is pending (the timer's work).
    void WriteNow();

signals:
    // A write failed; the German reason. The next change tries again.
    void failed(const QString& message);

private:
    RecoveryFiles& FFiles;
    std::function<PlotDocument()> FCurrent;
    QTimer FTimer;
};

} // namespace plotwerk
