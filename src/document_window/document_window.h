// What the document commands, the undo wiring and the session's start need
// of the window whose plot is the document, named one by one: they reach
// nothing else of it.
#pragma once

#include "document/plot_document.h"
#include "widgets/guarded_slot.h"

#include <functional>

class QMainWindow;
class QMenu;

namespace plotwerk {

class UndoHistory;

struct DocumentWindow {
    // Caption, drops, closing and the status bar; the boxes' parent.
    QMainWindow* Window = nullptr;
    // "Datei" and "Bearbeiten": the commands go before their first items.
    QMenu* FileMenu = nullptr;
    QMenu* EditMenu = nullptr;
    // The window's undo history of its settings.
    UndoHistory* History = nullptr;
    // The plot as a document, read from every control.
    std::function<PlotDocument()> Document;
    // Sets every control from a document with their signals silent (no
    // undo step) and without drawing.
    std::function<void(const PlotDocument&)> SetControls;
    // Draws the plot anew, at once.
    std::function<void()> Redraw;
    // Where errors of the handlers go.
    ErrorReport ReportError;
};

} // namespace plotwerk
