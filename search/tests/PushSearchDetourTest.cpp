// The man's walks: the detour chosen for each push, the walk search against a plain
// breadth-first search, and the constant-time "can he get round the box" answer.

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "GraphSearch.h"
#include "ManWalk.h"
#include "ManWalkRegions.h"
#include "NearWalk.h"
#include "WallComponents.h"
#include "RandomMaps.h"
#include "TestMaps.h"

using kestrow::DetourChoice;
using kestrow::ManWalkRegions;
using kestrow::ManWalks;
using kestrow::FreeCellBits;
using kestrow::NearWalkLength;
using searchtest::OpenMap;
using searchtest::ScatterWalls;

namespace {

// Plays move letters from a cell; nullopt when a move leaves the grid, hits a wall or the box.
std::optional<TPoint> Walk(const TMapData& map, TPoint from, TPoint box, const std::string& letters) {
    TPoint at = from;
    for (char ch : letters) {
        TPoint next = at;
        if (ch == 'l') --next.Y;
        if (ch == 'r') ++next.Y;
        if (ch == 'u') --next.X;
        if (ch == 'd') ++next.X;
        if (next.X < 0 || next.Y < 0 || next.X >= map.Height || next.Y >= map.Width) return std::nullopt;
        if (map.Map[next.X][next.Y] != 1 || next == box) return std::nullopt;
        at = next;
    }
    return at;
}

// Fewest moves from `from` to `to` avoiding walls and `blocked`; -1 when out of reach.
int32_t PlainDistance(const TMapData& map, TPoint from, TPoint to, TPoint blocked) {
    std::vector<std::vector<int32_t>> dist(map.Height, std::vector<int32_t>(map.Width, -1));
    std::deque<TPoint> queue{from};
    dist[from.X][from.Y] = 0;
    while (!queue.empty()) {
        const TPoint p = queue.front();
        queue.pop_front();
        if (p == to) return dist[p.X][p.Y];
        for (const TPoint step : {TPoint{0, -1}, TPoint{-1, 0}, TPoint{0, 1}, TPoint{1, 0}}) {
            const TPoint n{p.X + step.X, p.Y + step.Y};
            if (n.X < 0 || n.Y < 0 || n.X >= map.Height || n.Y >= map.Width) continue;
            if (map.Map[n.X][n.Y] != 1 || n == blocked || dist[n.X][n.Y] >= 0) continue;
            dist[n.X][n.Y] = dist[p.X][p.Y] + 1;
            queue.push_back(n);
        }
    }
    return -1;
}

struct DetourCase {
    const char* name;
    TPoint box;
    int32_t push;
    TPoint man;                 // relative to the box
    std::vector<TPoint> walls;  // relative to the box
    int code;                   // -1: the push is impossible
    int32_t cost;
};

// On an open 7 x 7 map. The man's side and the push direction pick the codes; a blocked
// first choice falls to the second, then to the walk search.
const DetourCase kDetourCases[] = {
    {"OnB", {3, 3}, dirRight, {0, -1}, {}, 16, 0},
    {"Down_ManRight", {3, 3}, dirDown, {0, 1}, {}, 0, 2},
    {"Right_ManBelow", {3, 3}, dirRight, {1, 0}, {}, 1, 2},
    {"Down_ManLeft", {3, 3}, dirDown, {0, -1}, {}, 2, 2},
    {"Left_ManBelow", {3, 3}, dirLeft, {1, 0}, {}, 3, 2},
    {"Up_ManRight", {3, 3}, dirUp, {0, 1}, {}, 4, 2},
    {"Right_ManAbove", {3, 3}, dirRight, {-1, 0}, {}, 5, 2},
    {"Up_ManLeft", {3, 3}, dirUp, {0, -1}, {}, 6, 2},
    {"Left_ManAbove", {3, 3}, dirLeft, {-1, 0}, {}, 7, 2},
    {"Right_ManRight", {3, 3}, dirRight, {0, 1}, {}, 8, 4},
    {"Right_ManRight_AboveBlocked", {3, 3}, dirRight, {0, 1}, {{-1, -1}}, 9, 4},
    {"Right_ManRight_TopRow", {0, 3}, dirRight, {0, 1}, {}, 9, 4},
    {"Left_ManLeft", {3, 3}, dirLeft, {0, -1}, {}, 10, 4},
    {"Left_ManLeft_AboveBlocked", {3, 3}, dirLeft, {0, -1}, {{-1, 1}}, 11, 4},
    {"Down_ManBelow", {3, 3}, dirDown, {1, 0}, {}, 12, 4},
    {"Down_ManBelow_LeftBlocked", {3, 3}, dirDown, {1, 0}, {{-1, -1}}, 13, 4},
    {"Up_ManAbove", {3, 3}, dirUp, {-1, 0}, {}, 14, 4},
    {"Up_ManAbove_LeftBlocked", {3, 3}, dirUp, {-1, 0}, {{0, -1}}, 15, 4},
    {"Down_ManRight_CornerBlocked", {3, 3}, dirDown, {0, 1}, {{-1, 1}}, 17, 6},
    {"Right_ManRight_BothSidesBlocked", {3, 3}, dirRight, {0, 1}, {{-1, 0}, {1, 0}}, 17, 6},
    {"Left_ManDiagonalToB", {3, 3}, dirLeft, {-1, 2}, {}, 17, 2},
    {"Right_NoWayRound", {3, 3}, dirRight, {0, 1}, {{-1, 0}, {1, 0}, {-1, 1}, {1, 1}, {0, 2}}, -1, 0},
};

class ChooseDetourCases : public testing::TestWithParam<DetourCase> {};

TEST_P(ChooseDetourCases, PickTheFirstCodeThatApplies) {
    const DetourCase& c = GetParam();
    TMapData map = OpenMap(7, 7);
    for (const TPoint w : c.walls) map.Map[c.box.X + w.X][c.box.Y + w.Y] = 0;
    const int32_t W = map.Width;
    const TPoint man{c.box.X + c.man.X, c.box.Y + c.man.Y};
    const int32_t x = c.box.X * W + c.box.Y, A = man.X * W + man.Y;
    const int32_t B = c.push == dirLeft ? x + 1 : c.push == dirRight ? x - 1 : c.push == dirUp ? x + W : x - W;

    ManWalks walks(map);
    const std::optional<DetourChoice> got = walks.ChooseDetour(A, B, x, c.push);
    if (c.code < 0) {
        EXPECT_FALSE(got.has_value());
        return;
    }
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->Code, c.code);
    EXPECT_EQ(got->Cost, c.cost);

