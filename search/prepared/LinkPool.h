#pragma once
// The edges of a graph that gains and loses edges while a contraction hierarchy is built.
//
// An edge is packed into 8 bytes (StepLink): the contraction reads little else than edge lists,
// a node and its neighbours' lists at a time, and half the bytes per edge is half the lines it
// waits for. The middle node of a shortcut, which only the finished hierarchy needs, lies in a
// parallel array.
//
// Every node's list lies in one buffer (LinkPool). A list that outgrows its room moves to the end
// of the buffer with half as much room again (the core's lists, which grow to the end, waste a
// third less than with twice the room, for as many moves); a released list leaves a hole; the
// holes are closed when the buffer fills. One buffer instead of a vector per node spares the
// allocator's header and slack on a third of a million small lists, and the buffer is grown with
// realloc, which on a large block remaps pages instead of copying them: the peak memory stays near
// what the lists hold.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace kestrow {

/// An edge and its cost in steps: the node it leads to (below kMostNodes) and its counts of
/// straight and diagonal steps (each at most kMostSteps).
class StepLink {
public:
    /// A map of kMaxGridMapSide a side has fewer free cells than kMostNodes, so fewer nodes. A
    /// shortcut whose counts pass kMostSteps (a path of a million steps, on a maze of over 1400
    /// a side) is not made: its middle node stays in the core.
    static constexpr uint32_t kNodeBits = 24, kStepBits = 20;
    static constexpr uint32_t kMostNodes = 1u << kNodeBits;
    static constexpr uint32_t kMostSteps = (1u << kStepBits) - 1;

    StepLink() = default;
    StepLink(uint32_t to, uint32_t straights, uint32_t diagonals)
        : bits_(uint64_t(to) | uint64_t(straights) << kNodeBits | uint64_t(diagonals) << (kNodeBits + kStepBits)) {}

    uint32_t To() const { return uint32_t(bits_) & (kMostNodes - 1); }
    uint32_t Straights() const { return uint32_t(bits_ >> kNodeBits) & kMostSteps; }
    uint32_t Diagonals() const { return uint32_t(bits_ >> (kNodeBits + kStepBits)); }
    void SetTo(uint32_t to) { bits_ = (bits_ & ~uint64_t(kMostNodes - 1)) | to; }
    /// Whether the counts of a path of two edges fit one edge.
    static bool Joins(const StepLink& a, const StepLink& b) {
        return a.Straights() + b.Straights() <= kMostSteps && a.Diagonals() + b.Diagonals() <= kMostSteps;
    }
    bool operator==(const StepLink&) const = default;

private:
    uint64_t bits_ = 0;
};
static_assert(sizeof(StepLink) == 8);

/// An array of plain values grown and shrunk with realloc.
template <class T>
class ReallocArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    ReallocArray() = default;
    ReallocArray(const ReallocArray&) = delete;
    ReallocArray& operator=(const ReallocArray&) = delete;
    ReallocArray(ReallocArray&& other) noexcept : data_(other.data_), capacity_(other.capacity_) {
        other.data_ = nullptr;
        other.capacity_ = 0;
    }
    ReallocArray& operator=(ReallocArray&& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(capacity_, other.capacity_);
        return *this;
    }
    ~ReallocArray() { std::free(data_); }

    /// Room for exactly `capacity` values; those below it are kept.
    void Resize(size_t capacity) {
        void* moved = std::realloc(data_, std::max<size_t>(capacity, 1) * sizeof(T));
        if (moved == nullptr) throw std::bad_alloc();
        data_ = static_cast<T*>(moved);
        capacity_ = capacity;
    }
    size_t Capacity() const { return capacity_; }
    T* Data() { return data_; }
    const T* Data() const { return data_; }
    T& operator[](size_t i) { return data_[i]; }
    const T& operator[](size_t i) const { return data_[i]; }

private:
    T* data_ = nullptr;
    size_t capacity_ = 0;
};

class LinkPool {
public:
    LinkPool() = default;
    /// Takes over lists laid out one after the other in the order of their nodes, node v's at
    /// links[firstLink[v] .. firstLink[v + 1]), none of them a shortcut. The pool keeps no
    /// middles until AddMiddles: the graph as first joined is the largest it holds, and those
    /// would all be -1 (12 MB of the preparation's peak on a 1000 x 1000 lattice of
    /// single-cell walls on four directions, where that graph is the peak).
    LinkPool(ReallocArray<StepLink> links, const std::vector<uint32_t>& firstLink);
    /// From now on each edge has a middle, -1 for those it has; for the contraction.
    void AddMiddles();
    bool HasMiddles() const { return withMiddles_; }

