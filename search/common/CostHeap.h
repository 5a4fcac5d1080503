#pragma once
// The open list of the grid searches that take cells by priority: a four-ary heap of
// (f, g, cell), least f first and, among equal f, the larger g (the cell nearer the goal along
// the same estimate). A cell whose cost improves is pushed again; the stale entry is skipped
// when it comes up (the marks tell), so no entry needs to be found in the heap. Four children
// a node halve the levels of a binary heap, and an entry of 16 bytes puts four children in one
// cache line; g, kept only to break ties, is a float.
//
// A search that takes entries in order of f may hand the f it has just taken with each push
// (PushAfter): an entry no dearer than that is next in line anyway and waits on a stack that is
// emptied before the heap is looked at, newest (deepest) first. On open ground most of A*'s
// cells go that way and never touch the heap. "No dearer" allows 1e-9 of rounding: two
// different path costs on a grid differ by far more.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kestrow {

struct CostEntry {
    double f;
    float g;
    int32_t cell;
};

class CostHeap {
public:
    bool empty() const { return heap_.empty() && next_.empty(); }
    /// Empties the list and keeps its memory.
    void clear() {
        heap_.clear();
        next_.clear();
    }
    /// size() and top() see the heap alone: for a search that never uses PushAfter.
    size_t size() const { return heap_.size(); }
    const CostEntry& top() const { return heap_.front(); }

    /// push(e), or onto the stack of next entries when e.f is no more than `taken`.
    void PushAfter(const CostEntry& e, double taken) {
        if (e.f <= taken + 1e-9)
            next_.push_back(e);
        else
            push(e);
    }

    void push(const CostEntry& e) {
        heap_.push_back(e);
        size_t hole = heap_.size() - 1;
        while (hole > 0) {
            const size_t parent = (hole - 1) / 4;
            if (!Before(e, heap_[parent])) break;
            heap_[hole] = heap_[parent];
            hole = parent;
        }
        heap_[hole] = e;
    }

    CostEntry pop() {
        if (!next_.empty()) {
            const CostEntry e = next_.back();
            next_.pop_back();
            return e;
        }
        const CostEntry first = heap_.front();
        const CostEntry last = heap_.back();
        heap_.pop_back();
        const size_t n = heap_.size();
        if (n == 0) return first;
        // The last entry sinks from the root into the hole left by the first.
        size_t hole = 0;
        for (;;) {
            const size_t child = 4 * hole + 1;
            if (child >= n) break;
            size_t best = child;
            const size_t end = child + 4 < n ? child + 4 : n;
            for (size_t c = child + 1; c < end; ++c)
                if (Before(heap_[c], heap_[best])) best = c;
            if (!Before(heap_[best], last)) break;
            heap_[hole] = heap_[best];
            hole = best;
        }
        heap_[hole] = last;
        return first;
    }

private:
    static bool Before(const CostEntry& a, const CostEntry& b) { return a.f < b.f || (a.f == b.f && a.g > b.g); }
    std::vector<CostEntry> heap_;
    std::vector<CostEntry> next_;
};

}  // namespace kestrow
