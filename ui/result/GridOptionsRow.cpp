/*
 * Builds the row's three controls and, through showFor, shows only the options the chosen search
 * reads. It lays them out on one line or two, and moves the controls recorded by placeUnder down
 * by the row's height plus a gap. placeUnder has to come first: it records those controls' tops
 * and the panel's height without the row. options() and setOptions() convert between combo indices
 * and the engine's enumerations through the two arrays, so the items added in the constructor have
 * to stay in the arrays' order.
 */
#include "GridOptionsRow.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSignalBlocker>

#include <algorithm>

#include "ClassicControls.h"
#include "SearchCatalog.h"


namespace {

// The row's height, and the gap under it.
constexpr int kRowHeight = 22;
constexpr int kRowGap = 4;
constexpr int kSpacing = 2;  // between two controls side by side

// The lists hold the engine's values in the order of their enumerations.
constexpr TNeighbourhood kNeighbourhoods[] = {TNeighbourhood::Four, TNeighbourhood::Eight,
                                              TNeighbourhood::EightOneSideFree};
constexpr TEstimate kEstimates[] = {TEstimate::Manhattan, TEstimate::Octile, TEstimate::Euclidean,
                                    TEstimate::Chebyshev};

// A value missing from the list gives N, one past the end, which the count check in setOptions
// turns into index 1.
template <class T, size_t N>
int indexOf(const T (&values)[N], T value) {
    return int(std::find(values, values + N, value) - values);
}

}  // namespace

GridOptionsRow::GridOptionsRow(QWidget* parent)
    : QWidget(parent), neighbourhood_(new QComboBox(this)), estimate_(new QComboBox(this)),
      weight_(new QDoubleSpinBox(this)) {
    neighbourhood_->setObjectName(QStringLiteral("ComboNeighbourhood"));
    neighbourhood_->addItems({QStringLiteral("4 Dir"), QStringLiteral("8 Dir"), QStringLiteral("8 cut")});
    setHint(neighbourhood_, QStringLiteral("Moves: 4 directions; 8 with a diagonal only past two free cells; "
                                           "8 cutting a corner past one free cell. A diagonal costs 1.414"));
    estimate_->setObjectName(QStringLiteral("ComboEstimate"));
    estimate_->addItems({QStringLiteral("Manhattan"), QStringLiteral("Octile"), QStringLiteral("Euclidean"),
                         QStringLiteral("Chebyshev")});
    setHint(estimate_, QStringLiteral("The estimate of the cost left to the end point"));
    weight_->setObjectName(QStringLiteral("SEWeight"));
    weight_->setRange(0, kMaxEstimateWeight);
    weight_->setDecimals(2);
    weight_->setSingleStep(0.1);
    weight_->setPrefix(QStringLiteral("w"));
    // Without keyboard tracking, a typed weight raises valueChanged only on Enter or when the box
    // loses focus, not at each keystroke.
    weight_->setKeyboardTracking(false);
    setHint(weight_, QStringLiteral("The estimate's weight: over 1 the search is faster but not exact"));

    // The engine's default options go into the controls before the signals are connected.
    setOptions({});

    // activated is raised only by a choice the user makes, not by setCurrentIndex, so setOptions
    // has to quiet only the weight.
    connect(neighbourhood_, &QComboBox::activated, this, &GridOptionsRow::changed);
    connect(estimate_, &QComboBox::activated, this, &GridOptionsRow::changed);
    connect(weight_, &QDoubleSpinBox::valueChanged, this, &GridOptionsRow::changed);
}

void GridOptionsRow::showFor(const kestrow::TSearchEntry* search) {
    const kestrow::TGridOptionsTaken taken = search ? kestrow::GridOptionsTaken(*search) : kestrow::TGridOptionsTaken{};
    neighbourhood_->setVisible(taken.Neighbourhood);
    estimate_->setVisible(taken.Estimate);
    weight_->setVisible(taken.Weight);
    setVisible(taken.Any());
    // Shown on one line, the shift is 22 + 4 = 26 pixels; hidden, the controls below go back to
    // the tops they had without the row.
    const int shift = taken.Any() ? arrange() + kRowGap : 0;
    for (const auto& [control, top] : below_) control->move(control->x(), top + shift);
    // panelHeight_ stays 0 until placeUnder has run, and then the panel's height is left alone.
    if (panelHeight_ > 0) parentWidget()->setFixedHeight(panelHeight_ + shift);
}

