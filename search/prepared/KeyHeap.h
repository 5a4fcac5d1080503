#pragma once
// The prepared search's open list: a four-ary heap whose entries are ordered by one 64-bit
// key. The key is the estimate's bits with their last 20 given to the tie-break (the larger
// cost so far first): a positive double's bits order as the double does, so one unsigned
// comparison, a select rather than a branch, stands for CostHeap's two of f and then g. The
// comparisons of a heap's children follow no pattern, and the branches that made them missed
// often. The estimate read back from a key lies under the true one by less than 2^-32 of it,
// far inside the 1e-9 two different path costs are apart.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kestrow {

struct KeyedEntry {
    uint64_t key;
    int32_t cell;
};

class KeyHeap {
public:
    static constexpr uint64_t kTieBits = 20, kTieMask = (uint64_t(1) << kTieBits) - 1;

    /// The key of estimate f (finite, not negative) and cost so far g: f's bits, its last
    /// 20 for g, the larger first (to an eighth of a step, saturated).
    static uint64_t KeyOf(double f, double g) {
        const double eighths = g * 8;
        const uint64_t tie = eighths < double(kTieMask) ? uint64_t(eighths) : kTieMask;
        return (std::bit_cast<uint64_t>(f) & ~kTieMask) | (kTieMask - tie);
    }
    /// The estimate of a key, a hair under the f it was made of.
    static double EstimateOf(uint64_t key) { return std::bit_cast<double>(key & ~kTieMask); }

    bool empty() const { return heap_.empty(); }
    size_t size() const { return heap_.size(); }
    void clear() { heap_.clear(); }
    const KeyedEntry& top() const { return heap_.front(); }

    void push(uint64_t key, int32_t cell) {
        heap_.push_back({key, cell});
        size_t hole = heap_.size() - 1;
        while (hole > 0) {
            const size_t parent = (hole - 1) / 4;
            if (heap_[parent].key <= key) break;
            heap_[hole] = heap_[parent];
            hole = parent;
        }
        heap_[hole] = {key, cell};
    }

    KeyedEntry pop() {
        const KeyedEntry first = heap_.front();
        const KeyedEntry last = heap_.back();
        heap_.pop_back();
        const size_t n = heap_.size();
        if (n == 0) return first;
        size_t hole = 0;
        for (;;) {
            const size_t child = 4 * hole + 1;
            if (child >= n) break;
            size_t best = child;
            uint64_t bestKey = heap_[child].key;
            const size_t end = child + 4 < n ? child + 4 : n;
            for (size_t c = child + 1; c < end; ++c) {
                const uint64_t k = heap_[c].key;
                best = k < bestKey ? c : best;
                bestKey = k < bestKey ? k : bestKey;
            }
            if (bestKey >= last.key) break;
            heap_[hole] = heap_[best];
            hole = best;
        }
        heap_[hole] = last;
        return first;
    }

private:
    std::vector<KeyedEntry> heap_;
};

}  // namespace kestrow
