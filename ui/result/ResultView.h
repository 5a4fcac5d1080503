#pragma once
// What the window shows over a search's result: its figures and path text, the path played
// back step by step, the search's spread cut at a layer; the picture of the grid as shown is
// saved by the PictureSaver it holds.

#include <QObject>

#include <cstdint>
#include <functional>
#include <string>
#include <optional>
#include <vector>

#include "GoalCells.h"
#include "Guarded.h"
#include "ResultOverlay.h"
#include "SearchRun.h"
#include "WindowSeams.h"

class CellGrid;
class HintLine;
class MapDocument;
class PictureSaver;
class PlayerBar;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class SearchStatusBar;
class WavefrontBar;
class WorkRunner;
struct TWorkProgressText;

namespace kestrow {
struct TSearchJobOutcome;
struct TWorkProgress;
}

/// Runs the search commands on the document and shows what they found. The report of the
/// result shown is the one record of which search made it; any change of the map closes the
/// player and the spread, whose controls it owns.
class CellCanvas;

class ResultView : public QObject {
    Q_OBJECT
public:
    /// The window's grid, memo, status bar and hint line show the result; the window lays out the
    /// bars and the picture's controls made here.
    ResultView(MapDocument& document, WorkRunner& runner, CellGrid* grid, QPlainTextEdit* memo, SearchStatusBar* figures, HintLine* hints,
               const WindowSeams& seams, QWidget* window, ErrorReport report);
    ~ResultView() override;

    PlayerBar* player() const { return player_; }
    WavefrontBar* wavefront() const { return wavefront_; }
    /// "Save Picture..." of the grid as it is shown, and its controls beside the memo.
    PictureSaver& pictures() const { return *pictures_; }

    /// A search command: the search at `entry` of the list of that kind, in the mode asked (for
    /// a push search), with the options given (for a grid search), on a worker thread; its result
    /// shows when it ends. Does nothing when the points it needs are not placed or another search
    /// runs (the hint line says why).
    void search(kestrow::TSearchKind kind, int entry, bool movesFirst, const TGridSearchOptions& gridOptions = {});
    /// Shows a report of the search just shown on the map: the time, the figures and the path,
    /// the player and the spread.
    void show(const kestrow::TSearchReport& report);
    /// Empties the figures, the time and the memo: the result is gone.
    void clear();
    /// Why no search ran, in the memo in place of a result; the figures emptied.
    void showNote(const QString& note);
    /// Plays a move made in play through the player, at its speed, from `before` (the map as it
    /// stands, with the box the move pushes as its chosen box). `ended` runs, from the event
    /// loop, once the player has reached the last letter; never if the views close first (an
    /// edit, a new search).
    void playMove(const TMapData& before, const std::string& letters, std::function<void()> ended);

    /// What the grid shows in a cell: its display state with the playback and the spread over it.
    int32_t shownState(int32_t row, int32_t col) const;
    /// shownState of every cell of the row, with kestrow::kGoalMarked on a goal, a byte a cell:
    /// what a picture copies.
    void shownRow(int32_t row, uint8_t* states);
    /// Draws a cell of the grid: its shown state's colour, and a level's goal as a mark over it.
    void drawCell(CellCanvas& canvas, int32_t row, int32_t col, const QRect& rect);
    /// The colour of one pixel standing for the block of cells `cells` a side from (row, col):
    /// the state of most note among them (the points, the path, boxes, walls, the searched cells).
    QRgb blockColour(int32_t row, int32_t col, int32_t cells);

signals:
    /// A search run on the worker ended and its result is shown (found or not); not for a
    /// cancelled search, nor for one whose map changed meanwhile.
    void searchShown(const kestrow::TSearchReport& report);

private:
    void searched(kestrow::TSearchJobOutcome job, uint64_t revision);
    void showCancelled(double ms);
    void openViews();
    void closeViews();
    void stepShown(int step);
    void layerShown(int layer);
    void markPathLetter(int step);
    void showLayerCount();
    /// What the search's layers count: "moves", "pushes", or "cost" for a search that counts costs.
    QString layerUnit() const;
    bool pushResult() const;
    bool isGoal(int32_t row, int32_t col);

    MapDocument& document_;
    kestrow::TGoalCells goalCells_;  // a level's goals, looked up per cell drawn
    WorkRunner& runner_;
    CellGrid* grid_;
    QPlainTextEdit* memo_;
    SearchStatusBar* figures_;
    HintLine* hints_;
    const WindowSeams& seams_;
    QWidget* window_;
    ErrorReport report_;
    PlayerBar* player_;
    WavefrontBar* wavefront_;
    PictureSaver* pictures_;
    QString memoText_;  // the memo's text as the last result left it
    kestrow::ResultOverlay overlay_;
    std::vector<int32_t> rowStates_;  // a row of display states, kept for the next row read
    std::function<void()> moveEnded_;  // the move played, to be kept at its end
    std::optional<kestrow::TSearchReport> shown_;  // the report of the result the views lie over
};