    /// The pool holds the lists of the nodes [Base(), Base() + Nodes()).
    uint32_t Base() const { return base_; }
    uint32_t Nodes() const { return uint32_t(spans_.size()); }
    StepLink* begin(uint32_t v) { return links_.Data() + SpanOf(v).begin; }
    StepLink* end(uint32_t v) { return begin(v) + SpanOf(v).size; }
    const StepLink* begin(uint32_t v) const { return links_.Data() + SpanOf(v).begin; }
    const StepLink* end(uint32_t v) const { return begin(v) + SpanOf(v).size; }
    uint32_t Size(uint32_t v) const { return SpanOf(v).size; }
    /// The middle node of each edge of v's list (-1: no shortcut), in the list's order; with
    /// middles only.
    const int32_t* Middles(uint32_t v) const { return middles_.Data() + SpanOf(v).begin; }
    /// The edge from v to `to`; nullptr when there is none.
    StepLink* Find(uint32_t v, uint32_t to) {
        for (StepLink* l = begin(v); l != end(v); ++l)
            if (l->To() == to) return l;
        return nullptr;
    }
    /// Hints that v's list is read soon: its place, or its first two lines.
    void PrefetchPlace(uint32_t v) const { __builtin_prefetch(&SpanOf(v)); }
    void PrefetchList(uint32_t v) const {
        const StepLink* list = links_.Data() + SpanOf(v).begin;
        __builtin_prefetch(list);
        __builtin_prefetch(list + 8);
    }

    /// Hints that the middles of v's list are written soon.
    void PrefetchMiddles(uint32_t v) const { __builtin_prefetch(middles_.Data() + SpanOf(v).begin, 1); }

    /// `middle` -1 while the pool keeps no middles.
    void Push(uint32_t v, const StepLink& link, int32_t middle);
    /// Puts `link` through `middle` in place of the edge `at`; with middles only.
    void Replace(StepLink* at, const StepLink& link, int32_t middle) {
        *at = link;
        middles_[size_t(at - links_.Data())] = middle;
    }
    /// Drops the edge `at` of v's list; the list's last edge takes its place.
    void Erase(uint32_t v, StepLink* at) {
        Span& span = SpanOf(v);
        const size_t i = size_t(at - links_.Data()), last = span.begin + --span.size;
        links_[i] = links_[last];
        if (withMiddles_) middles_[i] = middles_[last];
    }
    /// Drops the edges of v's list that `drop(index in the list)` picks, the others keeping
    /// their order; the room stays the list's.
    template <class Drop>
    void EraseIf(uint32_t v, Drop&& drop) {
        Span& span = SpanOf(v);
        uint32_t kept = 0;
        for (uint32_t i = 0; i < span.size; ++i)
            if (!drop(i)) {
                links_[span.begin + kept] = links_[span.begin + i];
                if (withMiddles_) middles_[span.begin + kept] = middles_[span.begin + i];
                ++kept;
            }
        span.size = kept;
    }
    /// Drops v's whole list; its room is a hole from now on.
    void Release(uint32_t v) {
        live_ -= SpanOf(v).capacity;
        SpanOf(v) = {};
    }
    /// Closes the holes and hands back the room beyond the lists when the holes have come to
    /// hold most of the buffer: for a graph whose lists are released one by one.
    void Trim();
    /// Closes every hole, takes every list's spare room and hands the room beyond the last list
    /// back: for lists that are only read and released from now on.
    void Compact();
    /// Gives node v room for `capacities[v]` edges, no less than its list holds; the lists keep
    /// their edges. Needs a pool without holes whose lists lie in the order of their nodes (as
    /// the constructor lays them), and moves them in place, the last first.
    void Widen(const std::vector<uint32_t>& capacities);
    /// Hands every list to `take(v, links, middles, size)`, the last in the buffer first, and
    /// the buffer's room back as it goes: for copying a compacted pool's lists elsewhere
    /// without the two standing whole side by side. The pool is empty afterwards.
    template <class Take>
    void Drain(Take&& take);
    /// Hands the lists of the nodes from `first` on to a pool of their own, which it gives, and
    /// keeps those before it, its holes closed. The two pools' lists then change apart: a
    /// thread may change the one while another changes the other.
    LinkPool SplitOff(uint32_t first);

    size_t MemoryBytes() const {
        return links_.Capacity() * sizeof(StepLink) + middles_.Capacity() * sizeof(int32_t) + spans_.capacity() * sizeof(Span);
    }

private:
    struct Span {
        uint32_t begin, size, capacity;
    };
    Span& SpanOf(uint32_t v) { return spans_[v - base_]; }
    const Span& SpanOf(uint32_t v) const { return spans_[v - base_]; }
    void Reserve(size_t capacity);
    void MoveList(Span& span, size_t to);
    void CloseHoles();

    ReallocArray<StepLink> links_;
    ReallocArray<int32_t> middles_;  // as long as links_ with middles, else empty
    bool withMiddles_ = false;
    size_t used_ = 0;  // the room up to the end of the last list
    size_t live_ = 0;  // the room the lists hold; used_ - live_ lies in holes
    std::vector<Span> spans_;  // node v's at v - base_
    uint32_t base_ = 0;
};

template <class Take>
void LinkPool::Drain(Take&& take) {
    std::vector<std::pair<uint32_t, uint32_t>> byPlace;  // (begin, node) of each list
    for (uint32_t v = 0; v < spans_.size(); ++v)
        if (spans_[v].size > 0) byPlace.push_back({spans_[v].begin, v});
    std::sort(byPlace.begin(), byPlace.end());
    // Handed back a block at a time: each realloc of a large block trims its pages in place.
    constexpr size_t kBlock = size_t(1) << 18;
    size_t kept = used_;
    for (size_t i = byPlace.size(); i-- > 0;) {
        const auto [begin, v] = byPlace[i];
        take(v + base_, links_.Data() + begin, middles_.Data() + begin, spans_[v].size);
        if (kept - begin >= kBlock) {
            Reserve(begin);
            kept = begin;
        }
    }
    *this = LinkPool();
}

}  // namespace kestrow
