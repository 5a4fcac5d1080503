#pragma once
// The rows of the scenario list: a problem's number in the file, the file's optimum, its bucket,
// start and goal, and after "Run all" (or a search on the one problem chosen) the cost found, its
// difference from the optimum and the verdict on it. What a person reads first (which problem,
// and how its search did) comes first, so a narrow list shows it without a sideways scroll. The rows are read from the scenario itself as the view asks for
// them, so a file of a million problems lists at once.

#include <QAbstractTableModel>

#include <memory>
#include <unordered_map>
#include <vector>

#include "ScenarioBatch.h"

class ScenarioTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Number, Found, Optimum, Difference, Verdict, Bucket, Start, Goal, ColumnCount };
    /// The columns filled by a search, from the first to the last.
    static constexpr Column FirstRunColumn = Found, LastRunColumn = Verdict;

    using QAbstractTableModel::QAbstractTableModel;

    /// Lists `problems` (indices into the scenario's problems) with no runs.
    void setProblems(std::shared_ptr<const kestrow::TScenario> scenario, std::vector<size_t> problems);
    /// The records of the listed problems, in their order; none empties the found columns.
    void setRuns(std::vector<kestrow::TProblemRecord> runs);
    /// The record of one row's search, in place of what the row showed.
    void setRun(int row, kestrow::TProblemRecord run);
    /// The row's record; nullptr when nothing ran on it.
    const kestrow::TProblemRecord* run(int row) const;
    const kestrow::TScenarioProblem& problem(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString text(int row, int column) const;
    /// The verdict on the row's record; NotRun before Run all.
    kestrow::TVerdict verdict(int row) const;
    /// The cost the row's search found.
    double foundCost(int row) const;

    std::shared_ptr<const kestrow::TScenario> scenario_;
    std::vector<size_t> problems_;
    std::vector<kestrow::TProblemRecord> runs_;  // a Run all's, every row's
    std::unordered_map<int, kestrow::TProblemRecord> chosenRuns_;  // rows searched one by one, outside runs_
};
