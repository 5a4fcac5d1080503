#pragma once
// A light Feature Space Search (FESS, Shoham & Schaeffer 2020). Each state is projected onto a
// cell of a small feature space: packing (the goals filled, in the fill order found backwards
// from the solved position (PackingOrder.h), before its first empty goal) and connectivity
// (how many pieces the boxes cut the floor into). The open list keeps the states of each cell
// apart and the search cycles over the cells, taking the least-weighted state of
// each in turn, so a cell that greedy best-first would leave for good keeps getting its share.
// A push that improves a feature (an advisor's move) adds nothing to a state's weight; any
// other push adds one. Each cell takes its states by two orders in turn: least weight first
// (FESS's own), and least bound first (greedy best-first within the cell), each breaking the
// other's ties; neither alone solved as many of the hard levels as the pair.

#include <cstdint>
#include <queue>
#include <unordered_map>
#include <utility>
#include <vector>

#include "SolverLevel.h"

namespace kestrow::solver {

/// The feature cell of a state: packing in the high byte, connectivity in the low.
inline uint32_t FeatureCell(int32_t packed, int32_t regions) { return uint32_t(packed) << 8 | uint32_t(regions); }

/// How many pieces the floor falls into around the boxes (`boxAt` non-zero on a box), counted
/// by flooding every free cell; `mark` and `stack` are working space.
int32_t FloorPieces(const Level& level, const std::vector<uint16_t>& boxAt, std::vector<uint32_t>& mark, uint32_t& stamp,
                    std::vector<int32_t>& stack);

/// The open list of the feature space search: per cell two heaps, by two keys (least first),
/// taken from in turn, and a cursor going round the cells. A state comes out twice, once by
/// each key: the second time it has been taken up already and is passed over.
class FeatureQueue {
public:
    void Push(uint32_t cell, uint64_t firstKey, uint64_t secondKey, uint32_t id) {
        auto [it, added] = slotOf_.try_emplace(cell, int32_t(cells_.size()));
        if (added) cells_.emplace_back();
        Bin& c = cells_[it->second];
        c.heaps[0].push({firstKey, id});
        c.heaps[1].push({secondKey, id});
        size_ += 2;
        bytes_ += 2 * kEntryBytes;
    }
    bool Empty() const { return size_ == 0; }
    /// The next non-empty cell's least-keyed state by that cell's key in turn; the queue must
    /// not be empty.
    uint32_t Pop() {
        for (;; next_ = (next_ + 1) % cells_.size())
            if (!cells_[next_].heaps[0].empty() || !cells_[next_].heaps[1].empty()) break;
        Bin& c = cells_[next_];
        c.turn ^= 1;
        if (c.heaps[c.turn].empty()) c.turn ^= 1;
        Heap& heap = c.heaps[c.turn];
        const uint32_t id = heap.top().second;
        heap.pop();
        --size_;
        bytes_ -= kEntryBytes;
        next_ = (next_ + 1) % cells_.size();
        return id;
    }
    /// About: the entries, the cells and their index.
    int64_t Bytes() const { return bytes_ + int64_t(cells_.size()) * 64; }

private:
    using Entry = std::pair<uint64_t, uint32_t>;
    using Heap = std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>>;
    static constexpr int64_t kEntryBytes = 24;  // with the vector's spare room

    struct Bin {
        Heap heaps[2];
        uint8_t turn = 0;
    };
    std::vector<Bin> cells_;
    std::unordered_map<uint32_t, int32_t> slotOf_;
    size_t next_ = 0;
    int64_t size_ = 0, bytes_ = 0;
};

}  // namespace kestrow::solver
