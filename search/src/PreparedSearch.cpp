// The prepared search: a map's simple subgoal graph, built once, and A* over it per search.

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <vector>

#include "CostHeap.h"
#include "GraphSearch.h"
#include "GridMarks.h"
#include "RecordChecks.h"
#include "SubgoalGraph.h"

using kestrow::SubgoalGraph;

// Only the four and eight neighbourhoods are taken; a map the graph cannot be built for gives
// nothing either.
std::optional<TPreparedGrid> TPreparedGrid::Prepare(const TMapData& map, TNeighbourhood neighbourhood) {
    if (neighbourhood != TNeighbourhood::Four && neighbourhood != TNeighbourhood::Eight) return std::nullopt;
    std::shared_ptr<const SubgoalGraph> graph = SubgoalGraph::Build(map);
    if (!graph) return std::nullopt;
    return TPreparedGrid(std::move(graph), neighbourhood);
}

int32_t TPreparedGrid::Width() const { return graph_ ? graph_->Width() : 0; }
int32_t TPreparedGrid::Height() const { return graph_ ? graph_->Height() : 0; }
int32_t TPreparedGrid::Subgoals() const { return graph_ ? graph_->Subgoals() : 0; }
// Each edge is counted at both its ends, hence the halving.
int64_t TPreparedGrid::Edges() const { return graph_ ? graph_->EdgeEnds() / 2 : 0; }
size_t TPreparedGrid::MemoryBytes() const { return graph_ ? graph_->MemoryBytes() : 0; }

namespace kestrow {

namespace {

// What a search keeps per subgoal, stamped with the search's number so that nothing is cleared
// between searches. One per thread, grown to the largest graph searched.
struct SearchScratch {
    std::vector<double> cost, toEnd;
    std::vector<int32_t> parent;  // -1: joined to the start
    std::vector<uint32_t> seen, closed, joinsEnd;
    uint32_t stamp = 0;
    CostHeap open;

    // The arrays only grow, so a thread keeps room for the largest graph it has searched.
    void Begin(int32_t subgoals) {
        if (cost.size() < size_t(subgoals)) {
            cost.resize(subgoals);
            toEnd.resize(subgoals);
            parent.resize(subgoals);
            seen.resize(subgoals);
            closed.resize(subgoals);
            joinsEnd.resize(subgoals);
        }
        // After 2^32 searches the stamp would meet marks of older searches; clearing and starting
        // again at 1 keeps a zeroed mark from reading as current.
        if (++stamp == 0) {  // the stamps went round: clear them once
            for (auto* stamps : {&seen, &closed, &joinsEnd}) std::fill(stamps->begin(), stamps->end(), 0);
            stamp = 1;
        }
        open.clear();
    }
};

// One per thread, so searches on different threads never share marks or the heap.
thread_local SearchScratch tScratch;

class PreparedQuery {
public:
    PreparedQuery(const SubgoalGraph& graph, bool four, int32_t start, int32_t end)
        : g_(graph), four_(four), start_(start), end_(end), endRow_(graph.Row(end)), endCol_(graph.Col(end)) {}

    bool Run(TSearchedMap& result);

private:
    // Manhattan for four directions and octile for eight, serving both as the A* estimate and as
    // the cost of a straight-line leg.
    double Distance(int32_t r0, int32_t c0, int32_t r1, int32_t c1) const {
        return EstimateOf(four_ ? TEstimate::Manhattan : TEstimate::Octile, std::abs(r1 - r0), std::abs(c1 - c0));
    }
    double CellDistance(int32_t a, int32_t b) const { return Distance(g_.Row(a), g_.Col(a), g_.Row(b), g_.Col(b)); }
    double ToEnd(int32_t subgoal) const { return Distance(g_.SubgoalRow(subgoal), g_.SubgoalCol(subgoal), endRow_, endCol_); }
    void Reach(int32_t subgoal, double cost, int32_t parent);
    bool AppendLine(int32_t from, int32_t to, bool diagonalFirst);
    bool AppendLeg(int32_t from, int32_t to) { return AppendLine(from, to, true) || AppendLine(from, to, false); }
    void WriteFound(TSearchedMap& result, int32_t expanded);

