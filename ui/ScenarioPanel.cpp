#include "ScenarioPanel.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <QFileInfo>

#include "SearchStatusBar.h"

namespace {

enum Column { Bucket, Start, Goal, Optimum, Found, Difference, ColumnCount };

QString pointText(TPoint p) { return QStringLiteral("%1,%2").arg(p.X).arg(p.Y); }

QTableWidgetItem* cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

ScenarioPanel::ScenarioPanel(std::function<const TMapData&()> map, std::function<Choice()> choice, QWidget* parent)
    : QWidget(parent), map_(std::move(map)), choice_(std::move(choice)), title_(new QLabel(this)),
      table_(new QTableWidget(0, ColumnCount, this)), runAll_(new QPushButton(QStringLiteral("Run all"), this)),
      status_(new QLabel(this)), poll_(new QTimer(this)) {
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
    hide();

    connect(table_, &QTableWidget::currentCellChanged, this, [this](int row, int, int oldRow, int) {
        if (row < 0 || row == oldRow) return;
        const kestrow::TScenarioProblem& chosen = problem(row);
        emit problemChosen(chosen.Start, chosen.Goal);
    });
    connect(runAll_, &QPushButton::clicked, this, &ScenarioPanel::runAll);
    poll_->setInterval(100);
    connect(poll_, &QTimer::timeout, this, &ScenarioPanel::poll);
}

ScenarioPanel::~ScenarioPanel() = default;

const kestrow::TScenarioProblem& ScenarioPanel::problem(int row) const {
    return scenario_->Problems.at(problems_.at(size_t(row)));
}

void ScenarioPanel::setScenario(std::shared_ptr<const kestrow::TScenario> scenario, const std::string& mapPath) {
    close();
    scenario_ = std::move(scenario);
    problems_ = kestrow::ProblemsOnMap(*scenario_, mapPath);
    const QSignalBlocker quiet(table_);
    table_->setRowCount(0);
    table_->setRowCount(int(problems_.size()));
    for (int row = 0; row < int(problems_.size()); ++row) {
        const kestrow::TScenarioProblem& p = problem(row);
        table_->setItem(row, Bucket, cell(QString::number(p.Bucket)));
        table_->setItem(row, Start, cell(pointText(p.Start)));
        table_->setItem(row, Goal, cell(pointText(p.Goal)));
        table_->setItem(row, Optimum, cell(QString::number(p.OptimalLength, 'f', 3)));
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

void ScenarioPanel::close() {
    work_.reset();  // cancels and waits for the worker
    poll_->stop();
    runAll_->setText(QStringLiteral("Run all"));
    hide();
}

void ScenarioPanel::step(int by) {
    if (!isVisible() || table_->rowCount() == 0) return;
    const int row = std::clamp(table_->currentRow() + by, 0, table_->rowCount() - 1);
    table_->setCurrentCell(row, Bucket);
    table_->setFocus();
}

void ScenarioPanel::runAll() {
    if (work_) {
        work_->Cancel();
        return;
    }
    if (!scenario_) return;
    const Choice choice = choice_();
    if (!choice.search) {
        status_->setText(QStringLiteral("Choose a move search first"));
        return;
    }
    for (int row = 0; row < table_->rowCount(); ++row)
        for (int col : {Found, Difference}) {
            table_->item(row, col)->setText({});
            table_->item(row, col)->setBackground({});
        }
    runLabel_ = QString::fromUtf8(choice.search->Caption.data(), qsizetype(choice.search->Caption.size()));
    work_ = kestrow::StartScenarioRun(map_(), scenario_, problems_, *choice.search, choice.options);
    runAll_->setText(QStringLiteral("Stop"));
    poll_->start();
    poll();
}

void ScenarioPanel::poll() {
    if (!work_) return;
    if (work_->Done()) {
        finish();
        return;
    }
    const kestrow::TWorkProgress progress = work_->Progress();
    status_->setText(QStringLiteral("%1: problem %2 of %3").arg(runLabel_).arg(progress.Item + 1).arg(problems_.size()));
}

void ScenarioPanel::finish() {
    poll_->stop();
    runAll_->setText(QStringLiteral("Run all"));
    kestrow::TWorkEnd<std::vector<kestrow::TProblemRun>> end = work_->Take();
    work_.reset();
    if (!end.Value) {
        status_->setText(QString::fromStdString(end.Error));
        return;
    }
    showRuns(*end.Value);
}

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
    status_->setText(QStringLiteral("%1: %2 of %3 run, %4 optimal, %5 differ, %6 blocked")
                         .arg(runLabel_)
                         .arg(run)
                         .arg(runs.size())
                         .arg(optimal)
                         .arg(differing)
                         .arg(blocked));
}
