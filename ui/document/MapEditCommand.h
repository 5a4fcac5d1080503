#pragma once
// One step of the window's undo history: what one command changed in the map workspace.

#include <QUndoCommand>

#include <cstddef>
#include <exception>
#include <functional>
#include <vector>

#include "MapEdit.h"

namespace kestrow {
class MapWorkspace;
}

/// Steps that may join the step before them, and the steps that leave the map's file as it is.
enum class EditKind {
    Paint,      ///< one painted cell; the cells of one stroke join into one step
    MapWidth,   ///< a change of the width field; a run of them joins into one step
    MapHeight,  ///< likewise for the height field
    Other,      ///< never joins
    Play,       ///< a move made in play or a problem's points placed: never joins, and no edit of the file
};

/// An edit the workspace has made already, kept so that undo can take it back and redo make
/// it again. Undo and redo tell the window afterwards, so it shows the map's new state. No
/// exception leaves them, since they run inside the stack's own code: one that stopped them
/// (memory running out while the map grows back, say) is handed to the window with the rest.
class MapEditCommand : public QUndoCommand {
public:
    /// Told after undo or redo changed the map; sizeChanged when it took another size, failure
    /// set when it was stopped on the way.
    using ShownFn = std::function<void(bool sizeChanged, std::exception_ptr failure)>;

    /// stroke numbers the press that began a painted stroke (-1: not painted by a stroke). The
    /// step's memory is counted in `meter` for as long as the step lives.
    MapEditCommand(kestrow::MapWorkspace& workspace, kestrow::TMapEdit edit, const QString& text, EditKind kind,
                   int stroke, ShownFn shown, size_t& meter);
    /// A step made again from the edits of another, taken whole; it joins no step before it.
    MapEditCommand(kestrow::MapWorkspace& workspace, std::vector<kestrow::TMapEdit> edits, const QString& text,
                   EditKind kind, int stroke, ShownFn shown, size_t& meter);
    ~MapEditCommand() override;
    MapEditCommand(const MapEditCommand&) = delete;
    MapEditCommand& operator=(const MapEditCommand&) = delete;

    void undo() override;
    /// The first redo comes from the stack taking the step, when the edit is made already.
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

    /// The memory the step holds.
    size_t bytes() const;

    /// Hands the edits over to a step made again; this step then holds none.
    std::vector<kestrow::TMapEdit> takeEdits();
    EditKind kind() const { return kind_; }
    int stroke() const { return stroke_; }

private:
    void recount();

    kestrow::MapWorkspace& workspace_;
    std::vector<kestrow::TMapEdit> edits_;  // in the order they were made
    EditKind kind_;
    int stroke_;
    ShownFn shown_;
    size_t& meter_;
    size_t counted_ = 0;    // what this step adds to the meter
    bool joinable_ = true;  // may join the step before it
    bool made_ = true;
};