    const SubgoalGraph& g_;
    const bool four_;
    const int32_t start_, end_, endRow_, endCol_;
    SearchScratch& s_ = tScratch;
    std::vector<uint8_t> moves_;
};

// Only a cheaper cost replaces a subgoal's entry; the older entry stays in the heap and is skipped
// once the subgoal is closed. Entries are ordered by cost plus the estimate to the end.
void PreparedQuery::Reach(int32_t subgoal, double cost, int32_t parent) {
    if (s_.seen[subgoal] == s_.stamp && s_.cost[subgoal] <= cost) return;
    s_.seen[subgoal] = s_.stamp;
    s_.cost[subgoal] = cost;
    s_.parent[subgoal] = parent;
    s_.open.push({cost + ToEnd(subgoal), float(cost), subgoal});
}

// The displacement is split into diagonal steps and straight steps: dr -3, dc 5 gives 3 up-right
// diagonals and 2 right moves. On any blocked cell the moves appended so far are dropped and false
// is returned.
bool PreparedQuery::AppendLine(int32_t from, int32_t to, bool diagonalFirst) {
    const int32_t dr = g_.Row(to) - g_.Row(from), dc = g_.Col(to) - g_.Col(from);
    const int32_t diagonals = std::min(std::abs(dr), std::abs(dc)), straights = std::max(std::abs(dr), std::abs(dc)) - diagonals;
    const int rowMove = dr < 0 ? kUp : kDown, colMove = dc < 0 ? kLeft : kRight;
    const int diagonal = dr < 0 ? (dc < 0 ? kUpLeft : kUpRight) : (dc < 0 ? kDownLeft : kDownRight);
    const int straight = std::abs(dr) > std::abs(dc) ? rowMove : colMove;
    const size_t before = moves_.size();
    int32_t cell = from;
    const auto diagonalRun = [&] {
        for (int32_t i = 0; i < diagonals; ++i, cell += g_.Offset(diagonal)) {
            if (!g_.DiagonalOpen(cell, diagonal)) return false;
            // In four directions a diagonal is walked as its row move then its column move;
            // DiagonalOpen has already checked the cell between.
            if (four_) {  // round the cell beside it, both being free
                moves_.push_back(uint8_t(rowMove));
                moves_.push_back(uint8_t(colMove));
            } else {
                moves_.push_back(uint8_t(diagonal));
            }
        }
        return true;
    };
    const auto straightRun = [&] {
        for (int32_t i = 0; i < straights; ++i, cell += g_.Offset(straight)) {
            if (!g_.IsOpen(cell + g_.Offset(straight))) return false;
            moves_.push_back(uint8_t(straight));
        }
        return true;
    };
    if (diagonalFirst ? diagonalRun() && straightRun() : straightRun() && diagonalRun()) return true;
    moves_.resize(before);
    return false;
}

bool PreparedQuery::Run(TSearchedMap& result) {
    // When start and end join by a straight-line leg the graph is not searched, and no node counts
    // as expanded.
    if (AppendLeg(start_, end_)) {
        WriteFound(result, 0);
        return true;
    }
    const int32_t subgoals = g_.Subgoals();
    s_.Begin(subgoals);
    // Keeps each subgoal's cheapest direct leg to the end, stamped like the other marks.
    const auto joinEnd = [&](int32_t subgoal, double cost) {
        if (s_.joinsEnd[subgoal] == s_.stamp && s_.toEnd[subgoal] <= cost) return;
        s_.joinsEnd[subgoal] = s_.stamp;
        s_.toEnd[subgoal] = cost;
    };
    // An end on a subgoal joins it at no cost; otherwise every subgoal the end reaches directly
    // joins it at its line distance.
    if (g_.SubgoalAt(end_) >= 0)
        joinEnd(g_.SubgoalAt(end_), 0);
    else
        ScanDirectReach(g_, end_, [&](int32_t cell) { joinEnd(g_.SubgoalAt(cell), CellDistance(cell, end_)); });
    if (g_.SubgoalAt(start_) >= 0)
        Reach(g_.SubgoalAt(start_), 0, -1);
    else
        ScanDirectReach(g_, start_, [&](int32_t cell) { Reach(g_.SubgoalAt(cell), CellDistance(start_, cell), -1); });

    // A* over the subgoals; the end point is one more node, number `subgoals`, entered from the
    // subgoals it reaches.
    const int32_t endNode = subgoals;
    double best = std::numeric_limits<double>::infinity();
    int32_t last = -1, expanded = 0;
    while (!s_.open.empty()) {
        const CostEntry e = s_.open.pop();
        // The end node is queued at its full cost best, so when it leaves the heap no open entry
        // is cheaper and best cannot improve.
        if (e.cell == endNode) break;
        const int32_t u = e.cell;
        // Stale duplicates pushed by Reach are dropped here.
        if (s_.closed[u] == s_.stamp) continue;
        s_.closed[u] = s_.stamp;
        ++expanded;
        const double cost = s_.cost[u];
        // A subgoal joined to the end offers a complete path; each better one queues the end node
        // again at the new total.
        if (s_.joinsEnd[u] == s_.stamp && cost + s_.toEnd[u] < best) {
            best = cost + s_.toEnd[u];
            last = u;
            s_.open.push({best, float(best), endNode});
        }
        const int32_t row = g_.SubgoalRow(u), col = g_.SubgoalCol(u);
        for (const uint32_t* t = g_.EdgesBegin(u); t != g_.EdgesEnd(u); ++t) {
            const int32_t v = int32_t(*t);
            if (s_.closed[v] == s_.stamp) continue;
            Reach(v, cost + Distance(row, col, g_.SubgoalRow(v), g_.SubgoalCol(v)), u);
        }
    }
    if (last < 0) {
        WriteNoPath(result, expanded);
        return false;
    }
    std::vector<int32_t> chain;
    // Walks parents back from the last subgoal to one joined to the start (parent -1), so the
    // chain runs end to start and chain.front() is the last subgoal.
    for (int32_t u = last; u >= 0; u = s_.parent[u]) chain.push_back(g_.SubgoalCell(u));
    int32_t from = start_;
    for (auto c = chain.rbegin(); c != chain.rend(); ++c) {
        if (!AppendLeg(from, *c)) break;
        from = *c;
    }
    // When a leg fails the loop breaks before from reaches the last subgoal, which this test
    // catches.
    if (from != chain.front() || !AppendLeg(from, end_)) {  // a graph edge no straight line follows
        WriteNoPath(result, expanded);
        return false;
    }
    WriteFound(result, expanded);
    return true;
}

// The moves are replayed from the start, each visited cell marked with its cost so far and the
// offset of the move that entered it; moves numbered 4 and above are diagonals.
void PreparedQuery::WriteFound(TSearchedMap& result, int32_t expanded) {
    const TPoint start{g_.Row(start_), g_.Col(start_)};
    WriteGridPath(start, !four_, moves_, result);
    result.SearchedNodes = expanded;
    // The path's marks, each cell's cost counted as the record's Cost is.
    TPoint at = start;
    int32_t straights = 0, diagonals = 0;
    const double diagonalCost = four_ ? 1.0 : std::numbers::sqrt2;
    for (const uint8_t k : moves_) {
        const GridMove& m = kMoves[k];
        at = {at.X + m.dRow, at.Y + m.dCol};
        (k >= 4 ? diagonals : straights) += 1;
        result.Cells[at.X][at.Y] = {CostLayer(straights + diagonals * diagonalCost), Offset(m, g_.Width())};
    }
}

}  // namespace

}  // namespace kestrow

// The result's cell rows must hold the whole map before any cell is written.
bool PreparedGridSearch(const TPreparedGrid& grid, TPoint start, TPoint end, TSearchedMap& result) {
    using namespace kestrow;
    const SubgoalGraph* g = grid.graph_.get();
    bool cellsFit = g != nullptr && result.Cells.size() >= size_t(g->Height());
    for (int32_t r = 0; cellsFit && r < g->Height(); ++r) cellsFit = result.Cells[r].size() >= size_t(g->Width());
    if (!cellsFit || !InGrid(start, g->Width(), g->Height()) || !InGrid(end, g->Width(), g->Height())) {
        WriteNoPath(result, 0);
        return false;
    }
    // Start equal to end succeeds with an empty path and nothing searched.
    if (start == end) {
        WriteNoPath(result, 0);
        result.Path.clear();
        return true;
    }
    const int32_t s = g->Cell(start.X, start.Y), e = g->Cell(end.X, end.Y);
    if (!g->IsOpen(s) || !g->IsOpen(e)) {
        WriteNoPath(result, 0);
        return false;
    }
    return PreparedQuery(*g, grid.Neighbourhood() == TNeighbourhood::Four, s, e).Run(result);
}
