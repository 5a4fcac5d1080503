#include "ScenarioPanel.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "CellGrid.h"
#include "ChartWindow.h"
#include "MapDocument.h"
#include "RecordChecks.h"
#include "ScenarioTableModel.h"
#include "WorkRunner.h"

namespace {

// Why no search can run on a problem placed on `map`: its start or its goal on a wall (as Run
// all counts them) or off the map; empty when one can.
QString blockedWhy(const TMapData& map, const kestrow::TScenarioProblem& problem) {
    for (const auto& [what, cell] : {std::pair{"start", problem.Start}, std::pair{"goal", problem.Goal}}) {
        const QString named = QStringLiteral("the %1 %2,%3").arg(QLatin1String(what)).arg(cell.X).arg(cell.Y);
        if (!kestrow::InGrid(cell, map.Width, map.Height)) return named + QStringLiteral(" is off the map");
        if (map.Map[size_t(cell.X)][size_t(cell.Y)] == 0) return named + QStringLiteral(" is a wall");
    }
    return {};
}

// " (8 Dir, Octile, w1.00)": the options a grid search ran with, as the options row names them.
QString optionsNote(const kestrow::TSearchEntry& search, const TGridSearchOptions& options) {
    const kestrow::TGridOptionsTaken taken = kestrow::GridOptionsTaken(search);
    QStringList parts;
    if (taken.Neighbourhood) {
        const char* names[] = {"4 Dir", "8 Dir", "8 cut"};
        parts << QString::fromLatin1(names[std::clamp(int(options.Neighbourhood), 0, 2)]);
    }
    if (taken.Estimate) {
        const char* names[] = {"Manhattan", "Octile", "Euclidean", "Chebyshev"};
        parts << QString::fromLatin1(names[std::clamp(int(options.Estimate), 0, 3)]);
    }
    if (taken.Weight) parts << QStringLiteral("w%1").arg(options.Weight, 0, 'f', 2);
    return parts.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(parts.join(QStringLiteral(", ")));
}

bool sameOptions(const TGridSearchOptions& a, const TGridSearchOptions& b) {
    return a.Neighbourhood == b.Neighbourhood && a.Cost == b.Cost && a.Estimate == b.Estimate && a.Weight == b.Weight;
}

}  // namespace

ScenarioPanel::ScenarioPanel(MapDocument& document, CellGrid* grid, WorkRunner& runner, std::function<Choice()> choice,
                             ErrorReport report, QWidget* parent)
    : QWidget(parent), document_(document), grid_(grid), runner_(runner), choice_(std::move(choice)),
      report_(std::move(report)), title_(new QLabel(this)), rows_(new ScenarioTableModel(this)), table_(new QTableView(this)),
      runAll_(new QPushButton(QStringLiteral("Run all"), this)), status_(new QLabel(this)),
      chart_(new QPushButton(QStringLiteral("Chart..."), this)), close_(new QPushButton(QStringLiteral("Close"), this)) {
    setObjectName(QStringLiteral("ScenarioPanel"));
    table_->setObjectName(QStringLiteral("ScenarioTable"));
    runAll_->setObjectName(QStringLiteral("bbRunAll"));
    runAll_->setAutoDefault(false);
    runAll_->setToolTip(QStringLiteral("Run the chosen move search on every problem and mark where its cost differs "
                                       "from the file's optimum"));
    runAll_->setStatusTip(runAll_->toolTip());
    chart_->setObjectName(QStringLiteral("bbScenarioChart"));
    chart_->setAutoDefault(false);
    chart_->setToolTip(QStringLiteral("Chart each search run on these problems: time against the optimal length, "
                                      "and the found cost over the optimum"));
    chart_->setStatusTip(chart_->toolTip());
    chart_->setEnabled(false);
    close_->setObjectName(QStringLiteral("bbScenarioClose"));
    close_->setAutoDefault(false);
    close_->setToolTip(QStringLiteral("Close the list of problems; the map stays"));
    close_->setStatusTip(close_->toolTip());
    title_->setTextFormat(Qt::PlainText);
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);
    table_->setModel(rows_);
    table_->setToolTip(QStringLiteral("Choose a problem to place it and run the chosen move search; "
                                      "F8 and Shift+F8 step to the next and the previous one. Start and goal: row,column (the file's y x)"));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The widths come from the rows in view: Qt's default of sizing each column over its first
    // thousand rows took about 100 ms of the window's thread to show a long list, and every row
    // of a column holds text of the same kind.
    table_->horizontalHeader()->setResizeContentsPrecision(0);
    table_->verticalHeader()->hide();
    table_->setMinimumWidth(readFirstWidth());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(title_);
    column->addWidget(table_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(runAll_, 1);
    buttons->addWidget(chart_);
    buttons->addWidget(close_);
    column->addLayout(buttons);
    column->addWidget(status_);
    hide();

    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                const int row = current.row();
                if (row >= 0 && row != previous.row()) runGuarded(report_, [&] { place(row); });
            });
    connect(runAll_, &QPushButton::clicked, this, [this] { runGuarded(report_, [this] { runAll(); }); });
    connect(chart_, &QPushButton::clicked, this, [this] { runGuarded(report_, [this] { showChart(); }); });
    connect(close_, &QPushButton::clicked, this, &ScenarioPanel::close);
    // Another map closes the list; a scenario's map opens just before its problems come.
    connect(&document_, &MapDocument::mapOpened, this, &ScenarioPanel::forget);
    connect(&document_, &MapDocument::scenarioOpened, this,
            [this](std::shared_ptr<const kestrow::TScenario> scenario, const QString& mapPath) {
                setScenario(std::move(scenario), mapPath.toStdString());
            });
    // The keys work in the whole window while the list shows.
    for (const auto& [key, by] : {std::pair{QKeySequence(Qt::Key_F8), 1}, std::pair{QKeySequence(Qt::SHIFT | Qt::Key_F8), -1}})
        connect(new QShortcut(key, this), &QShortcut::activated, this, [this, by = by] { step(by); });
}

