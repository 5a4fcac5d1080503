#pragma once
// Every node's list of edges in one buffer, for a graph that gains and loses edges while a
// contraction hierarchy is built and is only read afterwards. A list that outgrows its room
// moves to the end of the buffer with twice the room; the holes left behind are closed when
// the buffer fills. One buffer instead of a vector per node spares the allocator's header and
// slack on a third of a million small lists, and the buffer is grown and shrunk with realloc,
// which on a large block remaps pages instead of copying them: the graph's peak memory while
// it is built stays near its final size.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace kestrow {

/// An edge and its cost in steps. `middle`: the node a shortcut passes, or -1.
struct StepLink {
    uint32_t to;
    int32_t middle;
    uint32_t straights, diagonals;
};

class LinkPool {
public:
    /// Room for `capacities[v]` edges at node v.
    explicit LinkPool(const std::vector<uint32_t>& capacities);

    uint32_t Nodes() const { return uint32_t(spans_.size()); }
    StepLink* begin(uint32_t v) { return data_.get() + spans_[v].begin; }
    StepLink* end(uint32_t v) { return begin(v) + spans_[v].size; }
    const StepLink* begin(uint32_t v) const { return data_.get() + spans_[v].begin; }
    const StepLink* end(uint32_t v) const { return begin(v) + spans_[v].size; }
    uint32_t Size(uint32_t v) const { return spans_[v].size; }
    /// The edge from v to `to`; nullptr when there is none.
    StepLink* Find(uint32_t v, uint32_t to) {
        for (StepLink* l = begin(v); l != end(v); ++l)
            if (l->to == to) return l;
        return nullptr;
    }

    void Push(uint32_t v, const StepLink& link);
    /// Drops the edge `at` of v's list; the list's last edge takes its place.
    void Erase(uint32_t v, StepLink* at) {
        *at = *(end(v) - 1);
        --spans_[v].size;
    }
    /// Gives node v room for `capacities[v]` edges, no less than its list holds; the lists keep
    /// their edges. Needs a pool without holes whose lists lie in the order of their nodes (as
    /// the constructor lays them), and moves them in place, the last first.
    void Widen(const std::vector<uint32_t>& capacities);
    /// Closes every hole, takes every list's spare room and hands the room beyond the last list
    /// back: for a graph that is only read from now on.
    void Compact();
    /// Renumbers the nodes: node v becomes newNumber[v], in the lists too (middles included).
    void Renumber(const std::vector<uint32_t>& newNumber);

    size_t MemoryBytes() const { return capacity_ * sizeof(StepLink) + spans_.capacity() * sizeof(Span); }

private:
    struct Span {
        uint32_t begin, size, capacity;
    };
    struct Free {
        void operator()(StepLink* p) const { std::free(p); }
    };
    void Reserve(size_t capacity);
    void CloseHoles();

    std::unique_ptr<StepLink, Free> data_;
    size_t used_ = 0, capacity_ = 0;
    size_t live_ = 0;  // the room the lists hold; used_ - live_ lies in holes
    std::vector<Span> spans_;
};

}  // namespace kestrow
