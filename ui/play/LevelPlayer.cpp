#include "LevelPlayer.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolButton>

#include <memory>
#include <string>
#include <utility>

#include "CellColours.h"
#include "CellGrid.h"
#include "ClassicControls.h"
#include "HintLine.h"
#include "LevelBoxes.h"
#include "MainMenu.h"
#include "MapDocument.h"
#include "PlayJobs.h"
#include "ResultView.h"
#include "SearchStatusBar.h"
#include "WorkRunner.h"

namespace {

// A pasted text longer than this is no solution of any map: 1000 x 1000 cells walked over
// a few times each, and every push between.
constexpr qsizetype kMaxPastedLetters = 16 << 20;

std::string text(const QString& s) { return s.toStdString(); }

}  // namespace

LevelPlayer::LevelPlayer(PlayParts parts, ResultView& results, SearchStatusBar* figures)
    : QObject(parts.window), parts_(std::move(parts)), results_(results), figures_(figures) {
    // Every step of the history may change the moves so far: a move, an undo, a redo, an edit.
    connect(&parts_.document.history(), &QUndoStack::indexChanged, this, &LevelPlayer::showCounters);
    // A level solved here is marked in its collection; a solution a file gives, when the user
    // would see it, is played on the level just opened; a level opens with its man in view.
    connect(this, &LevelPlayer::levelSolved, &parts_.document.levels(), &LevelCollection::markLevelSolved);
    connect(&parts_.document, &MapDocument::solutionOffered, this,
            [this](const QString& lurd) { runGuarded(parts_.report, [&] { replayLurd(lurd); }); });
    connect(&parts_.document, &MapDocument::mapOpened, this, [this] { parts_.grid->follow(parts_.document.mapInfo().SokoPos); });
    parts_.grid->installEventFilter(this);
    parts_.grid->viewport()->installEventFilter(this);
}

QToolButton* LevelPlayer::makeToolButton(QWidget* parent, int left) {
    tool_ = newSpeedButton(parent, "sbPlay", left, QStringLiteral("Play"),
                           QStringLiteral("Play: the arrow keys walk and push, a click walks the man there, "
                                          "a box dragged to a cell is pushed there (Shift: fewest moves)"),
                           CellColour(kestrow::csPushed));
    tool_->resize(30, tool_->height());  // the last of the row, at the column's edge
    connect(tool_, &QToolButton::toggled, this, [this](bool down) {
        if (toolAction_ && down) toolAction_->setChecked(true);
        // The arrow keys play on the grid at once, not among the tool buttons.
        if (down) parts_.grid->setFocus(Qt::OtherFocusReason);
        showCounters();
    });
    return tool_;
}

