#pragma once
// The states a search has stored: each its sorted box cells, the man's normalised cell (the
// top-left cell of the region he reaches), the push that made it from its parent, its pushes
// so far and its bound. Kept in chunks of 4096 states so that growth never copies and the bytes
// held are known; looked up through a Zobrist-hashed open-addressing table whose size the
// memory limit bounds (the transposition table).

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "SolverLevel.h"

namespace kestrow::solver {

inline constexpr uint32_t kNoState = UINT32_MAX;

struct StateInfo {
    uint64_t hash = 0;
    uint32_t parent = kNoState;
    Cell man = 0;        ///< normalised
    Cell pushFrom = 0;   ///< the pushed box's cell before the push
    uint16_t pushes = 0; ///< g
    uint16_t bound = 0;  ///< h
    uint8_t dir = 0;     ///< the push's direction; bit 2: a goal-room macro followed it
    uint8_t run = 0;     ///< how many pushes the same way (a tunnel macro makes several)
    uint8_t expanded = 0;
    uint8_t outOfOrder = 0;  ///< boxes on goals shallower than an empty goal of their room (greedy only)
    uint8_t packed = 0;      ///< feature space search: boxes on goals in packing order
    uint8_t pieces = 0;      ///< feature space search: pieces the boxes cut the floor into
    uint16_t weight = 0;     ///< feature space search: the pushes on the way no advisor made
};

/// Zobrist keys: a random 64-bit word per cell for a box there and another for the man.
class ZobristKeys {
public:
    explicit ZobristKeys(int32_t cells) : box_(cells), man_(cells) {
        std::mt19937_64 random(0x5eed5eedULL);
        for (auto& k : box_) k = random();
        for (auto& k : man_) k = random();
    }
    uint64_t Box(int32_t c) const { return box_[c]; }
    uint64_t Man(int32_t c) const { return man_[c]; }
    uint64_t Boxes(const Cell* boxes, int32_t n) const {
        uint64_t h = 0;
        for (int32_t i = 0; i < n; ++i) h ^= box_[boxes[i]];
        return h;
    }

private:
    std::vector<uint64_t> box_, man_;
};

class StateStore {
public:
    explicit StateStore(int32_t boxes) : boxes_(boxes) {}

    uint32_t Size() const { return size_; }
    int64_t Bytes() const { return int64_t(chunks_.size()) * ChunkBytes() + int64_t(table_.size()) * 4; }
    /// The bytes the next Add may take on top of Bytes().
    int64_t GrowthBytes() const {
        int64_t more = (size_ & kChunkMask) == 0 ? ChunkBytes() : 0;
        // A bigger table is made beside the old one before the old goes.
        if (size_t(size_ + 1) * 2 >= table_.size()) more += int64_t(table_.empty() ? kFirstTable : table_.size() * 2) * 4;
        return more;
    }

    StateInfo& Info(uint32_t id) { return chunks_[id >> kChunkShift].info[id & kChunkMask]; }
    const Cell* BoxesOf(uint32_t id) const { return &chunks_[id >> kChunkShift].boxes[size_t(id & kChunkMask) * boxes_]; }

    /// The stored state with these boxes and man, or kNoState.
    uint32_t Find(uint64_t hash, const Cell* boxes, Cell man) const {
        if (table_.empty()) return kNoState;
        for (size_t slot = hash & (table_.size() - 1);; slot = (slot + 1) & (table_.size() - 1)) {
            const uint32_t id = table_[slot];
            if (id == kNoState) return kNoState;
            if (Same(id, hash, boxes, man)) return id;
        }
    }

    /// Stores a new state (not there yet) and gives its id.
    uint32_t Add(const StateInfo& info, const Cell* boxes);

private:
    static constexpr uint32_t kChunkShift = 12, kChunkMask = (1u << kChunkShift) - 1;
    static constexpr size_t kFirstTable = 1 << 13;
    struct Chunk {
        std::unique_ptr<StateInfo[]> info;
        std::unique_ptr<Cell[]> boxes;
    };

    int64_t ChunkBytes() const { return int64_t(sizeof(StateInfo) + 2 * size_t(boxes_)) << kChunkShift; }
    bool NeedsBiggerTable() const { return size_t(size_) * 2 >= table_.size(); }
    bool Same(uint32_t id, uint64_t hash, const Cell* boxes, Cell man) const;
    void GrowTable();

    int32_t boxes_;
    uint32_t size_ = 0;
    std::vector<Chunk> chunks_;
    std::vector<uint32_t> table_;
};

}  // namespace kestrow::solver