ScenarioPanel::~ScenarioPanel() = default;

const kestrow::TScenarioProblem& ScenarioPanel::problem(int row) const { return rows_->problem(row); }

void ScenarioPanel::setScenario(std::shared_ptr<const kestrow::TScenario> scenario, const std::string& mapPath) {
    close();
    blockedShown_ = false;
    scenario_ = std::move(scenario);
    problems_ = kestrow::ProblemsOnMap(*scenario_, mapPath);
    {
        // A new list has no current row, and choosing none places nothing.
        const QSignalBlocker quiet(table_->selectionModel());
        rows_->setProblems(scenario_, problems_);
    }
    table_->setMinimumWidth(readFirstWidth());
    title_->setText(QStringLiteral("%1: %2 problems on %3")
                        .arg(QFileInfo(QString::fromStdString(scenario_->FileName)).fileName())
                        .arg(problems_.size())
                        .arg(QFileInfo(QString::fromStdString(mapPath)).fileName()));
    status_->setText(QStringLiteral("Choose a problem, or run them all"));
    runsShown_ = false;
    chosenShown_ = false;
    asked_.reset();
    curves_.clear();
    chart_->setEnabled(false);
    if (charts_) charts_->close();
    setListShown(true);
}

int ScenarioPanel::readFirstWidth() const {
    // Each column as wide as its header or the widest text it can hold, with the margins an item
    // view puts around a cell's text.
    const QFontMetrics metrics = table_->fontMetrics();
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) + 1) + 2;
    const size_t lastNumber = problems_.empty() ? 0 : *std::max_element(problems_.begin(), problems_.end()) + 1;
    const QString widest[] = {QString::number(std::max<size_t>(lastNumber, 99999)), QStringLiteral("99999.999"),
                              QStringLiteral("99999.999"), QStringLiteral("-9999.999"), QStringLiteral("another question")};
    int width = 2 * table_->frameWidth() + table_->verticalScrollBar()->sizeHint().width();
    for (int column = ScenarioTableModel::Number; column <= ScenarioTableModel::Verdict; ++column) {
        const QString header = rows_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        width += std::max({table_->horizontalHeader()->sectionSizeHint(column), metrics.horizontalAdvance(header) + 2 * margins,
                           metrics.horizontalAdvance(widest[column]) + margins});
    }
    return width;
}

void ScenarioPanel::close() { setListShown(false); }

void ScenarioPanel::setListShown(bool shown) {
    setVisible(shown && scenario_);
    emit listChanged();
}

void ScenarioPanel::forget() {
    scenario_.reset();
    problems_.clear();
    {
        const QSignalBlocker quiet(table_->selectionModel());
        rows_->setProblems(nullptr, {});
    }
    asked_.reset();
    if (charts_) charts_->close();
    close();
}

bool ScenarioPanel::running() const { return runner_.busy(); }

