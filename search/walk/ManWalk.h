#pragma once
// The man's walks to the cell behind the box before a push: no walk when he already stands
// there, one of sixteen short fixed walks around the box when he stands next to it, and
// otherwise a breadth-first walk search of his own in which the box's cell is a wall.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "GraphSearch.h"
#include "ManWalkRegions.h"
#include "NearWalk.h"
#include "WallComponents.h"

namespace kestrow {

/// Detour codes 0 to 15 are the fixed walks of DetourText; these two follow them.
inline constexpr uint8_t kDetourNoWalk = 16;    ///< the man already stands behind the box
inline constexpr uint8_t kDetourSearched = 17;  ///< a walk found by FindManWalk

/// How the man gets behind the box: a detour code and its cost in moves (the push not counted).
struct DetourChoice {
    uint8_t Code = kDetourNoWalk;
    int32_t Cost = 0;
};

/// One push as the walk chooser sees it: the man's cell A with its row and column, the cell
/// behind the box B, the box's cell x with its row and column, and the push direction d.
struct PushGeometry {
    int32_t A;
    int32_t manRow;
    int32_t manCol;
    int32_t B;
    int32_t x;
    int32_t boxRow;
    int32_t boxCol;
    int32_t d;
};

/// The walls as the man sees them (`WallMask`) and the working marks of his walk search
/// (`ManMarks`), for one push search. Cells are flat indices of a map at least 1 x 1.
class ManWalks {
public:
    /// Reads the map once into one byte per cell (open, free, dead corner); on maps with digit
    /// cells also builds WallMask (map value - 1 per cell, values below 0 as -1).
    explicit ManWalks(const TMapData& map);
    ManWalks(const ManWalks&) = delete;
    ManWalks& operator=(const ManWalks&) = delete;

    /// Map value - 1 of a cell: 0 free, -1 wall, 1 to 8 for the digits 2 to 9.
    int32_t WallDistance(int32_t cell) const { return hasDigits_ ? wallMask_[cell] : IsWall(cell) ? -1 : 0; }
    /// True when some cell holds a map value of 2 or more.
    bool HasDigits() const { return hasDigits_; }
    /// A cell the fixed walks may cross: distance 0 in WallMask.
    bool IsFree(int32_t cell) const { return flags_[cell] & kFree; }
    /// A cell with map value 0 (or below): the man and the box stay off it.
    bool IsWall(int32_t cell) const { return !(flags_[cell] & kOpen); }
    /// The byte of every cell, for a loop over many cells that should keep the array's place in
    /// a register; IsWallByte reads a wall from it.
    const uint8_t* CellBytes() const { return flags_.data(); }
    static bool IsWallByte(uint8_t cellByte) { return !(cellByte & kOpen); }
    /// A cell where two walls meet at a right angle (the grid's edge does not count): a box
    /// pushed there never moves again.
    bool IsDeadCorner(int32_t cell) const { return flags_[cell] & kDeadCorner; }

    /// Asks for the cells of the five rows round `cell` that the fixed walks and the pushes
    /// open at a box on it read, ahead of a first walk there.
    void PrefetchAround(int32_t cell) const {
        const int32_t last = int32_t(flags_.size()) - 1;
        for (int32_t row = -2; row <= 2; ++row) __builtin_prefetch(&flags_[std::clamp(cell + row * width_, 0, last)]);
    }

    /// The walk of the man from A to B, the cell behind the box on x, before a push in
    /// direction d (B and the box's new cell on the grid). Codes tried 16, 0 to 15, 17;
    /// nullopt when only a searched walk would do and none reaches B.
    std::optional<DetourChoice> ChooseDetour(int32_t A, int32_t B, int32_t x, int32_t d);
    /// The same, with the rows and columns already known.
    std::optional<DetourChoice> ChooseDetour(const PushGeometry& push);

    /// Breadth-first walk from `from` to `to` (different cells) with `blocked` as a wall; the
    /// man's own cell counts as free whatever lies under it. On success `length` is the walk's
    /// number of moves and, when `letters` is given, it receives the walk as "l", "u", "r", "d".
    bool FindManWalk(int32_t from, int32_t to, int32_t blocked, int32_t& length, std::string* letters);

    /// The number of moves of the shortest walk from `from` to `to` with `blocked` as a wall,
    /// or -1; the same figure as FindManWalk on a map of walls and free cells, found by an A*
    /// that visits far fewer cells. Maps with digit cells take FindManWalk's figure instead.
    int32_t ShortestWalkLength(int32_t from, int32_t to, int32_t blocked);

    /// The same figure as ShortestWalkLength on a map of walls and free cells, from one
    /// breadth-first search over the man's whole region, kept for further walks from the same
    /// cell with the same cell blocked.
    int32_t WalkLengthFrom(int32_t from, int32_t to, int32_t blocked);

private:
    enum : uint8_t { kOpen = 1, kFree = 2, kDeadCorner = 4 };

    /// The first of the fixed walks (kFixedWalks) that applies, in code order.
    std::optional<DetourChoice> FixedDetour(const PushGeometry& push) const;

    // ManMarks: a cell's mark counts only when its stamp is the current walk's, otherwise its
    // distance is the one in WallMask. A walk thus costs what it visits, not the whole map. The
    // marks are made at the first walk that needs them; most searches settle every walk near
    // the box (NearWalkLength) and never do.
    struct ManMark {
        uint32_t stamp = 0;
        int32_t distance = 0;
    };
    int32_t MarkDistance(int32_t cell) const {
        const ManMark& m = manMarks_[cell];
        return m.stamp == walkStamp_ ? m.distance : WallDistance(cell);
    }
    void SetMark(int32_t cell, int32_t distance) { manMarks_[cell] = ManMark{walkStamp_, distance}; }
    void StartNewWalk();

    // A queued cell with its row and column, so that no walk divides.
    struct WalkCell {
        int32_t cell;
        int32_t row;
        int32_t col;
    };

    int32_t width_;
    int32_t height_;
    std::vector<int32_t> wallMask_;  // only on maps with digit cells; the flags tell the rest
    std::vector<uint8_t> flags_;     // kOpen, kFree and kDeadCorner per cell: the hot tests in one byte
    std::vector<ManMark> manMarks_;
    std::vector<uint8_t> stepMoves_;  // FindManWalk's: the move (index into kMoves) that entered each cell
    int32_t fixedWalkCells_[16][3];   // kFixedWalks' cells as offsets of the flat index on this map
    uint32_t walkStamp_ = 0;
    bool hasDigits_ = false;           // some cell holds a map value of 2 or more
    std::vector<WalkCell> walkQueue_;  // grows as needed, so every walk is exact
    std::vector<WalkCell> nextLevel_;  // the A* walk's cells one estimate level up
    std::optional<WallComponents> wallGroups_;  // made at the first walk round the box the window cannot settle
    std::optional<ManWalkRegions> regions_;     // the same for a man anywhere, on maps with digit cells
    struct {
        int32_t from = -1, blocked = -1;
        std::vector<int32_t> distance;
    } walksFrom_;  // WalkLengthFrom's last search
    std::optional<FreeCellBits> nearBits_;  // for the walks round the box; maps without digit cells
};

}  // namespace kestrow
