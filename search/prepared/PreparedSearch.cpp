// The prepared search: a map's simple subgoal graph and its contraction hierarchy, built once,
// and a search up the hierarchy from both ends per query.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numbers>
#include <span>
#include <vector>

#include "GraphSearch.h"
#include "GridMarks.h"
#include "KeyHeap.h"
#include "LandmarkGap.h"
#include "RecordChecks.h"
#include "SubgoalGraph.h"

using kestrow::SubgoalGraph;

std::optional<TPreparedGrid> TPreparedGrid::Prepare(const TMapData& map, TNeighbourhood neighbourhood) {
    if (neighbourhood != TNeighbourhood::Four && neighbourhood != TNeighbourhood::Eight) return std::nullopt;
    std::shared_ptr<const SubgoalGraph> graph = SubgoalGraph::Build(map, neighbourhood == TNeighbourhood::Four);
    if (!graph) return std::nullopt;
    return TPreparedGrid(std::move(graph), neighbourhood);
}

int32_t TPreparedGrid::Width() const { return graph_ ? graph_->Width() : 0; }
int32_t TPreparedGrid::Height() const { return graph_ ? graph_->Height() : 0; }
int32_t TPreparedGrid::Subgoals() const { return graph_ ? graph_->Subgoals() : 0; }
int32_t TPreparedGrid::CoreSubgoals() const { return graph_ ? graph_->CoreSubgoals() : 0; }
int64_t TPreparedGrid::Edges() const { return graph_ ? graph_->ArcCount() : 0; }
size_t TPreparedGrid::MemoryBytes() const { return graph_ ? graph_->MemoryBytes() : 0; }

namespace kestrow {

namespace {

// What a search keeps per subgoal, in one record of 16 bytes, four to a cache line; each record
// is stamped with the search's number, so nothing is cleared between searches. One per thread,
// grown to the largest graph searched. The shortcut an edge of the path stands for is looked up
// again when the path is unpacked, not kept per subgoal reached: the records, and the edges read
// (not their middles), are most of what a search brings into the cache.
struct SearchScratch {
    struct Node {
        double cost;
        int32_t parent;  // -1: joined to the side's own point
        uint32_t state;  // the stamp: reached; one more: expanded
    };
    static_assert(sizeof(Node) == 16);
    std::vector<Node> up, down;  // from the start; on to the end
    // A bit per subgoal for "costed by the end's side": the start's side asks it of every
    // subgoal it expands, and most are not, so the bits (a few kilobytes, in the cache) spare a
    // record read from memory each time. Cleared bit by bit from the list of those set.
    std::vector<uint64_t> endCosted;
    std::vector<int32_t> endCostedList;
    std::vector<int32_t> endCore;  // the core subgoals the end's side reached
    uint32_t stamp = 0;
    KeyHeap open;
    std::vector<uint8_t> moves;
    std::vector<int32_t> chain, middles;
    std::vector<std::pair<int32_t, int32_t>> unpack;
    struct Ahead {  // an edge of the subgoal being expanded that may lower its end's cost
        double cost;
        int32_t subgoal;
        double estimate;  // from its end on
    };
    std::vector<Ahead> ahead;

    void Begin(int32_t subgoals) {
        if (up.size() < size_t(subgoals)) {
            up.resize(size_t(subgoals), Node{});
            down.resize(size_t(subgoals), Node{});
            endCosted.resize((size_t(subgoals) + 63) / 64, 0);
        }
        for (const int32_t v : endCostedList) endCosted[size_t(v) / 64] = 0;
        endCostedList.clear();
        stamp += 2;
        if (stamp < 2) {  // the stamps went round: clear them once
            for (auto* side : {&up, &down})
                for (Node& n : *side) n.state = 0;
            stamp = 2;
        }
        open.clear();
        chain.clear();
        middles.clear();
    }
};

thread_local SearchScratch tScratch;

// One search. The end's side first: from the subgoals the end reaches, Dijkstra's algorithm up
// the hierarchy to the core, which gives every subgoal above them its cost on to the end. Then
// A* from the subgoals the start reaches, up the hierarchy and across the core, the end entered
// from every subgoal the end's side costed.
class PreparedQuery {
public:
    PreparedQuery(const SubgoalGraph& graph, bool four, int32_t start, int32_t end)
        : g_(graph), four_(four), start_(start), end_(end), endRow_(graph.Row(end)), endCol_(graph.Col(end)) {
        std::fill(std::begin(endUnits_), std::end(endUnits_), SubgoalGraph::kUnreached);
        std::fill(std::begin(endAbove_), std::end(endAbove_), SubgoalGraph::kUnreached);
    }