void ScenarioPanel::place(int row) {
    // Refused, like a click on the grid, while work runs.
    if (runner_.refuses()) return;
    const kestrow::TScenarioProblem& chosen = problem(row);
    // The points go where the problem puts them and the map's cells stay as they are: a wall
    // under a point is the problem's, not the map's, to answer for.
    document_.placeProblem(chosen.Start, chosen.Goal);
    // Both ends in view where the view holds them: the middle between them centred, then the
    // start brought in by the least scroll.
    const TMapData& placed = document_.mapInfo();
    if (kestrow::IsPlaced(placed.SokoPos) && kestrow::IsPlaced(placed.TargetPos)) {
        grid_->centreOn((chosen.Start.X + chosen.Goal.X) / 2, (chosen.Start.Y + chosen.Goal.Y) / 2);
        grid_->scrollToCell(chosen.Start.X, chosen.Start.Y);
    } else {
        grid_->centreOn(kestrow::IsPlaced(placed.SokoPos) ? chosen.Start : chosen.Goal);
    }
    const Choice choice = choice_();
    if (const QString why = blockedWhy(document_.mapInfo(), chosen); !why.isEmpty()) {
        // A start or goal on a wall is what Run all calls blocked; one off the map it cannot place.
        const TMapData& map = document_.mapInfo();
        const bool onMap = kestrow::InGrid(chosen.Start, map.Width, map.Height) && kestrow::InGrid(chosen.Goal, map.Width, map.Height);
        if (choice.search && onMap && kestrow::StartOrGoalBlocked(map)) {
            kestrow::TProblemRecord blocked;
            blocked.Report.Search = choice.search;
            blocked.Report.GridOptions = choice.options;
            blocked.Blocked = true;
            blocked.Verdict = kestrow::VerdictOf(blocked.Report, true, chosen.OptimalLength);
            rows_->setRun(row, std::move(blocked));
            chosenShown_ = true;
        }
        // Its cells show where it stands, without the last problem's path beside them.
        document_.reset();
        const QString note = QStringLiteral("Blocked: %1; no search runs").arg(why);
        if (!blockedShown_) statusBeforeBlocked_ = status_->text();
        blockedShown_ = true;
        status_->setText(note);
        emit problemBlocked(note);
        return;
    }
    // The summary the note of a blocked problem stood in for.
    if (std::exchange(blockedShown_, false)) status_->setText(statusBeforeBlocked_);
    asked_ = Asked{row, choice, document_.workspace().Revision()};
    emit problemPlaced();
    // No search started (none chosen, or the window refused): no report is this row's.
    if (!runner_.busy()) asked_.reset();
}

void ScenarioPanel::takeSearch(const kestrow::TSearchReport& report) {
    if (!asked_) return;
    const Asked asked = *std::exchange(asked_, std::nullopt);
    // Another search, other options or a map changed since the problem was placed: not the row's.
    if (!report.Search || report.Search != asked.choice.search || !sameOptions(report.GridOptions, asked.choice.options) ||
        document_.workspace().Revision() != asked.revision || asked.row >= rows_->rowCount())
        return;
    kestrow::TProblemRecord made;
    made.Report = report;
    made.Verdict = kestrow::VerdictOf(report, false, problem(asked.row).OptimalLength);
    rows_->setRun(asked.row, std::move(made));
    chosenShown_ = true;
}

void ScenarioPanel::step(int by) {
    if (!isVisible() || rows_->rowCount() == 0 || runner_.refuses()) return;
    const int row = std::clamp(table_->currentIndex().row() + by, 0, rows_->rowCount() - 1);
    table_->setCurrentIndex(rows_->index(row, ScenarioTableModel::Bucket));
    table_->setFocus();
}

void ScenarioPanel::runAll() {
    if (!scenario_ || runner_.refuses()) return;
    blockedShown_ = false;  // the run's own summary takes the place of the note
    const Choice choice = choice_();
    if (!choice.search) {
        status_->setText(QStringLiteral("Choose a move search first"));
        return;
    }
    rows_->setRuns({});
    chosenShown_ = false;
    runLabel_ = QString::fromUtf8(choice.search->Caption.data(), qsizetype(choice.search->Caption.size()));
    curveLabel_ = runLabel_ + optionsNote(*choice.search, choice.options);
    status_->setText(QStringLiteral("%1: running %2 problems").arg(curveLabel_).arg(problems_.size()));
    runner_.run<kestrow::TBatchOutcome>(
        QStringLiteral("Running the problems"),
        [&](std::function<void()> finished) {
            return kestrow::StartScenarioRun(document_.mapInfo(), scenario_, problems_, *choice.search, choice.options,
                                             std::move(finished));
        },
        [this](kestrow::TBatchOutcome made) { showRuns(std::move(made)); },
        [label = runLabel_](const kestrow::TWorkProgress& progress) {
            // No run told yet: the map is being prepared, or nothing has started.
            if (progress.Runs == 0)
                return TWorkProgressText{QStringLiteral("Run all: %1, preparing the map").arg(label), 0, 0};
            const QLocale locale;
            return TWorkProgressText{QStringLiteral("Run all: %1, problem %2 of %3")
                                         .arg(label, locale.toString(progress.Item + 1), locale.toString(progress.Items)),
                                     progress.Item, progress.Items};
        });
}

