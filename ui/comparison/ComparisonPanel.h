#pragma once
// Compare All: every search on the map side by side in a panel below the grid. A row chosen
// there shows its search's result as if it had just run; the table copies and saves.

#include <QFrame>

#include <cstdint>
#include <functional>
#include <vector>

#include "FileDialog.h"
#include "Guarded.h"
#include "SearchComparison.h"
#include "WindowSeams.h"

class ChartWindow;
class HintLine;
class MapDocument;
class QLabel;
class QAction;
class QPushButton;
class QSpinBox;
class QTableWidget;
class ResultView;
class WorkRunner;

namespace kestrow {
struct TComparisonJobOutcome;
}

/// Runs the comparison on the document's map and holds its rows; shown, it takes its room from
/// the grid's area above it, the window keeping its size. Its controls carry their names as object names.
class ComparisonPanel : public QFrame {
    Q_OBJECT
public:
    /// The panel sits in `parent`, a splitter, below the grid's area, hidden until the first comparison.
    ComparisonPanel(MapDocument& document, ResultView& results, WorkRunner& runner, HintLine* hints, const WindowSeams& seams,
                    ErrorReport report, QWidget* parent);

    /// Runs every search on the map on a worker thread and shows the table when they end; says in
    /// the hint line when the points the searches need are not placed or a search runs already.
    void compareAll();
    /// Shows the result of a row as if its search had just run; when the map has changed since,
    /// says so instead.
    void showRow(int row);
    void copyTable() const;
    /// Opens (or brings up) the chart of the rows: time and searched nodes per search.
    void showChart();
    /// The chart's window once opened; it follows each new comparison while it shows.
    ChartWindow* chartWindow() const { return charts_; }
    void saveTable();
    /// The open map's file name for the CSV's first column; "untitled" without a file.
    std::string mapNameForCsv() const;
    void hidePanel();

    /// Shows these rows (and only these), none selected; the fastest time and the fewest nodes of each kind in bold.
    void setRows(std::vector<kestrow::TSearchOutcome> rows);
    const std::vector<kestrow::TSearchOutcome>& rows() const { return rows_; }
    /// "Compare": runs the comparison again.
    QPushButton* compareButton() const { return compare_; }
    /// Makes "Compare All" at `place` in the window's left column; it and the menu's `entry`
    /// start the comparison.
    QPushButton* addCompareAllButton(QWidget* column, QRect place, QAction* entry);
    QPushButton* compareAllButton() const { return compareAll_; }
    /// Where the grid searches' options come from: the options row under the move list. Without
    /// it they run with the defaults, as kestrow-cli bench runs them.
    void takeGridOptionsFrom(std::function<TGridSearchOptions()> options) { gridOptions_ = std::move(options); }
    /// How often each search runs; its time is the median.
    int runs() const;
    /// The height that shows every row.
    int preferredHeight() const;

private:
    /// The rows that ended, then those a cancel stopped, marked "cancelled".
    void compared(kestrow::TComparisonJobOutcome outcome, double seconds);
    void showPanel();
    void followMap();

    MapDocument& document_;
    ResultView& results_;
    WorkRunner& runner_;
    HintLine* hints_;
    const WindowSeams& seams_;
    ErrorReport report_;
    std::vector<kestrow::TSearchOutcome> rows_;
    bool stale_ = false;
    QLabel* title_ = nullptr;
    QTableWidget* table_ = nullptr;
    QSpinBox* runs_ = nullptr;
    QPushButton* compareAll_ = nullptr;
    QPushButton* compare_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* chart_ = nullptr;
    ChartWindow* charts_ = nullptr;
    std::function<TGridSearchOptions()> gridOptions_;
    FileDialog csvDialog_{true, "CSV Files|*.csv", ".csv"};
};
