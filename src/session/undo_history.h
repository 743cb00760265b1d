// The undo history of one window's plot: snapshots of the whole document,
// each step named after the setting it changed. Consecutive edits of one
// field merge into one step until another field is touched, a gesture of the
// view (zoom, drag) is one step however many settings it writes, and the
// history knows whether the document as saved is the one shown now.
#pragma once

#include "document/plot_document.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace plotwerk {

class UndoHistory {
public:
    explicit UndoHistory(PlotDocument start = {});

    // Starts afresh with `start` and no steps (a new or opened document);
    // `saved` tells whether `start` is what its file holds.
    void Reset(const PlotDocument& start, bool saved = true);

    // A setting changed; `after` is the whole document now. A change with
    // the same non-empty merge key as the step before merges into it while
    // no other field was touched in between; an empty key is a step of its
    // own. A change that leaves the document as it is records nothing.
    void Record(const PlotDocument& after, const std::string& name,
                const std::string& mergeKey = {});
    // Another field was touched: the next change starts a new step.
    void BreakMerge() { FMergeKey.reset(); }

    // Every change between these two is one step called `name`.
    void BeginGesture(const std::string& name);
    void EndGesture();
    bool InGesture() const { return FGesture.has_value(); }

    bool CanUndo() const { return FPos > 0; }
    bool CanRedo() const { return FPos < FSteps.size(); }
    // The names of the step Undo and Redo would take back or do again.
    std::string UndoName() const;
    std::string RedoName() const;
    // Each returns the document now shown; nothing happens at either end.
    const PlotDocument& Undo();
    const PlotDocument& Redo();

    const PlotDocument& Current() const;
    std::size_t StepCount() const { return FSteps.size(); }

    // The document shown now is the one its file holds.
    void MarkSaved();
    // Whether the document shown differs from the one saved (or, never
    // saved, from the one it started as with saved = true).
    bool Modified() const { return !FSaved || *FSaved != FPos; }

private:
    struct Step {
        std::string Name;
        PlotDocument After;
    };
    const PlotDocument& At(std::size_t position) const;
    void DropRedo();

    PlotDocument FStart;
    std::vector<Step> FSteps;
    // How many steps are applied: the document shown is At(FPos).
    std::size_t FPos = 0;
    // The position whose document the file holds; none when that state can
    // no longer be reached.
    std::optional<std::size_t> FSaved = 0;
    // The key of the last step while it may still take more changes.
    std::optional<std::string> FMergeKey;
    std::optional<std::string> FGesture;
    bool FGestureStepOpen = false;
};

} // namespace plotwerk