void ScenarioPanel::showRuns(kestrow::TBatchOutcome made) {
    using kestrow::TVerdict;
    kestrow::TVerdictCounts counts;
    for (const kestrow::TProblemRecord& record : made.Records) counts.Add(record.Verdict);
    // A problem the map no longer holds (its size changed since the file was opened) is told.
    const auto error = std::find_if(made.Errors.begin(), made.Errors.end(), [](const std::string& e) { return !e.empty(); });
    const QString errorText = error == made.Errors.end() ? QString() : QString::fromStdString(*error);
    const size_t listed = made.Records.size();
    addCurves(kestrow::ScenarioFiguresOf(*scenario_, problems_, made.Records));
    rows_->setRuns(std::move(made.Records));
    runsShown_ = true;
    const int run = counts.Run();
    // Run all runs every problem listed unless it was stopped.
    const QString stopped = size_t(run) < listed ? QStringLiteral("stopped, ") : QString();
    // What only some searches give: answers within an inexact search's promise, and answers to
    // another question than the file's.
    QString others;
    if (const int within = counts[TVerdict::WithinPromise]) others += QStringLiteral(", %1 within the search's promise").arg(within);
    if (const int another = counts[TVerdict::AnotherQuestion])
        others += QStringLiteral(", %1 under another rule than the file's").arg(another);
    // A search that answers from a preparation says what the map's took, as the command line's
    // summary does.
    QString prepared;
    if (!made.Maps.empty() && made.Maps.front().Prepared) {
        const QLocale locale;
        const kestrow::TBatchMap& map = made.Maps.front();
        prepared = QStringLiteral("; map prepared in %1 ms, %2 MB")
                       .arg(locale.toString(map.PreparationMs, 'f', 0), locale.toString(double(map.PreparationBytes) / (1024 * 1024), 'f', 1));
    }
    status_->setText(QStringLiteral("%1: %2%3 of %4 run, %5 optimal, %6 differ, %7 blocked%8%9")
                         .arg(curveLabel_, stopped)
                         .arg(run)
                         .arg(listed)
                         .arg(counts[TVerdict::Optimal])
                         .arg(counts.Wrong())
                         .arg(counts[TVerdict::Blocked])
                         .arg(others, prepared));
    if (!errorText.isEmpty()) report_(errorText);
}

QString ScenarioPanel::statusText() const { return status_->text(); }

void ScenarioPanel::clearRuns() {
    asked_.reset();
    const bool chosen = std::exchange(chosenShown_, false);
    if (!std::exchange(runsShown_, false)) {
        if (chosen) rows_->setRuns({});
        return;
    }
    rows_->setRuns({});
    blockedShown_ = false;
    status_->setText(QStringLiteral("The search or its options changed: run them all again"));
}

void ScenarioPanel::addCurves(const std::vector<kestrow::TProblemFigures>& figures) {
    ScenarioCurves made = scenarioCurves(curveLabel_, figures);
    const auto same = std::find_if(curves_.begin(), curves_.end(), [&](const ScenarioCurves& c) { return c.search == made.search; });
    if (same != curves_.end()) *same = std::move(made);
    else curves_.push_back(std::move(made));
    chart_->setEnabled(true);
    if (charts_ && charts_->isVisible()) charts_->setCharts(scenarioCharts(curves_), scenarioKeys(curves_));
}

void ScenarioPanel::showChart() {
    if (curves_.empty() || !seams_) return;
    if (!charts_) {
        charts_ = new ChartWindow(QStringLiteral("Run all: %1").arg(title_->text()), *seams_, report_, window());
        charts_->setObjectName(QStringLiteral("ScenarioChart"));
    }
    charts_->setCharts(scenarioCharts(curves_), scenarioKeys(curves_));
    charts_->show();
    charts_->raise();
}
