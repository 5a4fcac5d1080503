#pragma once
// The panel beside the grid that shows every search side by side: the number of runs, the
// table of the comparison, and the buttons to copy it and save it.

#include <QFrame>

#include <cstdint>
#include <vector>

#include "SearchComparison.h"

class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

/// Holds the rows of the last comparison and shows them; the window runs the comparison and
/// answers the buttons. Its controls carry their names as object names.
class ComparisonPanel : public QFrame {
    Q_OBJECT
public:
    explicit ComparisonPanel(QWidget* parent = nullptr);

    /// Shows these rows, none selected; the fastest time and the fewest nodes of each kind in bold.
    void SetRows(std::vector<kestrow::TComparisonRow> rows);
    const std::vector<kestrow::TComparisonRow>& Rows() const { return rows_; }
    /// The workspace's map revision: rows of another map can no longer be shown, and the table
    /// says so and takes no choice.
    void SetMapRevision(uint64_t revision);
    /// How often each search runs; its time is the median.
    int Runs() const;
    /// The width that shows every column whole.
    int PreferredWidth() const;

    QTableWidget* Table() const { return table_; }
    QSpinBox* RunsField() const { return runs_; }
    QPushButton* CompareButton() const { return compare_; }
    QPushButton* CopyButton() const { return copy_; }
    QPushButton* SaveButton() const { return save_; }
    QPushButton* CloseButton() const { return close_; }

private:
    std::vector<kestrow::TComparisonRow> rows_;
    bool stale_ = false;
    QLabel* title_ = nullptr;
    QTableWidget* table_ = nullptr;
    QSpinBox* runs_ = nullptr;
    QPushButton* compare_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* close_ = nullptr;
};
