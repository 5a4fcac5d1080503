#include "SubgoalGraph.h"

#include <algorithm>
#include <numbers>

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
    Adjacency adjacency = graph->JoinSubgoals();
    graph->Contract(adjacency);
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

SubgoalGraph::Adjacency SubgoalGraph::JoinSubgoals() const {
    // A scan from one end of an edge need not find the other (its runs are cut shorter), so
    // every pair found is kept at both ends, and each list's repeats dropped. The scans run
    // twice, first to count, so that every list is allocated once at its size.
    const int32_t n = Subgoals();
    std::vector<uint32_t> found(n, 0);
    for (int32_t s = 0; s < n; ++s)
        ScanDirectReach(*this, subgoalCell_[s], [&](int32_t cell) {
            ++found[s];
            ++found[subgoalAt_[cell]];
        });
    Adjacency adjacency(n);
    for (int32_t s = 0; s < n; ++s) adjacency[s].reserve(found[s]);
    for (int32_t s = 0; s < n; ++s)
        ScanDirectReach(*this, subgoalCell_[s], [&](int32_t cell) {
            const int32_t t = subgoalAt_[cell];
            const uint32_t dr = uint32_t(std::abs(subgoalPlace_[t].row - subgoalPlace_[s].row));
            const uint32_t dc = uint32_t(std::abs(subgoalPlace_[t].col - subgoalPlace_[s].col));
            const uint32_t diagonals = std::min(dr, dc), straights = std::max(dr, dc) - diagonals;
            adjacency[s].push_back({uint32_t(t), subgoalPlace_[t].row, subgoalPlace_[t].col, -1, straights, diagonals});
            adjacency[t].push_back({uint32_t(s), subgoalPlace_[s].row, subgoalPlace_[s].col, -1, straights, diagonals});
        });
    for (std::vector<Arc>& arcs : adjacency) {
        std::sort(arcs.begin(), arcs.end(), [](const Arc& a, const Arc& b) { return a.to < b.to; });
        arcs.erase(std::unique(arcs.begin(), arcs.end(), [](const Arc& a, const Arc& b) { return a.to == b.to; }), arcs.end());
    }
    return adjacency;
}

namespace {

// Contraction looks at every pair of a subgoal's neighbours: only subgoals with few are tried.
constexpr size_t kMostNeighboursContracted = 4;

SubgoalGraph::Arc* Find(std::vector<SubgoalGraph::Arc>& arcs, uint32_t to) {
    for (SubgoalGraph::Arc& a : arcs)
        if (a.to == to) return &a;
    return nullptr;
}

}  // namespace

void SubgoalGraph::Contract(Adjacency& adjacency) {
    const int32_t n = Subgoals();
    core_.assign(n, 1);
    // A contracted subgoal's list is left as it was when it went; the others lose it.
    std::vector<uint32_t> touched(n, 0), queued(n, 0);
    std::vector<uint32_t> work(n), next;
    for (int32_t v = 0; v < n; ++v) work[v] = uint32_t(v);
    struct Shortcut {
        uint32_t a, b;
        Arc arc;
    };
    std::vector<Shortcut> needed;
    for (uint32_t round = 1; !work.empty(); ++round) {
        next.clear();
        const auto requeue = [&](uint32_t v) {
            if (queued[v] != round) {
                queued[v] = round;
                next.push_back(v);
            }
        };
        for (const uint32_t v : work) {
            if (!core_[v]) continue;
            if (touched[v] == round) {  // a neighbour went this round: try again in the next
                requeue(v);
                continue;
            }
            std::vector<Arc>& arcs = adjacency[v];
            if (arcs.size() > kMostNeighboursContracted) continue;
            needed.clear();
            for (size_t i = 0; i < arcs.size() && needed.size() <= arcs.size(); ++i)
                for (size_t j = i + 1; j < arcs.size() && needed.size() <= arcs.size(); ++j) {
                    const Arc through{arcs[j].to, arcs[j].toRow, arcs[j].toCol, int32_t(v), arcs[i].straights + arcs[j].straights,
                                      arcs[i].diagonals + arcs[j].diagonals};
                    const Arc* direct = Find(adjacency[arcs[i].to], arcs[j].to);
                    if (direct == nullptr || Cost(*direct) > Cost(through) + 1e-9) needed.push_back({arcs[i].to, arcs[j].to, through});
                }
            if (needed.size() > arcs.size()) continue;  // it comes back when a neighbour changes
            core_[v] = 0;
            for (const Arc& a : arcs) {
                std::vector<Arc>& theirs = adjacency[a.to];
                Arc* back = Find(theirs, v);
                *back = theirs.back();
                theirs.pop_back();
                touched[a.to] = round;
                requeue(a.to);
            }
            for (const Shortcut& s : needed) {
                for (const auto& [from, to] : {std::pair{s.a, s.b}, std::pair{s.b, s.a}}) {
                    Arc* existing = Find(adjacency[from], to);
                    Arc arc = s.arc;
                    arc.to = to;
                    arc.toRow = subgoalPlace_[to].row;
                    arc.toCol = subgoalPlace_[to].col;
                    if (existing != nullptr)
                        *existing = arc;
                    else
                        adjacency[from].push_back(arc);
                }
            }
        }
        work.swap(next);
    }
    coreSubgoals_ = int32_t(std::count(core_.begin(), core_.end(), uint8_t(1)));
    firstArc_.assign(size_t(n) + 1, 0);
    for (int32_t v = 0; v < n; ++v) firstArc_[v + 1] = firstArc_[v] + uint32_t(adjacency[v].size());
    arcs_.resize(firstArc_[n]);
    for (int32_t v = 0; v < n; ++v) {
        std::copy(adjacency[v].begin(), adjacency[v].end(), arcs_.begin() + firstArc_[v]);
        std::vector<Arc>().swap(adjacency[v]);
    }
}

const SubgoalGraph::Arc* SubgoalGraph::ArcTo(int32_t subgoal, int32_t to) const {
    for (const Arc* a = ArcsBegin(subgoal); a != ArcsEnd(subgoal); ++a)
        if (a->to == uint32_t(to)) return a;
    return nullptr;
}

size_t SubgoalGraph::MemoryBytes() const {
    return sizeof *this + open_.capacity() + subgoalAt_.capacity() * sizeof(int32_t) + clearance_.capacity() * sizeof(uint16_t) +
           subgoalCell_.capacity() * sizeof(int32_t) + subgoalPlace_.capacity() * sizeof(Place) + core_.capacity() +
           firstArc_.capacity() * sizeof(uint32_t) + arcs_.capacity() * sizeof(Arc);
}

}  // namespace kestrow
