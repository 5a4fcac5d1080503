#pragma once
// The undo history of the map's edits, within a bound on the memory its steps hold.

#include <QUndoStack>

#include <cstddef>
#include <exception>

#include "Guarded.h"
#include "MapEditCommand.h"

class QAction;

namespace kestrow {
class MapWorkspace;
}

/// An undo stack of the workspace's edits. Its steps hold what changed, not whole maps; when
/// they hold more than the limit, the oldest steps go first (down to three quarters of the limit,
/// so that a long session does not pay for it at every step), and a single step larger than the
/// limit stays as the only one. Undo and redo never throw from inside the stack: what stopped
/// one is told once the stack is back. The clean state is the map's file: steps of play (moves,
/// a problem's points) between it and the step shown leave it clean, so that it follows the
/// step shown across them.
class MapHistory : public QUndoStack {
    Q_OBJECT
public:
    /// 256 MB: about 880 of the heaviest steps a 1000 x 1000 map has (Random Wall, Clear All).
    static constexpr size_t kDefaultLimit = size_t(256) << 20;

    MapHistory(kestrow::MapWorkspace& workspace, ErrorReport report, QObject* parent);
    ~MapHistory() override;

    /// Keeps an edit the workspace has made as a step (none for an empty edit); a stroke's cells
    /// or a run of one size field's changes join the step before.
    void record(kestrow::TMapEdit edit, const QString& text, EditKind kind, int stroke = -1);

    /// The menu's entries, made by the stack itself; a failure of their step is told after it.
    QAction* createUndoAction(QObject* parent);
    QAction* createRedoAction(QObject* parent);
    /// A disabled entry for the Edit menu, shown once the oldest steps have been dropped.
    QAction* createDroppedNote(QObject* parent);
    /// Undo or redo a step, and tell what stopped it.
    void undoStep();
    void redoStep();

    /// The memory the steps hold.
    size_t bytes() const { return bytes_; }
    size_t limit() const { return limit_; }
    /// A new limit, kept from the next step on.
    void setLimit(size_t bytes) { limit_ = bytes; }
    /// The oldest steps dropped so far to stay within the limit.
    int droppedSteps() const { return dropped_; }

signals:
    /// Undo or redo changed the map; sizeChanged when it took another size.
    void stepShown(bool sizeChanged);
    void stepsDropped(int total);

private:
    MapEditCommand::ShownFn stepShownFn();
    void keepWithinLimit();
    /// Moves the clean state to the step shown when only steps of play lie between them.
    void followPlay();
    void tellFailure();

    kestrow::MapWorkspace& workspace_;
    ErrorReport report_;
    size_t bytes_ = 0;
    size_t limit_ = kDefaultLimit;
    int dropped_ = 0;
    std::exception_ptr failure_;  // what stopped the last undo or redo
};
