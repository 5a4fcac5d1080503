#include "SearchRunner.h"

#include <QPointer>

#include <chrono>

#include "PanelStatusBar.h"
#include "SearchProgressBar.h"

namespace {

// A search that ends this soon shows in the same turn of the event loop as its command,
// before anything is greyed: the window stalls no longer than this.
constexpr std::chrono::milliseconds kQuickEnd{15};
// Work that ends before this shows no progress at all.
constexpr int kProgressAfterMs = 200;
constexpr int kTickMs = 100;

}  // namespace

struct SearchRunner::Running {
    virtual ~Running() = default;
    virtual kestrow::TWorkProgress Progress() const = 0;
    virtual void Cancel() = 0;
    virtual bool EndsWithin(std::chrono::milliseconds limit) = 0;
    /// Takes the outcome and hands it to the job's callback; throws the job's error.
    virtual void HandBack() = 0;
};

template <class Outcome>
struct SearchRunner::RunningWork : Running {
    std::unique_ptr<kestrow::TBackgroundWork<Outcome>> Work;
    std::function<void(Outcome)> Done;

    kestrow::TWorkProgress Progress() const override { return Work->Progress(); }
    void Cancel() override { Work->Cancel(); }
    bool EndsWithin(std::chrono::milliseconds limit) override { return Work->WaitFor(limit); }
    void HandBack() override {
        kestrow::TWorkEnd<Outcome> end = Work->Take();
        if (!end.Value) throw std::runtime_error(end.Error);
        Done(std::move(*end.Value));
    }
};

SearchRunner::SearchRunner(PanelStatusBar* bar, ErrorReport report, QObject* parent)
    : QObject(parent), bar_(bar), report_(std::move(report)), progress_(new SearchProgressBar(bar)) {
    bar_->addWidget(progress_, 1);
    progress_->hide();
    ticker_.setInterval(kTickMs);
    connect(&ticker_, &QTimer::timeout, this, &SearchRunner::showProgress);
    connect(progress_, &SearchProgressBar::cancelClicked, this, &SearchRunner::cancel);
}

SearchRunner::~SearchRunner() { abandon(); }

std::function<void()> SearchRunner::finishedNote() {
    // Runs on the worker thread: only a note to this object's thread. A runner destroyed first
    // has waited for the thread, and its pending notes go with it.
    return [this, job = job_ + 1] { QMetaObject::invokeMethod(this, [this, job] { finish(job); }, Qt::QueuedConnection); };
}

bool SearchRunner::runSearch(TMapData map, const kestrow::TSearchEntry& search, bool movesFirst, SearchDone done,
                             const TGridSearchOptions& gridOptions) {
    if (busy()) return false;
    auto running = std::make_unique<RunningWork<kestrow::TSearchJobOutcome>>();
    running->Done = std::move(done);
    running->Work = kestrow::StartSearch(std::move(map), search, movesFirst, 1, finishedNote(), gridOptions);
    start(std::move(running));
    return true;
}

bool SearchRunner::runComparison(TMapData map, int32_t runs, uint64_t revision, ComparisonDone done) {
    if (busy()) return false;
    auto running = std::make_unique<RunningWork<kestrow::TComparisonJobOutcome>>();
    running->Done = std::move(done);
    running->Work = kestrow::StartComparison(std::move(map), runs, revision, finishedNote());
    start(std::move(running));
    return true;
}

void SearchRunner::start(std::unique_ptr<Running> running) {
    ++job_;
    running_ = std::move(running);
    clock_.start();
    if (running_->EndsWithin(kQuickEnd)) {
        finish(job_);
        return;
    }
    ticker_.start();
    emit busyChanged(true);
}

void SearchRunner::cancel() {
    if (running_) running_->Cancel();
}

void SearchRunner::abandon() {
    if (!running_) return;
    running_->Cancel();
    running_.reset();  // waits for the thread, which ends within milliseconds of the cancel
    ticker_.stop();
    progress_->hide();
    bar_->setPanelsHidden(false);
}

void SearchRunner::finish(uint64_t job) {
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

void SearchRunner::showProgress() {
    if (!running_ || clock_.elapsed() < kProgressAfterMs) return;
    progress_->showProgress(running_->Progress());
    if (progress_->isHidden()) {
        bar_->setPanelsHidden(true);
        progress_->show();
    }
}
