#include "SubgoalGraph.h"

#include <algorithm>
#include <numbers>

#include "ContractionHierarchy.h"
#include "RecordChecks.h"
#include <cstdlib>
#include <utility>

namespace kestrow {

std::unique_ptr<SubgoalGraph> SubgoalGraph::Build(const TMapData& map, bool four) {
    const int32_t w = map.Width, h = map.Height;
    if (w < 1 || h < 1 || w > kMaxMapSide || h > kMaxMapSide || map.Map.size() < size_t(h)) return nullptr;
    for (int32_t r = 0; r < h; ++r)
        if (map.Map[r].size() < size_t(w)) return nullptr;
    std::unique_ptr<SubgoalGraph> graph(new SubgoalGraph);
    graph->diagonalCost_ = four ? 2.0 : std::numbers::sqrt2;
    graph->FrameTheMap(map);
    graph->FindSubgoals();
    graph->MeasureClearances();
    graph->JoinSubgoals();
    graph->Contract();
    return graph;
}

void SubgoalGraph::FrameTheMap(const TMapData& map) {
    width_ = map.Width;
    height_ = map.Height;
    stride_ = width_ + 2;
    for (int k = 0; k < 8; ++k) offsets_[k] = kestrow::Offset(kMoves[k], stride_);
    open_.assign(size_t(stride_) * (height_ + 2), 0);
    for (int32_t r = 0; r < height_; ++r)
        for (int32_t c = 0; c < width_; ++c) open_[Cell(r, c)] = map.Map[r][c] != 0;
    if (InGrid(map.BoxPos, width_, height_)) open_[Cell(map.BoxPos.X, map.BoxPos.Y)] = 0;
}

void SubgoalGraph::FindSubgoals() {
    subgoalAt_.assign(open_.size(), -1);
    for (int32_t r = 0; r < height_; ++r)
        for (int32_t c = 0; c < width_; ++c) {
            const int32_t cell = Cell(r, c);
            if (!open_[cell]) continue;
            for (int k = kUpLeft; k <= kDownRight; ++k)
                if (!open_[cell + offsets_[k]] && open_[cell + kMoves[k].dRow * stride_] && open_[cell + kMoves[k].dCol]) {
                    subgoalAt_[cell] = int32_t(subgoalCell_.size());
                    open_[cell] = kSubgoal;
                    subgoalCell_.push_back(cell);
                    subgoalPlace_.push_back({uint16_t(r), uint16_t(c)});
                    break;
                }
        }
}

void SubgoalGraph::MeasureClearances() {
    clearance_.assign(open_.size() * 4, 0);
    // A cell's clearance is one more than its neighbour's when the neighbour is a free cell and
    // no subgoal: each direction is swept from the side it runs towards.
    const auto passable = [&](int32_t cell) { return open_[cell] == kFree; };
    for (int32_t r = 0; r < height_; ++r) {
        for (int32_t c = 0; c < width_; ++c) {
            const int32_t cell = Cell(r, c);
            if (passable(cell - 1)) clearance_[size_t(cell) * 4 + kLeft] = uint16_t(clearance_[size_t(cell - 1) * 4 + kLeft] + 1);
            if (passable(cell - stride_))
                clearance_[size_t(cell) * 4 + kUp] = uint16_t(clearance_[size_t(cell - stride_) * 4 + kUp] + 1);
        }
    }
    for (int32_t r = height_ - 1; r >= 0; --r) {
        for (int32_t c = width_ - 1; c >= 0; --c) {
            const int32_t cell = Cell(r, c);
            if (passable(cell + 1)) clearance_[size_t(cell) * 4 + kRight] = uint16_t(clearance_[size_t(cell + 1) * 4 + kRight] + 1);
            if (passable(cell + stride_))
                clearance_[size_t(cell) * 4 + kDown] = uint16_t(clearance_[size_t(cell + stride_) * 4 + kDown] + 1);
        }
    }
}

void SubgoalGraph::JoinSubgoals() {
    // Each subgoal's list first holds what its own scan finds, counted and then written. A scan
    // from one end of an edge need not find the other (its runs are cut shorter), so the lists
    // are then widened by the edges only the other end found, and those written: every list
    // gets its room once, at its size.
    const int32_t n = Subgoals();
    std::vector<uint32_t> count(n, 0), seen(n, UINT32_MAX);
    const auto scan = [&](int32_t s, auto&& found) {
        ScanDirectReach(*this, subgoalCell_[s], [&](int32_t cell) {
            const int32_t t = subgoalAt_[cell];
            if (seen[t] == uint32_t(s)) return;  // a scan may find a subgoal twice
            seen[t] = uint32_t(s);
            found(t);
        });
    };
    for (int32_t s = 0; s < n; ++s) scan(s, [&](int32_t) { ++count[s]; });
    arcs_ = LinkPool(count);
    std::fill(seen.begin(), seen.end(), UINT32_MAX);
    for (int32_t s = 0; s < n; ++s) {
        scan(s, [&](int32_t t) {
            const uint32_t dr = uint32_t(std::abs(subgoalPlace_[t].row - subgoalPlace_[s].row));
            const uint32_t dc = uint32_t(std::abs(subgoalPlace_[t].col - subgoalPlace_[s].col));
            const uint32_t diagonals = std::min(dr, dc), straights = std::max(dr, dc) - diagonals;
            arcs_.Push(uint32_t(s), {uint32_t(t), -1, straights, diagonals});
        });
    }
    std::vector<uint32_t>().swap(seen);
    for (uint32_t s = 0; s < uint32_t(n); ++s)
        for (const StepLink* l = arcs_.begin(s); l != arcs_.end(s); ++l)
            if (arcs_.Find(l->to, s) == nullptr) ++count[l->to];
    arcs_.Widen(count);
    std::vector<uint32_t>& own = count;  // how many of each list its own scan found
    for (uint32_t s = 0; s < uint32_t(n); ++s) own[s] = arcs_.Size(s);
    for (uint32_t s = 0; s < uint32_t(n); ++s)
        for (uint32_t i = 0; i < own[s]; ++i) {
            const StepLink l = arcs_.begin(s)[i];
            bool listed = false;
            for (uint32_t j = 0; j < own[l.to] && !listed; ++j) listed = arcs_.begin(l.to)[j].to == s;
            if (!listed) arcs_.Push(l.to, {s, -1, l.straights, l.diagonals});
        }
}

void SubgoalGraph::Contract() {
    // What only the joining scans and the searches read is dropped while the hierarchy is built,
    // and made again afterwards: the peak memory of the preparation is the graph's.
    std::vector<uint16_t>().swap(clearance_);
    std::vector<int32_t>().swap(subgoalAt_);
    const ContractionOrder hierarchy = kestrow::Contract(arcs_, diagonalCost_);
    // Renumbered in the order of contraction: the subgoals every search climbs to lie together
    // at the end.
    const int32_t n = Subgoals();
    std::vector<uint32_t> rank(n);
    for (int32_t r = 0; r < n; ++r) rank[hierarchy.order[r]] = uint32_t(r);
    arcs_.Compact();
    arcs_.Renumber(rank);
    std::vector<uint32_t>().swap(rank);
    std::vector<int32_t> cells(n);
    std::vector<Place> places(n);
    for (int32_t r = 0; r < n; ++r) {
        cells[r] = subgoalCell_[hierarchy.order[r]];
        places[r] = subgoalPlace_[hierarchy.order[r]];
    }
    subgoalCell_.swap(cells);
    subgoalPlace_.swap(places);
    coreBegin_ = int32_t(hierarchy.contracted);
    arcCount_ = 0;
    for (int32_t v = 0; v < n; ++v) arcCount_ += arcs_.Size(uint32_t(v));
    subgoalAt_.assign(open_.size(), -1);
    for (int32_t r = 0; r < n; ++r) subgoalAt_[subgoalCell_[r]] = r;
    MeasureClearances();
}

const SubgoalGraph::Arc* SubgoalGraph::ArcTo(int32_t subgoal, int32_t to) const {
    for (const Arc* a = ArcsBegin(subgoal); a != ArcsEnd(subgoal); ++a)
        if (a->to == uint32_t(to)) return a;
    return nullptr;
}

size_t SubgoalGraph::MemoryBytes() const {
    return sizeof *this + open_.capacity() + subgoalAt_.capacity() * sizeof(int32_t) + clearance_.capacity() * sizeof(uint16_t) +
           subgoalCell_.capacity() * sizeof(int32_t) + subgoalPlace_.capacity() * sizeof(Place) + arcs_.MemoryBytes();
}

}  // namespace kestrow
