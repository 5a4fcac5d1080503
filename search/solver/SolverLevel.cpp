#include "SolverLevel.h"

#include <algorithm>
#include <deque>

#include "Directions.h"

namespace kestrow::solver {

namespace {

bool OnMap(const TMapData& map, TPoint p) { return p.X >= 0 && p.X < map.Height && p.Y >= 0 && p.Y < map.Width; }

bool OpenCell(const TMapData& map, TPoint p) { return OnMap(map, p) && map.Map[p.X][p.Y] != 0; }

std::string WellFormed(const TMapData& map) {
    if (map.Width < 1 || map.Height < 1 || map.Width > kMaxMapSide || map.Height > kMaxMapSide) return "the map's size is outside 1 to 1000";
    if (int32_t(map.Map.size()) != map.Height) return "the map's rows do not match its height";
    for (const auto& row : map.Map)
        if (int32_t(row.size()) != map.Width) return "the map's columns do not match its width";
    if (!OpenCell(map, map.SokoPos)) return "the man is not placed on a free cell";
    return "";
}

// Every inner cell: the open cells the man's start reaches with the boxes taken away,
// numbered in reading order.
void NumberInnerCells(const TMapData& map, LevelBuild& build) {
    const int32_t width = map.Width;
    std::vector<uint8_t> seen(size_t(width) * map.Height, 0);
    std::vector<int32_t> stack{map.SokoPos.X * width + map.SokoPos.Y};
    seen[stack[0]] = 1;
    while (!stack.empty()) {
        const int32_t flat = stack.back();
        stack.pop_back();
        const int32_t row = flat / width, col = flat % width;
        for (const uint8_t k : kCodeOrder) {
            const GridMove& m = kMoves[k];
            if (!InBounds(m, row, col, width, map.Height) || map.Map[row + m.dRow][col + m.dCol] == 0) continue;
            const int32_t to = flat + Offset(m, width);
            if (!seen[to]) {
                seen[to] = 1;
                stack.push_back(to);
            }
        }
    }
    Level& level = build.level;
    level.width = width;
    build.innerOfFlat.assign(seen.size(), kNoCell);
    for (size_t flat = 0; flat < seen.size(); ++flat) {
        if (!seen[flat]) continue;
        build.innerOfFlat[flat] = int32_t(level.rowOf.size());
        level.rowOf.push_back(int32_t(flat) / width);
        level.colOf.push_back(int32_t(flat) % width);
    }
    level.next.assign(level.rowOf.size(), {kNoCell, kNoCell, kNoCell, kNoCell});
    for (size_t c = 0; c < level.rowOf.size(); ++c)
        for (int32_t d = 0; d < kDirections; ++d) {
            const GridMove& m = kMoves[kCodeOrder[d]];
            const int32_t row = level.rowOf[c] + m.dRow, col = level.colOf[c] + m.dCol;
            if (row >= 0 && row < map.Height && col >= 0 && col < width) level.next[c][d] = build.innerOfFlat[size_t(row) * width + col];
        }
}

// Dead squares and push distances: a breadth-first search of box pulls from each goal. A pull
// takes the box from b to p = b + d with the man going from p to p + d, so both must be open;
// the box then reaches the goal from p by pushes (the other boxes left out).
void MeasurePushDistances(Level& level) {
    const int32_t cells = level.Cells();
    const size_t goals = size_t(level.Goals());
    level.distance.assign(goals * cells, kFar);
    level.isDead.assign(cells, 1);
    if (cells == 0 || goals == 0) return;
    // The searches run on a grid of the floor's bounding box with a frame of one cell, where a
    // neighbour is a fixed offset away and a cell's pulls and distance are three bytes, where
    // they read the cells' neighbour lists and wrote into the table at its stride: a tenth to a
    // third less time on the largest levels the window works out dead squares for (59,000
    // floor cells and 33 goals on open floor, 48,000 and 33 on a 60 x 1000 strip).
    const auto [rowLow, rowHigh] = std::minmax_element(level.rowOf.begin(), level.rowOf.end());
    const auto [colLow, colHigh] = std::minmax_element(level.colOf.begin(), level.colOf.end());
    const int32_t top = *rowLow, left = *colLow;
    const int32_t stride = *colHigh - left + 3;
    const size_t gridCells = size_t(*rowHigh - top + 3) * size_t(stride);
    const auto flatOf = [&](int32_t c) { return (level.rowOf[c] - top + 1) * stride + (level.colOf[c] - left + 1); };
    std::vector<int32_t> innerOf(gridCells, kNoCell);
    // Bit d: the box can be pulled from the cell by direction d (both cells that way are floor).
    std::vector<uint8_t> pulls(gridCells, 0);
    int32_t offset[kDirections];
    for (int32_t d = 0; d < kDirections; ++d) offset[d] = kMoves[kCodeOrder[d]].dRow * stride + kMoves[kCodeOrder[d]].dCol;
    for (int32_t c = 0; c < cells; ++c) {
        innerOf[size_t(flatOf(c))] = c;
        for (int32_t d = 0; d < kDirections; ++d) {
            const int32_t p = level.next[c][d];
            if (p != kNoCell && level.next[p][d] != kNoCell) pulls[size_t(flatOf(c))] |= uint8_t(1u << d);
        }
    }
    // Each goal's distances by cell first, turned into the table's order (a cell's goals side by
    // side) a block of cells at a time.
    std::vector<uint16_t> byGoal(goals * size_t(cells), kFar);
    std::vector<uint16_t> fromGoal(gridCells, kFar);
    std::vector<int32_t> queue(static_cast<size_t>(cells) + 1);  // a cell enters once a goal, and one more is written
    for (size_t g = 0; g < goals; ++g) {
        const int32_t start = flatOf(level.goals[g]);
        fromGoal[size_t(start)] = 0;
        queue[0] = start;
        size_t head = 0, tail = 1;
        while (head < tail) {
            const int32_t b = queue[head++];
            const uint32_t ways = pulls[size_t(b)];
            const uint16_t next = uint16_t(fromGoal[size_t(b)] + 1);
            // Without branches: on random floor which way a pull leads is a coin toss. Every
            // neighbour lies inside the frame, so each is read and written back as it was when
            // it is not taken.
            for (int32_t d = 0; d < kDirections; ++d) {
                const int32_t p = b + offset[d];
                const uint16_t was = fromGoal[size_t(p)];
                const bool take = (ways >> d & 1) && was == kFar;
                fromGoal[size_t(p)] = take ? next : was;
                queue[tail] = p;
                tail += take;
            }
        }
        uint16_t* row = byGoal.data() + g * size_t(cells);
        for (size_t i = 0; i < tail; ++i) {
            const int32_t c = innerOf[size_t(queue[i])];
            row[c] = fromGoal[size_t(queue[i])];
            level.isDead[c] = 0;
            fromGoal[size_t(queue[i])] = kFar;
        }
    }
    constexpr int32_t kBlock = 64;
    for (int32_t first = 0; first < cells; first += kBlock) {
        const int32_t last = std::min(cells, first + kBlock);
        for (size_t g = 0; g < goals; ++g) {
            const uint16_t* row = byGoal.data() + g * size_t(cells);
            for (int32_t c = first; c < last; ++c) level.distance[size_t(c) * goals + g] = row[c];
        }
    }
}

// Goal depths by a breadth-first search from every floor cell that is no goal, through goals;
// rooms by joining goals that stand side by side.
void MeasureGoalRooms(Level& level) {
    const int32_t cells = level.Cells();
    std::vector<int32_t> depth(cells, -1), goalNumber(cells, -1);
    for (int32_t g = 0; g < level.Goals(); ++g) goalNumber[level.goals[g]] = g;
    std::deque<int32_t> queue;
    for (int32_t c = 0; c < cells; ++c)
        if (!level.isGoal[c]) {
            depth[c] = 0;
            queue.push_back(c);
        }
    while (!queue.empty()) {
        const int32_t c = queue.front();
        queue.pop_front();
        for (const int32_t n : level.next[c])
            if (n != kNoCell && depth[n] < 0) {
                depth[n] = depth[c] + 1;
                queue.push_back(n);
            }
    }
    level.goalDepth.assign(level.Goals(), 0);
    level.goalRoom.assign(level.Goals(), -1);
    for (int32_t g = 0; g < level.Goals(); ++g) {
        level.goalDepth[g] = std::max(depth[level.goals[g]], 1);  // a level of nothing but goals: all alike
        if (level.goalRoom[g] >= 0) continue;
        std::vector<int32_t> stack{g};
        level.goalRoom[g] = g;
        while (!stack.empty()) {
            const int32_t at = stack.back();
            stack.pop_back();
            for (const int32_t n : level.next[level.goals[at]])
                if (n != kNoCell && goalNumber[n] >= 0 && level.goalRoom[goalNumber[n]] < 0) {
                    level.goalRoom[goalNumber[n]] = g;
                    stack.push_back(goalNumber[n]);
                }
        }
    }
}

// The pieces round each cell, from one depth-first search and its low points (Hopcroft and
// Tarjan's articulation points, 1973): with c walled up, a child's subtree whose low point
// stays at or below c (it has no edge above c) is a piece of its own; every other child, and
// every neighbour above c, lies with the floor above c, which stays joined through the tree.
// A neighbour below c that is no child lies in the subtree of one of c's children. Linear in
// the cells, where a flood from each side of each cell costs the cells squared on floor that
// narrow passages cut into large parts.
void MeasureSideRegions(Level& level) {
    const int32_t cells = level.Cells();
    level.sideRegion.assign(cells, {-1, -1, -1, -1});
    if (cells == 0) return;
    // Visit order, lowest visit order reached by a back edge from the subtree, the subtree's
    // last visit order, and the tree's parent.
    std::vector<int32_t> order(cells, -1), low(cells, 0), last(cells, 0), parent(cells, kNoCell);
    struct Frame {
        int32_t cell, direction;
    };
    std::vector<Frame> stack;
    int32_t visited = 0;
    // The inner cells are the man's floor: one search from any of them reaches all.
    order[0] = low[0] = visited++;
    stack.push_back({0, 0});
    while (!stack.empty()) {
        Frame& top = stack.back();
        const int32_t c = top.cell;
        if (top.direction < kDirections) {
            const int32_t n = level.next[c][top.direction++];
            if (n == kNoCell) continue;
            if (order[n] < 0) {
                parent[n] = c;
                order[n] = low[n] = visited++;
                stack.push_back({n, 0});
            } else if (n != parent[c]) {
                low[c] = std::min(low[c], order[n]);
            }
            continue;
        }
        last[c] = visited - 1;
        stack.pop_back();
        if (parent[c] != kNoCell) low[parent[c]] = std::min(low[parent[c]], low[c]);
    }
    constexpr int32_t kAbove = -1;
    for (int32_t c = 0; c < cells; ++c) {
        // Each side's piece: kAbove, or the child whose subtree it is.
        std::array<int32_t, kDirections> piece{};
        const auto childPiece = [&](int32_t child) { return low[child] >= order[c] ? child : kAbove; };
        for (int32_t d = 0; d < kDirections; ++d) {
            const int32_t n = level.next[c][d];
            if (n == kNoCell) continue;
            if (parent[n] == c) {
                piece[d] = childPiece(n);
            } else if (order[n] < order[c]) {
                piece[d] = kAbove;
            } else {
                for (const int32_t child : level.next[c])
                    if (child != kNoCell && parent[child] == c && order[child] <= order[n] && order[n] <= last[child])
                        piece[d] = childPiece(child);
            }
        }
        // Numbered by the first side of each piece, in the directions' order.
        auto& region = level.sideRegion[c];
        for (int32_t d = 0; d < kDirections; ++d) {
            if (level.next[c][d] == kNoCell) continue;
            for (int32_t first = 0; first <= d; ++first)
                if (level.next[c][first] != kNoCell && piece[first] == piece[d]) {
                    region[d] = int8_t(first);
                    break;
                }
        }
    }
}

}  // namespace

LevelBuild BuildLevel(const TMapData& map) {
    LevelBuild build;
    build.why = WellFormed(map);
    if (!build.why.empty()) {
        build.verdict = TSolveVerdict::Invalid;
        return build;
    }
    std::vector<TPoint> boxes = map.Level.OtherBoxes;
    if (map.BoxPos.X >= 0) boxes.insert(boxes.begin(), map.BoxPos);
    std::vector<TPoint> goals = map.Level.Goals;
    if (goals.empty() && map.TargetPos.X >= 0) goals.push_back(map.TargetPos);
    for (const auto& [points, what] : {std::pair{&boxes, "a box"}, std::pair{&goals, "a goal"}})
        for (const TPoint p : *points)
            if (!OpenCell(map, p)) {
                build.why = std::string(what) + " stands off the map or on a wall";
                build.verdict = TSolveVerdict::Invalid;
                return build;
            }
    if (boxes.size() > size_t(kMaxSolveBoxes)) {
        build.why = "the level has more than " + std::to_string(kMaxSolveBoxes) + " boxes";
        build.verdict = TSolveVerdict::Invalid;
        return build;
    }
    NumberInnerCells(map, build);
    Level& level = build.level;
    if (level.Cells() > kMaxSolveCells) {
        build.why = "the level has more than " + std::to_string(kMaxSolveCells) + " cells inside its walls";
        build.verdict = TSolveVerdict::Invalid;
        return build;
    }
    const auto inner = [&](TPoint p) { return build.innerOfFlat[size_t(p.X) * map.Width + p.Y]; };
    std::vector<uint8_t> goalHere(map.Width * size_t(map.Height), 0);
    for (const TPoint g : goals) goalHere[size_t(g.X) * map.Width + g.Y] = 1;
    level.isGoal.assign(level.Cells(), 0);
    for (const TPoint b : boxes) {
        const int32_t c = inner(b);
        if (c != kNoCell) {
            level.startBoxes.push_back(Cell(c));
            continue;
        }
        // Shut away: it never moves. On a goal it is a wall with its goal; elsewhere no solution.
        if (!goalHere[size_t(b.X) * map.Width + b.Y]) {
            build.verdict = TSolveVerdict::Unsolvable;
            build.why = "a box off its goal is shut away from the man";
        }
        goalHere[size_t(b.X) * map.Width + b.Y] = 0;
    }
    for (const TPoint g : goals) {
        const int32_t c = inner(g);
        if (c != kNoCell && goalHere[size_t(g.X) * map.Width + g.Y] && !level.isGoal[c]) {
            level.isGoal[c] = 1;
            level.goals.push_back(c);
        }
    }
    std::sort(level.startBoxes.begin(), level.startBoxes.end());
    if (std::adjacent_find(level.startBoxes.begin(), level.startBoxes.end()) != level.startBoxes.end()) {
        build.why = "two boxes stand on one cell";
        build.verdict = TSolveVerdict::Invalid;
        return build;
    }
    level.startMan = inner(map.SokoPos);
    if (std::binary_search(level.startBoxes.begin(), level.startBoxes.end(), Cell(level.startMan))) {
        build.why = "the man stands on a box";
        build.verdict = TSolveVerdict::Invalid;
        return build;
    }
    if (build.verdict == TSolveVerdict::Solved && level.Boxes() > level.Goals()) {
        build.verdict = TSolveVerdict::Unsolvable;
        build.why = "the level has more boxes than goals";
    }
    if (size_t(level.Goals()) * level.Cells() > size_t(64) << 20) {
        build.why = "the level's goals times its cells exceed 64 million";
        build.verdict = TSolveVerdict::Invalid;
        return build;
    }
    MeasurePushDistances(level);
    MeasureGoalRooms(level);
    MeasureSideRegions(level);
    return build;
}

}  // namespace kestrow::solver
