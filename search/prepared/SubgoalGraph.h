#pragma once
// A simple subgoal graph (Uras, Koenig and Hernández, 2013) of a map, built once and only read
// afterwards.
//
// Subgoals are the free cells at a convex corner of the walls: a cell whose diagonal neighbour
// is blocked while both cells beside that diagonal are free. A shortest path, pulled taut, turns
// only at such cells. Two subgoals are joined when one reaches the other along a straight-line
// ("diagonal first, then straight") path that meets no other subgoal: on eight directions
// without corner cutting that path is a cheapest one (its octile distance), and on four
// directions each of its diagonal steps stands for two straight ones round a free cell, so it is
// a cheapest four-direction path too (its Manhattan distance). The joined pairs, and the
// subgoals themselves, are the same under both rules: only the edges' costs differ, and those
// follow from the two cells' positions, so the graph keeps no costs at all.
//
// Over the graph lies a contraction hierarchy with a core (ContractionHierarchy.h): the
// subgoals are numbered in the order they were contracted, the core's last, and a contracted
// subgoal keeps only its edges to subgoals of higher numbers, shortcuts among them. A cheapest
// path between two subgoals climbs from the one, crosses the core and descends to the other.
// Edges carry their cost as counts of straight and diagonal steps, exact on either rule.
//
// The contraction's two-edge witnesses leave shortcuts no cheaper than a way through a third
// subgoal; in the core, where a search reads every edge of what it expands, those are dropped.
//
// A search crosses the core by A*, its estimate the larger of the octile (or Manhattan) distance
// and the bound of up to 24 landmarks (Goldberg and Harrelson's ALT): for each landmark the core
// keeps every core subgoal's distance from it (in small units, rounded down), and a subgoal lies
// at least as far from the end as the two distances from the landmark differ, less the
// rounding. On maps whose walls lengthen every path a
// little, as scattered blocks do, that bound sees the detour the straight-line distance cannot.
// The same distances bound a way from above (through the landmark: the two distances added,
// plus the rounding): a subgoal whose estimate passes the least such bound of any subgoal the
// search has reached is not queued, as no cheapest path runs through it. On the game maps that
// leaves a third to a half of the queue's entries.
//
// The scan that finds what a cell reaches (ScanDirectReach) walks each of the four diagonals
// from the cell and, from every cell of the walk, runs straight along the diagonal's two
// components no further than the run from the cell before got: the runs stop at the first wall
// or subgoal, read from a table of clearances in one step, which also tells whether a subgoal
// ends the run. The same record of a cell tells whether each diagonal step from it is open and
// whether it lands on a subgoal, so each step of a walk reads one record.

#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "Directions.h"
#include "LinkPool.h"
#include "MapRecords.h"
#include "ProgressReports.h"

namespace kestrow {

class SubgoalGraph {
public:
    /// Nothing when the map is malformed or a side lies outside 1..kMaxGridMapSide. Blocked: a
    /// cell of value 0 and the box's cell when it is placed on the map. `four`: a diagonal
    /// step of a straight-line path costs 2 (two straight moves round a free cell), else the
    /// square root of 2.
    static std::unique_ptr<SubgoalGraph> Build(const TMapData& map, bool four);
    /// The same on `threads` threads at most (the graph is the same on any number).
    static std::unique_ptr<SubgoalGraph> Build(const TMapData& map, bool four, int threads);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    int32_t Stride() const { return stride_; }
    int32_t Cell(int32_t row, int32_t col) const { return (row + 1) * stride_ + col + 1; }
    int32_t Row(int32_t cell) const { return cell / stride_ - 1; }
    int32_t Col(int32_t cell) const { return cell % stride_ - 1; }
    /// Offset of kMoves[k] on the framed grid.
    int32_t Offset(int k) const { return offsets_[k]; }

