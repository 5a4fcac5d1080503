/*
 * Gives reference answers for the man's walk on a map: ReferenceCosts runs Dijkstra's algorithm
 * from the man's cell under a move rule, and ReferenceCost reads the target's entry from it.
 * ReplayGridPath walks a path text cell by cell, checks each step with the same Legal test and
 * sums MoveCost. Points hold the row in X and the column in Y.
 */
#include "GridReference.h"

#include <cmath>
#include <functional>
#include <queue>
#include <utility>

#include "PathReplay.h"

namespace searchtest {

namespace {

bool Free(const TMapData& map, int32_t r, int32_t c) {
    if (r < 0 || c < 0 || r >= map.Height || c >= map.Width) return false;
    // The man's own cell counts as free whatever its map byte holds; the box's cell is closed.
    if (TPoint{r, c} == map.SokoPos) return true;
    return map.Map[r][c] != 0 && !(TPoint{r, c} == map.BoxPos);
}

// Whether a move by (dr, dc) from (r, c) is legal under the rule.
bool Legal(const TMapData& map, const TGridSearchOptions& rule, int32_t r, int32_t c, int32_t dr, int32_t dc) {
    if (!Free(map, r + dr, c + dc)) return false;
    if (dr == 0 || dc == 0) return true;
    if (rule.Neighbourhood == TNeighbourhood::Four) return false;
    // Under Eight a diagonal move needs both side cells free; under the remaining diagonal rule,
    // one is enough.
    const bool rowSide = Free(map, r + dr, c), colSide = Free(map, r, c + dc);
    return rule.Neighbourhood == TNeighbourhood::Eight ? rowSide && colSide : rowSide || colSide;
}

double MoveCost(const TGridSearchOptions& rule, int32_t dr, int32_t dc) {
    return dr != 0 && dc != 0 && rule.Cost == TStepCost::Octile ? std::sqrt(2.0) : 1.0;
}

}  // namespace

std::vector<double> ReferenceCosts(const TMapData& map, const TGridSearchOptions& rule) {
    const int32_t W = map.Width, H = map.Height;
    // Cells never reached keep -1.
    std::vector<double> cost(size_t(W) * H, -1);
    using Entry = std::pair<double, int32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    open.push({0, map.SokoPos.X * W + map.SokoPos.Y});
    std::vector<char> done(size_t(W) * H, 0);
    while (!open.empty()) {
        const auto [g, cell] = open.top();
        open.pop();
        // A cell may sit in the queue several times; only its first and cheapest pop settles it,
        // and later pops are skipped.
        if (done[cell]) continue;
        done[cell] = 1;
        cost[cell] = g;
        const int32_t r = cell / W, c = cell % W;
        for (int32_t dr = -1; dr <= 1; ++dr)
            for (int32_t dc = -1; dc <= 1; ++dc)
                if ((dr != 0 || dc != 0) && Legal(map, rule, r, c, dr, dc) && !done[(r + dr) * W + c + dc])
                    open.push({g + MoveCost(rule, dr, dc), (r + dr) * W + c + dc});
    }
    return cost;
}

double ReferenceCost(const TMapData& map, const TGridSearchOptions& rule) {
    // Gives -1 when the target cannot be reached.
    return ReferenceCosts(map, rule)[size_t(map.TargetPos.X) * map.Width + map.TargetPos.Y];
}

TGridReplay ReplayGridPath(const TMapData& map, const std::string& pathText, const TGridSearchOptions& rule) {
    TGridReplay out;
    const TReplay walk = ReplayMovePath(map, pathText);
    out.problem = walk.problem;
    out.cells = walk.cells;
    TPoint at = map.SokoPos;
    // The loop stops at the first problem, including one that ReplayMovePath has already reported.
    for (size_t i = 0; i < walk.cells.size() && out.problem.empty(); ++i) {
        const TPoint to = walk.cells[i];
        const int32_t dr = to.X - at.X, dc = to.Y - at.Y;
        if (!Legal(map, rule, at.X, at.Y, dr, dc)) out.problem = "move " + std::to_string(i) + " breaks the rule";
        out.cost += MoveCost(rule, dr, dc);
        at = to;
    }
    return out;
}

}  // namespace searchtest
