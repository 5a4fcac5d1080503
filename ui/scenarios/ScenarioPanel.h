#pragma once
// The problems of a scenario file beside the grid: the problem's number, the file's optimum,
// bucket, start and goal, and after "Run all" the cost the chosen search found, its difference
// from the optimum and the verdict, these read first and so listed first.
// Choosing a row (or F8 and Shift+F8) places that problem's points on the map, its cells as they
// are, and asks for the chosen search unless the start or the goal is a wall or off the map; the
// search's report, once shown, fills that row as Run all would. "Run all" runs every problem on
// the window's worker thread.

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Guarded.h"
#include "ResultCharts.h"
#include "ScenarioBatch.h"
#include "WindowSeams.h"

class CellGrid;
class ChartWindow;
class MapDocument;
class QLabel;
class QPushButton;
class QTableView;
class ScenarioTableModel;
class WorkRunner;

class ScenarioPanel : public QWidget {
    Q_OBJECT
public:
    /// The search "Run all" runs, as the move list and its options row hold it; a null search
    /// when none is chosen.
    struct Choice {
        const kestrow::TSearchEntry* search = nullptr;
        TGridSearchOptions options;
    };

    /// The problems are placed on the document's map and shown on `grid`; "Run all" runs on
    /// `runner`; `choice` gives the search.
    ScenarioPanel(MapDocument& document, CellGrid* grid, WorkRunner& runner, std::function<Choice()> choice,
                  ErrorReport report, QWidget* parent = nullptr);
    ~ScenarioPanel() override;

    /// Lists the problems of `scenario` on the map its file names as `mapPath`, and shows the panel.
    void setScenario(std::shared_ptr<const kestrow::TScenario> scenario, const std::string& mapPath);
    /// Hides the list; the View menu's entry shows it again while the map is the scenario's.
    void close();
    /// Shows or hides the list of the scenario whose map is open; nothing without one.
    void setListShown(bool shown);
    /// True while the map open is a scenario's: the list can be shown.
    bool hasScenario() const { return scenario_ != nullptr; }

    /// The desktop the chart's window saves its pictures through.
    void useSeams(const WindowSeams& seams) { seams_ = &seams; }
    /// Opens (or brings up) the chart of the runs made on this list: each search's mean time
    /// against the optimal length, and the found cost over the optimum where a search was off it.
    void showChart();
    ChartWindow* chartWindow() const { return charts_; }
    /// The curves of each search run on this list, in the order they first ran.
    const std::vector<ScenarioCurves>& curves() const { return curves_; }

    QTableView* table() const { return table_; }
    QPushButton* runAllButton() const { return runAll_; }
    /// What the last "Run all" found, or what to do next.
    QString statusText() const;
    /// The problem of a row, as the scenario file gives it.
    const kestrow::TScenarioProblem& problem(int row) const;
    /// True while "Run all" (or other work of the window's) runs.
    bool running() const;

    /// Clears the last Run all's figures: the search or its options changed, so they no longer
    /// belong to the chosen search.
    void clearRuns();
    /// A search's report, as the window shows it: the one a chosen problem asked for (the same
    /// search and options, on the problem as it was placed) fills that problem's row.
    void takeSearch(const kestrow::TSearchReport& report);

    /// Selects the next or the previous row (which places and runs it).
    void step(int by);
    /// Starts "Run all" on the runner; Esc or the status bar's Cancel stops it.
    void runAll();

signals:
    /// A problem was placed on the map: run the chosen search.
    void problemPlaced();
    /// A problem was placed whose start or goal is a wall or off the map: `note` says which,
    /// and no search is to run.
    void problemBlocked(const QString& note);
    /// The list was shown or hidden, or its scenario came or went.
    void listChanged();

private:
    /// The search a chosen problem asked for, and the map's revision it was placed on.
    struct Asked {
        int row = -1;
        Choice choice;
        uint64_t revision = 0;
    };

    void place(int row);
    /// The map is no longer the scenario's: the list goes, and cannot come back.
    void forget();
    /// The width that shows the columns read first (the problem's number to its verdict) whole.
    int readFirstWidth() const;
    void showRuns(kestrow::TBatchOutcome made);
    /// The curves of a run just made, in place of the same search's earlier ones.
    void addCurves(const std::vector<kestrow::TProblemFigures>& figures);

    MapDocument& document_;
    CellGrid* grid_;
    WorkRunner& runner_;
    std::function<Choice()> choice_;
    ErrorReport report_;
    QLabel* title_;
    ScenarioTableModel* rows_;
    QTableView* table_;
    QPushButton* runAll_;
    QLabel* status_;
    std::shared_ptr<const kestrow::TScenario> scenario_;
    std::vector<size_t> problems_;  // the scenario's problems listed, by index
    QString runLabel_;  // the search of the run under way
    QString curveLabel_;  // the same with the options it ran with
    QPushButton* chart_;
    QPushButton* close_;
    bool runsShown_ = false;  // the rows hold a Run all's figures
    bool chosenShown_ = false;  // some rows hold the figures of their own search
    std::optional<Asked> asked_;  // a chosen problem's search under way
    ChartWindow* charts_ = nullptr;
    const WindowSeams* seams_ = nullptr;
    std::vector<ScenarioCurves> curves_;  // a search's latest run replaces its curves
    bool blockedShown_ = false;     // the status says why the chosen problem is blocked
    QString statusBeforeBlocked_;  // and this is what it said before
};
