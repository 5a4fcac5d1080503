/*
 * Runs every search on the document's map through the WorkRunner, lists each search's outcome as a
 * table row, and lets the user show one row's result on the map, copy or save the table, or chart
 * it. compareAll checks that the map's points are placed and starts the runs. The runner hands the
 * outcome to compared, which fills the table through setRows, appends the cancelled searches,
 * refreshes an open chart window and reports the time in the hint line. rows_ holds the outcomes
 * behind the table's first rows, and followMap compares their revision with the workspace's on
 * each document change, disabling the table once it belongs to an older map. The panel sits in a
 * splitter and takes its height from the pane above it.
 */
#include "ComparisonPanel.h"

#include <QAction>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "BusyCursor.h"
#include "ChartWindow.h"
#include "FileIO.h"
#include "HintLine.h"
#include "MapDocument.h"
#include "ResultCharts.h"
#include "ResultView.h"
#include "SearchJobs.h"
#include "WorkRunner.h"

namespace {

// The best figures stand out on any palette: bold, on a light green.
const QColor kBestBackground(200, 240, 200);

QPushButton* newButton(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    // The hint goes to both tool tip and status tip, so it shows on hover and in a status line
    // alike.
    button->setStatusTip(hint);
    // Keeps the button from becoming a default button when it has focus.
    button->setAutoDefault(false);
    return button;
}

QTableWidgetItem* newCell(const std::string& text, bool number) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    // No ItemIsEditable flag: cells can be selected and copied but never edited.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    return item;
}

void markBest(QTableWidgetItem* item) {
    QFont bold = item->font();
    bold.setBold(true);
    item->setFont(bold);
    item->setBackground(kBestBackground);
}

}  // namespace