    bool Run(TSearchedMap& result);

private:
    using Node = SearchScratch::Node;
    double Distance(int32_t r0, int32_t c0, int32_t r1, int32_t c1) const {
        return EstimateOf(four_ ? TEstimate::Manhattan : TEstimate::Octile, std::abs(r1 - r0), std::abs(c1 - c0));
    }
    /// Calls reach(subgoal, cost) for the subgoals `point` reaches directly (itself, when it is one).
    template <class Found>
    void Seed(int32_t point, Found&& reach) const;
    int32_t CostTheEndSide();
    /// Whether the subgoal was reached at `cost` or less already (expanded: within the sums'
    /// rounding), so that an edge into it at `cost` changes nothing.
    bool ReachedNoDearer(int32_t subgoal, double cost) const;
    /// The estimate of the way on from `subgoal` to the end.
    double EstimateFrom(int32_t subgoal) const;
    /// Reaches the subgoal at `cost` from `parent`, its estimate `estimate`, where it was not
    /// reached no dearer already.
    void ReachAnew(int32_t subgoal, double cost, int32_t parent, double estimate);
    void ExpandEdges(int32_t v, double cost);
    /// Reaches the first `count` of the scratch's list `ahead` from `parent`: each where it was
    /// not reached no dearer already when `sift` (one may come twice), else every one (sifted).
    template <bool sift>
    void ReachAhead(size_t count, int32_t parent);
    double CoreEstimate(const SubgoalGraph::CoreLine& line) const;
    /// The middle of the edge from `from` up to `to` (-1: none, an edge of the subgoal graph);
    /// -2 when there is no such edge.
    int32_t MiddleOf(int32_t from, int32_t to) const {
        const SubgoalGraph::Arc* a = g_.ArcTo(from, to);
        return a != nullptr ? g_.Middle(a) : -2;
    }
    /// A cell with its row and column: a subgoal's are kept, read rather than worked out by
    /// division for each of a path's hundreds of legs.
    struct Spot {
        int32_t cell, row, col;
    };
    Spot SpotOfCell(int32_t cell) const { return {cell, g_.Row(cell), g_.Col(cell)}; }
    Spot SpotOfSubgoal(int32_t subgoal) const { return {g_.SubgoalCell(subgoal), g_.SubgoalRow(subgoal), g_.SubgoalCol(subgoal)}; }
    bool AppendLine(Spot from, Spot to, bool diagonalFirst);
    bool AppendLeg(Spot from, Spot to) { return AppendLine(from, to, true) || AppendLine(from, to, false); }
    bool AppendEdge(int32_t from, int32_t to, int32_t middle);
    bool WalkChain(int32_t meeting);
    void WriteFound(TSearchedMap& result, int32_t expanded);

