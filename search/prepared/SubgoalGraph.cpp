#include "SubgoalGraph.h"

#include <algorithm>
#include <memory>
#include <numbers>

#include "ContractionHierarchy.h"
#include "HeapTrim.h"
#include "PageArray.h"
#include "ParallelParts.h"
#include "RecordChecks.h"
#include <cstdlib>
#include <utility>

namespace kestrow {

static_assert(int64_t(kMaxGridMapSide) * kMaxGridMapSide <= StepLink::kMostNodes, "a subgoal's number fits an edge");

std::unique_ptr<SubgoalGraph> SubgoalGraph::Build(const TMapData& map, bool four) {
    // Two threads: the contraction's halves take two at most, and each more thread for the
    // other loops would take a little more off and add about 1.2 MB to the peak, which lies at
    // 61 MB of the 64 it is allowed on a 1000 x 1000 map of 20 % random walls.
    return Build(map, four, WorkThreads(2));
}

std::unique_ptr<SubgoalGraph> SubgoalGraph::Build(const TMapData& map, bool four, int threads) {
    const int32_t w = map.Width, h = map.Height;
    if (w < 1 || h < 1 || w > kMaxGridMapSide || h > kMaxGridMapSide || map.Map.size() < size_t(h)) return nullptr;
    for (int32_t r = 0; r < h; ++r)
        if (map.Map[r].size() < size_t(w)) return nullptr;
    // A preparation is a long setup: it answers the progress hook and the stop flag of the
    // search it runs in, between its scans and within the contraction and the landmarks.
    ProgressReports progress;
    std::unique_ptr<SubgoalGraph> graph(new SubgoalGraph);
    graph->threads_ = std::max(threads, 1);
    graph->diagonalCost_ = four ? 2.0 : std::numbers::sqrt2;
    graph->FrameTheMap(map);
    graph->FindSubgoals();
    graph->MeasureClearances();
    if (!progress.StillGoing()) return nullptr;
    LinkPool links = graph->JoinSubgoals();
    // On eight directions a direct-h-reachable pair has no way as short round a third subgoal
    // (none on any map tried); on four, where many ways tie, a third to two fifths go. A small
    // graph prepares fast anyway, and on an arena of a few hundred subgoals the hierarchy left
    // by the drop answers a sixth slower.
    if (four && graph->Subgoals() >= int32_t(kLargeGraphNodes)) graph->DropSpareEdges(links);
    if (!progress.StillGoing() || !graph->Contract(links, progress)) return nullptr;
    if (!graph->DropSpareCoreEdges(progress) || !graph->PlaceLandmarks(progress)) return nullptr;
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
    for (int32_t r = 0; r < height_; ++r)
        for (int32_t c = 0; c < width_; ++c) {
            const int32_t cell = Cell(r, c);
            if (!open_[cell]) continue;
            for (int k = kUpLeft; k <= kDownRight; ++k)
                if (!open_[cell + offsets_[k]] && open_[cell + kMoves[k].dRow * stride_] && open_[cell + kMoves[k].dCol]) {
                    open_[cell] = kSubgoal;
                    subgoalCell_.push_back(cell);
                    subgoalPlace_.push_back({uint16_t(r), uint16_t(c)});
                    break;
                }
        }
    PlaceSubgoals();
}

void SubgoalGraph::PlaceSubgoals() {
    subgoalBlocks_.assign((open_.size() + 63) / 64, SubgoalBlock{0, 0, 0});
    for (const int32_t cell : subgoalCell_) subgoalBlocks_[size_t(cell) / 64].cells |= uint64_t(1) << (cell % 64);
    uint32_t before = 0;
    for (SubgoalBlock& block : subgoalBlocks_) {
        block.before = before;
        before += BitCount(block.cells);
    }
    // Numbered in the order of their cells, the subgoals' places are their numbers; once
    // renumbered, each place takes its subgoal's number.
    subgoalByPlace_.assign(subgoalCell_.size(), -1);
    for (int32_t s = 0; s < int32_t(subgoalCell_.size()); ++s) {
        const int32_t cell = subgoalCell_[size_t(s)];
        const SubgoalBlock& block = subgoalBlocks_[size_t(cell) / 64];
        subgoalByPlace_[block.before + BitCount(block.cells & ((uint64_t(1) << (cell % 64)) - 1))] = s;
    }
}

void SubgoalGraph::MeasureClearances() {
    scanRecords_.assign(open_.size() * 4, 0);
    // A cell's clearance is one more than its neighbour's when the neighbour is a free cell and
    // no subgoal: each direction is swept from the side it runs towards. A run that stops at a
    // subgoal gets kEndsAtSubgoal from it, carried along by the additions (lengths stay far
    // below that bit), so a scan need not read the cell where the run ends.
    const auto next = [&](int32_t cell, int32_t neighbour, int c) {
        const uint8_t kind = open_[neighbour];
        uint16_t& to = scanRecords_[size_t(cell) * 4 + c];
        if (kind == kFree)
            to = uint16_t(scanRecords_[size_t(neighbour) * 4 + c] + 1);
        else if (kind == kSubgoal)
            to = kEndsAtSubgoal;
    };
    for (int32_t r = 0; r < height_; ++r) {
        for (int32_t c = 0; c < width_; ++c) {
            const int32_t cell = Cell(r, c);
            next(cell, cell - 1, kLeft);
            next(cell, cell - stride_, kUp);
        }
    }
    for (int32_t r = height_ - 1; r >= 0; --r) {
        for (int32_t c = width_ - 1; c >= 0; --c) {
            const int32_t cell = Cell(r, c);
            next(cell, cell + 1, kRight);
            next(cell, cell + stride_, kDown);
        }
    }
    // The diagonal steps, once every length is in (the sweeps add to what they read).
    for (int32_t r = 0; r < height_; ++r)
        for (int32_t c = 0; c < width_; ++c) {
            const int32_t cell = Cell(r, c);
            if (!open_[cell]) continue;
            for (int k = kUpLeft; k <= kDownRight; ++k)
                if (DiagonalOpen(cell, k))
                    scanRecords_[size_t(cell) * 4 + size_t(k - kUpLeft)] |=
                        uint16_t(kOpensDiagonal | (open_[cell + offsets_[k]] == kSubgoal ? kDiagonalToSubgoal : 0));
        }
}

LinkPool SubgoalGraph::JoinSubgoals() {
    // Each subgoal's list first holds what its own scan finds, the lists laid out one after the
    // other in the order of the subgoals. A scan from one end of an edge need not find the other
    // (its runs are cut shorter), so the lists are then widened in place by the edges only the
    // other end found, and those written.
    //
    // On several threads the scans run twice, in parts side by side: once to count each list,
    // once to write it where the counts put it. Scanning again costs less than gathering each
    // part's lists apart and copying them together, and nothing is allocated on another thread
    // (what a thread frees stays with its own heap, where it adds to the peak of what follows).
    // On one, they run once, the lists written as they come.
    const int32_t n = Subgoals();
    constexpr int32_t kPart = 8192;
    const int parts = (n + kPart - 1) / kPart;
    const int threads = n < int32_t(kLargeGraphNodes) ? 1 : std::clamp(threads_, 1, std::max(parts, 1));
    // Per thread, one more than the subgoal whose scan last found each subgoal (the second pass
    // with the top bit set); on pages of their own, so that they leave nothing behind.
    std::vector<PageArray<uint32_t>> seen;
    seen.reserve(size_t(threads));
    for (int t = 0; t < threads; ++t) seen.emplace_back(size_t(n));
    // Calls found(t) for each subgoal t that s reaches directly, once.
    const auto scanFrom = [&](int32_t s, PageArray<uint32_t>& seenBy, uint32_t pass, auto&& found) {
        ScanDirectReach(*this, subgoalCell_[s], [&](int32_t cell) {
            const int32_t t = SubgoalAt(cell);
            if (seenBy[size_t(t)] == (uint32_t(s + 1) | pass)) return;  // a scan may find a subgoal twice
            seenBy[size_t(t)] = uint32_t(s + 1) | pass;
            found(t);
        });
    };
    const auto linkTo = [&](int32_t s, int32_t t) {
        const uint32_t dr = uint32_t(std::abs(subgoalPlace_[t].row - subgoalPlace_[s].row));
        const uint32_t dc = uint32_t(std::abs(subgoalPlace_[t].col - subgoalPlace_[s].col));
        const uint32_t diagonals = std::min(dr, dc), straights = std::max(dr, dc) - diagonals;
        return StepLink(uint32_t(t), straights, diagonals);
    };
    std::vector<uint32_t> first(size_t(n) + 1, 0);
    ReallocArray<StepLink> found;
    if (threads == 1) {
        found.Resize(size_t(n) * 4 + 16);
        size_t at = 0;
        for (int32_t s = 0; s < n; ++s) {
            scanFrom(s, seen.front(), 0, [&](int32_t t) {
                if (at == found.Capacity()) found.Resize(at + at / 4);
                found[at++] = linkTo(s, t);
            });
            first[size_t(s) + 1] = uint32_t(at);
        }
    } else {
        const auto scan = [&](bool write) {
            RunParts(
                parts, threads,
                [&](int part, int thread) {
                    // Counted into first[s + 1], then written from first[s].
                    for (int32_t s = part * kPart, end = std::min(s + kPart, n); s < end; ++s) {
                        uint32_t at = write ? first[size_t(s)] : 0;  // the first pass writes these
                        uint32_t count = 0;
                        scanFrom(s, seen[size_t(thread)], write ? 0x80000000u : 0, [&](int32_t t) {
                            ++count;
                            if (write) found[at++] = linkTo(s, t);
                        });
                        if (!write) first[size_t(s) + 1] = count;
                    }
                },
                [](int) { return true; });  // the whole join takes well under 100 ms
        };
        scan(false);
        for (int32_t s = 0; s < n; ++s) first[size_t(s) + 1] += first[size_t(s)];
        found.Resize(first.back());
        scan(true);
    }
    seen.clear();
    LinkPool links(std::move(found), first);
    // Which edges only one end found, in the order of the lists: told once, used twice. Told in
    // parts side by side, then counted into the room each list needs.
    std::vector<uint8_t> oneSided(first.back());
    RunParts(
        parts, threads,
        [&](int part, int) {
            for (uint32_t s = uint32_t(part * kPart), end = std::min(s + uint32_t(kPart), uint32_t(n)); s < end; ++s) {
                uint32_t edge = first[s];
                for (const StepLink* l = links.begin(s); l != links.end(s); ++l, ++edge) oneSided[edge] = links.Find(l->To(), s) == nullptr;
            }
        },
        [](int) { return true; });
    std::vector<uint32_t> count(static_cast<size_t>(n));
    for (uint32_t s = 0; s < uint32_t(n); ++s) count[s] = links.Size(s);
    for (uint32_t s = 0, edge = 0; s < uint32_t(n); ++s)
        for (const StepLink* l = links.begin(s); l != links.end(s); ++l, ++edge)
            if (oneSided[edge]) ++count[l->To()];
    links.Widen(count);
    std::vector<uint32_t>& own = count;  // how many of each list its own scan found
    for (uint32_t s = 0; s < uint32_t(n); ++s) own[s] = links.Size(s);
    size_t edge = 0;
    for (uint32_t s = 0; s < uint32_t(n); ++s)
        for (uint32_t i = 0; i < own[s]; ++i, ++edge)
            if (oneSided[edge]) {
                const StepLink l = links.begin(s)[i];
                StepLink back = l;
                back.SetTo(s);
                links.Push(l.To(), back, -1);
            }
    return links;
}

void SubgoalGraph::DropSpareEdges(LinkPool& links) const {
    // An edge u-w goes when some subgoal x gives u-x-w at no more cost, as in the core once it
    // is contracted (DropSpareCoreEdges, where the argument is): the distances between subgoals
    // stay. Done before the contraction as well, it takes lists below the core's length: on
    // four directions many a direct-h-reachable pair has a way as short round a third subgoal
    // (on a lattice of single-cell walls, the core goes and the peak drops by a third). The
    // test is the same from either end, so each end drops its own copy, told from the lists as
    // they were; the edges picked are marked, then erased once all are told. Dropped only where
    // an end has many neighbours, the lattice keeps its core: the drops are worth having whole.
    const uint32_t n = links.Nodes();
    if (n == 0) return;
    std::vector<uint32_t> first(size_t(n) + 1, 0);
    for (uint32_t v = 0; v < n; ++v) first[v + 1] = first[v] + links.Size(v);
    std::vector<uint8_t> spare(first.back(), 0);
    constexpr int32_t kPart = 8192;
    const int parts = int((n + kPart - 1) / kPart);
    const int threads = n < kLargeGraphNodes ? 1 : std::clamp(threads_, 1, parts);
    std::vector<PageArray<uint32_t>> edgeTo;  // per thread: one more than u's edge to each node
    edgeTo.reserve(size_t(threads));
    for (int t = 0; t < threads; ++t) edgeTo.emplace_back(size_t(n));
    const double diagonalCost = diagonalCost_;
    const auto cost = [diagonalCost](const StepLink& l) { return double(l.Straights()) + double(l.Diagonals()) * diagonalCost; };
    // The edges of the list measured that go are marked in bools first, per thread, and copied
    // to `spare` once the list is done: a byte written may be, for all the compiler knows, any
    // of the pool's places, read again after each write.
    uint32_t longest = 0;
    for (uint32_t v = 0; v < n; ++v) longest = std::max(longest, links.Size(v));
    std::vector<std::unique_ptr<bool[]>> goes;
    for (int t = 0; t < threads; ++t) goes.push_back(std::make_unique<bool[]>(size_t(longest) + 1));
    RunParts(
        parts, threads,
        [&](int part, int thread) {
            uint32_t* const to = edgeTo[size_t(thread)].data();
            bool* const marked = goes[size_t(thread)].get();
            for (uint32_t u = uint32_t(part) * kPart, end = std::min(u + kPart, n); u < end; ++u) {
                const StepLink* const list = links.begin(u);
                const uint32_t size = links.Size(u);
                // No edge costs less than a straight step: a neighbour x at least as far as the
                // dearest edge less one gives no way u-x-w cheap enough.
                double dearest = 0;
                for (uint32_t i = 0; i < size; ++i) {
                    to[list[i].To()] = i + 1;
                    dearest = std::max(dearest, cost(list[i]));
                }
                for (uint32_t i = 0; i < size; ++i) {
                    const uint32_t x = list[i].To();
                    const double viaX = cost(list[i]);
                    if (viaX + 1 > dearest + 1e-9) continue;
                    for (const StepLink *b = links.begin(x), *const bEnd = links.end(x); b != bEnd; ++b) {
                        const uint32_t j = to[b->To()];
                        // Two costs of step counts that differ do so by far more than the sums'
                        // rounding.
                        if (j != 0 && b->To() != u && !marked[j - 1] && viaX + cost(*b) <= cost(list[j - 1]) + 1e-9) marked[j - 1] = true;
                    }
                }
                for (uint32_t i = 0; i < size; ++i) {
                    to[list[i].To()] = 0;
                    if (marked[i]) spare[first[u] + i] = 1;
                    marked[i] = false;
                }
            }
        },
        [](int) { return true; });  // well under 100 ms
    edgeTo.clear();
    for (uint32_t v = 0; v < n; ++v) links.EraseIf(v, [&](uint32_t i) { return spare[first[v] + i] != 0; });
    links.Compact();
}

bool SubgoalGraph::Contract(LinkPool& links, ProgressReports& progress) {
    // What only the joining scans and the searches read is dropped while the hierarchy is built,
    // and made again afterwards: the peak memory of the preparation is the graph's.
    std::vector<uint16_t>().swap(scanRecords_);
    std::vector<SubgoalBlock>().swap(subgoalBlocks_);
    std::vector<int32_t>().swap(subgoalByPlace_);
    std::optional<Hierarchy> contracted = kestrow::Contract(links, diagonalCost_, progress, threads_);
    if (!contracted) return false;
    Hierarchy& hierarchy = *contracted;
    // Renumbered in the order of contraction: the subgoals every search climbs to lie together
    // at the end.
    const int32_t n = Subgoals();
    std::vector<int32_t> cells(n);
    std::vector<Place> places(n);
    for (int32_t r = 0; r < n; ++r) {
        cells[r] = subgoalCell_[hierarchy.order[r]];
        places[r] = subgoalPlace_[hierarchy.order[r]];
    }
    subgoalCell_.swap(cells);
    subgoalPlace_.swap(places);
    coreBegin_ = int32_t(hierarchy.contracted);
    firstArc_ = std::move(hierarchy.firstLink);
    arcs_ = std::move(hierarchy.links);
    middles_ = std::move(hierarchy.middles);
    PlaceSubgoals();
    MeasureClearances();
    if (n >= int32_t(kLargeGraphNodes)) HandBackFreeMemory();  // the contraction's blocks, before the core's steps take others
    return true;
}

bool SubgoalGraph::DropSpareCoreEdges(ProgressReports& progress) {
    // An edge u-w goes when some x gives u-x-w at no more cost. Each such x is joined to both
    // by cheaper edges (costs are positive), so by induction on the cost every edge dropped has
    // a way of no more cost left among the edges kept: the core's distances stay. Each edge is
    // looked at from its lower end, and goes from both lists. The core's lists hold core edges
    // only; the middles of shortcuts are contracted subgoals, whose lists stay whole.
    // Each cost is worked out from the edge as it is read: an array of the core's costs, read
    // beside the edges, would take 8 bytes an edge at the preparation's peak (12 MB of a
    // 1000 x 1000 map of 10 % random walls, 24 MB of the lattice of single-cell walls).
    const int32_t core = CoreSubgoals();
    if (core == 0) return true;
    const uint32_t base = firstArc_[size_t(coreBegin_)], total = firstArc_.back();
    std::vector<uint8_t> spare(total - base, 0);
    // Parts of the core side by side on the machine's cores. A part marks the edges of its own
    // subgoals' lists; the other end's copy of an edge it drops may lie in another part's list,
    // so those are kept per thread and marked once every part has ended.
    struct Scratch {
        std::vector<uint32_t> edgeTo;  // of the subgoal measured: its edge to each neighbour
        std::vector<uint32_t> backs;   // the other ends' copies of the edges dropped
    };
    constexpr int32_t kPart = 2048;
    const int parts = (core + kPart - 1) / kPart, threads = std::clamp(threads_, 1, parts);
    std::vector<Scratch> scratch(static_cast<size_t>(threads), Scratch{std::vector<uint32_t>(size_t(core), UINT32_MAX), {}});
    const bool dropped = RunParts(
        parts, threads,
        [&](int part, int thread) {
            // The arrays and bounds read into locals: the marks written are bytes, which the
            // compiler would otherwise take for any of them and read again after each write.
            uint32_t* const edgeTo = scratch[size_t(thread)].edgeTo.data();
            std::vector<uint32_t>& backs = scratch[size_t(thread)].backs;
            const Arc* const arcs = arcs_.Data();
            const uint32_t* const firstArc = firstArc_.data();
            uint8_t* const spareData = spare.data();  // of the edge at arcs_[base + i] at i
            const uint32_t coreFirst = uint32_t(coreBegin_);
            const double diagonalCost = diagonalCost_;
            const auto cost = [diagonalCost](const Arc& l) { return double(l.Straights()) + double(l.Diagonals()) * diagonalCost; };
            const uint32_t begin = coreFirst + uint32_t(part * kPart), end = std::min(begin + uint32_t(kPart), uint32_t(Subgoals()));
            for (uint32_t u = begin; u < end; ++u) {
                // No edge costs less than a straight step: a neighbour x at least as far as the
                // dearest edge less one gives no way u-x-w cheap enough, and its list is not
                // read. The others' lists lie anywhere in the core's: all asked for at once,
                // their lines arrive together.
                double dearest = 0;
                for (uint32_t i = firstArc[u]; i < firstArc[u + 1]; ++i) {
                    edgeTo[arcs[i].To() - coreFirst] = i;
                    dearest = std::max(dearest, cost(arcs[i]));
                }
                for (uint32_t i = firstArc[u]; i < firstArc[u + 1]; ++i)
                    if (cost(arcs[i]) + 1 <= dearest + 1e-9) __builtin_prefetch(arcs + firstArc[arcs[i].To()]);
                for (uint32_t i = firstArc[u]; i < firstArc[u + 1]; ++i) {
                    const double viaX = cost(arcs[i]);
                    if (viaX + 1 > dearest + 1e-9) continue;
                    const uint32_t x = arcs[i].To();
                    for (const Arc *b = arcs + firstArc[x], *const bEnd = arcs + firstArc[x + 1]; b != bEnd; ++b) {
                        const uint32_t w = b->To();
                        if (w <= u) continue;
                        const uint32_t direct = edgeTo[w - coreFirst];
                        // Two costs of step counts that differ do so by far more than the sums'
                        // rounding.
                        if (direct != UINT32_MAX && !spareData[direct - base] && viaX + cost(*b) <= cost(arcs[direct]) + 1e-9) {
                            spareData[direct - base] = 1;
                            if (const Arc* back = ArcTo(int32_t(w), int32_t(u))) backs.push_back(uint32_t(back - arcs) - base);
                        }
                    }
                }
                for (uint32_t i = firstArc[u]; i < firstArc[u + 1]; ++i) edgeTo[arcs[i].To() - coreFirst] = UINT32_MAX;
            }
        },
        [&](int) { return progress.StillGoing(); });
    if (!dropped) return false;
    for (const Scratch& s : scratch)
        for (const uint32_t back : s.backs) spare[back] = 1;
    scratch.clear();
    uint32_t kept = base;
    for (int32_t u = coreBegin_; u < Subgoals(); ++u) {
        const uint32_t begin = firstArc_[size_t(u)], end = firstArc_[size_t(u) + 1];
        firstArc_[size_t(u)] = kept;
        for (uint32_t i = begin; i < end; ++i)
            if (!spare[i - base]) {
                arcs_[kept] = arcs_[i];
                middles_[kept++] = middles_[i];
            }
    }
    firstArc_.back() = kept;
    arcs_.Resize(kept);
    middles_.Resize(kept);
    // What the drop freed goes back before the landmarks' lines take their room: the step's
    // marks and scratch, under the size the heap hands back of itself, would otherwise stay
    // beside them (1000 x 1000 lattice of single-cell walls: 4 MB off the peak).
    std::vector<uint8_t>().swap(spare);
    if (Subgoals() >= int32_t(kLargeGraphNodes)) HandBackFreeMemory();
    return true;
}

const SubgoalGraph::Arc* SubgoalGraph::ArcTo(int32_t subgoal, int32_t to) const {
    for (const Arc* a = ArcsBegin(subgoal); a != ArcsEnd(subgoal); ++a)
        if (a->To() == uint32_t(to)) return a;
    return nullptr;
}

size_t SubgoalGraph::MemoryBytes() const {
    return sizeof *this + open_.capacity() + subgoalBlocks_.capacity() * sizeof(SubgoalBlock) + subgoalByPlace_.capacity() * sizeof(int32_t) + scanRecords_.capacity() * sizeof(uint16_t) +
           subgoalCell_.capacity() * sizeof(int32_t) + subgoalPlace_.capacity() * sizeof(Place) + firstArc_.capacity() * sizeof(uint32_t) +
           arcs_.Capacity() * (sizeof(Arc) + sizeof(int32_t)) + coreLines_.capacity() * sizeof(CoreLine);
}

}  // namespace kestrow
