/*
 * Keeps states in fixed-size chunks and finds them through an open-addressing table that uses
 * linear probing. Add appends a state, then either rebuilds the whole table or probes for one free
 * slot.
 */
#include "StateStore.h"

#include <algorithm>
#include <cstring>

namespace kestrow::solver {

bool StateStore::Same(uint32_t id, uint64_t hash, const Cell* boxes, Cell man) const {
    const StateInfo& info = chunks_[id >> kChunkShift].info[id & kChunkMask];
    // The hash and man are compared first, so the box cells are compared only on a likely match.
    return info.hash == hash && info.man == man && std::memcmp(BoxesOf(id), boxes, sizeof(Cell) * size_t(boxes_)) == 0;
}

void StateStore::GrowTable() {
    // Table sizes stay powers of two, so masking the hash gives a slot.
    std::vector<uint32_t> bigger(table_.empty() ? kFirstTable : table_.size() * 2, kNoState);
    const size_t mask = bigger.size() - 1;
    for (uint32_t id = 0; id < size_; ++id) {
        size_t slot = Info(id).hash & mask;
        while (bigger[slot] != kNoState) slot = (slot + 1) & mask;
        bigger[slot] = id;
    }
    table_.swap(bigger);
}

uint32_t StateStore::Add(const StateInfo& info, const Cell* boxes) {
    if ((size_ & kChunkMask) == 0) {
        Chunk chunk;
        chunk.info = std::make_unique<StateInfo[]>(size_t(1) << kChunkShift);
        chunk.boxes = std::make_unique<Cell[]>(size_t(boxes_) << kChunkShift);
        chunks_.push_back(std::move(chunk));
    }
    const uint32_t id = size_++;
    Info(id) = info;
    std::copy(boxes, boxes + boxes_, &chunks_[id >> kChunkShift].boxes[size_t(id & kChunkMask) * boxes_]);
    // GrowTable reinserts every id below size_, the new one included. An empty table always grows
    // here.
    if (NeedsBiggerTable()) GrowTable();
    else {
        size_t slot = info.hash & (table_.size() - 1);
        while (table_[slot] != kNoState) slot = (slot + 1) & (table_.size() - 1);
        table_[slot] = id;
    }
    return id;
}

}  // namespace kestrow::solver
