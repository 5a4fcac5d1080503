/*
 * Backs the problem table. Each row is mapped through problems_ to an index in the scenario's
 * Problems. The run columns come from a record looked up first in runs_, a Run all's records by
 * row, and otherwise in chosenRuns_, which holds single chosen problems. setProblems resets
 * everything, setRuns replaces runs_ and drops the chosen records, and setRun writes into
 * whichever store covers the row. Each cell's text and background follow the row's verdict, which
 * is NotRun when the row has no record.
 */
#include "ScenarioTableModel.h"

#include <QColor>

#include "SearchStatusBar.h"

namespace {

using kestrow::TVerdict;

QString pointText(TPoint p) { return QStringLiteral("%1,%2").arg(p.X).arg(p.Y); }

}  // namespace

// This is a full reset because the rows themselves change. Old records are cleared because their
// row numbers would point at other problems.
void ScenarioTableModel::setProblems(std::shared_ptr<const kestrow::TScenario> scenario, std::vector<size_t> problems) {
    beginResetModel();
    scenario_ = std::move(scenario);
    problems_ = std::move(problems);
    runs_.clear();
    chosenRuns_.clear();
    endResetModel();
}

// Only the run columns are repainted. Chosen records are dropped, so an empty runs clears every
// row back to NotRun.
void ScenarioTableModel::setRuns(std::vector<kestrow::TProblemRecord> runs) {
    runs_ = std::move(runs);
    chosenRuns_.clear();
    if (rowCount() > 0) emit dataChanged(index(0, FirstRunColumn), index(rowCount() - 1, LastRunColumn));
}

// A row outside the list is ignored. A row past runs_ goes to the sparse chosenRuns_ instead of
// growing runs_.
void ScenarioTableModel::setRun(int row, kestrow::TProblemRecord run) {
    if (row < 0 || row >= rowCount()) return;
    // A list of a million rows holds a record for each only after Run all.
    if (size_t(row) < runs_.size()) runs_[size_t(row)] = std::move(run);
    else chosenRuns_[row] = std::move(run);
    emit dataChanged(index(row, FirstRunColumn), index(row, LastRunColumn));
}

// A row covered by runs_ is answered from it even if chosenRuns_ also holds that row.
const kestrow::TProblemRecord* ScenarioTableModel::run(int row) const {
    if (row >= 0 && size_t(row) < runs_.size()) return &runs_[size_t(row)];
    const auto chosen = chosenRuns_.find(row);
    return chosen == chosenRuns_.end() ? nullptr : &chosen->second;
}

const kestrow::TScenarioProblem& ScenarioTableModel::problem(int row) const {
    // at() throws std::out_of_range for a row outside the list.
    return scenario_->Problems.at(problems_.at(size_t(row)));
}

int ScenarioTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(problems_.size()); }

int ScenarioTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant ScenarioTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
        case Qt::DisplayRole: return text(index.row(), index.column());
        // Every cell is right-aligned, including the text columns.
        case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            // What is wrong for the search: an exact one off the optimum, any past its promise, none found.
            if ((index.column() == Found || index.column() == Difference || index.column() == Verdict) &&
                (verdict(index.row()) == TVerdict::Differs || verdict(index.row()) == TVerdict::NotFound))
                return QColor(255, 190, 190);
            // Other columns, and rows that are optimal, within the search's promise, blocked or
            // not run, get the view's own background.
            return {};
        default: return {};
    }
}

QVariant ScenarioTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Short names keep the list narrow; the header's tool tips say them whole. The cells are given
    // as the map's row and column, the file's y and x.
    static const char* const names[ColumnCount] = {"#", "Found", "Optimum", "Diff", "Verdict", "Bucket",
                                                   "Start r,c", "Goal r,c"};
    static const char* const tips[ColumnCount] = {
        "The problem's number in the file",
        "The cost the chosen search found",
        "The file's optimal length",
        "The found cost less the optimum",
        "How the found cost stands against the optimum",
        "The file's bucket",
        "The start: row, column (the file's y x)",
        "The goal: row, column (the file's y x)"};
    // The vertical header and out-of-range sections get nothing.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) return {};
    if (role == Qt::DisplayRole) return QString::fromLatin1(names[section]);
    if (role == Qt::ToolTipRole) return QString::fromLatin1(tips[section]);
    return {};
}

QString ScenarioTableModel::text(int row, int column) const {
    const kestrow::TScenarioProblem& p = problem(row);
    switch (column) {
        case Number: return QString::number(problems_[size_t(row)] + 1);  // as the file counts its lines of problems
        case Bucket: return QString::number(p.Bucket);
        case Start: return pointText(p.Start);
        case Goal: return pointText(p.Goal);
        // Three decimals, to match the widths readFirstWidth allows for.
        case Optimum: return QString::number(p.OptimalLength, 'f', 3);
        default: break;
    }
    const TVerdict judged = verdict(row);
    // A cost exists only when the search ran, was not blocked and found a path. Only then is
    // foundCost safe, because run(row) is non-null.
    const bool found = judged != TVerdict::NotRun && judged != TVerdict::Blocked && judged != TVerdict::NotFound;
    if (column == Verdict) {
        const std::string_view name = kestrow::VerdictName(judged);
        // A row not yet run shows blank rather than the name of NotRun.
        return judged == TVerdict::NotRun ? QString() : QString::fromLatin1(name.data(), qsizetype(name.size()));
    }
    if (column == Found) {
        return judged == TVerdict::NotRun    ? QString()
               : judged == TVerdict::Blocked ? QStringLiteral("blocked")
               : found                       ? SearchStatusBar::costText(foundCost(row))
                                             : QStringLiteral("not found");
    }
    // A cost under another rule than the file's is not set against its optimum.
    if (!found || judged == TVerdict::AnotherQuestion) return {};
    // For an optimal row "0" is written directly. Otherwise, for example, found 12.5 against
    // optimum 12.0 passes 0.5 to costText.
    return judged == TVerdict::Optimal ? QStringLiteral("0") : SearchStatusBar::costText(foundCost(row) - p.OptimalLength);
}

double ScenarioTableModel::foundCost(int row) const {
    const kestrow::TSearchFigures& figures = run(row)->Report.Figures;
    // The report's Cost, falling back to MoveSteps when it has none. This is called only where a
    // record exists.
    return figures.Cost.value_or(figures.MoveSteps);
}

TVerdict ScenarioTableModel::verdict(int row) const {
    const kestrow::TProblemRecord* made = run(row);
    return made ? made->Verdict : TVerdict::NotRun;
}