    // The walk itself must take the man from A to B over free cells, never over the box.
    std::string letters;
    if (got->Code < 16) letters = std::string(DetourText[got->Code]);
    if (got->Code == 17) {
        int32_t length = 0;
        ASSERT_TRUE(walks.FindManWalk(A, B, x, length, &letters));
        EXPECT_EQ(length, c.cost);
    }
    EXPECT_EQ(letters.size(), size_t(c.cost));
    const std::optional<TPoint> end = Walk(map, man, c.box, letters);
    ASSERT_TRUE(end.has_value()) << letters;
    EXPECT_EQ(end->X * W + end->Y, B) << letters;
}

INSTANTIATE_TEST_SUITE_P(Detours, ChooseDetourCases, testing::ValuesIn(kDetourCases),
                         [](const auto& info) { return std::string(info.param.name); });

TMapData RandomMap(std::mt19937& rng) {
    TMapData map = OpenMap(1 + int32_t(rng() % 9), 1 + int32_t(rng() % 9));
    ScatterWalls(map, rng() % 45, rng);
    return map;
}

TPoint RandomOpenCell(const TMapData& map, std::mt19937& rng) {
    for (;;) {
        const TPoint p{int32_t(rng() % map.Height), int32_t(rng() % map.Width)};
        if (map.Map[p.X][p.Y] == 1) return p;
    }
}

bool HasOpenCells(const TMapData& map, int n) {
    for (const auto& row : map.Map)
        for (int32_t v : row) n -= v == 1;
    return n <= 0;
}

