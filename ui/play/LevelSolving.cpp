#include "LevelSolving.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLocale>
#include <QMenu>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string>
#include <utility>

#include "CellGrid.h"
#include "Directions.h"
#include "HintLine.h"
#include "LevelPlay.h"
#include "LevelPlayer.h"
#include "MapDocument.h"
#include "PushCheck.h"
#include "RecordChecks.h"
#include "SolveLevelJob.h"
#include "WorkRunner.h"

namespace {

using kestrow::TSolveProgress;

using kestrow::DeadSquares;
using kestrow::TSolveAim;
using kestrow::TSolveOptions;
using kestrow::TSolveResult;
using kestrow::TSolveVerdict;
using kestrow::kDefaultSolveMemoryMB;
using kestrow::kMaxSolveCells;

// After an edit, the dead squares wait this long for the next one, so that a stroke painted
// across the map costs one working-out at its end, not one a cell.
constexpr int kFollowMs = 150;

QString number(int64_t n) { return QLocale().toString(qlonglong(n)); }

QString seconds(double ms) {
    return ms < 1000 ? QStringLiteral("%1 ms").arg(qRound(ms)) : QStringLiteral("%1 s").arg(ms / 1000, 0, 'f', 1);
}

// The solver's progress as its hook last told it, written on the solver's thread and read on
// the window's.
struct SharedProgress {
    std::mutex Mutex;
    TSolveProgress Last;

    void Set(const TSolveProgress& progress) {
        std::lock_guard lock(Mutex);
        Last = progress;
    }
    TSolveProgress Get() {
        std::lock_guard lock(Mutex);
        return Last;
    }
};

// A LURD letter's direction code (dirLeft..dirDown), 0 for another character.
int32_t letterCode(char letter) {
    switch (std::tolower(static_cast<unsigned char>(letter))) {
        case 'l': return dirLeft;
        case 'u': return dirUp;
        case 'r': return dirRight;
        case 'd': return dirDown;
        default: return 0;
    }
}

// The goals of a level: its own, or the end point of a map that names none (as the solver reads it).
std::vector<TPoint> levelGoals(const TMapData& map) {
    if (!map.Level.Goals.empty()) return map.Level.Goals;
    if (kestrow::IsPlaced(map.TargetPos)) return {map.TargetPos};
    return {};
}

bool hasBox(const TMapData& map) { return kestrow::IsPlaced(map.BoxPos) || !map.Level.OtherBoxes.empty(); }

}  // namespace

/// What the checks need to know of the level, and the walls, goals and man's part of the map
/// they were worked out on.
struct LevelSolving::Facts {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<std::vector<int32_t>> Walls;  // the map's values
    std::vector<TPoint> Goals;
    std::vector<uint8_t> Floor;  // the cells the man reaches with the boxes taken away
    int64_t FloorCells = 0;      // 0: no man placed
    // The dead squares, worked out when first asked for.
    bool DeadWorked = false;
    std::vector<uint8_t> Dead;
    int64_t DeadCount = 0;
    QString WhyNoDead;  // empty when they show
    bool CheckSkipTold = false;

    int64_t Work() const { return FloorCells * std::max<int64_t>(1, int64_t(Goals.size())); }

    // Whether they hold for `map`: its walls and goals the same and the man on the same floor.
    bool HoldFor(const TMapData& map) const {
        if (map.Width != Width || map.Height != Height || levelGoals(map) != Goals || map.Map != Walls) return false;
        const bool placed = kestrow::IsPlaced(map.SokoPos) && map.SokoPos.X < Height && map.SokoPos.Y < Width;
        if (!placed) return FloorCells == 0;
        return FloorCells > 0 && Floor[size_t(map.SokoPos.X) * size_t(Width) + size_t(map.SokoPos.Y)] != 0;
    }

    static std::unique_ptr<Facts> Of(const TMapData& map) {
        auto facts = std::make_unique<Facts>();
        facts->Width = map.Width;
        facts->Height = map.Height;
        facts->Walls = map.Map;
        facts->Goals = levelGoals(map);
        const TPoint man = map.SokoPos;
        if (!kestrow::IsPlaced(man) || man.X >= map.Height || man.Y >= map.Width || map.Map[man.X][man.Y] == 0) return facts;
        // The man's floor: a flood over every cell that is no wall.
        const int32_t width = map.Width;
        facts->Floor.assign(size_t(width) * size_t(map.Height), 0);
        std::vector<int32_t> stack{man.X * width + man.Y};
        facts->Floor[size_t(stack[0])] = 1;
        while (!stack.empty()) {
            const int32_t flat = stack.back();
            stack.pop_back();
            ++facts->FloorCells;
            const int32_t row = flat / width, col = flat % width;
            for (const uint8_t k : kestrow::kCodeOrder) {
                const kestrow::GridMove& m = kestrow::kMoves[k];
                if (!kestrow::InBounds(m, row, col, width, map.Height) || map.Map[row + m.dRow][col + m.dCol] == 0) continue;
                const int32_t to = flat + kestrow::Offset(m, width);
                if (facts->Floor[size_t(to)]) continue;
                facts->Floor[size_t(to)] = 1;
                stack.push_back(to);
            }
        }
        return facts;
    }

