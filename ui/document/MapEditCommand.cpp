/*
 * Keeps edits the workspace has already made as one undo step. Undo reverts them newest first and
 * redo applies them in order; either way the shown callback learns whether the map took another
 * size and which exception, if any, stopped the loop. Every change to the held edits goes through
 * recount, so the shared meter always carries this step's current bytes, and the destructor takes
 * them back out. Paint steps of one stroke, and runs of one size field, join through mergeWith.
 */
#include "MapEditCommand.h"

#include <algorithm>
#include <utility>

#include "MapWorkspace.h"

MapEditCommand::MapEditCommand(kestrow::MapWorkspace& workspace, kestrow::TMapEdit edit, const QString& text,
                               EditKind kind, int stroke, ShownFn shown, size_t& meter)
    : QUndoCommand(text), workspace_(workspace), kind_(kind), stroke_(stroke), shown_(std::move(shown)), meter_(meter) {
    edits_.push_back(std::move(edit));
    recount();
}

MapEditCommand::MapEditCommand(kestrow::MapWorkspace& workspace, std::vector<kestrow::TMapEdit> edits,
                               const QString& text, EditKind kind, int stroke, ShownFn shown, size_t& meter)
    : QUndoCommand(text), workspace_(workspace), edits_(std::move(edits)), kind_(kind), stroke_(stroke),
      shown_(std::move(shown)), meter_(meter), joinable_(false) {
    recount();
}

MapEditCommand::~MapEditCommand() { meter_ -= counted_; }

void MapEditCommand::recount() {
    // The old count comes out before the new one goes in, so a second call changes nothing and the
    // meter never counts a step twice.
    meter_ -= counted_;
    counted_ = bytes();
    meter_ += counted_;
}

std::vector<kestrow::TMapEdit> MapEditCommand::takeEdits() {
    std::vector<kestrow::TMapEdit> edits = std::move(edits_);
    // A moved-from vector has no promised contents; clearing it makes the step surely empty before
    // its bytes are counted again.
    edits_.clear();
    recount();
    return edits;
}

void MapEditCommand::undo() {
    bool sizeChanged = false;
    std::exception_ptr failure;
    try {
        // Newest first: each edit's old state is the state that the edit before it left.
        for (auto edit = edits_.rbegin(); edit != edits_.rend(); ++edit) {
            sizeChanged = sizeChanged || edit->SizeChanged();
            workspace_.Revert(*edit);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // An opening's step now holds the other map's cells, which may weigh more or less.
    recount();
    if (shown_) shown_(sizeChanged, failure);
}

void MapEditCommand::redo() {
    // Only the first call is skipped, and it tells the window nothing; every later redo applies
    // the edits and reports.
    if (std::exchange(made_, false)) return;
    bool sizeChanged = false;
    std::exception_ptr failure;
    try {
        for (const kestrow::TMapEdit& edit : edits_) {
            sizeChanged = sizeChanged || edit.SizeChanged();
            workspace_.Apply(edit);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    recount();
    if (shown_) shown_(sizeChanged, failure);
}

// Paint, MapWidth and MapHeight give their enumerator values 0, 1 and 2; -1 keeps the stack from
// ever offering an Other or Play step to mergeWith.
int MapEditCommand::id() const { return kind_ == EditKind::Other || kind_ == EditKind::Play ? -1 : int(kind_); }

bool MapEditCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const MapEditCommand*>(other);
    if (!next || !next->joinable_ || next->kind_ != kind_ || &next->workspace_ != &workspace_) return false;
    if (kind_ == EditKind::Paint) {
        // Only a single-cell step of the same stroke joins, and only when that stroke number is 0
        // or more.
        if (stroke_ < 0 || next->stroke_ != stroke_ || next->edits_.size() != 1) return false;
        kestrow::TMapEdit& last = edits_.back();
        const kestrow::TMapEdit& cell = next->edits_.front();
        // Cells of one stroke follow each other on a map of one size.
        if (last.SizeChanged() || cell.SizeChanged() || cell.OldWidth != last.NewWidth ||
            cell.OldHeight != last.NewHeight || !(cell.OldPoints == last.NewPoints))
            return false;
        try {
            last.Append(cell);
        } catch (...) {
            return false;  // the stroke goes on as a step of its own
        }
        recount();
        // A stroke that painted everything back leaves nothing to undo.
        setObsolete(last.Empty());
        return true;
    }
    try {
        // Reserving first means the vector's growth can no longer fail inside the insert; if
        // memory runs short here, the join is refused and both steps stay whole.
        edits_.reserve(edits_.size() + next->edits_.size());
    } catch (...) {
        return false;
    }
    edits_.insert(edits_.end(), next->edits_.begin(), next->edits_.end());
    recount();
    return true;
}

size_t MapEditCommand::bytes() const {
    size_t bytes = sizeof(*this);
    for (const kestrow::TMapEdit& edit : edits_) bytes += edit.Bytes();
    return bytes;
}
