#pragma once
// The level solver in the window: Play > Solve Level runs it on the runner from where the level
// stands, and keeps its solution as pasted moves are kept; Play > Show Dead Squares has the grid
// mark the cells from which a box can never reach a goal; and a push in play that leaves a
// deadlock the solver's checks see is named in the hint line.

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <vector>

#include "Guarded.h"
#include "MapRecords.h"
#include "PlayParts.h"
#include "WindowSeams.h"

class CellGrid;
class HintLine;
class LevelPlayer;
class MapDocument;
class PushCheck;
class QAction;
class QMenu;
class QWidget;
class WorkRunner;
struct TWorkProgressText;
namespace kestrow {
struct TSolveJobOutcome;
struct TSolveProgress;
}  // namespace kestrow

/// Owns the solver's two entries of the Play menu and the deadlock note after a push.
///
/// What each costs on the window's thread: the dead squares are worked out once for each level
/// and each edit of its walls, goals or the man's part of the map (moves in play change none
/// of these and cost a comparison), not at each paint; the grid keeps a flag per cell. The
/// deadlock check runs after each kept move that pushed, on its own thread (its corral search
/// took up to 280 ms on a level of a standard collection), on levels within kCheckedCells cells
/// whose floor (the man's part of the map) times their goals stays within kCheckedWork; on
/// a larger level it is skipped and the hint line says so once.
class LevelSolving : public QObject {
    Q_OBJECT
public:
    /// Solve Level's limits: a minute of wall time, the solver's default memory (1024 MB), and
    /// both cores (greedy best-first and A* on one, a feature space search on the other, the
    /// first solution any finds).
    static constexpr double kDefaultTimeLimitSeconds = 60;
    static constexpr int32_t kThreads = 2;
    /// The largest level the deadlock check after a push runs on: its cells (width times height)
    /// and its floor cells times its goals (the solver's checks build the level anew, a push
    /// distance per floor cell and goal, about 13 ns each). At the bounds a check took 2 to 6 ms
    /// on the 2-core machine the tests run on; typical levels (20 x 20, 30 goals) take well
    /// under a millisecond. The solver's own limit on floor cells (60,000) also holds.
    static constexpr int64_t kCheckedCells = 250000;
    static constexpr int64_t kCheckedWork = 250000;
    /// The most floor cells times goals the dead squares are worked out for, on the window's
    /// thread once per level and edit: at 2,000,000 it took 55-97 ms on a loaded 2-core machine,
    /// at this bound 21-25 ms; the solver's own limit on floor cells also holds.
    static constexpr int64_t kDeadSquaresWork = 1000000;

    LevelSolving(PlayParts parts, LevelPlayer& player);
    ~LevelSolving() override;

    /// "Solve Level" (F9) and "Show Dead Squares" (checkable) at the end of the Play menu; the
    /// entries are also the window's, so their keys work wherever the focus is in it.
    void addEntries(QMenu* play, QWidget* window);
    /// The command that starts work, greyed while other work runs.
    std::vector<QObject*> mapCommands() const;

    /// Solves the level from where it stands (the moves so far kept) on the runner, with
    /// progress in the status bar and Esc or Cancel to stop it. A solution is played on as
    /// Paste Moves plays a text, so that Save Solution writes the whole of it; "cannot be
    /// solved" (proven), "not solved within the limit" and a map the solver does not take are
    /// told in a message, a stop in the hint line.
    void solve();
    /// The time limit of the solves started from now on (tests shorten it); over 0.
    void setTimeLimit(double seconds) { timeLimitSeconds_ = seconds; }
    double timeLimit() const { return timeLimitSeconds_; }
    /// Shows or hides the dead squares on the grid; shown, the hint line says how many or why
    /// there are none to show.
    void showDeadSquares(bool on);
    bool deadSquaresShown() const { return showDead_; }

signals:
    /// The deadlock check of the last push ended, the level still as it left it: the name of
    /// the deadlock the hint line now tells, or "" for none.
    void pushChecked(const QString& deadlock);

private:
    struct Facts;

    void solved(kestrow::TSolveJobOutcome outcome, uint64_t revision, bool fromStart, double limitSeconds);
    static TWorkProgressText solveProgress(const kestrow::TSolveProgress& progress, double limitSeconds);
    /// The facts of the level as it stands, worked out again when its walls, goals or the man's
    /// part of the map changed.
    Facts& facts();
    /// The dead squares to the grid (worked out once for the facts), and the hint line told
    /// when `tell` or when why none show has changed.
    void markDeadSquares(bool tell);
    /// After a kept move that pushed: its last push checked for a deadlock.
    void checkPush(const QString& letters);
    void tell(const QString& text) const;

    PlayParts parts_;
    LevelPlayer& player_;
    QAction* solve_ = nullptr;
    QAction* dead_ = nullptr;
    double timeLimitSeconds_ = kDefaultTimeLimitSeconds;
    bool showDead_ = false;
    QString deadTold_;  // what the hint line last said of the dead squares
    QString deadlockTold_;  // the deadlock the hint line names, until the next step
    QTimer follow_;      // an edit's dead squares, once a run of edits (a stroke) pauses
    std::unique_ptr<Facts> facts_;
    PushCheck* pushCheck_;
};