ComparisonPanel::ComparisonPanel(MapDocument& document, ResultView& results, WorkRunner& runner, HintLine* hints, const WindowSeams& seams,
                                 ErrorReport report, QWidget* parent)
    : QFrame(parent), document_(document), results_(results), runner_(runner), hints_(hints), seams_(seams), report_(std::move(report)) {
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
    runs_->setRange(1, 1000);
    runs_->setValue(1);
    const QString runsHint = QStringLiteral("How often each search runs; the time shown is the median");
    runs_->setToolTip(runsHint);
    runs_->setStatusTip(runsHint);
    runsLabel->setBuddy(runs_);
    compare_ = newButton(this, "bbCompareRun", QStringLiteral("Compare"), QStringLiteral("Run every search again"));
    close_ = newButton(this, "bbCompareClose", QStringLiteral("Close"), QStringLiteral("Hide the comparison"));

    // This header is only a start; setRows puts in the header for the rows' run count.
    table_ = new QTableWidget(0, kestrow::kComparisonColumns, this);
    table_->setObjectName(QStringLiteral("GridCompare"));
    QStringList header;
    for (const std::string& text : kestrow::ComparisonHeader()) header << QString::fromStdString(text);
    table_->setHorizontalHeaderLabels(header);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    const QString tableHint = QStringLiteral("Select a search to show its result on the map");
    table_->setToolTip(tableHint);
    table_->setStatusTip(tableHint);

    copy_ = newButton(this, "bbCompareCopy", QStringLiteral("Copy"),
                      QStringLiteral("Copy the table as tab-separated text"));
    save_ = newButton(this, "bbCompareSave", QStringLiteral("Save CSV..."), QStringLiteral("Save the table as a CSV file"));
    chart_ = newButton(this, "bbCompareChart", QStringLiteral("Chart..."),
                       QStringLiteral("Chart each search's time and searched nodes side by side"));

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
    bottom->addWidget(chart_);
    bottom->addStretch(1);
    // The panel's controls scroll when the window leaves the panel less than they need.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);
    column->addLayout(top);
    column->addWidget(table_, 1);
    column->addLayout(bottom);
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("CompareScroll"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setWidget(content);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(scroller);
    // Starts with an empty table, Copy and Save disabled, and the panel hidden until the first
    // comparison.
    setRows({});
    hide();

    // Turns a member-function pointer into a slot that calls that member through runGuarded with
    // the panel's report, so each button below shares one wrapper.
    auto guarded = [this](auto command) { return [this, command] { runGuarded(report_, [&] { (this->*command)(); }); }; };
    connect(compare_, &QPushButton::clicked, this, guarded(&ComparisonPanel::compareAll));
    connect(copy_, &QPushButton::clicked, this, guarded(&ComparisonPanel::copyTable));
    connect(save_, &QPushButton::clicked, this, guarded(&ComparisonPanel::saveTable));
    connect(close_, &QPushButton::clicked, this, guarded(&ComparisonPanel::hidePanel));
    connect(chart_, &QPushButton::clicked, this, guarded(&ComparisonPanel::showChart));
    // A row chosen by click, by key or from the program.
    connect(table_, &QTableWidget::itemSelectionChanged, this, [this] {
        const QList<QTableWidgetItem*> chosen = table_->selectedItems();
        // A cleared selection has no item and shows nothing; otherwise the first selected cell's
        // row is shown.
        if (!chosen.isEmpty()) runGuarded(report_, [&] { showRow(chosen.front()->row()); });
    });
    // Each document change checks again whether the rows still match the map.
    connect(&document_, &MapDocument::changed, this, &ComparisonPanel::followMap);
}

QPushButton* ComparisonPanel::addCompareAllButton(QWidget* column, QRect place, QAction* entry) {
    compareAll_ = newButton(column, "bbCompareAll", QStringLiteral("Compare All"),
                            QStringLiteral("Run every search on this map and compare them (Ctrl+F5)"));
    compareAll_->setGeometry(place);
    // The menu entry takes the button's status tip, so both give the same hint.
    entry->setStatusTip(compareAll_->statusTip());
    connect(compareAll_, &QPushButton::clicked, this, &ComparisonPanel::compareAll);
    // The button and the menu entry start the same compareAll.
    connect(entry, &QAction::triggered, this, &ComparisonPanel::compareAll);
    return compareAll_;
}

void ComparisonPanel::compareAll() {
    const TMapData& map = document_.mapInfo();
    const std::string missing = kestrow::MissingPoints(map, kestrow::TSearchKind::Move);
    // A non-empty text names the points that are not placed; it goes to the hint line, and no
    // search runs.
    if (!missing.empty()) {
        hints_->showNote(QStringLiteral("Nothing to compare: ") + QString::fromStdString(missing));
        return;
    }
    // The searches run on a worker thread; the status bar shows which one and its run.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    runner_.runComparison(
        map, runs(), document_.workspace().Revision(), gridOptions_ ? gridOptions_() : TGridSearchOptions{},
        [this, clock](kestrow::TComparisonJobOutcome outcome) {
            // Milliseconds become seconds: 1500 ms gives 1.5 s.
            compared(std::move(outcome), double(clock->elapsed()) / 1000);
        });
}

