#pragma once
// Playing the level in the window: the play tool, whose arrow keys walk and push and whose clicks
// walk the man and drag boxes; the moves so far as LURD text, copied and pasted; a restart; the
// counters of moves and pushes; and the message when every box stands on a goal.

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "Guarded.h"
#include "LevelPlay.h"
#include "PlayParts.h"
#include "WindowSeams.h"

class CellGrid;
class HintLine;
class MapDocument;
class SearchStatusBar;
class QAction;
struct MainMenu;
class QMenu;
class QToolButton;
class QWidget;
class ResultView;
class WorkRunner;

/// Owns the play state beside the map document: which move is being shown before it is kept.
/// Every walk, push, drag, paste and restart is one step of the document's history, which also
/// keeps the moves so far. Arrow keys and clicks on the grid are played only while the play tool
/// is down; the menu's commands work whatever tool is.
class LevelPlayer : public QObject {
    Q_OBJECT
public:
    /// The counters show in the move and push steps of `figures` while the level is played;
    /// `parts.window` parents the messages.
    LevelPlayer(PlayParts parts, ResultView& results, SearchStatusBar* figures);

    /// The play tool's button ("Play"), made on `parent` at `left` beside the paint tools.
    QToolButton* makeToolButton(QWidget* parent, int left);
    /// The "Play" menu, before Help: the play tool (P, among the paint tools' entries), Restart
    /// Level (Ctrl+R), Copy Moves (Ctrl+Shift+C), Paste Moves (Ctrl+Shift+V). Its entries are
    /// also the window's, so their keys work wherever the focus is in it. After makeToolButton.
    QMenu* addMenu(const MainMenu& menu, QWidget* window);
    /// The commands that change the map, greyed out while long work runs.
    std::vector<QObject*> mapCommands() const;

    bool active() const;
    /// The moves made so far on the map as LURD text (lower case a walk, upper case a push).
    QString lurd() const;

    /// The man steps one cell: 'l', 'u', 'r' or 'd'.
    void step(char direction);
    /// A click on `cell`: a box becomes the chosen one, another cell is walked to.
    void click(TPoint cell);
    /// The box on `box` dragged onto `cell`: pushed there along the best push path, shown by the
    /// player and then kept. Fewest pushes first, or fewest moves first.
    void drag(TPoint box, TPoint cell, bool movesFirst);
    /// Plays a LURD text on from where the map stands; an illegal step is told and nothing changes.
    void replayLurd(const QString& text);
    void restart();
    /// A drag still being shown by the player is kept now, so that the map stands where the
    /// moves end; false while long work runs (refused() is told), when nothing may be played.
    bool settle();
    /// The moves so far to the clipboard (with none, the clipboard is left alone and the hint
    /// line says so); the clipboard's text played on.
    void copy() const;
    void paste();

signals:
    /// Every box stands on a goal after a move made in play.
    void levelSolved(int moves, int pushes);
    /// A move made in play was kept (a step, a walk, a drag, moves pasted or replayed):
    /// `letters` are what it added to the moves so far. Told before levelSolved.
    void moveKept(const QString& letters);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Pending {
        kestrow::TPlayMove Move;
        uint64_t Revision = 0;
        double Ms = 0;  // its search's time
    };

    void keep(kestrow::TPlayMove move, const QString& text);
    void keepPending();
    void walkTo(TPoint cell);
    void dragFound(kestrow::TPlayMove move, double ms, uint64_t revision, TPoint box);
    void showCounters();
    void tell(const QString& text) const;

    PlayParts parts_;
    ResultView& results_;
    SearchStatusBar* figures_;
    bool countersShown_ = false;  // the figures show the moves played, not a search's
    QToolButton* tool_ = nullptr;
    QAction* toolAction_ = nullptr;
    QAction* restart_ = nullptr;
    QAction* copy_ = nullptr;
    QAction* paste_ = nullptr;
    std::optional<TPoint> pressed_;  // the cell a held press on the grid began on
    std::optional<Qt::CursorShape> gridCursor_;  // the grid's own, while a box is held
    std::optional<Pending> pending_;  // a drag being shown, kept at the end of its playback
};
