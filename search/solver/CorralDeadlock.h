#pragma once
// Corral deadlocks. A corral is a piece of floor the man cannot reach, fenced by boxes. Its
// boxes (the fence and those inside: the boxes of the connected piece of cells the man does not
// reach) are searched on their own, every other box taken off the board: a small search of the
// pushes of those boxes only, with dead squares and freeze deadlocks. Taking boxes away only
// frees the man and the squares, so every solution of the level, cut down to those boxes, is a
// way in the small search to the man stepping into the corral or every one of its boxes on a
// goal. When the small search exhausts its states without either, the state is a deadlock. A
// small search that runs past its state budget proves nothing. The man stepping into the corral
// ends the small search only to keep it small: it proves nothing about the corral's boxes (he
// may walk in beside a box that has just sealed the rest off). So a corral of a few boxes that
// the first search opens that way gets a second search, of at most 300 states, which counts it
// open only once the man reaches all of its floor that no box stands on. Verdicts are cached by the
// corral's box set and the man's region (a table keyed by Zobrist hash, emptied past 65536
// entries and counted in the search's memory); the budget keeps a small search's own memory
// under a megabyte.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "FreezeDeadlock.h"
#include "SolverLevel.h"
#include "StateStore.h"

namespace kestrow::solver {

/// The boxes whose corrals can differ from the parent's after one push of a box from `from` to
/// `to` that let the man onto no floor he did not reach before (`boxAt` the child's): the
/// pushed box, and the boxes beside the cell it left (that cell joined their corral to the rest
/// before). Every other corral of the child is one of the parent's, with the man on the same
/// side of it, so its verdict is the parent's. Put into `cells`, emptied first.
void CorralsChangedBy(const Level& level, const std::vector<uint16_t>& boxAt, int32_t from, int32_t to, std::vector<int32_t>& cells);

class CorralDeadlock {
public:
    /// `wholeFloorBoxes`: corrals of at most this many boxes whose man steps in get the second,
    /// stricter search (0: none).
    explicit CorralDeadlock(const Level& level, int32_t stateBudget = 2000, int32_t wholeFloorBoxes = 4);

    /// True when some corral of the state is a deadlock: `boxAt` non-zero on each box's cell,
    /// the man's region marked `stamp` in `reach`, `man` a cell of it. With `only` (cells the
    /// man does not reach), just the corrals holding those cells are looked at.
    bool Deadlocked(const std::vector<uint16_t>& boxAt, const std::vector<uint32_t>& reach, uint32_t stamp, int32_t man,
                    const std::vector<int32_t>* only = nullptr);

    /// The verdict table's bytes, about (a node of the hash table and its bucket a verdict).
    int64_t Bytes() const { return int64_t(cache_.size()) * 40 + int64_t(cache_.bucket_count()) * 8; }

private:
    enum class SmallSearch : uint8_t { Locked, Home, Entered, PastBudget };
    bool CorralLocked(const std::vector<Cell>& boxes, int32_t man);
    bool AllHome(const std::vector<Cell>& boxes) const;
    SmallSearch Search(const std::vector<Cell>& start, int32_t startMan, uint64_t key, bool wholeFloor, int32_t budget);
    int32_t Flood(int32_t from, const std::vector<uint16_t>& boxAt, std::vector<uint32_t>& region, uint32_t stamp, int32_t& entered);

    const Level& level_;
    int32_t budget_;
    int32_t wholeFloorBoxes_;
    int32_t floorCells_ = 0;  // free cells of the corral being looked at
    ZobristKeys keys_;
    FreezeCheck freeze_;
    std::vector<uint32_t> mark_, inCorral_, region_, childRegion_;
    uint32_t markStamp_ = 0, corralStamp_ = 0, regionStamp_ = 0, childStamp_ = 0;
    std::vector<int32_t> stack_;
    std::vector<uint16_t> subBoxAt_;
    std::unordered_map<uint64_t, bool> cache_;
};

}  // namespace kestrow::solver