void GridOptionsRow::placeUnder(const QWidget* list, std::vector<QWidget*> below) {
    const QRect at = list->geometry();
    // QRect::bottom() is the last pixel inside the rectangle, so the row starts one pixel lower,
    // plus the gap.
    setGeometry(at.x(), at.bottom() + 1 + kRowGap, at.width(), kRowHeight);
    below_.clear();
    for (QWidget* control : below) below_.emplace_back(control, control->y());
    // The parent's minimum height is taken as the panel's height without the row, so this has to
    // run while the row adds nothing to it.
    panelHeight_ = parentWidget()->minimumHeight();
}

int GridOptionsRow::arrange() {
    // Each control as wide as its longest value asks; when the three do not fit side by side,
    // the neighbourhood and the weight share a line above the estimate.
    const int room = width();
    const int neighbourhood = neighbourhood_->isVisibleTo(this) ? neighbourhood_->sizeHint().width() : 0;
    const int weight = weight_->isVisibleTo(this) ? weight_->sizeHint().width() : 0;
    const int estimate = estimate_->isVisibleTo(this) ? estimate_->sizeHint().width() : 0;
    // One gap fewer than the controls shown: with all three, 2 * (3 - 1) = 4 pixels; with one,
    // none.
    const int gaps = kSpacing * ((neighbourhood > 0) + (weight > 0) + (estimate > 0) - 1);
    // Without an estimate, the neighbourhood and the weight always share one line, however narrow
    // the row is.
    if (neighbourhood + weight + estimate + gaps <= room || estimate == 0) {
        // The estimate fills what is left in the middle: with room 300, neighbourhood 60 and
        // weight 70, it gets 300 - 60 - 70 - 2 - 2 = 166 pixels, starting at x = 62.
        const int middle = room - neighbourhood - weight - (neighbourhood ? kSpacing : 0) - (weight ? kSpacing : 0);
        // With no estimate, the neighbourhood stretches to the weight's left edge, or across the
        // whole row if the weight is hidden too.
        neighbourhood_->setGeometry(0, 0, estimate ? neighbourhood : room - (weight ? weight + kSpacing : 0), kRowHeight);
        estimate_->setGeometry(neighbourhood ? neighbourhood + kSpacing : 0, 0, middle, kRowHeight);
        weight_->setGeometry(room - weight, 0, weight, kRowHeight);
        resize(room, kRowHeight);
        return kRowHeight;
    }
    // On two lines, the neighbourhood and the weight each take half the width: with room 151, half
    // is 74, and the weight starts at 77.
    const int half = (room - kSpacing) / 2;
    neighbourhood_->setGeometry(0, 0, weight ? half : room, kRowHeight);
    weight_->setGeometry(neighbourhood ? room - half : 0, 0, neighbourhood ? half : room, kRowHeight);
    estimate_->setGeometry(0, kRowHeight + kRowGap, room, kRowHeight);
    resize(room, 2 * kRowHeight + kRowGap);
    return height();
}

TGridSearchOptions GridOptionsRow::options() const {
    TGridSearchOptions options;
    // currentIndex() is -1 for a combo with no current item; it is read as the first value.
    options.Neighbourhood = kNeighbourhoods[std::max(0, neighbourhood_->currentIndex())];
    options.Estimate = kEstimates[std::max(0, estimate_->currentIndex())];
    options.Weight = weight_->value();
    return options;
}

void GridOptionsRow::setOptions(const TGridSearchOptions& options) {
    const QSignalBlocker quietWeight(weight_);
    const int neighbourhood = indexOf(kNeighbourhoods, options.Neighbourhood);
    const int estimate = indexOf(kEstimates, options.Estimate);
    // A value that is not in a list selects the second entry.
    neighbourhood_->setCurrentIndex(neighbourhood < neighbourhood_->count() ? neighbourhood : 1);
    estimate_->setCurrentIndex(estimate < estimate_->count() ? estimate : 1);
    // QDoubleSpinBox::setValue clamps to the range 0 to kMaxEstimateWeight and rounds to two
    // decimals.
    weight_->setValue(options.Weight);
}
