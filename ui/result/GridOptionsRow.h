#pragma once
// The small row under the move-search list that holds a grid search's options: the
// neighbourhood, the estimate and its weight. It shows only the options the chosen search reads.

#include <QWidget>

#include <utility>
#include <vector>

#include "GraphSearch.h"

class QComboBox;
class QDoubleSpinBox;

namespace kestrow {
struct TSearchEntry;
}

class GridOptionsRow : public QWidget {
    Q_OBJECT
public:
    explicit GridOptionsRow(QWidget* parent = nullptr);

    /// Shows the row with the options `search` reads, or hides it for a search that reads none
    /// (nullptr included).
    void showFor(const kestrow::TSearchEntry* search);
    /// Places the row just under `list`, in the same panel. While it shows, the controls of
    /// `below` and the panel's bottom move down by its height.
    void placeUnder(const QWidget* list, std::vector<QWidget*> below);

    TGridSearchOptions options() const;
    /// Shows the options without raising changed(); values outside the lists or the weight's
    /// range are clamped to them.
    void setOptions(const TGridSearchOptions& options);

    QComboBox* neighbourhood() const { return neighbourhood_; }
    QComboBox* estimate() const { return estimate_; }
    QDoubleSpinBox* weight() const { return weight_; }

signals:
    /// The user changed an option.
    void changed();

private:
    /// Places the controls that show, on one line or two; the row's height.
    int arrange();

    QComboBox* neighbourhood_;
    QComboBox* estimate_;
    QDoubleSpinBox* weight_;
    std::vector<std::pair<QWidget*, int>> below_;  // the controls under the row and their tops without it
    int panelHeight_ = 0;                           // the panel's fixed height without the row
};