// Many walks on one object, so that marks left by a walk must not leak into the next; each
// against a plain search, the letters replayed on the map, the length-only walk alike.
TEST(FindManWalk, MatchesAPlainSearchWalkAfterWalk) {
    std::mt19937 rng(20240611);
    for (int m = 0; m < 150; ++m) {
        const TMapData map = RandomMap(rng);
        if (!HasOpenCells(map, 3)) continue;
        ManWalks walks(map);
        for (int k = 0; k < 25; ++k) {
            const TPoint from = RandomOpenCell(map, rng), to = RandomOpenCell(map, rng), box = RandomOpenCell(map, rng);
            if (from == to || from == box || to == box) continue;
            const int32_t W = map.Width;
            const int32_t expected = PlainDistance(map, from, to, box);
            int32_t length = -1;
            std::string letters;
            const bool found = walks.FindManWalk(from.X * W + from.Y, to.X * W + to.Y, box.X * W + box.Y, length, &letters);
            ASSERT_EQ(found, expected >= 0) << "map " << m << " walk " << k;
            EXPECT_EQ(walks.ShortestWalkLength(from.X * W + from.Y, to.X * W + to.Y, box.X * W + box.Y), expected)
                << "map " << m << " walk " << k;
            if (!found) continue;
            EXPECT_EQ(length, expected);
            EXPECT_EQ(letters.size(), size_t(expected));
            const std::optional<TPoint> end = Walk(map, from, box, letters);
            ASSERT_TRUE(end.has_value()) << letters;
            EXPECT_EQ(*end, to);
        }
    }
}

// The front of an open 600 x 600 walk is far longer than a fixed ring would hold.
TEST(FindManWalk, StaysExactOnALargeOpenMap) {
    const TMapData map = OpenMap(600, 600);
    ManWalks walks(map);
    int32_t length = 0;
    ASSERT_TRUE(walks.FindManWalk(0, 600 * 600 - 1, 300 * 600 + 300, length, nullptr));
    EXPECT_EQ(length, 1198);
    ASSERT_TRUE(walks.FindManWalk(299 * 600 + 300, 301 * 600 + 300, 300 * 600 + 300, length, nullptr));
    EXPECT_EQ(length, 4);
    EXPECT_EQ(walks.ShortestWalkLength(0, 600 * 600 - 1, 300 * 600 + 300), 1198);
}

TEST(ManWalkRegions, AnswersExactlyWhetherTheBoxCutsTheManOff) {
    std::mt19937 rng(77);
    for (int m = 0; m < 200; ++m) {
        const TMapData map = RandomMap(rng);
        if (!HasOpenCells(map, 3)) continue;
        const int32_t W = map.Width;
        std::vector<uint8_t> open(size_t(W) * map.Height);
        for (int32_t r = 0; r < map.Height; ++r)
            for (int32_t c = 0; c < W; ++c) open[r * W + c] = map.Map[r][c] > 0;
        const ManWalkRegions regions(open, 1, W, map.Height);
        for (int k = 0; k < 40; ++k) {
            const TPoint from = RandomOpenCell(map, rng), to = RandomOpenCell(map, rng), box = RandomOpenCell(map, rng);
            if (from == to || from == box || to == box) continue;
            EXPECT_EQ(regions.MayConnect(from.X * W + from.Y, to.X * W + to.Y, box.X * W + box.Y),
                      PlainDistance(map, from, to, box) >= 0)
                << "map " << m << " from " << from.X << "," << from.Y << " to " << to.X << "," << to.Y << " box "
                << box.X << "," << box.Y;
        }
    }
}

// The answers of a walk settled in a window round the box, each one it gives checked against
// the plain search.
struct WindowTally {
    int answered = 0, none = 0, undecided = 0;
    void Check(const TMapData& map, TPoint box, TPoint man, TPoint to, int32_t got) {
        if (got == kestrow::kWalkUndecided) {
            ++undecided;
            return;
        }
        EXPECT_EQ(got, PlainDistance(map, man, to, box))
            << "box " << box.X << "," << box.Y << " man " << man.X << "," << man.Y << " to " << to.X << "," << to.Y;
        ++(got < 0 ? none : answered);
    }
};

