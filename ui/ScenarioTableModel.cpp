/*
 * A Qt table model shows a chosen subset of a scenario's problems, one row per entry of problems_,
 * with the problem's own figures and, once setRuns supplies them, each row's search result and its
 * difference from the optimum. setProblems must come first: it resets the model and drops any
 * runs, while setRuns only refreshes the result columns. Rows whose search missed, or found a path
 * whose cost differs from the optimum, get a red background from the Found column onwards.
 */
#include "ScenarioTableModel.h"

#include <QColor>

#include "SearchStatusBar.h"

namespace {

using State = kestrow::TProblemRun::TState;

QString pointText(TPoint p) { return QStringLiteral("%1,%2").arg(p.X).arg(p.Y); }

}  // namespace

// runs_ is cleared inside the reset because runs pair with rows by position, so old runs would be
// shown against the new problems.
void ScenarioTableModel::setProblems(std::shared_ptr<const kestrow::TScenario> scenario, std::vector<size_t> problems) {
    beginResetModel();
    scenario_ = std::move(scenario);
    problems_ = std::move(problems);
    runs_.clear();
    endResetModel();
}

void ScenarioTableModel::setRuns(std::vector<kestrow::TProblemRun> runs) {
    runs_ = std::move(runs);
    // Only the result columns change, so only Found through Difference is signalled; with no rows,
    // index(-1, …) would be invalid, so nothing is emitted.
    if (rowCount() > 0) emit dataChanged(index(0, Found), index(rowCount() - 1, Difference));
}

// A row maps through problems_ to an index into the scenario's Problems; both at() calls throw
// when out of range.
const kestrow::TScenarioProblem& ScenarioTableModel::problem(int row) const {
    return scenario_->Problems.at(problems_.at(size_t(row)));
}

int ScenarioTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(problems_.size()); }

int ScenarioTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant ScenarioTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
        case Qt::DisplayRole: return text(index.row(), index.column());
        case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            // Only the result columns are tinted; the problem's own columns keep their default
            // background.
            if (index.column() >= Found && differs(index.row())) return QColor(255, 190, 190);
            return {};
        default: return {};
    }
}

QVariant ScenarioTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    static const char* const names[ColumnCount] = {"Bucket", "Start", "Goal", "Optimum", "Found", "Diff"};
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount) return {};
    return QString::fromLatin1(names[section]);
}

QString ScenarioTableModel::text(int row, int column) const {
    const kestrow::TScenarioProblem& p = problem(row);
    switch (column) {
        case Bucket: return QString::number(p.Bucket);
        case Start: return pointText(p.Start);
        case Goal: return pointText(p.Goal);
        case Optimum: return QString::number(p.OptimalLength, 'f', 3);
        default: break;
    }
    // Rows with no run yet, for example right after setProblems, leave both result columns blank.
    if (size_t(row) >= runs_.size()) return {};
    const kestrow::TProblemRun& run = runs_[size_t(row)];
    const bool found = run.State == State::Found;
    // NotRun shows blank, Blocked shows "blocked", Found shows the cost, and any other state shows
    // "not found".
    if (column == Found) {
        return run.State == State::NotRun    ? QString()
               : run.State == State::Blocked ? QStringLiteral("blocked")
               : found                       ? SearchStatusBar::costText(run.Cost)
                                             : QStringLiteral("not found");
    }
    if (!found) return {};
    // For example, a cost of 12.5 against an optimum of 12.0 shows costText(0.5); a cost within
    // MatchesOptimum's tolerance shows "0".
    return kestrow::MatchesOptimum(run.Cost, p.OptimalLength) ? QStringLiteral("0")
                                                              : SearchStatusBar::costText(run.Cost - p.OptimalLength);
}

// NotFound is always flagged, Blocked and NotRun never are, and Found is flagged only when its
// cost fails MatchesOptimum.
bool ScenarioTableModel::differs(int row) const {
    if (size_t(row) >= runs_.size()) return false;
    const kestrow::TProblemRun& run = runs_[size_t(row)];
    if (run.State == State::NotFound) return true;
    return run.State == State::Found && !kestrow::MatchesOptimum(run.Cost, problem(row).OptimalLength);
}
