// The undo history: a list of named document snapshots and a position in it.
#include "session/undo_history.h"

#include <utility>

namespace plotwerk {

UndoHistory::UndoHistory(PlotDocument start) : FStart(std::move(start)) { }

void UndoHistory::Reset(const PlotDocument& start, bool saved)
{
    FStart = start;
    FSteps.clear();
    FPos = 0;
    FSaved = saved ? std::optional<std::size_t>(0) : std::nullopt;
    FMergeKey.reset();
    FGestureStepOpen = false;
}

const PlotDocument& UndoHistory::At(std::size_t position) const
{
    return position == 0 ? FStart : FSteps[position - 1].After;
}

const PlotDocument& UndoHistory::Current() const { return At(FPos); }

void UndoHistory::DropRedo()
{
    FSteps.resize(FPos);
    if (FSaved && *FSaved > FPos)
        FSaved.reset();
}

void UndoHistory::Record(const PlotDocument& after, const std::string& name,
                         const std::string& mergeKey)
{
    const bool merge = FPos > 0 && FPos == FSteps.size() &&
                       (FGesture ? FGestureStepOpen : !mergeKey.empty() && FMergeKey == mergeKey);
    if (merge) {
        // Typing on in the same field changes the step, so a saved state
        // that was this step's result is gone unless the change restores it.
        if (after == Current())
            return;
        if (FSaved == FPos)
            FSaved.reset();
        if (after == At(FPos - 1)) {
            // Typed back to where the step began: the step is gone.
            FSteps.pop_back();
            --FPos;
            FMergeKey.reset();
            FGestureStepOpen = false;
            return;
        }
        FSteps.back().After = after;
        return;
    }
    if (after == Current())
        return;
    DropRedo();
    FSteps.push_back({FGesture ? *FGesture : name, after});
    ++FPos;
    FGestureStepOpen = FGesture.has_value();
    if (FGesture || mergeKey.empty())
        FMergeKey.reset();
    else
        FMergeKey = mergeKey;
}

void UndoHistory::BeginGesture(const std::string& name)
{
    FGesture = name;
    FGestureStepOpen = false;
    FMergeKey.reset();
}

void UndoHistory::EndGesture()
{
    FGesture.reset();
    FGestureStepOpen = false;
}

std::string UndoHistory::UndoName() const { return CanUndo() ? FSteps[FPos - 1].Name : ""; }

std::string UndoHistory::RedoName() const { return CanRedo() ? FSteps[FPos].Name : ""; }

const PlotDocument& UndoHistory::Undo()
{
    FMergeKey.reset();
    FGestureStepOpen = false;
    if (CanUndo())
        --FPos;
    return Current();
}

const PlotDocument& UndoHistory::Redo()
{
    FMergeKey.reset();
    FGestureStepOpen = false;
    if (CanRedo())
        ++FPos;
    return Current();
}

void UndoHistory::MarkSaved()
{
    FSaved = FPos;
    // Typing on after a save is a new step, so that undo reaches the saved
    // state again.
    FMergeKey.reset();
    FGestureStepOpen = false;
}

} // namespace plotwerk