// The walk settled near the box: whenever it answers, the answer is the plain search's; it
// leaves to the full search only walks that may pass outside its window. Maps from smaller than
// the window (cut by the grid's edge on every side) to much larger, with the man next to the box
// or anywhere within reach of it.
TEST(NearWalk, AnswersOnlyWhatItCanProve) {
    std::mt19937 rng(4711);
    WindowTally tally;
    for (int m = 0; m < 400; ++m) {
        TMapData map = OpenMap(2 + int32_t(rng() % 40), 2 + int32_t(rng() % 40));
        ScatterWalls(map, rng() % 50, rng);
        if (!HasOpenCells(map, 2)) continue;
        const int32_t W = map.Width, H = map.Height;
        const FreeCellBits bits(W, H, [&](int32_t cell) { return map.Map[cell / W][cell % W] == 1; });
        for (int k = 0; k < 30; ++k) {
            const TPoint box = RandomOpenCell(map, rng);
            const int32_t reach = k % 2 ? 1 : kestrow::kNearReach;
            const TPoint man{box.X + int32_t(rng() % (2 * reach + 1)) - reach, box.Y + int32_t(rng() % (2 * reach + 1)) - reach};
            const int dir = int(rng() % 4);
            const TPoint to{box.X + (dir == 0) - (dir == 1), box.Y + (dir == 2) - (dir == 3)};
            const auto onMap = [&](TPoint p) { return p.X >= 0 && p.Y >= 0 && p.X < H && p.Y < W; };
            if (!onMap(man) || !onMap(to) || man == box || man == to || map.Map[man.X][man.Y] != 1) continue;
            tally.Check(map, box, man, to, NearWalkLength(bits, W, H, box.X, box.Y, man.X, man.Y, to.X, to.Y));
        }
    }
    // Every kind of answer occurs.
    EXPECT_GT(tally.answered, 1000);
    EXPECT_GT(tally.none, 50);
    EXPECT_GT(tally.undecided, 50);
}

// The wider window round a man beside the box: the same promise, on maps from smaller than the
// window to twice its size, with random walls and with mazes, whose walks wind far.
TEST(NearWalk, WideWindowAnswersOnlyWhatItCanProve) {
    std::mt19937 rng(815);
    WindowTally tally;
    for (int m = 0; m < 120; ++m) {
        TMapData map = m % 3 == 2 ? searchtest::Maze(int32_t(9 + rng() % 120), rng())
                                  : OpenMap(2 + int32_t(rng() % 130), 2 + int32_t(rng() % 130));
        if (m % 3 != 2) ScatterWalls(map, rng() % 50, rng);
        if (!HasOpenCells(map, 2)) continue;
        const int32_t W = map.Width, H = map.Height;
        const FreeCellBits bits(W, H, [&](int32_t cell) { return map.Map[cell / W][cell % W] == 1; });
        const auto onMap = [&](TPoint p) { return p.X >= 0 && p.Y >= 0 && p.X < H && p.Y < W; };
        for (int k = 0; k < 20; ++k) {
            const TPoint box = RandomOpenCell(map, rng);
            const auto side = [&](int dir) { return TPoint{box.X + (dir == 0) - (dir == 1), box.Y + (dir == 2) - (dir == 3)}; };
            const int manSide = int(rng() % 4), toSide = (manSide + 1 + int(rng() % 3)) % 4;
            const TPoint man = side(manSide), to = side(toSide);
            if (!onMap(man) || !onMap(to) || map.Map[man.X][man.Y] != 1) continue;
            tally.Check(map, box, man, to, kestrow::WideWalkLength(bits, W, H, box.X, box.Y, man.X, man.Y, to.X, to.Y));
        }
    }
    EXPECT_GT(tally.answered, 500);
    EXPECT_GT(tally.none, 50);
    EXPECT_GT(tally.undecided, 20);
}

