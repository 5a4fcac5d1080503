/*
 * Lists the problems of a scenario that lie on the open map, and places a chosen one's start and
 * goal on the document. It runs the chosen search over all listed problems through the shared
 * WorkRunner and marks costs that differ from the optimum. The document's scenarioOpened signal
 * fills the table, and mapOpened hides it. Table rows reach scenario problems through problems_,
 * which holds indices into Problems. place, step and runAll do nothing while the runner refuses
 * work.
 */
#include "ScenarioPanel.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include "CellGrid.h"
#include "MapDocument.h"
#include "SearchStatusBar.h"
#include "WorkRunner.h"

namespace {

// The column order matches the header labels set in the constructor, and ColumnCount sizes the
// table.
enum Column { Bucket, Start, Goal, Optimum, Found, Difference, ColumnCount };

// X 3 and Y 7 give "3,7".
QString pointText(TPoint p) { return QStringLiteral("%1,%2").arg(p.X).arg(p.Y); }

QTableWidgetItem* cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // Selectable and enabled, but not editable, so the cells can only be chosen.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

ScenarioPanel::ScenarioPanel(MapDocument& document, CellGrid* grid, WorkRunner& runner, std::function<Choice()> choice,
                             ErrorReport report, QWidget* parent)
    : QWidget(parent), document_(document), grid_(grid), runner_(runner), choice_(std::move(choice)),
      report_(std::move(report)), title_(new QLabel(this)), table_(new QTableWidget(0, ColumnCount, this)),
      runAll_(new QPushButton(QStringLiteral("Run all"), this)), status_(new QLabel(this)) {
    setObjectName(QStringLiteral("ScenarioPanel"));
    table_->setObjectName(QStringLiteral("ScenarioTable"));
    runAll_->setObjectName(QStringLiteral("bbRunAll"));
    runAll_->setAutoDefault(false);
    runAll_->setToolTip(QStringLiteral("Run the chosen move search on every problem and mark where its cost differs "
                                       "from the file's optimum"));
    runAll_->setStatusTip(runAll_->toolTip());
    title_->setTextFormat(Qt::PlainText);
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);
    table_->setHorizontalHeaderLabels({QStringLiteral("Bucket"), QStringLiteral("Start"), QStringLiteral("Goal"),
                                       QStringLiteral("Optimum"), QStringLiteral("Found"), QStringLiteral("Diff")});
    table_->setToolTip(QStringLiteral("Choose a problem to place it and run the chosen move search; "
                                      "F8 and Shift+F8 step to the next and the previous one. Start and goal: row,column"));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Each row is the font's height plus 4 pixels.
    table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->verticalHeader()->hide();
    table_->setMinimumWidth(330);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(title_);
    column->addWidget(table_, 1);
    column->addWidget(runAll_);
    column->addWidget(status_);
    // The panel stays hidden until setScenario fills it.
    hide();

    // currentCellChanged also fires when only the column changes. Comparing rows keeps a move
    // within a row from placing the problem again, and row -1 (no current cell) is ignored.
    connect(table_, &QTableWidget::currentCellChanged, this, [this](int row, int, int oldRow, int) {
        if (row >= 0 && row != oldRow) runGuarded(report_, [&] { place(row); });
    });
    connect(runAll_, &QPushButton::clicked, this, [this] { runGuarded(report_, [this] { runAll(); }); });
    // Another map closes the list; a scenario's map opens just before its problems come.
    connect(&document_, &MapDocument::mapOpened, this, &ScenarioPanel::close);
    connect(&document_, &MapDocument::scenarioOpened, this,
            [this](std::shared_ptr<const kestrow::TScenario> scenario, const QString& mapPath) {
                setScenario(std::move(scenario), mapPath.toStdString());
            });
    // The keys work in the whole window while the list shows.
    for (const auto& [key, by] : {std::pair{QKeySequence(Qt::Key_F8), 1}, std::pair{QKeySequence(Qt::SHIFT | Qt::Key_F8), -1}})
        connect(new QShortcut(key, this), &QShortcut::activated, this, [this, by = by] { step(by); });
}

ScenarioPanel::~ScenarioPanel() = default;

const kestrow::TScenarioProblem& ScenarioPanel::problem(int row) const {
    // at() throws std::out_of_range for a row or index outside the lists; runGuarded around place
    // reports it.
    return scenario_->Problems.at(problems_.at(size_t(row)));
}

void ScenarioPanel::setScenario(std::shared_ptr<const kestrow::TScenario> scenario, const std::string& mapPath) {
    close();
    scenario_ = std::move(scenario);
    // Only problems whose map matches mapPath are listed; problems_ keeps their indices in file
    // order.
    problems_ = kestrow::ProblemsOnMap(*scenario_, mapPath);
    // Blocking signals keeps currentCellChanged from placing a problem while rows are rebuilt.
    // Setting 0 rows first drops every old item.
    const QSignalBlocker quiet(table_);
    table_->setRowCount(0);
    table_->setRowCount(int(problems_.size()));
    for (int row = 0; row < int(problems_.size()); ++row) {
        const kestrow::TScenarioProblem& p = problem(row);
        table_->setItem(row, Bucket, cell(QString::number(p.Bucket)));
        table_->setItem(row, Start, cell(pointText(p.Start)));
        table_->setItem(row, Goal, cell(pointText(p.Goal)));
        // The optimum shows three decimals, for example 12.000.
        table_->setItem(row, Optimum, cell(QString::number(p.OptimalLength, 'f', 3)));
        // Found and Diff stay empty until a run reports.
        table_->setItem(row, Found, cell({}));
        table_->setItem(row, Difference, cell({}));
    }
    title_->setText(QStringLiteral("%1: %2 problems on %3")
                        .arg(QFileInfo(QString::fromStdString(scenario_->FileName)).fileName())
                        .arg(problems_.size())
                        .arg(QFileInfo(QString::fromStdString(mapPath)).fileName()));
    status_->setText(QStringLiteral("Choose a problem, or run them all"));
    show();
}