void ComparisonPanel::compared(kestrow::TComparisonJobOutcome outcome, double seconds) {
    // Counted before the rows are moved into setRows, which leaves outcome.Rows unusable.
    const size_t finished = outcome.Rows.size();
    setRows(std::move(outcome.Rows));
    // The searches a cancel stopped or never started follow the rows that ended, named and marked.
    table_->setRowCount(int(finished + outcome.CancelledRows.size()));
    for (size_t i = 0; i < outcome.CancelledRows.size(); ++i) {
        const int r = int(finished + i);
        // Every cell gets an empty item first, so that the items for the name and the found column
        // exist to take their text.
        for (int c = 0; c < kestrow::kComparisonColumns; ++c) table_->setItem(r, c, newCell("", false));
        table_->item(r, kestrow::ccSearch)->setText(QString::fromStdString(outcome.CancelledRows[i]));
        table_->item(r, kestrow::ccFound)->setText(QStringLiteral("cancelled"));
    }
    table_->resizeColumnsToContents();
    // Only a chart window that is open is refreshed; a closed one gets the new rows when showChart
    // opens it again.
    if (charts_ && charts_->isVisible()) charts_->setCharts(comparisonCharts(rows_));
    const QString time = QString::number(seconds, 'f', 1);
    // The prepared search's row times its queries; its preparation is told apart.
    const QString preparation =
        outcome.PreparationMs
            ? QStringLiteral("; the prepared search's preparation took %1 ms, not in its row")
                  .arg(QString::number(*outcome.PreparationMs, 'f', 1))
            : QString();
    // For example, "Compared 8 searches in 1.5 s", or "Cancelled: 7 of 10 done, 1.5 s" after a
    // cancel.
    hints_->showNote((outcome.CancelledRows.empty()
                          ? QStringLiteral("Compared %1 searches in %2 s").arg(finished).arg(time)
                          : QStringLiteral("Cancelled: %1 of %2 done, %3 s")
                                .arg(finished)
                                .arg(finished + outcome.CancelledRows.size())
                                .arg(time)) +
                     preparation);
    // Once the panel is visible, showPanel keeps the height the user left it.
    showPanel();
}

void ComparisonPanel::showRow(int row) {
    // Negative rows and the cancelled rows past rows_ show nothing.
    if (row < 0 || row >= int(rows_.size())) return;
    // When showOutcome refuses the row, the note replaces the result and nothing is shown on the
    // map.
    if (!document_.showOutcome(rows_[size_t(row)])) {
        hints_->showNote(QStringLiteral("The map has changed since the comparison: compare again"));
        return;
    }
    results_.show(rows_[size_t(row)].Report);
}

void ComparisonPanel::copyTable() const {
    QGuiApplication::clipboard()->setText(QString::fromStdString(kestrow::ComparisonTsv(rows_)));
}

void ComparisonPanel::saveTable() {
    // A cancelled dialog writes nothing; the top-level window is the dialog's parent.
    if (!csvDialog_.execute(window(), seams_)) return;
    BusyCursor busy;
    kestrow::WriteFileText(QFile::encodeName(csvDialog_.fileName()).toStdString(), kestrow::ComparisonCsv(rows_, mapNameForCsv()));
}

std::string ComparisonPanel::mapNameForCsv() const {
    const QString file = document_.fileName();
    // The CSV names the map by its file name without the directory, or "untitled" when the
    // document has no file.
    return file.isEmpty() ? std::string("untitled") : QFileInfo(file).fileName().toStdString();
}

void ComparisonPanel::showChart() {
    // The chart window is made once, parented to the top-level window, and reused after that.
    if (!charts_) {
        charts_ = new ChartWindow(QStringLiteral("Compare All: time and searched nodes"), seams_, report_, window());
        charts_->setObjectName(QStringLiteral("CompareChart"));
    }
    charts_->setCharts(comparisonCharts(rows_));
    charts_->show();
    charts_->raise();
}

void ComparisonPanel::showPanel() {
    auto* splitter = qobject_cast<QSplitter*>(parentWidget());
    if (isVisible() || !splitter) return;  // the height the user left it
    const int at = splitter->indexOf(this);
    // A panel outside the splitter, or first in it, has no pane above it to take room from.
    if (at < 1) return;
    // The window keeps the size the user gave it: the panel takes its room from the grid's area
    // above it, which keeps at least half, and gives it back when it closes.
    QList<int> sizes = splitter->sizes();
    show();
    // For example, a grid pane of 600 and a hidden panel of 0 give a room of 600, so the grid
    // keeps at least 300. A preferred height of 420 with a least of 100 is clamped to 300, which
    // leaves 300 and 300.
    const int room = sizes.value(at - 1) + sizes.value(at);
    const int gridLeast = std::max(splitter->widget(at - 1)->minimumSizeHint().height(), room / 2);
    const int least = minimumSizeHint().height();
    const int panel = std::clamp(preferredHeight(), least, std::max(least, room - gridLeast));
    // The grid pane keeps at least one pixel even when the panel's least height fills the room.
    sizes[at - 1] = std::max(1, room - panel);
    sizes[at] = panel;
    splitter->setSizes(sizes);
}