QMenu* LevelPlayer::addMenu(const MainMenu& menu, QWidget* window) {
    auto* play = new QMenu(QStringLiteral("&Play"), menu.bar);
    play->setObjectName(QStringLiteral("menuPlay"));
    menu.bar->insertMenu(menu.help->menuAction(), play);
    const auto entry = [&](const char* name, const QString& caption, const QKeySequence& key) {
        auto* action = new QAction(caption, window);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        play->addAction(action);
        window->addAction(action);
        return action;
    };
    toolAction_ = entry("actToolPlay", QStringLiteral("&Play Tool"), QKeySequence(Qt::Key_P));
    toolAction_->setCheckable(true);
    menu.toolGroup->addAction(toolAction_);
    connect(toolAction_, &QAction::triggered, tool_, &QToolButton::click);
    play->addSeparator();
    restart_ = entry("actRestart", QStringLiteral("&Restart Level"), QKeySequence(Qt::CTRL | Qt::Key_R));
    copy_ = entry("actCopyMoves", QStringLiteral("&Copy Moves"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    paste_ = entry("actPasteMoves", QStringLiteral("Paste &Moves"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    connect(restart_, &QAction::triggered, this, [this] { runGuarded(parts_.report, [this] { restart(); }); });
    connect(copy_, &QAction::triggered, this, [this] { copy(); });
    connect(paste_, &QAction::triggered, this, [this] { runGuarded(parts_.report, [this] { paste(); }); });
    return play;
}

std::vector<QObject*> LevelPlayer::mapCommands() const { return {tool_, toolAction_, restart_, paste_}; }

bool LevelPlayer::active() const { return tool_ && tool_->isChecked(); }

QString LevelPlayer::lurd() const { return QString::fromStdString(parts_.document.workspace().Lurd()); }

bool LevelPlayer::settle() {
    // A drag still shown is kept before the next move starts from where it ends.
    keepPending();
    return !parts_.runner.refuses();
}

void LevelPlayer::step(char direction) {
    if (!settle()) return;
    kestrow::TPlayMove move = kestrow::StepMan(parts_.document.mapInfo(), parts_.document.workspace().Lurd(), direction);
    if (!move.Made) return parts_.hints->showMessage(QString::fromStdString(move.Why));
    const bool push = kestrow::CountPlay(move.Letters).Pushes > 0;
    keep(std::move(move), push ? QStringLiteral("Push") : QStringLiteral("Walk"));
}

void LevelPlayer::click(TPoint cell) {
    if (!settle()) return;
    const TMapData& map = parts_.document.mapInfo();
    const std::string& lurd = parts_.document.workspace().Lurd();
    if (cell == map.BoxPos) return;
    if (kestrow::IsOtherBox(map, cell)) {
        kestrow::TPlayMove move = kestrow::ChooseBox(map, lurd, cell);
        if (!move.Made) return parts_.hints->showMessage(QString::fromStdString(move.Why));
        // The hint line says which box is chosen now, as after any edit.
        parts_.document.play(std::move(move.Edit), QStringLiteral("Choose Box"));
        return;
    }
    walkTo(cell);
}

void LevelPlayer::walkTo(TPoint cell) {
    // The move search of a long walk on a large map takes tens of milliseconds: it runs on the
    // runner, which hands a short one back before the click's turn ends.
    const uint64_t revision = parts_.document.workspace().Revision();
    parts_.runner.run<kestrow::TWalkOutcome>(
        QStringLiteral("Walking"),
        [&](std::function<void()> finished) {
            return kestrow::StartWalk(parts_.document.mapInfo(), parts_.document.workspace().Lurd(), cell, std::move(finished));
        },
        [this, revision](kestrow::TWalkOutcome walk) {
            if (walk.Stopped) return parts_.hints->showMessage(QStringLiteral("The walk was stopped"));
            if (!walk.Move.Made) return parts_.hints->showMessage(QString::fromStdString(walk.Move.Why));
            if (revision == parts_.document.workspace().Revision()) keep(std::move(walk.Move), QStringLiteral("Walk"));
        },
        [](const kestrow::TWorkProgress&) { return TWorkProgressText{QStringLiteral("Walking"), 0, 0}; });
}

void LevelPlayer::drag(TPoint box, TPoint cell, bool movesFirst) {
    if (!settle()) return;
    const uint64_t revision = parts_.document.workspace().Revision();
    parts_.runner.run<kestrow::TDragOutcome>(
        QStringLiteral("Pushing the box"),
        [&](std::function<void()> finished) {
            return kestrow::StartDrag(parts_.document.mapInfo(), parts_.document.workspace().Lurd(), box, cell, movesFirst,
                                      std::move(finished));
        },
        [this, revision, box](kestrow::TDragOutcome drag) { dragFound(std::move(drag.Move), drag.Ms, revision, box); },
        [](const kestrow::TWorkProgress& progress) {
            return TWorkProgressText{QStringLiteral("Pushing the box: %1 states")
                                         .arg(QLocale::system().toString(qlonglong(progress.StatesTakenUp))),
                                     0, 0};
        });
}

void LevelPlayer::dragFound(kestrow::TPlayMove move, double ms, uint64_t revision, TPoint box) {
    if (!move.Made) {
        parts_.hints->showMessage(move.Why.empty() ? QStringLiteral("The drag was stopped") : QString::fromStdString(move.Why));
        return;
    }
    if (revision != parts_.document.workspace().Revision()) return;  // the map is another now
    // The player shows the pushes from the map as it stands, with the dragged box as its box.
    const TMapData& map = parts_.document.mapInfo();
    TMapData before;
    before.Width = map.Width;
    before.Height = map.Height;
    before.SokoPos = map.SokoPos;
    before.BoxPos = box;
    before.TargetPos = map.TargetPos;
    const std::string letters = move.Letters;
    pending_ = Pending{std::move(move), revision, ms};
    results_.playMove(before, letters, [this] { runGuarded(parts_.report, [this] { keepPending(); }); });
}

void LevelPlayer::keepPending() {
    if (!pending_) return;
    Pending pending = std::move(*pending_);
    pending_.reset();
    // An edit or an undo while it was shown: the drag belonged to another map.
    if (pending.Revision != parts_.document.workspace().Revision()) return;
    keep(std::move(pending.Move), QStringLiteral("Drag"));
    // Beside the counters, how long the drag's push search took (the map copied, searched and
    // the path checked).
    figures_->showTime(pending.Ms);
}

void LevelPlayer::replayLurd(const QString& lurd) {
    if (!settle()) return;
    if (lurd.size() > kMaxPastedLetters)
        return tell(QStringLiteral("The text is longer than %1 characters: no moves were played.")
                        .arg(QLocale::system().toString(qlonglong(kMaxPastedLetters))));
    kestrow::TPlayMove move = kestrow::PlayText(parts_.document.mapInfo(), parts_.document.workspace().Lurd(), text(lurd));
    if (!move.Made) return tell(QStringLiteral("The moves cannot be played: %1. Nothing was changed.").arg(QString::fromStdString(move.Why)));
    keep(std::move(move), QStringLiteral("Paste Moves"));
}

void LevelPlayer::restart() {
    if (!settle()) return;
    kestrow::TPlayMove move = kestrow::Restart(parts_.document.mapInfo(), parts_.document.workspace().Lurd());
    if (!move.Made) return parts_.hints->showMessage(QString::fromStdString(move.Why));
    parts_.document.play(std::move(move.Edit), QStringLiteral("Restart"));
    parts_.hints->showMessage(QStringLiteral("Back to the start of the level"));
}

void LevelPlayer::copy() const {
    // The clipboard holds what the user put there until there are moves to take its place.
    if (parts_.document.workspace().Lurd().empty())
        return parts_.hints->showMessage(QStringLiteral("No moves made yet: nothing to copy"));
    QGuiApplication::clipboard()->setText(lurd());
    const kestrow::TPlayCount count = kestrow::CountPlay(parts_.document.workspace().Lurd());
    parts_.hints->showMessage(QStringLiteral("%1 moves copied").arg(count.Moves));
}

void LevelPlayer::paste() { replayLurd(QGuiApplication::clipboard()->text()); }

void LevelPlayer::keep(kestrow::TPlayMove move, const QString& what) {
    // Told once, by the move that solves the level: not again by a walk round it afterwards.
    const bool solvedBefore = kestrow::LevelSolved(parts_.document.mapInfo());
    parts_.document.play(std::move(move.Edit), what);
    // The view keeps the man in sight as he walks out of it.
    parts_.grid->follow(parts_.document.mapInfo().SokoPos);
    emit moveKept(QString::fromStdString(move.Letters));
    if (solvedBefore || !kestrow::LevelSolved(parts_.document.mapInfo())) return;
    const kestrow::TPlayCount count = kestrow::CountPlay(parts_.document.workspace().Lurd());
    emit levelSolved(count.Moves, count.Pushes);
    tell(QStringLiteral("Level solved in %1 moves and %2 pushes.").arg(count.Moves).arg(count.Pushes));
}

void LevelPlayer::showCounters() {
    // While the level is played the figures count its moves; a search shows its own after.
    const kestrow::TPlayCount count = kestrow::CountPlay(parts_.document.workspace().Lurd());
    const bool show = count.Moves > 0 || active();
    if (show) figures_->showPlayed(count.Moves, count.Pushes);
    else if (countersShown_) figures_->clearFigures(true);
    countersShown_ = show;
}

void LevelPlayer::tell(const QString& message) const {
    if (parts_.seams.showMessage) parts_.seams.showMessage(parts_.window, QCoreApplication::applicationName(), message);
}

bool LevelPlayer::eventFilter(QObject* watched, QEvent* event) {
    if (!active()) return false;
    if (watched == parts_.grid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        char direction = 0;
        switch (key->key()) {
            case Qt::Key_Left: direction = 'l'; break;
            case Qt::Key_Up: direction = 'u'; break;
            case Qt::Key_Right: direction = 'r'; break;
            case Qt::Key_Down: direction = 'd'; break;
            default: return false;
        }
        runGuarded(parts_.report, [&] { step(direction); });
        return true;
    }
    if (watched != parts_.grid->viewport()) return false;
    const auto cellOf = [this](const QMouseEvent* mouse) -> std::optional<TPoint> {
        int row = 0, col = 0;
        if (!parts_.grid->cellAt(mouse->position().toPoint(), row, col)) return std::nullopt;
        return TPoint{row, col};
    };
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) return false;
            parts_.grid->setFocus(Qt::MouseFocusReason);
            pressed_ = cellOf(mouse);
            const TMapData& map = parts_.document.mapInfo();
            if (pressed_ && (*pressed_ == map.BoxPos || kestrow::IsOtherBox(map, *pressed_))) {
                // A box held: it goes where the button is let go.
                gridCursor_ = parts_.grid->viewport()->cursor().shape();
                parts_.grid->viewport()->setCursor(Qt::ClosedHandCursor);
                parts_.hints->showMessage(QStringLiteral("Let go on a cell to push the box there (Shift: fewest moves)"));
            }
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) return false;
            const std::optional<TPoint> from = std::exchange(pressed_, std::nullopt);
            if (gridCursor_) {
                // The box let go: the cursor and the hint line as they were.
                parts_.grid->viewport()->setCursor(*std::exchange(gridCursor_, std::nullopt));
                parts_.hints->showHint(QString());
            }
            const std::optional<TPoint> to = cellOf(mouse);
            if (!from || !to) return true;
            const TMapData& map = parts_.document.mapInfo();
            const bool box = *from == map.BoxPos || kestrow::IsOtherBox(map, *from);
            const bool movesFirst = mouse->modifiers().testFlag(Qt::ShiftModifier);
            runGuarded(parts_.report, [&] {
                if (box && !(*from == *to)) drag(*from, *to, movesFirst);
                else click(*to);
            });
            return true;
        }
        default: return false;
    }
}
