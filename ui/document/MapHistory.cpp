#include "MapHistory.h"

#include <QAction>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>
#include <vector>

MapHistory::MapHistory(kestrow::MapWorkspace& workspace, ErrorReport report, QObject* parent)
    : QUndoStack(parent), workspace_(workspace), report_(std::move(report)) {
    setObjectName(QStringLiteral("History"));
    // Runs inside the stack's own change of index, before it tells whether it is clean.
    connect(this, &QUndoStack::indexChanged, this, &MapHistory::followPlay);
}

MapHistory::~MapHistory() {
    // The stack still talks while it is destroyed, and its steps count into this object's meter.
    disconnect();
    const QSignalBlocker quiet(this);
    clear();
}

void MapHistory::record(kestrow::TMapEdit edit, const QString& text, EditKind kind, int stroke) {
    if (edit.Empty()) return;
    push(new MapEditCommand(workspace_, std::move(edit), text, kind, stroke, stepShownFn(), bytes_));
    keepWithinLimit();
}

MapEditCommand::ShownFn MapHistory::stepShownFn() {
    return [this](bool sizeChanged, std::exception_ptr failure) noexcept {
        // Runs inside the stack's undo or redo, which must not be broken off: a failure is told
        // once the stack is back, and the step stands.
        failure_ = std::move(failure);
        emit stepShown(sizeChanged);
    };
}

void MapHistory::keepWithinLimit() {
    // Steps come only at the top, and a new one ends the steps to redo: every step is one to undo.
    if (bytes_ <= limit_ || count() < 2) return;
    const size_t target = limit_ / 4 * 3;
    int drop = 0;
    size_t left = bytes_;
    for (; drop < count() - 1 && left > target; ++drop)
        left -= static_cast<const MapEditCommand*>(command(drop))->bytes();

    // The stack gives up no step of its own, so the steps that stay are made again from their
    // edits, as they stood, in a stack that holds only them.
    struct Kept {
        std::vector<kestrow::TMapEdit> edits;
        QString text;
        EditKind kind;
        int stroke;
    };
    std::vector<Kept> kept;
    for (int i = drop; i < count(); ++i) {
        auto* step = const_cast<MapEditCommand*>(static_cast<const MapEditCommand*>(command(i)));
        kept.push_back({step->takeEdits(), step->text(), step->kind(), step->stroke()});
    }
    const int clean = cleanIndex() - drop;  // below 0: the saved map was among the dropped steps
    {
        // Nothing seen changes: the same steps to undo, the same texts, the same saved state.
        const QSignalBlocker quiet(this);
        clear();
        for (size_t i = 0; i < kept.size(); ++i) {
            Kept& step = kept[i];
            push(new MapEditCommand(workspace_, std::move(step.edits), step.text, step.kind, step.stroke,
                                    stepShownFn(), bytes_));
            if (int(i) + 1 == clean) setClean();
        }
        if (clean < 0) resetClean();
    }
    dropped_ += drop;
    emit stepsDropped(dropped_);
}

void MapHistory::followPlay() {
    const int clean = cleanIndex();
    if (clean < 0 || clean == index()) return;
    // Step i takes the map from state i to state i + 1.
    for (int i = std::min(clean, index()); i < std::max(clean, index()); ++i)
        if (static_cast<const MapEditCommand*>(command(i))->kind() != EditKind::Play) return;
    setClean();
}

QAction* MapHistory::createUndoAction(QObject* parent) {
    QAction* action = QUndoStack::createUndoAction(parent, QStringLiteral("&Undo"));
    // After the stack's own undo, which the action runs first.
    connect(action, &QAction::triggered, this, &MapHistory::tellFailure);
    return action;
}

QAction* MapHistory::createRedoAction(QObject* parent) {
    QAction* action = QUndoStack::createRedoAction(parent, QStringLiteral("&Redo"));
    connect(action, &QAction::triggered, this, &MapHistory::tellFailure);
    return action;
}

QAction* MapHistory::createDroppedNote(QObject* parent) {
    auto* note = new QAction(parent);
    note->setEnabled(false);
    note->setVisible(false);
    connect(this, &MapHistory::stepsDropped, note, [this, note](int total) {
        note->setText(QStringLiteral("Oldest %1 steps dropped (history over %2 MB)").arg(total).arg(limit_ >> 20));
        note->setVisible(true);
    });
    return note;
}

void MapHistory::undoStep() {
    undo();
    tellFailure();
}

void MapHistory::redoStep() {
    redo();
    tellFailure();
}

void MapHistory::tellFailure() {
    if (std::exception_ptr failure = std::exchange(failure_, nullptr))
        runGuarded(report_, [&] { std::rethrow_exception(failure); });
}