    void WorkOutDead(const TMapData& map) {
        DeadWorked = true;
        if (FloorCells == 0) {
            WhyNoDead = QStringLiteral("place the man (the start point) first");
        } else if (Goals.empty()) {
            WhyNoDead = QStringLiteral("the map has no goals");
        } else if (FloorCells > kMaxSolveCells) {
            WhyNoDead = QStringLiteral("the man's part of the map has over %1 floor cells").arg(number(kMaxSolveCells));
        } else if (Work() > kDeadSquaresWork) {
            WhyNoDead = QStringLiteral("its floor cells times its goals exceed %1").arg(number(kDeadSquaresWork));
        } else {
            const std::vector<std::vector<bool>> dead = DeadSquares(map);
            if (dead.empty()) {
                WhyNoDead = QStringLiteral("the solver does not take this map as a level");
                return;
            }
            Dead.assign(size_t(Width) * size_t(Height), 0);
            for (int32_t r = 0; r < Height; ++r)
                for (int32_t c = 0; c < Width; ++c)
                    if (dead[size_t(r)][size_t(c)]) {
                        Dead[size_t(r) * size_t(Width) + size_t(c)] = 1;
                        ++DeadCount;
                    }
        }
    }
};

LevelSolving::LevelSolving(PlayParts parts, LevelPlayer& player)
    : QObject(parts.window), parts_(std::move(parts)), player_(player), pushCheck_(new PushCheck(this)) {
    follow_.setSingleShot(true);
    follow_.setInterval(kFollowMs);
    connect(&follow_, &QTimer::timeout, this, [this] { runGuarded(parts_.report, [this] { markDeadSquares(false); }); });
    // Every change of the map may be an edit of its walls or goals; moves in play are not, and
    // cost a comparison when the timer ends.
    connect(&parts_.document, &MapDocument::changed, this, [this] {
        if (showDead_) follow_.start();
    });
    // A deadlock named stays in the hint line until the next step of the history (a move, an
    // undo, an edit) takes it away.
    connect(&parts_.document.history(), &QUndoStack::indexChanged, this, [this] {
        pushCheck_->forget();
        if (!deadlockTold_.isEmpty() && parts_.hints->currentMessage() == deadlockTold_) parts_.hints->showHint(QString());
        deadlockTold_.clear();
    });
    connect(pushCheck_, &PushCheck::checked, this, [this](const QString& name) {
        if (!name.isEmpty()) {
            deadlockTold_ = QStringLiteral("Deadlock: %1. Play on, or undo the push (Ctrl+Z)").arg(name);
            parts_.hints->showMessage(deadlockTold_);
        }
        emit pushChecked(name);
    });
    connect(pushCheck_, &PushCheck::failed, this, [this](const QString& error) { parts_.report(error); });
    connect(&player_, &LevelPlayer::moveKept, this,
            [this](const QString& letters) { runGuarded(parts_.report, [&] { checkPush(letters); }); });
}

LevelSolving::~LevelSolving() = default;

void LevelSolving::addEntries(QMenu* play, QWidget* window) {
    play->addSeparator();
    solve_ = new QAction(QStringLiteral("Sol&ve Level"), window);
    solve_->setObjectName(QStringLiteral("actSolveLevel"));
    solve_->setShortcut(QKeySequence(Qt::Key_F9));
    solve_->setStatusTip(QStringLiteral("Solve the level from where it stands, in the background (Esc stops it)"));
    dead_ = new QAction(QStringLiteral("Show &Dead Squares"), window);
    dead_->setObjectName(QStringLiteral("actDeadSquares"));
    dead_->setCheckable(true);
    dead_->setStatusTip(QStringLiteral("Mark the cells from which a box can never reach a goal"));
    for (QAction* action : {solve_, dead_}) {
        play->addAction(action);
        window->addAction(action);
    }
    connect(solve_, &QAction::triggered, this, [this] { runGuarded(parts_.report, [this] { solve(); }); });
    connect(dead_, &QAction::toggled, this, [this](bool on) { runGuarded(parts_.report, [&] { showDeadSquares(on); }); });
}

