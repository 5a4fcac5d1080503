#pragma once
// The window's searches on a worker thread: one at a time, on a copy of the map, with their
// progress in the status bar and a way to stop them (the Cancel button, Esc, closing).

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

#include "Guarded.h"
#include "SearchJobs.h"

class PanelStatusBar;
class SearchProgressBar;

/// Runs one job at a time. The outcome comes back on the window's thread through the `done`
/// callback given with the job; a search that ends within a few milliseconds comes back before
/// the call returns, so that quick searches show at once and nothing flickers. The progress
/// shows in place of the status bar's panels once a job has run for about 200 ms.
class SearchRunner : public QObject {
    Q_OBJECT
public:
    using SearchDone = std::function<void(kestrow::TSearchJobOutcome)>;
    using ComparisonDone = std::function<void(kestrow::TComparisonJobOutcome)>;

    SearchRunner(PanelStatusBar* bar, ErrorReport report, QObject* parent);
    ~SearchRunner() override;

    bool busy() const { return bool(running_); }
    SearchProgressBar* progressBar() const { return progress_; }

    /// Starts a search of `repeat` runs; false, and nothing starts, while another job runs.
    bool runSearch(TMapData map, const kestrow::TSearchEntry& search, bool movesFirst, SearchDone done,
                   const TGridSearchOptions& gridOptions = {});
    /// Starts Compare All; false while another job runs.
    bool runComparison(TMapData map, int32_t runs, uint64_t revision, ComparisonDone done);

    /// Asks the job to stop; its outcome, cancelled, comes back as any other.
    void cancel();
    /// Stops the job and waits for its thread; no outcome comes back. For closing the window.
    void abandon();

signals:
    /// A job started (true) or its outcome was handed back (false).
    void busyChanged(bool busy);

private:
    struct Running;
    template <class Outcome>
    struct RunningWork;

    void start(std::unique_ptr<Running> running);
    void finish(uint64_t job);
    void showProgress();
    std::function<void()> finishedNote();

    PanelStatusBar* bar_;
    ErrorReport report_;
    SearchProgressBar* progress_;
    QTimer ticker_;
    QElapsedTimer clock_;
    uint64_t job_ = 0;  // counts the jobs started, so that a late note of an older job is ignored
    std::unique_ptr<Running> running_;
};