// A wall through the box's column: above, it ends just outside the wider window; below, it has a
// gap on the window's last row behind one more wall cell. The walk inside the window (68 moves)
// is longer than the one that steps out over the top (66): the window must leave it undecided.
TEST(NearWalk, WideWindowLeavesAShorterWalkOutsideToTheFullSearch) {
    TMapData map = OpenMap(100, 100);
    for (int32_t r = 19; r < 100; ++r) map.Map[r][50] = 0;
    const TPoint box{50, 50}, man{50, 51}, behind{50, 49};
    map.Map[box.X][box.Y] = 1;
    map.Map[82][50] = 1;  // the gap on the window's last row
    map.Map[81][51] = 0;
    ASSERT_EQ(PlainDistance(map, man, behind, box), 66);
    const int32_t W = map.Width;
    const FreeCellBits bits(W, map.Height, [&](int32_t cell) { return map.Map[cell / W][cell % W] == 1; });
    EXPECT_EQ(kestrow::WideWalkLength(bits, W, map.Height, box.X, box.Y, man.X, man.Y, behind.X, behind.Y),
              kestrow::kWalkUndecided);
    ManWalks walks(map);
    const std::optional<DetourChoice> detour =
        walks.ChooseDetour(man.X * W + man.Y, behind.X * W + behind.Y, box.X * W + box.Y, dirRight);
    ASSERT_TRUE(detour.has_value());
    EXPECT_EQ(detour->Cost, 66);
}

// A walk that must go round a long wall leaves the window: the full search decides it, and the
// detour chosen still costs the plain search's figure.
TEST(NearWalk, LeavesLongWalksToTheFullSearch) {
    TMapData map = OpenMap(40, 30);
    for (int32_t r = 0; r < 25; ++r) map.Map[r][20] = 0;  // a wall from the top, open below row 24
    const TPoint box{10, 20}, man{10, 21}, behind{10, 19};  // the box in a gap of the wall, to go right
    map.Map[box.X][box.Y] = 1;
    const int32_t W = map.Width;
    const FreeCellBits bits(W, map.Height, [&](int32_t cell) { return map.Map[cell / W][cell % W] == 1; });
    EXPECT_EQ(NearWalkLength(bits, W, map.Height, box.X, box.Y, man.X, man.Y, behind.X, behind.Y),
              kestrow::kWalkUndecided);
    ManWalks walks(map);
    const std::optional<DetourChoice> detour =
        walks.ChooseDetour(man.X * W + man.Y, behind.X * W + behind.Y, box.X * W + box.Y, dirRight);
    ASSERT_TRUE(detour.has_value());
    EXPECT_EQ(detour->Code, kestrow::kDetourSearched);
    EXPECT_EQ(detour->Cost, PlainDistance(map, man, behind, box));
}

// The walls' groups decide, for two cells next to the box, whether the box cuts one off from
// the other: always as a plain search finds it, on maps of every size down to one row, with the
// box on the edge and in the corners.
TEST(WallComponents, TellExactlyWhenTheBoxCutsTheSidesApart) {
    std::mt19937 rng(1234);
    int cut = 0, joined = 0;
    for (int m = 0; m < 3000; ++m) {
        TMapData map = OpenMap(1 + int32_t(rng() % 12), 1 + int32_t(rng() % 12));
        ScatterWalls(map, rng() % 60, rng);
        const int32_t W = map.Width, H = map.Height;
        std::vector<uint8_t> open(size_t(W) * H);
        for (int32_t r = 0; r < H; ++r)
            for (int32_t c = 0; c < W; ++c) open[r * W + c] = map.Map[r][c] > 0;
        const kestrow::WallComponents walls(open, 1, W, H);
        for (int k = 0; k < 10; ++k) {
            const TPoint box{int32_t(rng() % H), int32_t(rng() % W)};
            const TPoint sides[4] = {{box.X, box.Y - 1}, {box.X - 1, box.Y}, {box.X, box.Y + 1}, {box.X + 1, box.Y}};
            const TPoint from = sides[rng() % 4], to = sides[rng() % 4];
            const auto openCell = [&](TPoint p) { return p.X >= 0 && p.Y >= 0 && p.X < H && p.Y < W && map.Map[p.X][p.Y] == 1; };
            if (from == to || !openCell(box) || !openCell(from) || !openCell(to)) continue;
            const bool apart = PlainDistance(map, from, to, box) < 0;
            EXPECT_EQ(walls.BoxCutsApart(from.X * W + from.Y, to.X * W + to.Y, box.X * W + box.Y), apart)
                << "map " << m << searchtest::Picture(map) << "\nbox " << box.X << "," << box.Y << " from " << from.X << ","
                << from.Y << " to " << to.X << "," << to.Y;
            ++(apart ? cut : joined);
        }
    }
    EXPECT_GT(cut, 500);
    EXPECT_GT(joined, 500);
}

}  // namespace
