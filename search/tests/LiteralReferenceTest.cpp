// Every figure of the engine's searches against the plain step-by-step searches of
// LiteralSearches: the answer, Cells (every pair), Path, PathText, SearchedNodes and Steps,
// on seeded random maps, with result records pre-filled with the same junk so that fields a
// search must leave alone are compared too. The push A* may pick another of several equal
// paths and leave other marks: it must give the plain breadth-first push search's answer and
// pair, with a path that replays legally and figures that describe that path. The plain
// searches are first checked against the worked examples, so that a disagreement points at
// the engine.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <exception>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "GraphSearch.h"
#include "LiteralSearches.h"
#include "PathReplay.h"
#include "RandomMaps.h"
#include "TestMaps.h"
#include "WorkedExampleCheck.h"
#include "WorkedExamples.h"

using searchtest::MapFromPicture;
using searchtest::Picture;
using searchtest::ResultFor;

namespace {

using Search = std::function<bool(const TMapData&, TSearchedMap&)>;

Search Bp(bool (*search)(const TMapData&, TSearchedMap&, bool)) {
    return [search](const TMapData& m, TSearchedMap& r) { return search(m, r, false); };
}
Search Bm(bool (*search)(const TMapData&, TSearchedMap&, bool)) {
    return [search](const TMapData& m, TSearchedMap& r) { return search(m, r, true); };
}

// ---------------------------------------------------------------------------------------
// The plain searches on the worked examples.
// ---------------------------------------------------------------------------------------

Search LiteralSearchOf(searchtest::WorkedSearch search) {
    switch (search) {
        case searchtest::WorkedSearch::BFS4: return literal::MoveSearchBFS4;
        case searchtest::WorkedSearch::AStar4: return literal::MoveSearchAStar4;
        case searchtest::WorkedSearch::BFS8: return literal::MoveSearchBFS8;
        case searchtest::WorkedSearch::PushBP: return Bp(literal::PushSearchBFS);
        case searchtest::WorkedSearch::PushBM: return Bm(literal::PushSearchBFS);
    }
    return {};
}

TEST(LiteralReference, ReproducesTheWorkedExamples) {
    for (const searchtest::WorkedExample& ex : searchtest::WorkedExamples()) {
        SCOPED_TRACE(ex.name);
        TSearchedMap result = ResultFor(ex.map, {55, 55});
        ASSERT_TRUE(LiteralSearchOf(ex.search)(ex.map, result));
        searchtest::ExpectExampleFigures(ex, result);
        if (!ex.otherCellsZero) continue;
        for (int32_t r = 0; r < ex.map.Height; ++r)
            for (int32_t c = 0; c < ex.map.Width; ++c) {
                const bool named = std::any_of(ex.cells.begin(), ex.cells.end(),
                                               [&](const searchtest::CellPair& p) { return p.cell == TPoint{r, c}; });
                const TPoint expected = ex.map.Map[r][c] == 0 ? TPoint{-1, -1} : TPoint{0, 0};
                if (!named) {
                    EXPECT_EQ(result.Cells[r][c], expected) << r << "," << c;
                }
            }
    }
}

// The insertion rule on a list with the estimates 10, 8, 6, 4 (front to end), plus the halving
// on a longer list where the equal entry is met in the middle.
TEST(LiteralReference, OpenListInsertionFollowsTheOrderRules) {
    const struct {
        std::vector<int32_t> list;
        int32_t f;
        size_t position;
    } cases[] = {
        {{}, 7, 0},
        {{10, 8, 6, 4}, 5, 3},   // between 6 and 4
        {{10, 8, 6, 4}, 6, 2},   // in front of the 6
        {{10, 8, 6, 4}, 10, 0},  // first
        {{10, 8, 6, 4}, 12, 0},
        {{10, 8, 6, 4}, 4, 4},   // last
        {{10, 8, 6, 4}, 2, 4},
        {{10, 8, 6, 4}, 9, 1},
        {{10, 8, 6, 4}, 7, 2},
        {{9, 9, 7, 7, 7, 7, 7, 3}, 7, 3},  // the first equal entry the halving meets
        {{9, 8, 8, 8, 8, 8, 8, 3}, 8, 3},
        {{20, 18, 16, 14, 12, 10, 8, 6, 4}, 11, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(literal::InsertPosition(c.list, c.f), c.position) << "f " << c.f << " into " << testing::PrintToString(c.list);
}

// ---------------------------------------------------------------------------------------
// Engine against the plain searches.
// ---------------------------------------------------------------------------------------

// How an engine search is held to its plain search.
enum class Check {
    Exact,           // every field
    PairAndReplay,   // the answer and the pair, and a path that its own figures describe
};

struct SearchPair {
    std::string name;
    Search engine;
    Search literal;
    bool push;
    Check check = Check::Exact;
};

const std::vector<SearchPair>& AllSearches() {
    static const std::vector<SearchPair> searches = {
        {"MoveSearchBFS4", ::MoveSearchBFS4, literal::MoveSearchBFS4, false},
        {"MoveSearchAStar4", ::MoveSearchAStar4, literal::MoveSearchAStar4, false},
        {"MoveSearchBFS8", ::MoveSearchBFS8, literal::MoveSearchBFS8, false},
        {"PushSearchBFS BP", Bp(::PushSearchBFS), Bp(literal::PushSearchBFS), true},
        {"PushSearchBFS BM", Bm(::PushSearchBFS), Bm(literal::PushSearchBFS), true},
        {"PushSearchAStar BP", Bp(::PushSearchAStar), Bp(literal::PushSearchBFS), true, Check::PairAndReplay},
        {"PushSearchAStar BM", Bm(::PushSearchAStar), Bm(literal::PushSearchBFS), true, Check::PairAndReplay},
    };
    return searches;
}

std::string Show(TPoint p) { return "(" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ")"; }

std::string Summary(bool found, const TSearchedMap& r) {
    std::ostringstream out;
    out << (found ? "true" : "false") << ", PathText \"" << r.PathText << "\", Steps " << r.Steps << ", SearchedNodes "
        << r.SearchedNodes << ", Path [";
    for (size_t i = 0; i < r.Path.size() && i < 24; ++i) out << (i ? " " : "") << Show(r.Path[i]);
    if (r.Path.size() > 24) out << " ... " << r.Path.size() << " entries";
    out << "]";
    return out.str();
}

// The first field in which the two outcomes differ, or "" when they agree in every field.
std::string FirstDifference(bool foundE, const TSearchedMap& e, bool foundL, const TSearchedMap& l) {
    if (foundE != foundL) return "return value";
    if (e.Width != l.Width || e.Height != l.Height) return "Width/Height of the result record";
    if (e.PathText != l.PathText) return "PathText";
    if (e.Steps != l.Steps) return "Steps";
    if (e.SearchedNodes != l.SearchedNodes) return "SearchedNodes";
    if (e.Path != l.Path) return "Path";
    if (e.Cells.size() != l.Cells.size()) return "the number of rows of Cells";
    for (size_t r = 0; r < e.Cells.size(); ++r) {
        if (e.Cells[r].size() != l.Cells[r].size()) return "the length of Cells row " + std::to_string(r);
        for (size_t c = 0; c < e.Cells[r].size(); ++c)
            if (!(e.Cells[r][c] == l.Cells[r][c]))
                return "Cells[" + std::to_string(r) + "][" + std::to_string(c) + "]: engine " + Show(e.Cells[r][c]) +
                       ", literal " + Show(l.Cells[r][c]);
    }
    return "";
}

// For the push A*: the answer and the (pushes, moves) pair of the plain breadth-first search;
// a path that replays legally, Steps its pushes, Path the box's cells after each push (last
// first), and the end point's Cells pair the pair. A search that finds nothing, or needs no
// push, must leave the record exactly as the plain search does.
std::string PairOrReplayDifference(const TMapData& map, bool foundE, const TSearchedMap& e, bool foundL,
                                   const TSearchedMap& l) {
    if (foundE != foundL) return "return value";
    if (!foundE || l.Steps == 0) return FirstDifference(foundE, e, foundL, l);
    if (e.Steps != l.Steps || e.PathText.size() != l.PathText.size())
        return "the pair: engine (" + std::to_string(e.Steps) + ", " + std::to_string(e.PathText.size()) +
               "), literal (" + std::to_string(l.Steps) + ", " + std::to_string(l.PathText.size()) + ")";
    const searchtest::TReplay replay = searchtest::ReplayPushPath(map, e.PathText);
    if (!replay.problem.empty()) return "the path's replay: " + replay.problem;
    if (replay.pushes != e.Steps) return "Steps against the pushes of PathText";
    if (e.Path != std::vector<TPoint>(replay.cells.rbegin(), replay.cells.rend())) return "Path against the box's cells";
    const TPoint end = e.Cells[map.TargetPos.X][map.TargetPos.Y];
    if (!(end == TPoint{e.Steps, int32_t(e.PathText.size())})) return "Cells at the end point: " + Show(end);
    return "";
}

// A result record as a previous search might have left it: sized for the map (sometimes a row
// and a column larger), every field holding junk.
TSearchedMap JunkRecord(const TMapData& map, std::mt19937& rng) {
    const auto junk = [&](int32_t span) { return int32_t(rng() % (2 * span + 1)) - span; };
    TSearchedMap r;
    const bool larger = rng() % 5 == 0;
    r.Cells.assign(size_t(map.Height + larger), std::vector<TPoint>(size_t(map.Width + larger)));
    for (auto& row : r.Cells)
        for (TPoint& p : row) p = {junk(40), junk(40)};
    r.Path.resize(rng() % 12);
    for (TPoint& p : r.Path) p = {junk(20), junk(20)};
    r.PathText = std::string(rng() % 6, 'x');
    r.SearchedNodes = junk(100000);
    r.Steps = junk(100000);
    r.Width = junk(100);
    r.Height = junk(100);
    return r;
}

struct Mismatches {
    int count = 0;
    std::string first;
};

// Runs every search, engine and plain, on the map from the same junk record; notes mismatches.
void CompareAll(const TMapData& map, const TMapData& moveMap, const std::string& label, std::mt19937& rng,
                std::map<std::string, Mismatches>& found) {
    for (const SearchPair& search : AllSearches()) {
        const TMapData& m = search.push ? map : moveMap;
        const TSearchedMap junk = JunkRecord(m, rng);
        TSearchedMap engine = junk, plain = junk;
        const bool foundE = search.engine(m, engine);
        bool foundL = false;
        std::string difference;
        try {
            foundL = search.literal(m, plain);
            difference = search.check == Check::Exact ? FirstDifference(foundE, engine, foundL, plain)
                                                      : PairOrReplayDifference(m, foundE, engine, foundL, plain);
        } catch (const std::exception& error) {
            difference = std::string("the literal search threw: ") + error.what();
        }
        if (difference.empty()) continue;
        Mismatches& entry = found[search.name];
        if (entry.count++ == 0)
            entry.first = search.name + " on " + label + " differs in " + difference + Picture(m) +
                          "\nengine:  " + Summary(foundE, engine) + "\nliteral: " + Summary(foundL, plain);
    }
}

void ExpectNoMismatches(const std::map<std::string, Mismatches>& found) {
    for (const auto& [name, m] : found) ADD_FAILURE() << m.count << " mismatching maps for " << name << "; the first:\n" << m.first;
}

struct RandomMapOptions {
    int32_t minSide, maxSide;
    uint32_t maxWallPercent;  // each map draws its own share of walls up to this
    bool digits;              // digit cells, walls under the man and odd placements
};

// The three points on free cells, the man never on the box; the end point now and then on the
// box or the man. `moveMap` is the map for the move searches: sometimes without the box.
void RandomMap(std::mt19937& rng, const RandomMapOptions& o, TMapData& map, TMapData& moveMap) {
    for (;;) {
        map = TMapData{};
        map.Width = o.minSide + int32_t(rng() % uint32_t(o.maxSide - o.minSide + 1));
        map.Height = o.minSide + int32_t(rng() % uint32_t(o.maxSide - o.minSide + 1));
        map.Map.assign(size_t(map.Height), std::vector<int32_t>(size_t(map.Width), 1));
        const uint32_t percent = o.maxWallPercent == 0 ? 0 : rng() % (o.maxWallPercent + 1);
        searchtest::ScatterWalls(map, percent, rng);
        const std::vector<TPoint> open = searchtest::CellsHolding(map, 1), walls = searchtest::CellsHolding(map, 0);
        if (open.size() < 3) continue;
        const auto pick = [&] { return open[rng() % open.size()]; };
        map.SokoPos = pick();
        do map.BoxPos = pick();
        while (map.BoxPos == map.SokoPos);
        const uint32_t end = rng() % 20;
        map.TargetPos = end < 2 ? map.BoxPos : end < 3 ? map.SokoPos : pick();
        if (o.digits) {
            const uint32_t oneIn = std::array<uint32_t, 3>{0, 6, 3}[rng() % 3];  // 0: no digits at all
            for (const TPoint p : open)
                if (oneIn && !(p == map.BoxPos) && rng() % oneIn == 0) map.Map[p.X][p.Y] = 2 + int32_t(rng() % 8);
            if (rng() % 3 == 0) map.Map[map.SokoPos.X][map.SokoPos.Y] = 0;  // a wall under the man
            const uint32_t odd = rng() % 30;
            if (odd == 0) map.Map[map.BoxPos.X][map.BoxPos.Y] = 2 + int32_t(rng() % 8);  // box on a digit
            if (odd == 1) map.Map[map.BoxPos.X][map.BoxPos.Y] = 0;                       // box on a wall
            if (odd == 2 && !walls.empty()) map.TargetPos = walls[rng() % walls.size()];  // end on a wall
        }
        moveMap = map;
        if (rng() % 8 == 0) moveMap.BoxPos = {-1, -1};
        return;
    }
}

void CompareOnRandomMaps(uint32_t seed, int maps, const RandomMapOptions& options, const std::string& group) {
    std::mt19937 rng(seed);
    std::map<std::string, Mismatches> found;
    for (int m = 0; m < maps; ++m) {
        TMapData map, moveMap;
        RandomMap(rng, options, map, moveMap);
        CompareAll(map, moveMap, group + " map " + std::to_string(m), rng, found);
    }
    ExpectNoMismatches(found);
}

TEST(LiteralReference, EngineAgreesOnSmallRandomMaps) {
    CompareOnRandomMaps(20240611, 8000, {3, 12, 35, false}, "small");
}

TEST(LiteralReference, EngineAgreesOnMapsWithDigitsAndWallsUnderTheMan) {
    CompareOnRandomMaps(7309, 5000, {3, 12, 35, true}, "digits");
}

// Long breadth-first fronts, many re-admissions of improved states and, from about 80 cells a
// side, open lists of thousands of nodes with insertions between their ends. The maps with
// more walls give winding walks and cells that cut the man's region in two.
TEST(LiteralReference, EngineAgreesOnLargerMaps) {
    CompareOnRandomMaps(4242, 30, {30, 60, 10, false}, "large");
    CompareOnRandomMaps(4243, 10, {30, 60, 30, false}, "large walled");
    CompareOnRandomMaps(4244, 10, {30, 60, 10, true}, "large digits");
    CompareOnRandomMaps(4245, 16, {80, 120, 10, false}, "very large");
}

// Points off the grid, the man on the box, the box on a wall or a digit, the box already on
// the end point: the push searches' placements, each from a junk record.
TEST(LiteralReference, EngineAgreesOnUnusualPushPlacements) {
    const std::vector<std::string> picture = {
        "#######",
        "#..3..#",
        "#.#.#.#",
        "#..$.+#",
        "#######",
    };
    const TMapData base = MapFromPicture(picture);  // man to be placed
    const struct {
        const char* name;
        TPoint man, box, end;
        bool found;
    } cases[] = {
        {"man off the grid", {-1, -1}, {3, 3}, {3, 5}, false},
        {"man below the grid", {5, 1}, {3, 3}, {3, 5}, false},
        {"box off the grid", {3, 1}, {3, 7}, {3, 5}, false},
        {"end off the grid", {3, 1}, {3, 3}, {-1, -1}, false},
        {"man on the box", {3, 3}, {3, 3}, {3, 5}, false},
        {"man on the box on the end", {3, 3}, {3, 3}, {3, 3}, false},
        {"box on a wall", {3, 1}, {2, 2}, {3, 5}, false},
        {"box on a digit", {3, 1}, {1, 3}, {3, 5}, false},
        {"box on the end", {3, 1}, {3, 3}, {3, 3}, true},
        {"box on the end, man on a wall", {0, 0}, {3, 4}, {3, 4}, true},
        {"man on a wall", {0, 3}, {3, 3}, {3, 5}, true},
        {"man on a digit", {1, 3}, {3, 3}, {3, 1}, true},
    };
    std::mt19937 rng(11);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TMapData map = base;
        map.SokoPos = c.man;
        map.BoxPos = c.box;
        map.TargetPos = c.end;
        for (const SearchPair& search : AllSearches()) {
            if (!search.push) continue;
            const TSearchedMap junk = JunkRecord(map, rng);
            TSearchedMap engine = junk, plain = junk;
            const bool foundE = search.engine(map, engine);
            const bool foundL = search.literal(map, plain);
            EXPECT_EQ(foundL, c.found) << search.name;
            const std::string difference = search.check == Check::Exact
                                                   ? FirstDifference(foundE, engine, foundL, plain)
                                                   : PairOrReplayDifference(map, foundE, engine, foundL, plain);
            EXPECT_EQ(difference, "")
                << search.name << "\nengine:  " << Summary(foundE, engine) << "\nliteral: " << Summary(foundL, plain);
            if (!c.found) {
                EXPECT_EQ(FirstDifference(false, plain, false, junk), "") << search.name << " touched the record";
            }
        }
    }
}

}  // namespace
