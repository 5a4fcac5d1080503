#pragma once
// Long work on a worker thread, one job at a time: a search, Compare All, a scenario's problems,
// a picture. Its progress shows in the status bar, and the Cancel button, Esc (CommandLock) and
// closing stop it.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>

#include "BackgroundWork.h"
#include "Guarded.h"
#include "WorkProgressText.h"
#include "GraphSearch.h"

class PanelStatusBar;
class WorkProgressBar;

namespace kestrow {
struct TSearchEntry;
struct TSearchJobOutcome;
struct TComparisonJobOutcome;
}  // namespace kestrow

/// Runs one job at a time. The outcome comes back on the window's thread through the `done`
/// callback given with the job; a job that ends within a few milliseconds comes back before
/// the call returns, so that quick work shows at once and nothing flickers. The progress shows
/// in place of the status bar's panels once a job has run for about 200 ms.
class WorkRunner : public QObject {
    Q_OBJECT
public:
    template <class Outcome>
    using Done = std::function<void(Outcome)>;
    using Describe = std::function<TWorkProgressText(const kestrow::TWorkProgress&)>;
    /// Makes the job's work, given the note it calls from the worker thread when it ends.
    template <class Outcome>
    using Start = std::function<std::unique_ptr<kestrow::TBackgroundWork<Outcome>>(std::function<void()> finished)>;

    WorkRunner(PanelStatusBar* bar, ErrorReport report, QObject* parent);
    ~WorkRunner() override;

    bool busy() const { return bool(running_); }
    /// What the running job does, for a hint: "Searching", "Saving the picture".
    const QString& activity() const { return activity_; }
    WorkProgressBar* progressBar() const { return progress_; }

    /// True while a job runs, after telling refused(): a command that would start or change
    /// something does nothing then.
    bool refuses();

    /// Starts a job; false, and nothing starts, while another runs (refused() is told). `activity`
    /// names it in hints; `describe` turns its progress into the status bar's words.
    template <class Outcome>
    bool run(const QString& activity, Start<Outcome> start, Done<Outcome> done, Describe describe);

    /// A search of one run, on a copy of the map.
    bool runSearch(TMapData map, const kestrow::TSearchEntry& search, bool movesFirst, Done<kestrow::TSearchJobOutcome> done,
                   const TGridSearchOptions& gridOptions = {});
    /// Compare All on a copy of the map.
    bool runComparison(TMapData map, int32_t runs, uint64_t revision, const TGridSearchOptions& gridOptions,
                       Done<kestrow::TComparisonJobOutcome> done);

    /// Asks the job to stop; its outcome, cancelled, comes back as any other.
    void cancel();
    /// Stops the job and waits for its thread; no outcome comes back. For closing the window.
    void abandon();

    /// The searches' progress: "Comparing 3 of 7: A* H=dx+dy (BM), run 2 of 10: 1,310,720 states".
    static TWorkProgressText searchProgress(const kestrow::TWorkProgress& progress);

signals:
    /// A job started (true) or its outcome was handed back (false).
    void busyChanged(bool busy);
    /// A command was refused because a job runs.
    void refused();

private:
    struct Running {
        virtual ~Running() = default;
        virtual kestrow::TWorkProgress Progress() const = 0;
        virtual void Cancel() = 0;
        virtual bool EndsWithin(std::chrono::milliseconds limit) = 0;
        /// Takes the outcome and hands it to the job's callback; throws the job's error.
        virtual void HandBack() = 0;
    };
    template <class Outcome>
    struct RunningWork : Running {
        std::unique_ptr<kestrow::TBackgroundWork<Outcome>> Work;
        Done<Outcome> Finish;
        kestrow::TWorkProgress Progress() const override { return Work->Progress(); }
        void Cancel() override { Work->Cancel(); }
        bool EndsWithin(std::chrono::milliseconds limit) override { return Work->WaitFor(limit); }
        void HandBack() override {
            kestrow::TWorkEnd<Outcome> end = Work->Take();
            if (!end.Value) throw std::runtime_error(end.Error);
            Finish(std::move(*end.Value));
        }
    };

    void start(std::unique_ptr<Running> running, const QString& activity, Describe describe);
    void finish(uint64_t job);
    void showProgress();
    std::function<void()> finishedNote();

    PanelStatusBar* bar_;
    ErrorReport report_;
    WorkProgressBar* progress_;
    QTimer ticker_;
    QElapsedTimer clock_;
    uint64_t job_ = 0;  // counts the jobs started, so that a late note of an older job is ignored
    std::unique_ptr<Running> running_;
    QString activity_;
    Describe describe_;
};

template <class Outcome>
bool WorkRunner::run(const QString& activity, Start<Outcome> start, Done<Outcome> done, Describe describe) {
    if (refuses()) return false;
    auto running = std::make_unique<RunningWork<Outcome>>();
    running->Finish = std::move(done);
    running->Work = start(finishedNote());
    this->start(std::move(running), activity, std::move(describe));
    return true;
}