void ScenarioPanel::close() { hide(); }

bool ScenarioPanel::running() const { return runner_.busy(); }

void ScenarioPanel::place(int row) {
    // Refused, like a click on the grid, while work runs.
    if (runner_.refuses()) return;
    const kestrow::TScenarioProblem& chosen = problem(row);
    // The start is painted before the goal, and the view is then centred on the start.
    document_.paint(chosen.Start.X, chosen.Start.Y, kestrow::TPaintTool::Start, -1);
    document_.paint(chosen.Goal.X, chosen.Goal.Y, kestrow::TPaintTool::End, -1);
    grid_->centreOn(chosen.Start);
    emit problemPlaced();
}

void ScenarioPanel::step(int by) {
    // Does nothing while hidden, empty or refused.
    if (!isVisible() || table_->rowCount() == 0 || runner_.refuses()) return;
    // With no current row (-1), +1 lands on row 0 and -1 is clamped to 0. At the last row, +1
    // stays there. setCurrentCell then fires currentCellChanged, which places the problem.
    const int row = std::clamp(table_->currentRow() + by, 0, table_->rowCount() - 1);
    table_->setCurrentCell(row, Bucket);
    table_->setFocus();
}

void ScenarioPanel::runAll() {
    if (!scenario_ || runner_.refuses()) return;
    const Choice choice = choice_();
    if (!choice.search) {
        status_->setText(QStringLiteral("Choose a move search first"));
        return;
    }
    // Every earlier result and its colour are cleared before the new run, so stale costs never mix
    // with new ones.
    for (int row = 0; row < table_->rowCount(); ++row)
        for (int col : {Found, Difference}) {
            table_->item(row, col)->setText({});
            table_->item(row, col)->setBackground({});
        }
    // The caption's bytes are read as UTF-8.
    runLabel_ = QString::fromUtf8(choice.search->Caption.data(), qsizetype(choice.search->Caption.size()));
    status_->setText(QStringLiteral("%1: running %2 problems").arg(runLabel_).arg(problems_.size()));
    using TRuns = std::vector<kestrow::TProblemRun>;
    // The start function receives the runner's finished callback and hands it to StartScenarioRun.
    // The results go to showRuns, and the progress text is built from each progress report.
    runner_.run<TRuns>(
        QStringLiteral("Running the problems"),
        [&](std::function<void()> finished) {
            return kestrow::StartScenarioRun(document_.mapInfo(), scenario_, problems_, *choice.search, choice.options,
                                             std::move(finished));
        },
        [this](TRuns runs) { showRuns(runs); },
        [label = runLabel_](const kestrow::TWorkProgress& progress) {
            // No run told yet: the map is being prepared, or nothing has started.
            if (progress.Runs == 0)
                return TWorkProgressText{QStringLiteral("Run all: %1, preparing the map").arg(label), 0, 0};
            // Item counts from 0, so Item 0 of 120 reads "problem 1 of 120", with numbers in the
            // user's locale format.
            const QLocale locale;
            return TWorkProgressText{QStringLiteral("Run all: %1, problem %2 of %3")
                                         .arg(label, locale.toString(progress.Item + 1), locale.toString(progress.Items)),
                                     progress.Item, progress.Items};
        });
}

// Row i of runs belongs to table row i and problem(i). Unrun rows are skipped and not counted, and
// blocked rows are counted but not coloured. A found cost matches when MatchesOptimum says so, not
// by exact equality. Every other run, including "not found", counts as differing and is coloured.
void ScenarioPanel::showRuns(const std::vector<kestrow::TProblemRun>& runs) {
    using State = kestrow::TProblemRun::TState;
    int run = 0, optimal = 0, differing = 0, blocked = 0;
    const QColor differs(255, 190, 190);
    for (int row = 0; row < int(runs.size()); ++row) {
        const kestrow::TProblemRun& r = runs[size_t(row)];
        const double optimum = problem(row).OptimalLength;
        QTableWidgetItem* found = table_->item(row, Found);
        QTableWidgetItem* diff = table_->item(row, Difference);
        if (r.State == State::NotRun) continue;
        ++run;
        if (r.State == State::Blocked) {
            ++blocked;
            found->setText(QStringLiteral("blocked"));
            continue;
        }
        const bool matches = r.State == State::Found && kestrow::MatchesOptimum(r.Cost, optimum);
        found->setText(r.State == State::Found ? SearchStatusBar::costText(r.Cost) : QStringLiteral("not found"));
        // A cost of 12.5 against an optimum of 12.0 shows a Diff of 0.5. A problem that is not
        // found leaves Diff empty.
        diff->setText(matches ? QStringLiteral("0")
                      : r.State == State::Found ? SearchStatusBar::costText(r.Cost - optimum) : QString());
        if (matches) {
            ++optimal;
        } else {
            ++differing;
            found->setBackground(differs);
            diff->setBackground(differs);
        }
    }
    // With 12 rows, 2 not run, 7 optimal, 2 differing and 1 blocked, this reads "label: 10 of 12
    // run, 7 optimal, 2 differ, 1 blocked".
    status_->setText(QStringLiteral("%1: %2 of %3 run, %4 optimal, %5 differ, %6 blocked")
                         .arg(runLabel_)
                         .arg(run)
                         .arg(runs.size())
                         .arg(optimal)
                         .arg(differing)
                         .arg(blocked));
}
