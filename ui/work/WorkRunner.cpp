#include "WorkRunner.h"

#include <QLocale>

#include <chrono>

#include "PanelStatusBar.h"
#include "SearchJobs.h"
#include "WorkProgressBar.h"

namespace {

// A job that ends this soon shows in the same turn of the event loop as its command,
// before anything is greyed: the window stalls no longer than this.
constexpr std::chrono::milliseconds kQuickEnd{15};
// Work that ends before this shows no progress at all.
constexpr int kProgressAfterMs = 200;
constexpr int kTickMs = 100;

}  // namespace

WorkRunner::WorkRunner(PanelStatusBar* bar, ErrorReport report, QObject* parent)
    : QObject(parent), bar_(bar), report_(std::move(report)), progress_(new WorkProgressBar(bar)) {
    bar_->addWidget(progress_, 1);
    progress_->hide();
    ticker_.setInterval(kTickMs);
    connect(&ticker_, &QTimer::timeout, this, &WorkRunner::showProgress);
    connect(progress_, &WorkProgressBar::cancelClicked, this, &WorkRunner::cancel);
}

WorkRunner::~WorkRunner() { abandon(); }

bool WorkRunner::refuses() {
    if (!busy()) return false;
    emit refused();
    return true;
}

std::function<void()> WorkRunner::finishedNote() {
    // Runs on the worker thread: only a note to this object's thread. A runner destroyed first
    // has waited for the thread, and its pending notes go with it.
    return [this, job = job_ + 1] { QMetaObject::invokeMethod(this, [this, job] { finish(job); }, Qt::QueuedConnection); };
}

bool WorkRunner::runSearch(TMapData map, const kestrow::TSearchEntry& search, bool movesFirst,
                           Done<kestrow::TSearchJobOutcome> done, const TGridSearchOptions& gridOptions) {
    return run<kestrow::TSearchJobOutcome>(
        QStringLiteral("Searching"),
        [&](std::function<void()> finished) {
            return kestrow::StartSearch(std::move(map), search, movesFirst, 1, std::move(finished), gridOptions);
        },
        std::move(done), &WorkRunner::searchProgress);
}

bool WorkRunner::runComparison(TMapData map, int32_t runs, uint64_t revision, const TGridSearchOptions& gridOptions,
                               Done<kestrow::TComparisonJobOutcome> done) {
    return run<kestrow::TComparisonJobOutcome>(
        QStringLiteral("Comparing"),
        [&](std::function<void()> finished) {
            return kestrow::StartComparison(std::move(map), runs, revision, std::move(finished), gridOptions);
        },
        std::move(done), &WorkRunner::searchProgress);
}

void WorkRunner::start(std::unique_ptr<Running> running, const QString& activity, Describe describe) {
    ++job_;
    running_ = std::move(running);
    activity_ = activity;
    describe_ = std::move(describe);
    clock_.start();
    if (running_->EndsWithin(kQuickEnd)) {
        finish(job_);
        return;
    }
    ticker_.start();
    emit busyChanged(true);
}

void WorkRunner::cancel() {
    if (running_) running_->Cancel();
}

void WorkRunner::abandon() {
    if (!running_) return;
    running_->Cancel();
    running_.reset();  // waits for the thread, which ends within milliseconds of the cancel
    ticker_.stop();
    progress_->hide();
    bar_->setPanelsHidden(false);
}

void WorkRunner::finish(uint64_t job) {
    if (job != job_ || !running_) return;
    const std::unique_ptr<Running> ended = std::move(running_);
    const bool shown = ticker_.isActive();
    ticker_.stop();
    progress_->hide();
    bar_->setPanelsHidden(false);
    if (shown) emit busyChanged(false);
    // The window is whole again before the outcome shows.
    runGuarded(report_, [&] { ended->HandBack(); });
}

void WorkRunner::showProgress() {
    if (!running_ || clock_.elapsed() < kProgressAfterMs) return;
    progress_->showProgress(describe_(running_->Progress()));
    if (progress_->isHidden()) {
        bar_->setPanelsHidden(true);
        progress_->show();
    }
}

TWorkProgressText WorkRunner::searchProgress(const kestrow::TWorkProgress& progress) {
    const QLocale locale;
    const QString label = QString::fromStdString(progress.Label);
    TWorkProgressText shown;
    shown.Text = progress.Items > 1
                     ? QStringLiteral("Comparing %1 of %2: %3").arg(progress.Item + 1).arg(progress.Items).arg(label)
                     : QStringLiteral("Searching: %1").arg(label);
    if (progress.Runs > 1) shown.Text += QStringLiteral(", run %1 of %2").arg(progress.Run + 1).arg(progress.Runs);
    shown.Text += QStringLiteral(": %1 states").arg(locale.toString(qlonglong(progress.StatesTakenUp)));
    const int64_t runs = int64_t(std::max(progress.Items, 1)) * std::max(progress.Runs, 1);
    if (runs > 1) {
        // Whole runs ended; the running one counts from the moment it started.
        shown.Total = runs;
        shown.Done = int64_t(progress.Item) * std::max(progress.Runs, 1) + progress.Run;
    }
    return shown;
}
