/*
 * An undo-stack command holding one or more map edits for a workspace. Redo applies the edits in
 * order and undo reverts them newest first; after each, the shown callback is told whether any
 * edit changed the map's size. Commands of the same kind and workspace merge. Paint cells of one
 * stroke fold into the last edit, and other kinds append their edits. Bytes sums the command's own
 * size with that of its edits.
 */
#include "MapEditCommand.h"

#include <algorithm>
#include <utility>

#include "MapWorkspace.h"

MapEditCommand::MapEditCommand(kestrow::MapWorkspace& workspace, kestrow::TMapEdit edit, const QString& text,
                               TEditKind kind, int stroke, ShownFn shown)
    : QUndoCommand(text), workspace_(workspace), kind_(kind), stroke_(stroke), shown_(std::move(shown)) {
    edits_.push_back(std::move(edit));
}

// Reverting from the newest edit back makes each revert see the map exactly as that edit left it.
void MapEditCommand::undo() {
    bool sizeChanged = false;
    for (auto edit = edits_.rbegin(); edit != edits_.rend(); ++edit) {
        workspace_.Revert(*edit);
        sizeChanged = sizeChanged || edit->SizeChanged();
    }
    if (shown_) shown_(sizeChanged);
}

void MapEditCommand::redo() {
    // While made_ is true, this call only clears it and applies nothing. QUndoStack::push calls
    // redo once, so this is that first call; every later redo applies the edits again.
    if (std::exchange(made_, false)) return;
    bool sizeChanged = false;
    for (const kestrow::TMapEdit& edit : edits_) {
        workspace_.Apply(edit);
        sizeChanged = sizeChanged || edit.SizeChanged();
    }
    if (shown_) shown_(sizeChanged);
}

// QUndoStack only offers mergeWith between commands with equal non-negative ids, so Other (-1)
// never merges.
int MapEditCommand::id() const { return kind_ == TEditKind::Other ? -1 : int(kind_); }

bool MapEditCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const MapEditCommand*>(other);
    if (!next || next->kind_ != kind_ || &next->workspace_ != &workspace_) return false;
    if (kind_ == TEditKind::Paint) {
        // A negative stroke_ marks an edit outside any stroke, and only a one-cell command of the
        // same stroke may join.
        if (stroke_ < 0 || next->stroke_ != stroke_ || next->edits_.size() != 1) return false;
        kestrow::TMapEdit& last = edits_.back();
        const kestrow::TMapEdit& cell = next->edits_.front();
        // Cells of one stroke follow each other on a map of one size.
        if (last.SizeChanged() || cell.SizeChanged() || cell.OldWidth != last.NewWidth ||
            cell.OldHeight != last.NewHeight || !(cell.OldPoints == last.NewPoints))
            return false;
        // After the checks, the cell's old points equal the last edit's new ones, so Append can
        // extend the last edit in place.
        last.Append(cell);
        // A stroke that painted everything back leaves nothing to undo.
        setObsolete(last.Empty());
        return true;
    }
    // For merging kinds other than Paint the edits are kept side by side, and undo reverts all of
    // them in reverse.
    edits_.insert(edits_.end(), next->edits_.begin(), next->edits_.end());
    return true;
}

// The command's own struct size plus each edit's reported bytes.
size_t MapEditCommand::Bytes() const {
    size_t bytes = sizeof(*this);
    for (const kestrow::TMapEdit& edit : edits_) bytes += edit.Bytes();
    return bytes;
}
