// The preparation spread over threads: the parts runner's contract, and a subgoal graph built on
// several threads the same, edge for edge and landmark for landmark, as one built on one.

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "ParallelParts.h"
#include "RandomMaps.h"
#include "SubgoalGraph.h"

namespace {

using kestrow::RunParts;
using kestrow::SubgoalGraph;

TEST(RunParts, RunsEveryPartOnceOnAnyNumberOfThreads) {
    for (const int threads : {1, 2, 5}) {
        std::vector<std::atomic<int>> runs(37);
        std::vector<int> byThread(37, -1);
        EXPECT_TRUE(RunParts(
            37, threads,
            [&](int part, int thread) {
                ++runs[size_t(part)];
                byThread[size_t(part)] = thread;
            },
            [](int) { return true; }));
        for (size_t part = 0; part < runs.size(); ++part) {
            EXPECT_EQ(runs[part], 1) << part;
            EXPECT_GE(byThread[part], 0);
            EXPECT_LT(byThread[part], threads);
        }
    }
}

TEST(RunParts, StopsWhenAskedAndPassesAPartsExceptionOn) {
    // The calling thread is asked before each part it takes; saying no starts no further part.
    // (On more threads the others may take every part before it asks at all.)
    int started = 0;
    EXPECT_FALSE(RunParts(
        1000, 1, [&](int, int) { ++started; }, [&](int part) { return part < 10; }));
    EXPECT_EQ(started, 10);
    EXPECT_THROW(RunParts(
                     50, 3,
                     [](int part, int) {
                         if (part == 7) throw std::runtime_error("part 7");
                     },
                     [](int) { return true; }),
                 std::runtime_error);
}

void ExpectSameGraph(const SubgoalGraph& a, const SubgoalGraph& b) {
    ASSERT_EQ(a.Subgoals(), b.Subgoals());
    ASSERT_EQ(a.CoreSubgoals(), b.CoreSubgoals());
    ASSERT_EQ(a.ArcCount(), b.ArcCount());
    for (int32_t s = 0; s < a.Subgoals(); ++s) {
        ASSERT_EQ(a.SubgoalCell(s), b.SubgoalCell(s)) << s;
        ASSERT_EQ(a.ArcsEnd(s) - a.ArcsBegin(s), b.ArcsEnd(s) - b.ArcsBegin(s)) << s;
        for (const SubgoalGraph::Arc *x = a.ArcsBegin(s), *y = b.ArcsBegin(s); x != a.ArcsEnd(s); ++x, ++y) {
            ASSERT_EQ(*x, *y) << s;
            ASSERT_EQ(a.Middle(x), b.Middle(y)) << s;
        }
    }
    ASSERT_EQ(a.Landmarks(), b.Landmarks());
    EXPECT_EQ(a.LandmarkUnit(), b.LandmarkUnit());
    for (int32_t s = a.Subgoals() - a.CoreSubgoals(); s < a.Subgoals(); ++s)
        ASSERT_EQ(std::memcmp(&a.CoreLineOf(s), &b.CoreLineOf(s), sizeof(SubgoalGraph::CoreLine)), 0) << s;
}

TEST(PreparationOnThreads, BuildsTheGraphOneThreadBuilds) {
    // Large enough for many parts in every loop that is split, with a core for the landmarks:
    // one small enough to choose them one after another, one that measures them side by side.
    // On four directions the lattice's spare edges go before the contraction and leave no core;
    // the landmarks are measured alike on either rule.
    const struct {
        bool four, largeCore;
    } cases[] = {{false, false}, {true, false}, {false, true}};
    for (const auto& [four, largeCore] : cases) {
        const TMapData map = largeCore ? searchtest::Lattice(380, 380) : searchtest::RandomWalls(300, 280, 20, four ? 3 : 4);
        const std::unique_ptr<SubgoalGraph> alone = SubgoalGraph::Build(map, four, 1);
        ASSERT_TRUE(alone);
        ASSERT_GT(alone->CoreSubgoals(), 0);
        ASSERT_EQ(alone->CoreSubgoals() > 20000, largeCore) << alone->CoreSubgoals();
        for (const int threads : {2, 3}) {
            const std::unique_ptr<SubgoalGraph> shared = SubgoalGraph::Build(map, four, threads);
            ASSERT_TRUE(shared);
            ExpectSameGraph(*alone, *shared);
        }
    }
}

}  // namespace