    const SubgoalGraph& g_;
    const bool four_;
    const int32_t start_, end_, endRow_, endCol_;
    SearchScratch& s_ = tScratch;
    static constexpr double kRounding = 1e-6, kSumRounding = 1e-9;
    const double unit_ = g_.LandmarkUnit();
    // A core subgoal's distance from a landmark, in units, lies up to 1.125 units under the
    // exact one (CoreLandmarks.cpp), and so does the end's, taken through such; the end's,
    // rounded down to a whole unit for the estimate, differs from a subgoal's by up to one unit
    // more than the exact ones do.
    const double landmarkSlack_ = 2.25 * unit_ + kRounding;
    // The end's distance from each landmark in units, rounded down (the least over the core
    // subgoals the end's side costed of their count and their cost), no larger than the largest
    // distance a core subgoal keeps (a smaller count only lowers the bound), for the estimate;
    // kUnreached where the end's side costed no core subgoal the landmark reaches.
    alignas(16) uint16_t endUnits_[SubgoalGraph::kLandmarks];
    // The same where it was not cut down to fit, else kUnreached, for the bound from above:
    // a distance through the landmark is at most the two distances from it added, less than
    // 1.125 units above the subgoal's, 1.125 above the end's and one more for its rounding down.
    alignas(16) uint16_t endAbove_[SubgoalGraph::kLandmarks];
    static constexpr double kAboveSlack = 3.25;
    double best_ = std::numeric_limits<double>::infinity();  // the cheapest join of the two sides yet
    int32_t meeting_ = -1;                                    // where it joins
    double above_ = std::numeric_limits<double>::infinity();  // no cheapest path costs more
    // The path's moves: the first movesUsed_ of the scratch's, which only grows. A leg is a
    // few cells on a maze, some 400 of them a path: resizing the vector for each (its new bytes
    // zeroed, its size checked) cost more than the moves written.
    std::vector<uint8_t>& moves_ = s_.moves;
    size_t movesUsed_ = 0;
};

template <class Found>
void PreparedQuery::Seed(int32_t point, Found&& reach) const {
    if (g_.SubgoalAt(point) >= 0)
        reach(g_.SubgoalAt(point), 0.0);
    else
        ScanDirectReach(g_, point, [&](int32_t cell, int32_t diagonals, int32_t straights) {
            reach(g_.SubgoalAt(cell), EstimateOf(four_ ? TEstimate::Manhattan : TEstimate::Octile, diagonals + straights, diagonals));
        });
}

int32_t PreparedQuery::CostTheEndSide() {
    // The core's subgoals are costed on this side, never expanded: they go on a list, not into
    // the queue (on the game maps four in five of the subgoals the end reaches directly are
    // core subgoals), and are taken up once the climb is over and their costs are final.
    std::vector<int32_t>& core = s_.endCore;
    core.clear();
    const auto reach = [&](int32_t subgoal, double cost, int32_t parent) {
        Node& n = s_.down[subgoal];
        if (n.state == s_.stamp + 1 || (n.state == s_.stamp && n.cost <= cost)) return;
        const bool fresh = n.state != s_.stamp;
        n = {cost, parent, s_.stamp};
        if (!g_.IsCore(subgoal))
            s_.open.push(KeyHeap::KeyOf(cost, cost), subgoal);
        else if (fresh)
            core.push_back(subgoal);
    };
    const auto costed = [&](int32_t v) {
        s_.endCosted[size_t(v) / 64] |= uint64_t(1) << (v % 64);
        s_.endCostedList.push_back(v);
    };
    Seed(end_, [&](int32_t subgoal, double cost) { reach(subgoal, cost, -1); });
    int32_t expanded = 0;
    while (!s_.open.empty()) {
        const int32_t v = s_.open.pop().cell;
        Node& n = s_.down[v];
        if (n.state != s_.stamp) continue;
        n.state = s_.stamp + 1;
        ++expanded;
        costed(v);
        for (const SubgoalGraph::Arc* a = g_.ArcsBegin(v); a != g_.ArcsEnd(v); ++a)
            reach(int32_t(a->To()), n.cost + g_.Cost(*a), v);
    }
    s_.open.clear();
    if (core.empty()) return expanded;
    // The end's distance from each landmark: through the core subgoal where a cheapest path
    // from the landmark leaves the core, which this side costs exactly. In whole units, rounded
    // down: a subgoal's count plus its cost's whole units, the least of those (the floor of the
    // least sum, as the counts are whole), saturated; and the least count, which tells whether
    // any of them is reached from the landmark at all.
    alignas(16) uint16_t least[SubgoalGraph::kLandmarks], reached[SubgoalGraph::kLandmarks];
    std::fill(std::begin(least), std::end(least), SubgoalGraph::kUnreached);
    std::fill(std::begin(reached), std::end(reached), SubgoalGraph::kUnreached);
    for (const int32_t v : core) {
        s_.down[v].state = s_.stamp + 1;
        ++expanded;
        costed(v);
        const SubgoalGraph::CoreLine& line = g_.CoreLineOf(v);
        const double units = std::min(std::floor(s_.down[v].cost / unit_), double(SubgoalGraph::kUnreached));
        LowerToSum<SubgoalGraph::kLandmarks>(least, line.fromLandmark, uint16_t(units));
        LowerToSum<SubgoalGraph::kLandmarks>(reached, line.fromLandmark, 0);
    }
    // For the estimate, no larger than the largest count a core subgoal keeps (a smaller one
    // only lowers the bound); for the bound from above, only where nothing was cut.
    for (int32_t l = 0; l < g_.Landmarks(); ++l)
        if (reached[l] != SubgoalGraph::kUnreached) {
            endUnits_[l] = std::min<uint16_t>(least[l], SubgoalGraph::kUnreached - 1);
            if (least[l] < SubgoalGraph::kUnreached - 1) endAbove_[l] = least[l];
        }
    return expanded;
}

// Inlined into the loop over the edges (the compiler left it a call): it runs for every edge of
// every subgoal expanded, some 5,000 times a search on the large game maps.
[[gnu::always_inline]] inline bool PreparedQuery::ReachedNoDearer(int32_t subgoal, double cost) const {
    // The landmarks' bound, of rounded distances, may fall by a hair more than an edge costs:
    // a subgoal already expanded is opened again when it is reached cheaper, which keeps the
    // search exact. A difference within the sums' own rounding does not count, whether the
    // subgoal was expanded or only reached (two different costs of paths differ by far more,
    // so a tie within it is a tie). Worked out without a branch (bitwise and, a stamp's
    // difference as one unsigned test): the answer follows no pattern a predictor learns, and
    // a rounding chosen by the stamp was compiled into a branch.
    const Node& n = s_.up[subgoal];
    const uint32_t age = n.state - s_.stamp;  // 0 reached, 1 expanded, else neither
    return (age <= 1u) & (n.cost <= cost + kSumRounding);
}

[[gnu::always_inline]] inline double PreparedQuery::EstimateFrom(int32_t subgoal) const {
    return g_.IsCore(subgoal) ? CoreEstimate(g_.CoreLineOf(subgoal)) : Distance(g_.SubgoalRow(subgoal), g_.SubgoalCol(subgoal), endRow_, endCol_);
}

[[gnu::always_inline]] inline void PreparedQuery::ReachAnew(int32_t subgoal, double cost, int32_t parent, double estimate) {
    Node& n = s_.up[subgoal];
    n = {cost, parent, s_.stamp};
    // What cannot come in under the cheapest join of the two sides yet is never queued, nor
    // what lies beyond the landmarks' bound from above of any subgoal reached. A subgoal left
    // out so has its own bound from above no lower than its estimate, so no lower than the
    // bound or join that left it out: its bound is only worked out for those queued.
    const double f = cost + estimate;
    if (g_.IsCore(subgoal)) {
        if (f > above_ + kSumRounding || f >= best_) return;
        const uint32_t sum = LeastSum<SubgoalGraph::kLandmarks>(g_.CoreLineOf(subgoal).fromLandmark, endAbove_);
        if (sum < SubgoalGraph::kUnreached) above_ = std::min(above_, cost + (double(sum) + kAboveSlack) * unit_ + kRounding);
        s_.open.push(KeyHeap::KeyOf(f, cost), subgoal);
        return;
    }
    if (f < best_) s_.open.push(KeyHeap::KeyOf(f, cost), subgoal);
}

double PreparedQuery::CoreEstimate(const SubgoalGraph::CoreLine& line) const {
    // The landmarks' bound in units, less the slack of their rounding. A landmark that reaches
    // neither the subgoal nor the end gives nought; one that reaches only one of them gives a
    // finite bound where the truth is no path at all, which is still a lower bound.
    const uint32_t units = LargestGap<SubgoalGraph::kLandmarks>(line.fromLandmark, endUnits_);
    return std::max(Distance(line.row, line.col, endRow_, endCol_), double(units) * unit_ - landmarkSlack_);
}

bool PreparedQuery::AppendLine(Spot from, Spot to, bool diagonalFirst) {
    const int32_t dr = to.row - from.row, dc = to.col - from.col;
    const int32_t diagonals = std::min(std::abs(dr), std::abs(dc)), straights = std::max(std::abs(dr), std::abs(dc)) - diagonals;
    const int rowMove = dr < 0 ? kUp : kDown, colMove = dc < 0 ? kLeft : kRight;
    const int diagonal = dr < 0 ? (dc < 0 ? kUpLeft : kUpRight) : (dc < 0 ? kDownLeft : kDownRight);
    const int straight = std::abs(dr) > std::abs(dc) ? rowMove : colMove;
    // The moves written in place, their number known: a leg may be hundreds of moves long.
    const size_t needed = movesUsed_ + size_t(diagonals) * (four_ ? 2 : 1) + size_t(straights);
    if (moves_.size() < needed) moves_.resize(std::max(needed, 2 * moves_.size()));
    uint8_t* out = moves_.data() + movesUsed_;
    int32_t cell = from.cell;
    // A diagonal step is read from the cells themselves: a path's steps follow one another, so
    // the map's bytes stay in the cache where the scans' records (eight bytes a cell) would not.
    const auto diagonalRun = [&] {
        for (int32_t i = 0; i < diagonals; ++i, cell += g_.Offset(diagonal)) {
            if (!g_.DiagonalOpen(cell, diagonal)) return false;
            if (four_) {  // round the cell beside it, both being free
                *out++ = uint8_t(rowMove);
                *out++ = uint8_t(colMove);
            } else {
                *out++ = uint8_t(diagonal);
            }
        }
        return true;
    };
    const auto straightRun = [&] {
        for (int32_t i = 0; i < straights; ++i, cell += g_.Offset(straight)) {
            if (!g_.IsOpen(cell + g_.Offset(straight))) return false;
            *out++ = uint8_t(straight);
        }
        return true;
    };
    if (!(diagonalFirst ? diagonalRun() && straightRun() : straightRun() && diagonalRun())) return false;
    movesUsed_ = needed;
    return true;
}

bool PreparedQuery::Run(TSearchedMap& result) {
    s_.Begin(g_.Subgoals());
    if (AppendLeg(SpotOfCell(start_), SpotOfCell(end_))) {
        WriteFound(result, 0);
        return true;
    }
    int32_t expanded = CostTheEndSide();
    // The start's subgoals gathered first and their estimates worked out in a loop of their own,
    // as an expansion's are (ExpandEdges).
    size_t seeds = 0;
    Seed(start_, [&](int32_t subgoal, double cost) {
        if (s_.ahead.size() == seeds) s_.ahead.resize(2 * seeds + 16);
        s_.ahead[seeds++] = {cost, subgoal, 0.0};
    });
    ReachAhead<true>(seeds, -1);
    while (!s_.open.empty()) {
        const KeyedEntry e = s_.open.pop();
        if (KeyHeap::EstimateOf(e.key) >= best_) break;
        const int32_t v = e.cell;
        Node& n = s_.up[v];
        if (n.state != s_.stamp) continue;  // expanded already, by a cheaper entry
        n.state = s_.stamp + 1;
        ++expanded;
        // The next subgoal up is most often the queue's first now: its edges asked for while
        // this one's are read.
        if (s_.open.size() > 0) __builtin_prefetch(g_.ArcsBegin(s_.open.top().cell));
        const double cost = n.cost;
        if (s_.endCosted[size_t(v) / 64] >> (v % 64) & 1) {
            const double through = cost + s_.down[v].cost;
            if (through < best_) {
                best_ = through;
                meeting_ = v;
            }
        }
        ExpandEdges(v, cost);
    }
    if (meeting_ < 0 || !WalkChain(meeting_)) {  // WalkChain fails only on an unsound graph
        WriteNoPath(result, expanded);
        return false;
    }
    WriteFound(result, expanded);
    return true;
}

void PreparedQuery::ExpandEdges(int32_t v, double cost) {
    // Four of five edges of a core subgoal lead to a subgoal reached no dearer already (the
    // core is dense, and the search's front crosses it as a blob). Those are sifted out first
    // with no branch, each end's record read once, into a list of the rest; only the rest have
    // their places or landmark lines read and their estimates worked out. Where the test was a
    // branch per edge, its misses cost more than the work it spared. The rest's lines are not
    // asked for ahead: a loop of hints over a few edges cost as much as it saved.
    const SubgoalGraph::Arc* const first = g_.ArcsBegin(v);
    const size_t degree = size_t(g_.ArcsEnd(v) - first);
    if (s_.ahead.size() < degree) s_.ahead.resize(degree);
    SearchScratch::Ahead* const ahead = s_.ahead.data();
    size_t kept = 0;
    for (size_t i = 0; i < degree; ++i) {
        const int32_t to = int32_t(first[i].To());
        const double through = cost + g_.Cost(first[i]);
        ahead[kept].cost = through;
        ahead[kept].subgoal = to;
        kept += !ReachedNoDearer(to, through);
    }
    ReachAhead<false>(kept, v);
}

template <bool sift>
void PreparedQuery::ReachAhead(size_t count, int32_t parent) {
    // Each estimate is a chain of work on a landmark line read from memory, and whether the
    // subgoal is queued follows no pattern a predictor learns: worked out in a loop of their
    // own, with no branch between them, the lines of several are read at once and no
    // mispredicted test holds up the next.
    SearchScratch::Ahead* const ahead = s_.ahead.data();
    for (size_t i = 0; i < count; ++i) ahead[i].estimate = EstimateFrom(ahead[i].subgoal);
    for (size_t i = 0; i < count; ++i)
        if (!sift || !ReachedNoDearer(ahead[i].subgoal, ahead[i].cost)) ReachAnew(ahead[i].subgoal, ahead[i].cost, parent, ahead[i].estimate);
}

bool PreparedQuery::WalkChain(int32_t meeting) {
    // The subgoals from the start's side to the meeting, then on down the end's side, with the
    // shortcut each edge between two of them stands for.
    std::vector<int32_t>& chain = s_.chain;
    std::vector<int32_t>& middles = s_.middles;
    for (int32_t v = meeting; v >= 0; v = s_.up[v].parent) {
        chain.push_back(v);
        middles.push_back(s_.up[v].parent >= 0 ? MiddleOf(s_.up[v].parent, v) : -1);
    }
    std::reverse(chain.begin(), chain.end());
    std::reverse(middles.begin(), middles.end());  // middles[i]: of the edge into chain[i]
    for (int32_t v = meeting; s_.down[v].parent >= 0;) {
        middles.push_back(MiddleOf(s_.down[v].parent, v));
        v = s_.down[v].parent;
        chain.push_back(v);
    }
    for (const int32_t m : middles)
        if (m == -2) return false;
    if (!AppendLeg(SpotOfCell(start_), SpotOfSubgoal(chain.front()))) return false;
    for (size_t i = 1; i < chain.size(); ++i)
        if (!AppendEdge(chain[i - 1], chain[i], middles[i])) return false;
    return AppendLeg(SpotOfSubgoal(chain.back()), SpotOfCell(end_));
}

bool PreparedQuery::AppendEdge(int32_t from, int32_t to, int32_t middle) {
    // A shortcut stands for the two edges of its middle subgoal, to either end; each of those
    // may be a shortcut again. Taken apart on a stack of (subgoal, middle of the edge into it),
    // the nearer half first.
    auto& stack = s_.unpack;
    stack.clear();
    stack.push_back({to, middle});
    int32_t at = from;
    while (!stack.empty()) {
        const auto [next, through] = stack.back();
        if (through < 0) {
            if (!AppendLeg(SpotOfSubgoal(at), SpotOfSubgoal(next))) return false;
            at = next;
            stack.pop_back();
            continue;
        }
        const SubgoalGraph::Arc* nearHalf = g_.ArcTo(through, at);
        const SubgoalGraph::Arc* farHalf = g_.ArcTo(through, next);
        if (nearHalf == nullptr || farHalf == nullptr) return false;
        stack.back().second = g_.Middle(farHalf);
        stack.push_back({through, g_.Middle(nearHalf)});
    }
    return true;
}

// Each move's letters padded to four bytes, so that a move's are copied in one go.
constexpr auto kMoveText = [] {
    std::array<std::array<char, 4>, 8> text{};
    for (size_t k = 0; k < 8; ++k)
        for (size_t i = 0; i < kMoves[k].letters.size(); ++i) text[k][i] = kMoves[k].letters[i];
    return text;
}();

void PreparedQuery::WriteFound(TSearchedMap& result, int32_t expanded) {
    // The path, its text, its steps and cost (as WriteGridPath writes them) and its marks in
    // one pass over the moves: on a maze the path's hundreds of moves cost more than the search.
    const std::span<const uint8_t> moves(moves_.data(), movesUsed_);
    const size_t count = moves.size();
    size_t letters = 0;
    for (const uint8_t k : moves) letters += kMoves[k].letters.size();
    result.Path.resize(count);
    result.PathText.resize(letters + 3);  // room for a whole padded copy at the end
    TPoint* path = result.Path.data() + count;  // the path runs from the end back
    char* text = result.PathText.data();
    const TPoint start{g_.Row(start_), g_.Col(start_)};
    TPoint at = start, ahead = start;
    int32_t straights = 0, diagonals = 0;
    const double diagonalCost = four_ ? 1.0 : std::numbers::sqrt2;
    // A long path crosses many rows, each a line of its own far from the last: fetched a few
    // dozen moves ahead of the write.
    constexpr size_t kAhead = 32;
    for (size_t i = 0; i < std::min(kAhead, count); ++i) ahead = {ahead.X + kMoves[moves[i]].dRow, ahead.Y + kMoves[moves[i]].dCol};
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) {
            const GridMove& a = kMoves[moves[i + kAhead]];
            ahead = {ahead.X + a.dRow, ahead.Y + a.dCol};
            __builtin_prefetch(&result.Cells[ahead.X][ahead.Y], 1);
        }
        const uint8_t k = moves[i];
        const GridMove& m = kMoves[k];
        at = {at.X + m.dRow, at.Y + m.dCol};
        *--path = at;
        std::memcpy(text, kMoveText[k].data(), 4);
        text += m.letters.size();
        (k >= 4 ? diagonals : straights) += 1;
        // Each cell's cost counted as the record's Cost is.
        result.Cells[at.X][at.Y] = {CostLayer(straights + diagonals * diagonalCost), Offset(m, g_.Width())};
    }
    result.PathText.resize(letters);
    result.Steps = int32_t(count);
    // Counted, not summed step by step: the cost is exact to the last bit whatever the length.
    result.Cost = double(straights) + diagonals * diagonalCost;
    result.SearchedNodes = expanded;
}

}  // namespace

}  // namespace kestrow

bool PreparedGridSearch(const TPreparedGrid& grid, TPoint start, TPoint end, TSearchedMap& result) {
    using namespace kestrow;
    const SubgoalGraph* g = grid.graph_.get();
    bool cellsFit = g != nullptr && result.Cells.size() >= size_t(g->Height());
    for (int32_t r = 0; cellsFit && r < g->Height(); ++r) cellsFit = result.Cells[r].size() >= size_t(g->Width());
    if (!cellsFit || !InGrid(start, g->Width(), g->Height()) || !InGrid(end, g->Width(), g->Height())) {
        WriteNoPath(result, 0);
        return false;
    }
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
