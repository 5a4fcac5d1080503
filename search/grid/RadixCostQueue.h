#pragma once
// The open list of a search whose f never falls below the f last taken (Dijkstra's algorithm,
// and A* with an estimate that never overrates, which on these grids is also consistent): a
// radix heap (Ahuja, Mehlhorn, Orlin and Tarjan) over f in fixed point. Bucket i holds the
// entries whose key first differs from the last key taken in bit i - 1, bucket 0 those equal to
// it; taking from an empty bucket 0 finds the least key of the first bucket that holds any and
// deals that bucket out again. Each entry moves down at most 64 times, most never, and no
// entry is compared with more than a bucket's others.
//
// Keys have 2^-32 of resolution: f values that close count as equal and are taken newest
// (deepest) first. Two different path costs on a grid lie much further apart.

#include <array>
#include <cstdint>
#include <vector>

#include "CostHeap.h"

namespace kestrow {

class RadixCostQueue {
public:
    bool empty() const { return size_ == 0; }

    /// The f given with PushAfter is the f just taken; every key here is at least the last one.
    void PushAfter(const CostEntry& e, double) { push(e); }

    void push(const CostEntry& e) {
        uint64_t key = KeyOf(e.f);
        if (key < last_) key = last_;  // rounding below the last key taken
        buckets_[BucketOf(key)].push_back({key, e});
        ++size_;
    }

    CostEntry pop() {
        if (buckets_[0].empty()) Refill();
        const CostEntry e = buckets_[0].back().entry;
        buckets_[0].pop_back();
        --size_;
        return e;
    }

private:
    struct Keyed {
        uint64_t key;
        CostEntry entry;
    };

    static uint64_t KeyOf(double f) { return uint64_t(f * 4294967296.0 + 0.5); }  // f >= 0
    size_t BucketOf(uint64_t key) const { return key == last_ ? 0 : size_t(64 - __builtin_clzll(key ^ last_)); }

    void Refill() {
        size_t i = 1;
        while (buckets_[i].empty()) ++i;
        std::vector<Keyed>& from = buckets_[i];
        uint64_t least = from.front().key;
        for (const Keyed& k : from) least = k.key < least ? k.key : least;
        last_ = least;
        // Each entry lands in a lower bucket: its key now shares more leading bits with last_.
        for (const Keyed& k : from) buckets_[BucketOf(k.key)].push_back(k);
        from.clear();
    }

    std::array<std::vector<Keyed>, 65> buckets_;
    uint64_t last_ = 0;
    size_t size_ = 0;
};

}  // namespace kestrow
