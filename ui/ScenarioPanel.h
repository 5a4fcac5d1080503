#pragma once
// The problems of a scenario file beside the grid: bucket, start, goal and the file's optimum,
// and after "Run all" the cost the chosen search found and its difference from the optimum.
// Choosing a row places that problem and runs the chosen search on it.

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScenarioRun.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

class ScenarioPanel : public QWidget {
    Q_OBJECT
public:
    /// The search "Run all" runs, as the move list and its options row hold it; a null search
    /// when none is chosen.
    struct Choice {
        const kestrow::TSearchEntry* search = nullptr;
        TGridSearchOptions options;
    };

    /// `map` gives the map the problems are run on; `choice` the search.
    ScenarioPanel(std::function<const TMapData&()> map, std::function<Choice()> choice, QWidget* parent = nullptr);
    ~ScenarioPanel() override;

    /// Lists the problems of `scenario` on the map its file names as `mapPath`, and shows the panel.
    void setScenario(std::shared_ptr<const kestrow::TScenario> scenario, const std::string& mapPath);
    /// Stops a run and hides the panel: the map is no longer the scenario's.
    void close();

    QTableWidget* table() const { return table_; }
    QPushButton* runAllButton() const { return runAll_; }
    /// The problem of a row, as the scenario file gives it.
    const kestrow::TScenarioProblem& problem(int row) const;
    /// True while "Run all" works.
    bool running() const { return work_ != nullptr; }

    /// Selects the next or the previous row (which places and runs it).
    void step(int by);
    /// Starts "Run all", or stops it when it runs.
    void runAll();

signals:
    /// A row was chosen: place the problem's start and goal and run the chosen search.
    void problemChosen(TPoint start, TPoint goal);

private:
    void poll();
    void finish();
    void showRuns(const std::vector<kestrow::TProblemRun>& runs);

    std::function<const TMapData&()> map_;
    std::function<Choice()> choice_;
    QLabel* title_;
    QTableWidget* table_;
    QPushButton* runAll_;
    QLabel* status_;
    QTimer* poll_;
    std::shared_ptr<const kestrow::TScenario> scenario_;
    std::vector<size_t> problems_;  // the scenario's problems listed, by index
    std::unique_ptr<kestrow::TScenarioWork> work_;
    QString runLabel_;  // the search of the run under way
};
