// What the level's build works out of the floor, each against a plain search of its own: the pieces
// round each floor cell (which sides stay joined when the cell is walled up) and the pushes from
// each cell to each goal.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <utility>
#include <vector>

#include "SolverLevel.h"

namespace {

namespace s = kestrow::solver;

// A random level of `height` x `width` with walls at `percent` of its cells, the man, one box and
// `goals` goals on free cells (nothing when too few are free).
TMapData RandomFloorLevel(std::mt19937& random, int32_t height, int32_t width, int percent, int goals = 1) {
    TMapData map;
    map.Width = width;
    map.Height = height;
    map.Map.assign(height, std::vector<int32_t>(width, 1));
    std::vector<TPoint> free;
    for (int32_t r = 0; r < height; ++r)
        for (int32_t c = 0; c < width; ++c) {
            if (int(random() % 100) < percent) map.Map[r][c] = 0;
            else free.push_back({r, c});
        }
    if (free.size() < size_t(2 + goals)) return map;
    std::shuffle(free.begin(), free.end(), random);
    map.SokoPos = free[0];
    map.BoxPos = free[1];
    for (int g = 0; g < goals; ++g) map.Level.Goals.push_back(free[size_t(2 + g)]);
    return map;
}

// sideRegion by brute force: from each side in turn, a whole flood with the cell walled up; a
// side takes the number of the first side whose flood reaches it.
std::vector<std::array<int8_t, s::kDirections>> FloodedSideRegions(const s::Level& level) {
    std::vector<std::array<int8_t, s::kDirections>> regions(level.Cells(), {-1, -1, -1, -1});
    std::vector<uint8_t> seen;
    for (int32_t c = 0; c < level.Cells(); ++c)
        for (int32_t d = 0; d < s::kDirections; ++d) {
            const int32_t start = level.next[c][d];
            if (start == s::kNoCell || regions[c][d] >= 0) continue;
            seen.assign(level.Cells(), 0);
            seen[c] = seen[start] = 1;
            std::vector<int32_t> stack{start};
            while (!stack.empty()) {
                const int32_t at = stack.back();
                stack.pop_back();
                for (const int32_t n : level.next[at])
                    if (n != s::kNoCell && !seen[n]) {
                        seen[n] = 1;
                        stack.push_back(n);
                    }
            }
            for (int32_t e = d; e < s::kDirections; ++e) {
                const int32_t side = level.next[c][e];
                if (side != s::kNoCell && regions[c][e] < 0 && seen[side]) regions[c][e] = int8_t(d);
            }
        }
    return regions;
}

TEST(SideRegions, AgreeWithAFloodFromEverySideOnRandomFloor) {
    std::mt19937 random(20261214);
    struct Shape {
        int32_t height, width;
        int percent;
    };
    // Open floor, floor cut into rooms by narrow passages, and thin strips that are mostly cut
    // cells; the build's own search starts from its first cell, so odd starts come from the maps.
    const Shape shapes[] = {{12, 12, 0}, {20, 20, 15}, {24, 30, 30}, {30, 24, 40}, {3, 60, 20}, {60, 2, 10}, {1, 40, 0}, {1, 1, 0}};
    int checked = 0;
    for (const Shape shape : shapes)
        for (int round = 0; round < 6; ++round) {
            const TMapData map = RandomFloorLevel(random, shape.height, shape.width, shape.percent);
            if (map.SokoPos.X < 0) continue;
            const s::LevelBuild build = s::BuildLevel(map);
            if (build.verdict == kestrow::TSolveVerdict::Invalid) continue;
            SCOPED_TRACE(testing::Message() << shape.height << " x " << shape.width << " at " << shape.percent << " %, round " << round);
            const auto expected = FloodedSideRegions(build.level);
            ASSERT_EQ(build.level.sideRegion.size(), expected.size());
            for (int32_t c = 0; c < build.level.Cells(); ++c)
                ASSERT_EQ(build.level.sideRegion[c], expected[c]) << "cell (" << build.level.rowOf[c] << ", " << build.level.colOf[c] << ")";
            ++checked;
        }
    EXPECT_GT(checked, 30);
}

// The fewest pushes from every cell of the map to `goal` with no other box about: a breadth-first
// search of pulls over the map's own rows and columns.
std::vector<uint16_t> PushesToGoal(const TMapData& map, TPoint goal) {
    const auto open = [&](int32_t r, int32_t c) { return r >= 0 && r < map.Height && c >= 0 && c < map.Width && map.Map[r][c] != 0; };
    std::vector<uint16_t> pushes(size_t(map.Width) * map.Height, s::kFar);
    std::vector<TPoint> queue{goal};
    pushes[size_t(goal.X) * map.Width + goal.Y] = 0;
    for (size_t head = 0; head < queue.size(); ++head) {
        const TPoint b = queue[head];
        for (const auto& [dr, dc] : {std::pair{0, 1}, std::pair{0, -1}, std::pair{1, 0}, std::pair{-1, 0}}) {
            // The box pulled from b to p, the man stepping back from p to p + (dr, dc).
            const TPoint p{b.X + dr, b.Y + dc};
            if (!open(p.X, p.Y) || !open(p.X + dr, p.Y + dc)) continue;
            uint16_t& at = pushes[size_t(p.X) * map.Width + p.Y];
            if (at != s::kFar) continue;
            at = uint16_t(pushes[size_t(b.X) * map.Width + b.Y] + 1);
            queue.push_back(p);
        }
    }
    return pushes;
}

TEST(PushDistances, AgreeWithASearchOfPullsOnTheMapAndMarkTheDeadCells) {
    std::mt19937 random(20261215);
    int checked = 0;
    for (const int percent : {0, 10, 25, 40})
        for (const auto& [height, width] : {std::pair{14, 17}, std::pair{4, 40}, std::pair{30, 9}}) {
            const TMapData map = RandomFloorLevel(random, height, width, percent, 5);
            if (map.SokoPos.X < 0) continue;
            const s::LevelBuild build = s::BuildLevel(map);
            if (build.verdict == kestrow::TSolveVerdict::Invalid) continue;
            SCOPED_TRACE(testing::Message() << height << " x " << width << " at " << percent << " %");
            const s::Level& level = build.level;
            std::vector<bool> reachesAGoal(level.Cells(), false);
            for (int32_t g = 0; g < level.Goals(); ++g) {
                const TPoint goal{level.rowOf[level.goals[g]], level.colOf[level.goals[g]]};
                const std::vector<uint16_t> pushes = PushesToGoal(map, goal);
                for (int32_t c = 0; c < level.Cells(); ++c) {
                    const uint16_t expected = pushes[size_t(level.rowOf[c]) * map.Width + level.colOf[c]];
                    ASSERT_EQ(level.distance[size_t(c) * level.Goals() + g], expected)
                        << "cell (" << level.rowOf[c] << ", " << level.colOf[c] << "), goal " << g;
                    if (expected != s::kFar) reachesAGoal[c] = true;
                }
            }
            for (int32_t c = 0; c < level.Cells(); ++c) EXPECT_EQ(level.isDead[c] != 0, !reachesAGoal[c]) << c;
            ++checked;
        }
    EXPECT_GT(checked, 8);
}

}  // namespace
