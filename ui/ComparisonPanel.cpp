/*
 * Builds the comparison panel. The top row holds a title, a spin box for runs, and Compare and
 * Close; a read-only table that selects one row at a time sits in the middle; Copy and Save are at
 * the bottom. SetRows keeps the rows, fills the table from ComparisonCells and marks the cells
 * flagged fastest or fewest nodes. SetMapRevision compares the first row's revision with the
 * workspace's and shuts the table while they differ. The window reads Runs and Rows and wires the
 * buttons itself.
 */
#include "ComparisonPanel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The best figures stand out on any palette: bold, on a light green.
const QColor kBestBackground(200, 240, 200);

// With autoDefault off, a focused button is not made the default button. The hint shows both on
// hover and in the status bar.
QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setAutoDefault(false);
    return button;
}

// The flags leave out Qt::ItemIsEditable, so a cell can be selected but not edited. Numbers are
// right-aligned.
QTableWidgetItem* NewCell(const std::string& text, bool number) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    return item;
}

void MarkBest(QTableWidgetItem* item) {
    QFont bold = item->font();
    bold.setBold(true);
    item->setFont(bold);
    item->setBackground(kBestBackground);
}

}  // namespace

ComparisonPanel::ComparisonPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("PanelCompare"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);

    title_ = new QLabel(QStringLiteral("Compare All"), this);
    title_->setObjectName(QStringLiteral("LabelCompareTitle"));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    auto* runsLabel = new QLabel(QStringLiteral("Runs:"), this);
    runs_ = new QSpinBox(this);
    runs_->setObjectName(QStringLiteral("SECompareRuns"));
    // One to a thousand runs per search; a run count of 1 is the default.
    runs_->setRange(1, 1000);
    runs_->setValue(1);
    const QString runsHint = QStringLiteral("How often each search runs; the time shown is the median");
    runs_->setToolTip(runsHint);
    runs_->setStatusTip(runsHint);
    runsLabel->setBuddy(runs_);
    compare_ = NewButton(this, "bbCompareRun", QStringLiteral("Compare"), QStringLiteral("Run every search again"));
    close_ = NewButton(this, "bbCompareClose", QStringLiteral("Close"), QStringLiteral("Hide the comparison"));

    table_ = new QTableWidget(0, kestrow::kComparisonColumns, this);
    table_->setObjectName(QStringLiteral("GridCompare"));
    QStringList header;
    for (const std::string& text : kestrow::ComparisonHeader()) header << QString::fromStdString(text);
    table_->setHorizontalHeaderLabels(header);
    table_->verticalHeader()->hide();
    // The window listens to itemSelectionChanged, so single row selection makes each choice name
    // exactly one search.
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    const QString tableHint = QStringLiteral("Select a search to show its result on the map");
    table_->setToolTip(tableHint);
    table_->setStatusTip(tableHint);

    copy_ = NewButton(this, "bbCompareCopy", QStringLiteral("Copy"),
                      QStringLiteral("Copy the table as tab-separated text"));
    save_ = NewButton(this, "bbCompareSave", QStringLiteral("Save CSV..."), QStringLiteral("Save the table as a CSV file"));

    auto* top = new QHBoxLayout;
    top->addWidget(title_);
    top->addStretch(1);
    top->addWidget(runsLabel);
    top->addWidget(runs_);
    top->addWidget(compare_);
    top->addWidget(close_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(copy_);
    bottom->addWidget(save_);
    bottom->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);
    column->addLayout(top);
    column->addWidget(table_, 1);
    column->addLayout(bottom);
    // Starts with an empty table, and with Copy and Save disabled.
    SetRows({});
}

void ComparisonPanel::SetRows(std::vector<kestrow::TComparisonRow> rows) {
    rows_ = std::move(rows);
    // Filling the table selects nothing, and so shows no result.
    const QSignalBlocker quiet(table_);
    table_->clearContents();
    table_->setRowCount(int(rows_.size()));
    for (int r = 0; r < int(rows_.size()); ++r) {
        const std::vector<std::string> cells = kestrow::ComparisonCells(rows_[size_t(r)]);
        for (int c = 0; c < kestrow::kComparisonColumns; ++c) {
            // The columns from ccNodes to ccTime, both included, are right-aligned as numbers.
            const bool number = c >= kestrow::ccNodes && c <= kestrow::ccTime;
            table_->setItem(r, c, NewCell(cells[size_t(c)], number));
        }
        if (rows_[size_t(r)].Fastest) MarkBest(table_->item(r, kestrow::ccTime));
        if (rows_[size_t(r)].FewestNodes) MarkBest(table_->item(r, kestrow::ccNodes));
    }
    table_->clearSelection();
    table_->setCurrentItem(nullptr);
    table_->resizeColumnsToContents();
    // Setting stale_ to true forces SetMapRevision past its early return. Its own test then
    // decides the title and whether the table is enabled, so a fresh set of rows always starts
    // enabled: for empty rows the test gives false.
    stale_ = true;
    SetMapRevision(rows_.empty() ? 0 : rows_.front().Outcome.Revision);
    copy_->setEnabled(!rows_.empty());
    save_->setEnabled(!rows_.empty());
}

void ComparisonPanel::SetMapRevision(uint64_t revision) {
    // Only a nonempty table can be stale. When staleness is unchanged the call returns early and
    // leaves the title and the table as they are.
    const bool stale = !rows_.empty() && rows_.front().Outcome.Revision != revision;
    if (stale == stale_) return;
    stale_ = stale;
    // The figures stay readable and can still be copied; only showing a result is over.
    title_->setText(stale ? QStringLiteral("Compare All: the map has changed since") : QStringLiteral("Compare All"));
    // A disabled table takes no selection, so no click can reach the window's row handler.
    table_->setEnabled(!stale);
}

int ComparisonPanel::Runs() const { return runs_->value(); }

// The column widths are those resizeColumnsToContents set in SetRows. The frame's width is added
// on both sides, and the scroll bar's width is added too. The result is at least the width the
// layout needs for its button rows, plus the frame's and the layout's margins. ShowComparisonPanel
// grows the window by this much.
int ComparisonPanel::PreferredWidth() const {
    int width = 2 * table_->frameWidth() + table_->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < table_->columnCount(); ++c) width += table_->columnWidth(c);
    const QMargins margins = contentsMargins() + layout()->contentsMargins();
    return std::max(width, layout()->minimumSize().width() - margins.left() - margins.right()) + margins.left() +
           margins.right();
}
