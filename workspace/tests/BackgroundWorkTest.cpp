// Long work on a worker thread: the search and comparison jobs against the plain runs, the
// progress they tell, a cancel that keeps what had ended, and the runner's own rules (the end
// handed over once, errors as text, destruction that cancels and waits).

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "BackgroundWork.h"
#include "RandomMaps.h"
#include "SearchJobs.h"
#include "TestMaps.h"
#include "WorkspaceFixture.h"

namespace {

using namespace kestrow;

// The man must walk round a wall to the box; the box goes down and right to the end point.
TMapData SmallMap() {
    return workspacetest::PictureMap(10, 8, {
                                                "..........",
                                                ".@..#.....",
                                                "....#.....",
                                                ".#..$.##..",
                                                ".#........",
                                                "......+...",
                                            });
}

// Every push search takes up some hundreds of thousands of states here: long enough to be
// caught running.
const TMapData& LongMap() {
    static const TMapData map = [] {
        TMapData m = searchtest::RandomWalls(400, 400, 12, 77);
        searchtest::Clear(m, 0, 0, 3, 3);
        searchtest::Place(m, {1, 1}, {396, 396}, {2, 2});
        return m;
    }();
    return map;
}

std::string Label(const TSearchReport& report) { return SearchLabel(*report.Search, report.MovesFirst); }

// Waits (up to ten seconds) until the work's progress passes the test.
template <class Work, class Test>
bool WaitFor(const Work& work, Test test) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (test(work.Progress())) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST(SearchJobs, ASearchJobGivesTheFiguresOfThePlainRunsAndTellsItsRuns) {
    const TMapData map = SmallMap();
    const TSearchEntry& search = *FindSearch("push-bfs");
    std::atomic<int> finished{0};
    std::atomic<TSearchWork*> seen{nullptr};
    auto work = StartSearch(map, search, true, 3, [&] {
        ++finished;
        if (TSearchWork* w = seen.load()) {
            EXPECT_TRUE(w->Done());
        }
    });
    seen = work.get();
    const TWorkEnd<TSearchJobOutcome> end = work->Take();
    ASSERT_TRUE(end.Value) << end.Error;
    const TSearchJobOutcome& outcome = *end.Value;
    const TSearchOutcome plain = RunRepeated(map, search, true, 3);
    EXPECT_FALSE(outcome.Cancelled);
    EXPECT_EQ(outcome.Outcome.Report.Figures, plain.Report.Figures);
    EXPECT_EQ(outcome.Outcome.Result.PathText, plain.Result.PathText);
    EXPECT_EQ(outcome.Outcome.Result.Cells, plain.Result.Cells);
    EXPECT_EQ(outcome.Outcome.Report.TimesMs.size(), 3u);
    EXPECT_GE(outcome.ElapsedMs, outcome.Outcome.Report.TimesMs[0]);

    const TWorkProgress last = work->Progress();
    EXPECT_EQ(last.Label, "Breadth-First Search (BM)");
    EXPECT_EQ(last.Items, 1);
    EXPECT_EQ(last.Run, 2);
    EXPECT_EQ(last.Runs, 3);
    work.reset();  // joins: the callback has run by now
    EXPECT_EQ(finished, 1);
}

TEST(SearchJobs, AComparisonJobGivesTheRowsOfSingleRuns) {
    const TMapData map = SmallMap();
    TWorkControl control;
    const TComparisonJobOutcome outcome = CompareSearchesJob(map, 2, 42, control);
    std::vector<TSearchOutcome> plain;
    for (const TSearchReport& planned : ComparisonPlan(map))
        plain.push_back(RunRepeated(map, *planned.Search, planned.MovesFirst, 2));
    MarkBest(plain);
    EXPECT_TRUE(outcome.CancelledRows.empty());
    ASSERT_EQ(outcome.Rows.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        const TSearchReport &got = outcome.Rows[i].Report, &expected = plain[i].Report;
        SCOPED_TRACE(Label(expected));
        EXPECT_EQ(Label(got), Label(expected));
        EXPECT_EQ(got.Found, expected.Found);
        EXPECT_EQ(got.Figures, expected.Figures);
        EXPECT_EQ(outcome.Rows[i].Result.PathText, plain[i].Result.PathText);
        EXPECT_EQ(outcome.Rows[i].Revision, 42u);
        EXPECT_EQ(got.TimesMs.size(), 2u);
        EXPECT_EQ(got.FewestNodes, expected.FewestNodes);
    }
    // Without the box the move and the grid searches; without an end point nothing.
    TMapData noBox = map;
    noBox.BoxPos = {-1, -1};
    EXPECT_EQ(ComparisonPlan(noBox).size(), 3u + GridSearchCatalog().size());
    noBox.TargetPos = {-1, -1};
    EXPECT_TRUE(ComparisonPlan(noBox).empty());
}

TEST(SearchJobs, ARunningSearchTellsItsStatesAndStopsWhenCancelled) {
    const auto work = StartSearch(LongMap(), *FindSearch("push-bfs"), true, 1);
    ASSERT_TRUE(WaitFor(*work, [](const TWorkProgress& p) { return p.StatesTakenUp >= kProgressStates; }));
    work->Cancel();
    const TWorkEnd<TSearchJobOutcome> end = work->Take();
    ASSERT_TRUE(end.Value) << end.Error;
    EXPECT_TRUE(end.Value->Cancelled);
    EXPECT_TRUE(end.Value->Outcome.Report.TimesMs.empty());
    EXPECT_GT(end.Value->ElapsedMs, 0);
}

TEST(SearchJobs, ACancelledComparisonKeepsTheRowsThatEndedAndNamesTheRest) {
    const auto work = StartComparison(LongMap(), 1, 7);
    // The three move searches have ended once the first push search is under way.
    ASSERT_TRUE(WaitFor(*work, [](const TWorkProgress& p) { return p.Item == 3 && p.StatesTakenUp > 0; }));
    work->Cancel();
    const TWorkEnd<TComparisonJobOutcome> end = work->Take();
    ASSERT_TRUE(end.Value) << end.Error;
    const TComparisonJobOutcome& outcome = *end.Value;

    const std::vector<TSearchReport> plan = ComparisonPlan(LongMap());
    ASSERT_EQ(plan.size(), 7u + GridSearchCatalog().size());
    ASSERT_GE(outcome.Rows.size(), 3u);
    ASSERT_EQ(outcome.Rows.size() + outcome.CancelledRows.size(), plan.size());
    EXPECT_FALSE(outcome.CancelledRows.empty());
    for (size_t i = 0; i < plan.size(); ++i) {
        const std::string label = Label(plan[i]);
        if (i < outcome.Rows.size()) {
            EXPECT_EQ(Label(outcome.Rows[i].Report), label);
            EXPECT_TRUE(outcome.Rows[i].Report.Found) << label;
        } else {
            EXPECT_EQ(outcome.CancelledRows[i - outcome.Rows.size()], label);
        }
    }
    // The best is marked among the rows that ended; a push row that ended alone is best of nothing.
    EXPECT_TRUE(outcome.Rows[0].Report.FewestNodes || outcome.Rows[1].Report.FewestNodes ||
                outcome.Rows[2].Report.FewestNodes);
    if (outcome.Rows.size() == 4) {
        EXPECT_FALSE(outcome.Rows[3].Report.Fastest);
        EXPECT_FALSE(outcome.Rows[3].Report.FewestNodes);
    }
    EXPECT_FALSE(outcome.PreparationMs);
}

TEST(BackgroundWork, DestroyingRunningWorkCancelsItAndWaitsForItsThread) {
    std::atomic<bool> stopped{false};
    {
        TBackgroundWork<int> work([&](TWorkControl& control) {
            while (!control.Cancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            stopped = true;
            return 0;
        });
        ASSERT_FALSE(work.Done());
        ASSERT_FALSE(work.WaitFor(std::chrono::milliseconds(5)));  // a wait with a limit gives up
    }
    EXPECT_TRUE(stopped);

    // The same for a comparison of a thousand runs of each search.
    const auto comparison = StartComparison(LongMap(), 1000, 0);
    ASSERT_TRUE(WaitFor(*comparison, [](const TWorkProgress& p) { return p.Items > 0; }));
}

TEST(BackgroundWork, AnErrorEndsTheWorkWithItsMessage) {
    TBackgroundWork<int> work([](TWorkControl&) -> int { throw std::runtime_error("out of room"); });
    ASSERT_TRUE(work.WaitFor(std::chrono::seconds(10)));
    const TWorkEnd<int> end = work.Take();
    EXPECT_FALSE(end.Value);
    EXPECT_EQ(end.Error, "out of room");
    EXPECT_TRUE(work.Done());
}

}  // namespace
