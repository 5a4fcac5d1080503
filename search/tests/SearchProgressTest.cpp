// The progress hook and the stop flag of every search: the reports it gives, a stop through
// either, the figures of a search that is let run, and the scopes that put them in place.

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "GraphSearch.h"
#include "RandomMaps.h"
#include "TestMaps.h"

using searchtest::ResultFor;

namespace {

// The maps of LongSearchMap below.
enum LongMap { kSide400, kSide250, kWinding400, kWinding520 };

struct NamedSearch {
    const char* name;
    bool (*run)(const TMapData&, TSearchedMap&);
    LongMap map;  // on which the search takes up more than 64 K states, and not many more
};

template <bool (*Search)(const TMapData&, TSearchedMap&, bool), bool MovesFirst>
bool InMode(const TMapData& map, TSearchedMap& result) {
    return Search(map, result, MovesFirst);
}

// Eight directions without corner cutting, octile cost and estimate.
template <TGridAlgorithm Algorithm>
bool Grid(const TMapData& map, TSearchedMap& result) {
    return GridSearch(Algorithm, map, result, TGridSearchOptions{});
}

// The map prepared anew, then searched: the preparation is what takes up the states (the
// subgoals it measures), and what a stop ends.
bool PrepareAndSearch(const TMapData& map, TSearchedMap& result) {
    const std::optional<TPreparedGrid> prepared = TPreparedGrid::Prepare(map, TNeighbourhood::Eight);
    return prepared && PreparedGridSearch(*prepared, map.SokoPos, map.TargetPos, result);
}

const NamedSearch kSearches[] = {
    {"BFS4", MoveSearchBFS4, kSide400},
    {"AStar4", MoveSearchAStar4, kSide400},
    {"BFS8", MoveSearchBFS8, kSide400},
    {"PushBFS_BP", InMode<PushSearchBFS, false>, kSide250},
    {"PushBFS_BM", InMode<PushSearchBFS, true>, kSide250},
    {"PushAStar_BP", InMode<PushSearchAStar, false>, kSide250},
    {"PushAStar_BM", InMode<PushSearchAStar, true>, kSide250},
    {"GridBFS", Grid<TGridAlgorithm::BFS>, kSide400},
    {"GridDijkstra", Grid<TGridAlgorithm::Dijkstra>, kSide400},
    {"GridAStar", Grid<TGridAlgorithm::AStar>, kWinding400},
    {"GridGreedy", Grid<TGridAlgorithm::Greedy>, kWinding400},
    {"GridBidirectionalBFS", Grid<TGridAlgorithm::BidirectionalBFS>, kSide400},
    {"GridBidirectionalAStar", Grid<TGridAlgorithm::BidirectionalAStar>, kSide400},
    {"GridJumpPoint", Grid<TGridAlgorithm::JumpPoint>, kWinding520},
    {"PreparedGrid", PrepareAndSearch, kSide400},
};

// 12 % random walls and a wall across the middle, which the move A* must go round; the man and
// the box in one corner, the end point in the opposite one.
TMapData LongSearchMap(int32_t side) {
    TMapData m = searchtest::RandomWalls(side, side, 12, 77);
    for (int32_t c = 0; c < side - 10; ++c) m.Map[side / 2][c] = 0;
    searchtest::Clear(m, 0, 0, 3, 3);
    searchtest::Place(m, {1, 1}, {side - 4, side - 4}, {2, 2});
    return m;
}

// Walls across the whole map but for a gap at alternate ends, which a search led by an estimate must wind round.
TMapData WindingMap(int32_t side, int32_t walls) {
    TMapData m = LongSearchMap(side);
    for (int32_t w = 1; w <= walls; ++w) {
        const int32_t row = w * side / (walls + 1);
        for (int32_t c = 0; c < side; ++c) m.Map[row][c] = (w % 2 ? c >= side - 10 : c < 10) ? 1 : 0;
    }
    return m;
}

const TMapData& LongSearchMap(const NamedSearch& search) {
    static const TMapData maps[] = {LongSearchMap(400), LongSearchMap(250), WindingMap(400, 7), WindingMap(520, 7)};
    return maps[search.map];
}

void ExpectSameRecord(const TSearchedMap& a, const TSearchedMap& b) {
    EXPECT_EQ(a.PathText, b.PathText);
    EXPECT_EQ(a.SearchedNodes, b.SearchedNodes);
    EXPECT_EQ(a.Steps, b.Steps);
    EXPECT_EQ(a.Cost, b.Cost);
    EXPECT_EQ(a.Path, b.Path);
    EXPECT_EQ(a.Cells, b.Cells);
}

class EverySearch : public testing::TestWithParam<NamedSearch> {};

TEST_P(EverySearch, ReportsEveryBlockOfStatesAndKeepsItsFigures) {
    const TMapData& map = LongSearchMap(GetParam());
    TSearchedMap bare = ResultFor(map), watched = ResultFor(map);
    const bool found = GetParam().run(map, bare);
    ASSERT_TRUE(found);

    std::vector<int64_t> reports;
    {
        TSearchProgressScope scope([&](int64_t taken) {
            reports.push_back(taken);
            return true;
        });
        EXPECT_EQ(GetParam().run(map, watched), found);
    }
    ExpectSameRecord(watched, bare);
    // 0 first (the push searches also tell it between their setup's steps), then each multiple
    // of the block in turn.
    std::vector<int64_t> blocks;
    for (const int64_t taken : reports)
        if (taken > 0 || blocks.empty()) blocks.push_back(taken);
    ASSERT_GE(blocks.size(), 2u);
    for (size_t i = 0; i < blocks.size(); ++i) EXPECT_EQ(blocks[i], int64_t(i) * kProgressStates);
}

TEST_P(EverySearch, StopsWhenTheHookSaysSoAndAsksNothingMore) {
    const TMapData& map = LongSearchMap(GetParam());
    TSearchedMap result = ResultFor(map);
    int calls = 0;
    int64_t last = -1;
    {
        TSearchProgressScope scope([&](int64_t taken) {
            ++calls;
            last = taken;
            return taken < kProgressStates;
        });
        EXPECT_FALSE(GetParam().run(map, result));
    }
    EXPECT_EQ(last, kProgressStates);
    // The same map runs to the end again once the scope is gone: nothing of the stop lingers.
    const int callsAtStop = calls;
    TSearchedMap again = ResultFor(map), bare = ResultFor(map);
    EXPECT_TRUE(GetParam().run(map, again));
    EXPECT_EQ(calls, callsAtStop);
    GetParam().run(map, bare);
    ExpectSameRecord(again, bare);
}

TEST_P(EverySearch, StopsAtTheNextLookOnceTheFlagIsSet) {
    const TMapData& map = LongSearchMap(GetParam());
    TSearchedMap result = ResultFor(map);

    // Set before the search: it stops before it tells the hook anything.
    std::atomic<bool> stop{true};
    int calls = 0;
    {
        TSearchProgressScope scope([&](int64_t) { return ++calls > 0; }, &stop);
        EXPECT_FALSE(GetParam().run(map, result));
    }
    EXPECT_EQ(calls, 0);

    // Set during the search (here by the hook itself, at its first report): the search stops
    // at its next look at the flag, long before its next report.
    stop = false;
    std::vector<int64_t> reports;
    {
        TSearchProgressScope scope(
            [&](int64_t taken) {
                reports.push_back(taken);
                stop = true;
                return true;
            },
            &stop);
        EXPECT_FALSE(GetParam().run(map, result));
    }
    EXPECT_EQ(reports, std::vector<int64_t>{0});
}

INSTANTIATE_TEST_SUITE_P(Searches, EverySearch, testing::ValuesIn(kSearches),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SearchProgressScope, TheInnermostScopeCountsUntilItEnds) {
    const TMapData& map = LongSearchMap(kSearches[0]);
    TSearchedMap result = ResultFor(map);
    int outer = 0, inner = 0;
    TSearchProgressScope outerScope([&](int64_t) { return ++outer > 0; });
    {
        TSearchProgressScope innerScope([&](int64_t) { return ++inner > 0; });
        ASSERT_TRUE(MoveSearchBFS4(map, result));
        EXPECT_EQ(outer, 0);
        EXPECT_GT(inner, 0);
    }
    const int innerCalls = inner;
    ASSERT_TRUE(MoveSearchBFS4(map, result));
    EXPECT_EQ(inner, innerCalls);
    EXPECT_EQ(outer, innerCalls);
}

TEST(SearchProgressScope, AnEmptyHookOnlyLetsTheFlagStopTheSearch) {
    const TMapData& map = LongSearchMap(kSearches[6]);
    TSearchedMap result = ResultFor(map);
    std::atomic<bool> stop{false};
    {
        TSearchProgressScope scope({}, &stop);
        EXPECT_TRUE(PushSearchAStar(map, result, true));
        stop = true;
        EXPECT_FALSE(PushSearchAStar(map, result, true));
    }
}

}  // namespace
