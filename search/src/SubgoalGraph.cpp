#include "SubgoalGraph.h"

#include <algorithm>

#include "RecordChecks.h"

namespace kestrow {

std::unique_ptr<SubgoalGraph> SubgoalGraph::Build(const TMapData& map) {
    const int32_t w = map.Width, h = map.Height;
    if (w < 1 || h < 1 || w > kMaxMapSide || h > kMaxMapSide || map.Map.size() < size_t(h)) return nullptr;
    for (int32_t r = 0; r < h; ++r)
        if (map.Map[r].size() < size_t(w)) return nullptr;
    std::unique_ptr<SubgoalGraph> graph(new SubgoalGraph);
    graph->FrameTheMap(map);
    graph->FindSubgoals();
    graph->MeasureClearances();
    graph->JoinSubgoals();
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
    const auto passable = [&](int32_t cell) { return open_[cell] && subgoalAt_[cell] < 0; };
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
    // A scan from one end of an edge need not find the other (its runs are cut shorter), so
    // every pair found is kept at both ends: counted in a first pass, written in a second, then
    // each list sorted and its repeats dropped.
    const int32_t n = Subgoals();
    std::vector<uint32_t> degree(size_t(n) + 1, 0);
    for (int32_t s = 0; s < n; ++s)
        ScanDirectReach(*this, subgoalCell_[s], [&](int32_t cell) {
            ++degree[s];
            ++degree[subgoalAt_[cell]];
        });
    firstEdge_.assign(size_t(n) + 1, 0);
    for (int32_t s = 0; s < n; ++s) firstEdge_[s + 1] = firstEdge_[s] + degree[s];
    targets_.resize(firstEdge_[n]);
    std::vector<uint32_t> fill(firstEdge_.begin(), firstEdge_.end() - 1);
    for (int32_t s = 0; s < n; ++s)
        ScanDirectReach(*this, subgoalCell_[s], [&](int32_t cell) {
            const int32_t t = subgoalAt_[cell];
            targets_[fill[s]++] = uint32_t(t);
            targets_[fill[t]++] = uint32_t(s);
        });
    uint32_t kept = 0;
    for (int32_t s = 0; s < n; ++s) {
        const auto begin = targets_.begin() + firstEdge_[s], end = targets_.begin() + firstEdge_[s + 1];
        std::sort(begin, end);
        const auto last = std::unique(begin, end);
        firstEdge_[s] = kept;
        for (auto t = begin; t != last; ++t) targets_[kept++] = *t;  // never ahead of what it reads
    }
    firstEdge_[n] = kept;
    targets_.resize(kept);
    targets_.shrink_to_fit();
}

size_t SubgoalGraph::MemoryBytes() const {
    return sizeof *this + open_.capacity() + subgoalAt_.capacity() * sizeof(int32_t) + clearance_.capacity() * sizeof(uint16_t) +
           subgoalCell_.capacity() * sizeof(int32_t) + subgoalPlace_.capacity() * sizeof(Place) +
           firstEdge_.capacity() * sizeof(uint32_t) + targets_.capacity() * sizeof(uint32_t);
}

}  // namespace kestrow