void ComparisonPanel::hidePanel() { hide(); }

void ComparisonPanel::setRows(std::vector<kestrow::TSearchOutcome> rows) {
    rows_ = std::move(rows);
    // Filling the table selects nothing, and so shows no result.
    const QSignalBlocker quiet(table_);
    QStringList header;
    // The header is built again from the rows' run count.
    for (const std::string& text : kestrow::ComparisonHeader(kestrow::ComparisonRuns(rows_))) header << QString::fromStdString(text);
    table_->setHorizontalHeaderLabels(header);
    table_->clearContents();
    table_->setRowCount(int(rows_.size()));
    for (int r = 0; r < int(rows_.size()); ++r) {
        const std::vector<std::string> cells = kestrow::ComparisonCells(rows_[size_t(r)].Report);
        for (int c = 0; c < kestrow::kComparisonColumns; ++c) {
            // Every column from ccNodes to ccTime, in the enum's order, is aligned as a number.
            const bool number = c >= kestrow::ccNodes && c <= kestrow::ccTime;
            table_->setItem(r, c, newCell(cells[size_t(c)], number));
        }
        // A report's Fastest and FewestNodes flags put the bold, green look on its time and nodes
        // cells.
        if (rows_[size_t(r)].Report.Fastest) markBest(table_->item(r, kestrow::ccTime));
        if (rows_[size_t(r)].Report.FewestNodes) markBest(table_->item(r, kestrow::ccNodes));
    }
    table_->clearSelection();
    table_->setCurrentItem(nullptr);
    table_->resizeColumnsToContents();
    // Setting stale_ to true makes followMap always see a change here, since fresh or empty rows
    // give false; the title and the table's enabled state are then reset.
    stale_ = true;
    followMap();
    copy_->setEnabled(!rows_.empty());
    save_->setEnabled(!rows_.empty());
}

void ComparisonPanel::followMap() {
    // Rows of another map can no longer be shown: the table says so and takes no choice.
    const bool stale = !rows_.empty() && rows_.front().Revision != document_.workspace().Revision();
    // Nothing is touched when the staleness has not changed.
    if (stale == stale_) return;
    stale_ = stale;
    // The figures stay readable and can still be copied; only showing a result is over.
    title_->setText(stale ? QStringLiteral("Compare All: the map has changed since") : QStringLiteral("Compare All"));
    // A disabled table takes no selection, so showRow is not reached for a changed map.
    table_->setEnabled(!stale);
}

int ComparisonPanel::runs() const { return runs_->value(); }

int ComparisonPanel::preferredHeight() const {
    // Every row with the controls above and below it; the table scrolls sideways when the work
    // area is narrower than its columns.
    const int rows = std::max(table_->rowCount(), 1);
    // For example, a frame of 1, a header of 24, 5 rows of 22 and a scroll bar of 16 give 2 + 24 +
    // 110 + 16 = 152.
    const int tableHeight = 2 * table_->frameWidth() + table_->horizontalHeader()->sizeHint().height() +
                            rows * table_->verticalHeader()->defaultSectionSize() +
                            table_->horizontalScrollBar()->sizeHint().height();
    const QLayout* column = table_->parentWidget()->layout();
    // The column's minimum height less the table's own leaves the rows of buttons above and below
    // it, together with the spacing and margins.
    const int controls = column->minimumSize().height() - table_->minimumSizeHint().height();
    // A negative difference counts as no controls at all.
    return tableHeight + std::max(0, controls) + contentsMargins().top() + contentsMargins().bottom();
}
