#pragma once
// The open list of the grid searches that take cells by priority: a binary heap of
// (f, g, cell), least f first and, among equal f, the larger g (the cell nearer the goal along
// the same estimate). A cell whose cost improves is pushed again; the stale entry is skipped
// when it comes up (the marks tell), so no entry needs to be found in the heap.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kestrow {

struct CostEntry {
    double f;
    double g;
    int32_t cell;
};

class CostHeap {
public:
    bool empty() const { return heap_.empty(); }
    size_t size() const { return heap_.size(); }
    const CostEntry& top() const { return heap_.front(); }
    void push(const CostEntry& e) {
        heap_.push_back(e);
        std::push_heap(heap_.begin(), heap_.end(), Later);
    }
    CostEntry pop() {
        std::pop_heap(heap_.begin(), heap_.end(), Later);
        const CostEntry e = heap_.back();
        heap_.pop_back();
        return e;
    }

private:
    static bool Later(const CostEntry& a, const CostEntry& b) { return a.f > b.f || (a.f == b.f && a.g < b.g); }
    std::vector<CostEntry> heap_;
};

}  // namespace kestrow