    bool IsOpen(int32_t cell) const { return open_[cell] != kBlocked; }
    bool IsSubgoal(int32_t cell) const { return open_[cell] == kSubgoal; }
    /// The subgoal's number, or -1 for any other cell. Told from a bit a cell and the count of
    /// subgoals before each block of 64 cells (a quarter of a byte a cell, where a number a cell
    /// took four: the table stays in the cache beside the scans' records).
    int32_t SubgoalAt(int32_t cell) const {
        const SubgoalBlock& block = subgoalBlocks_[size_t(cell) / 64];
        const uint64_t bit = uint64_t(1) << (cell % 64);
        if (!(block.cells & bit)) return -1;
        return subgoalByPlace_[block.before + BitCount(block.cells & (bit - 1))];
    }
    /// What the scans read of a cell, in one record of 8 bytes (one cache line a step): for
    /// each straight direction kMoves[c] (c < 4) record[c] holds in its low bits (kLength) the
    /// free cells passed before a wall or a subgoal, and kEndsAtSubgoal when a subgoal ends the
    /// run; for the diagonal kMoves[4 + c], kOpensDiagonal when the step lands on a free cell
    /// with both cells beside it free (the only diagonal steps either rule's straight-line paths
    /// take), and kDiagonalToSubgoal when it lands on a subgoal. A scan so reads nothing of the
    /// cells it steps over but their records.
    const uint16_t* ScanRecord(int32_t cell) const { return scanRecords_.data() + size_t(cell) * 4; }
    static constexpr uint16_t kEndsAtSubgoal = 0x8000, kOpensDiagonal = 0x4000, kDiagonalToSubgoal = 0x2000, kLength = 0x1fff;
    static_assert(kMaxGridMapSide <= kLength);
    /// Free cells passed going straight by kMoves[c] (c < 4) before a wall or a subgoal.
    int32_t Clearance(int32_t cell, int c) const { return ScanRecord(cell)[c] & kLength; }
    /// The clearance with kEndsAtSubgoal set when the cell after the run is a subgoal.
    int32_t ClearanceAndEnd(int32_t cell, int c) const { return ScanRecord(cell)[c] & (kLength | kEndsAtSubgoal); }
    /// Whether the diagonal kMoves[k] from a free cell lands on a free cell with both cells
    /// beside it free, from the cells themselves.
    bool DiagonalOpen(int32_t cell, int k) const {
        return open_[cell + offsets_[k]] && open_[cell + kMoves[k].dRow * stride_] && open_[cell + kMoves[k].dCol];
    }

    int32_t Subgoals() const { return int32_t(subgoalCell_.size()); }
    int32_t SubgoalCell(int32_t subgoal) const { return subgoalCell_[subgoal]; }
    int32_t SubgoalRow(int32_t subgoal) const { return subgoalPlace_[subgoal].row; }
    int32_t SubgoalCol(int32_t subgoal) const { return subgoalPlace_[subgoal].col; }
    /// An edge of the hierarchy, kept by the lower of its two subgoals (both, in the core): the
    /// other subgoal and its cost in steps.
    using Arc = StepLink;
    double Cost(const Arc& a) const { return double(a.Straights()) + double(a.Diagonals()) * diagonalCost_; }
    /// The edges up from `subgoal`; a core subgoal's edges to the core.
    const Arc* ArcsBegin(int32_t subgoal) const { return arcs_.Data() + firstArc_[size_t(subgoal)]; }
    const Arc* ArcsEnd(int32_t subgoal) const { return arcs_.Data() + firstArc_[size_t(subgoal) + 1]; }
    /// The subgoal the shortcut `arc` passes, or -1 for an edge of the subgoal graph itself.
    int32_t Middle(const Arc* arc) const { return middles_[size_t(arc - arcs_.Data())]; }
    /// The edge up from `subgoal` to `to`; nullptr when there is none.
    const Arc* ArcTo(int32_t subgoal, int32_t to) const;
    int64_t ArcCount() const { return int64_t(firstArc_.back()); }
    bool IsCore(int32_t subgoal) const { return subgoal >= coreBegin_; }
    int32_t CoreSubgoals() const { return Subgoals() - coreBegin_; }

    /// How many landmarks the core has room for: none for an empty core. A place no landmark
    /// was measured for (a large core has 16) reads kUnreached for every subgoal.
    int32_t Landmarks() const { return coreLines_.empty() ? 0 : kLandmarks; }
    static constexpr int32_t kLandmarks = 24;
    /// A distance from a landmark no core subgoal has: the landmark does not reach it.
    static constexpr uint16_t kUnreached = UINT16_MAX;
    /// What a search reads of a core subgoal, in one cache line: its distances from each
    /// landmark and its place. A distance is kept as a count of LandmarkUnit()s, rounded down
    /// (the largest distance is kUnreached - 1 units), so that 24 landmarks and the place
    /// fit one line: an edge into the core costs the search one line, and twice the landmarks
    /// of floats see about a third fewer subgoals.
    struct alignas(64) CoreLine {
        uint16_t fromLandmark[kLandmarks];
        uint16_t row, col;
    };
    static_assert(sizeof(CoreLine) == 64);
    const CoreLine& CoreLineOf(int32_t coreSubgoal) const { return coreLines_[size_t(coreSubgoal - coreBegin_)]; }
    /// The distance one step of a CoreLine's distances stands for.
    double LandmarkUnit() const { return landmarkUnit_; }