std::vector<QObject*> LevelSolving::mapCommands() const { return {solve_}; }

void LevelSolving::tell(const QString& text) const {
    if (parts_.seams.showMessage) parts_.seams.showMessage(parts_.window, QCoreApplication::applicationName(), text);
}

LevelSolving::Facts& LevelSolving::facts() {
    const TMapData& map = parts_.document.mapInfo();
    if (!facts_ || !facts_->HoldFor(map)) facts_ = Facts::Of(map);
    return *facts_;
}

// ---- Solve Level ----------------------------------------------------------------------------------

void LevelSolving::solve() {
    // A drag still shown is kept first: the solve starts where the moves end.
    if (!player_.settle()) return;
    const TMapData& map = parts_.document.mapInfo();
    if (!hasBox(map)) return parts_.hints->showMessage(QStringLiteral("The map has no box: nothing to solve"));
    if (kestrow::LevelSolved(map)) return parts_.hints->showMessage(QStringLiteral("Every box stands on a goal already"));
    const uint64_t revision = parts_.document.workspace().Revision();
    const bool fromStart = parts_.document.workspace().Lurd().empty();
    auto shared = std::make_shared<SharedProgress>();
    parts_.runner.run<kestrow::TSolveJobOutcome>(
        QStringLiteral("Solving the level"),
        [&](std::function<void()> finished) {
            TSolveOptions options;
            options.Aim = TSolveAim::AnySolution;
            options.TimeLimitSeconds = timeLimitSeconds_;
            options.Threads = kThreads;
            options.Progress = [shared](const TSolveProgress& progress) {
                shared->Set(progress);
                return true;
            };
            return kestrow::StartSolveLevel(map, std::move(options), std::move(finished));
        },
        [this, revision, fromStart, limit = timeLimitSeconds_](kestrow::TSolveJobOutcome outcome) {
            solved(std::move(outcome), revision, fromStart, limit);
        },
        [shared, limit = timeLimitSeconds_](const kestrow::TWorkProgress&) { return solveProgress(shared->Get(), limit); });
}

TWorkProgressText LevelSolving::solveProgress(const TSolveProgress& progress, double limitSeconds) {
    // "Solving the level: 1,234,567 states, bound 31, 45 MB, 12.3 s of 60 s"; the bar fills
    // towards the time limit.
    QString text = QStringLiteral("Solving the level: %1 states").arg(number(progress.States));
    if (progress.Bound > 0) text += QStringLiteral(", bound %1 pushes").arg(progress.Bound);
    text += QStringLiteral(", %1 MB, %2 s of %3 s")
                .arg(number((progress.MemoryBytes + (1 << 20) - 1) >> 20))
                .arg(progress.ElapsedMs / 1000, 0, 'f', 1)
                .arg(QLocale().toString(limitSeconds));
    return {text, int64_t(progress.ElapsedMs), int64_t(limitSeconds * 1000)};
}

void LevelSolving::solved(kestrow::TSolveJobOutcome outcome, uint64_t revision, bool fromStart, double limitSeconds) {
    const TSolveResult& result = outcome.Result;
    const QString figures = QStringLiteral("%1 states in %2").arg(number(result.States), seconds(result.TimeMs));
    const QString where = fromStart ? QStringLiteral("This level") : QStringLiteral("The level, from where it stands,");
    switch (result.Verdict) {
        case TSolveVerdict::Solved: {
            if (revision != parts_.document.workspace().Revision())
                return parts_.hints->showMessage(QStringLiteral("The map changed while the solver ran: its solution was set aside"));
            // Said before the moves are played, so that the line under the level-solved box
            // already tells where the solution came from, not what the player last did.
            parts_.hints->showMessage(QStringLiteral("Solved by the solver%1: %2 moves, %3 pushes (%4)")
                                    .arg(fromStart ? QString() : QStringLiteral(" from where the level stood"))
                                    .arg(result.Moves)
                                    .arg(result.Pushes)
                                    .arg(figures));
            // Played on as a pasted text is: one step to undo, the level marked solved, the
            // moves kept for Save Solution.
            player_.replayLurd(QString::fromStdString(result.Lurd));
            return;
        }
        case TSolveVerdict::Unsolvable:
            parts_.hints->showMessage(QStringLiteral("Cannot be solved (proven): %1").arg(QString::fromStdString(result.Why)));
            return tell(QStringLiteral("%1 cannot be solved: %2 (%3).%4")
                            .arg(where, QString::fromStdString(result.Why), figures,
                                 fromStart ? QString() : QStringLiteral(" Undo or Restart Level goes back.")));
        case TSolveVerdict::TimeLimit:
        case TSolveVerdict::MemoryLimit: {
            const QString limit = result.Verdict == TSolveVerdict::TimeLimit
                                      ? QStringLiteral("the time limit of %1 s").arg(QLocale().toString(limitSeconds))
                                      : QStringLiteral("the memory limit of %1 MB").arg(number(kDefaultSolveMemoryMB));
            parts_.hints->showMessage(QStringLiteral("Not solved within %1; it may still have a solution").arg(limit));
            return tell(QStringLiteral("Not solved within %1 (%2): the level may still have a solution, "
                                       "which the solver did not find in time.")
                            .arg(limit, figures));
        }
        case TSolveVerdict::Stopped:
            return parts_.hints->showMessage(QStringLiteral("Solving stopped after %1 (%2 states)")
                                           .arg(seconds(result.TimeMs), number(result.States)));
        case TSolveVerdict::Invalid:
            parts_.hints->showMessage(QStringLiteral("Not solved: %1").arg(QString::fromStdString(result.Why)));
            return tell(QStringLiteral("The solver does not take this map as a level: %1.").arg(QString::fromStdString(result.Why)));
    }
}

// ---- Dead squares ---------------------------------------------------------------------------------

void LevelSolving::showDeadSquares(bool on) {
    showDead_ = on;
    if (dead_ && dead_->isChecked() != on) dead_->setChecked(on);
    if (!on) {
        follow_.stop();
        deadTold_.clear();
        parts_.grid->setCellMarks({}, 0);
        parts_.hints->showHint(QString());
        return;
    }
    markDeadSquares(true);
}

void LevelSolving::markDeadSquares(bool tell) {
    if (!showDead_) return;
    const TMapData& map = parts_.document.mapInfo();
    Facts& level = facts();
    const bool worked = level.DeadWorked;
    if (!worked) level.WorkOutDead(map);
    // The grid's flags are replaced only when the facts were worked out anew.
    if (!worked || tell) parts_.grid->setCellMarks(level.Dead, level.Width);
    const QString said = level.WhyNoDead.isEmpty()
                             ? QStringLiteral("Dead squares: %1 cells marked, from which a box can never reach a goal")
                                   .arg(number(level.DeadCount))
                             : QStringLiteral("No dead squares shown: %1").arg(level.WhyNoDead);
    if (tell || said != deadTold_) parts_.hints->showMessage(said);
    deadTold_ = said;
}

// ---- The deadlock a push makes ------------------------------------------------------------------

void LevelSolving::checkPush(const QString& letters) {
    const qsizetype last = [&] {
        for (qsizetype i = letters.size() - 1; i >= 0; --i)
            if (letters[i].isUpper()) return i;
        return qsizetype(-1);
    }();
    if (last < 0) return;
    const TMapData& map = parts_.document.mapInfo();
    Facts& level = facts();
    if (level.FloorCells == 0 || level.Goals.empty()) return;
    if (int64_t(map.Width) * map.Height > kCheckedCells || level.FloorCells > kMaxSolveCells || level.Work() > kCheckedWork) {
        if (!level.CheckSkipTold)
            parts_.hints->showMessage(QStringLiteral("Deadlocks are not checked on a level this large (over %1 cells, or its "
                                               "floor cells times its goals over %2)")
                                    .arg(number(kCheckedCells), number(kCheckedWork)));
        level.CheckSkipTold = true;
        return;
    }
    // The man where the last push left him: the walks after it taken back.
    TPoint man = map.SokoPos;
    for (qsizetype i = letters.size() - 1; i > last; --i) {
        const int32_t code = letterCode(char(letters[i].toLatin1()));
        if (!code) continue;
        man.X -= kestrow::Direction(code).dRow;
        man.Y -= kestrow::Direction(code).dCol;
    }
    const int32_t code = letterCode(char(letters[last].toLatin1()));
    if (!code) return;
    const kestrow::GridMove& step = kestrow::Direction(code);
    const TPoint from = man, to{from.X + step.dRow, from.Y + step.dCol};
    // The level as it stood before that push: the box back where it came from, the man behind it.
    TMapData before = map;
    if (before.BoxPos == to) {
        before.BoxPos = from;
    } else {
        const auto box = std::find(before.Level.OtherBoxes.begin(), before.Level.OtherBoxes.end(), to);
        if (box == before.Level.OtherBoxes.end()) return;
        *box = from;
    }
    before.SokoPos = {from.X - step.dRow, from.Y - step.dCol};
    pushCheck_->check(std::move(before), from, code);
}