    /// The bytes the graph holds.
    size_t MemoryBytes() const;

private:
    struct Place {
        uint16_t row, col;
    };
    static constexpr uint8_t kBlocked = 0, kFree = 1, kSubgoal = 2;
    struct SubgoalBlock {
        uint64_t cells;   // bit i: cell 64 * block + i is a subgoal
        uint32_t before;  // the subgoals of the blocks before
        uint32_t unused;
    };
    /// The bits set (a handful of instructions where the processor may lack a count of its own).
    static uint32_t BitCount(uint64_t x) {
        x -= (x >> 1) & 0x5555555555555555u;
        x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
        x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fu;
        return uint32_t((x * 0x0101010101010101u) >> 56);
    }
    /// subgoalBlocks_ from the subgoals' cells, and subgoalByPlace_ from their numbers.
    void PlaceSubgoals();
    SubgoalGraph() = default;
    void FrameTheMap(const TMapData& map);
    void FindSubgoals();
    /// The scans' records of every cell (ScanRecord).
    void MeasureClearances();
    LinkPool JoinSubgoals();
    void DropSpareEdges(LinkPool& links) const;
    // Each false, the graph left unfinished, when `progress` asked to stop.
    bool Contract(LinkPool& links, ProgressReports& progress);
    bool DropSpareCoreEdges(ProgressReports& progress);
    bool PlaceLandmarks(ProgressReports& progress);
    struct DialScratch;
    /// Every core subgoal's distance from the core subgoal `landmark` (numbered from the core's
    /// first), into dial.distances.
    void MeasureCoreFrom(int32_t landmark, DialScratch& dial) const;

    int threads_ = 1;  // while it is built
    int32_t width_ = 0, height_ = 0, stride_ = 0;
    double diagonalCost_ = 0;
    int32_t offsets_[8] = {};
    std::vector<uint8_t> open_;  // kBlocked, kFree or kSubgoal
    std::vector<SubgoalBlock> subgoalBlocks_;  // a block per 64 cells
    std::vector<int32_t> subgoalByPlace_;      // the number of each subgoal, in the order of the cells
    std::vector<uint16_t> scanRecords_;  // four per cell (ScanRecord)
    std::vector<int32_t> subgoalCell_;
    std::vector<Place> subgoalPlace_;
    int32_t coreBegin_ = 0;
    std::vector<uint32_t> firstArc_;  // the edges of subgoal s: arcs_[firstArc_[s] .. firstArc_[s + 1])
    ReallocArray<Arc> arcs_;
    ReallocArray<int32_t> middles_;
    std::vector<CoreLine> coreLines_;  // per core subgoal
    double landmarkUnit_ = 0;
};

/// Calls found(cell) for every subgoal `from` reaches directly (see above); a subgoal may be
/// reported more than once. A `found` that takes three numbers is also given the straight-line
/// path's counts of diagonal and straight steps, so that a caller need not work its length out
/// from the two cells (by division, for their rows and columns).
template <class Found>
void ScanDirectReach(const SubgoalGraph& g, int32_t from, Found&& found) {
    const auto report = [&](int32_t cell, int32_t diagonals, int32_t straights) {
        if constexpr (std::is_invocable_v<Found&, int32_t, int32_t, int32_t>)
            found(cell, diagonals, straights);
        else
            found(cell);
    };
    // The run from `cell` (`diagonals` steps from `from`, its record `record`) straight by
    // kMoves[c], at most `limit` cells: reports the subgoal that ends it within the limit, and
    // gives the cells it passed.
    const auto run = [&](const uint16_t* record, int32_t cell, int32_t diagonals, int c, int32_t limit) {
        const int32_t length = record[c] & SubgoalGraph::kLength;
        if (length >= limit) return limit;
        if (record[c] & SubgoalGraph::kEndsAtSubgoal) report(cell + (length + 1) * g.Offset(c), diagonals, length + 1);
        return length;
    };
    const uint16_t* const fromRecord = g.ScanRecord(from);
    int32_t straight[4];
    for (int c = 0; c < 4; ++c) straight[c] = run(fromRecord, from, 0, c, INT32_MAX);
    for (int k = kUpLeft; k <= kDownRight; ++k) {
        const int rowMove = kMoves[k].dRow < 0 ? kUp : kDown, colMove = kMoves[k].dCol < 0 ? kLeft : kRight;
        int32_t rowLimit = straight[rowMove], colLimit = straight[colMove];
        int32_t diagonals = 0;
        int32_t cell = from;
        for (const uint16_t* record = fromRecord;;) {
            const uint16_t step = record[k - kUpLeft];
            if (!(step & SubgoalGraph::kOpensDiagonal)) break;
            cell += g.Offset(k);
            ++diagonals;
            if (step & SubgoalGraph::kDiagonalToSubgoal) {
                report(cell, diagonals, 0);
                break;
            }
            record = g.ScanRecord(cell);
            if (rowLimit > 0) rowLimit = run(record, cell, diagonals, rowMove, rowLimit);
            if (colLimit > 0) colLimit = run(record, cell, diagonals, colMove, colLimit);
        }
    }
}

}  // namespace kestrow
