/*
 * Keeps every node's edge list in one shared buffer, with a parallel array of shortcut middles at
 * the same indices, so each link and its middle always move together. Each node's Span gives the
 * begin, size and room of its list. Push moves a full list to the end of the used area with
 * doubled room, leaving a hole; used_ counts the slots handed out and live_ the room lists still
 * own, so used_ - live_ is the room in holes. CloseHoles slides lists to the front, and Widen,
 * Trim and Compact resize lists and the buffer around it.
 */
#include "LinkPool.h"

#include <algorithm>
#include <utility>

namespace kestrow {

// firstLink holds n + 1 offsets for n nodes: list v fills [firstLink[v], firstLink[v + 1]) with no
// spare room, so the last offset is the whole used area; an empty vector gives no nodes.
LinkPool::LinkPool(ReallocArray<StepLink> links, const std::vector<uint32_t>& firstLink)
    : links_(std::move(links)), spans_(firstLink.empty() ? 0 : firstLink.size() - 1) {
    for (size_t v = 0; v < spans_.size(); ++v) {
        const uint32_t size = firstLink[v + 1] - firstLink[v];
        spans_[v] = {firstLink[v], size, size};
    }
    used_ = live_ = firstLink.empty() ? 0 : firstLink.back();
    middles_.Resize(links_.Capacity());
    std::fill(middles_.Data(), middles_.Data() + used_, -1);
}

void LinkPool::Reserve(size_t capacity) {
    links_.Resize(capacity);
    middles_.Resize(capacity);
}

void LinkPool::MoveList(uint32_t v, size_t to) {
    const Span& span = spans_[v];
    std::memmove(links_.Data() + to, links_.Data() + span.begin, span.size * sizeof(StepLink));
    std::memmove(middles_.Data() + to, middles_.Data() + span.begin, span.size * sizeof(int32_t));
    spans_[v].begin = uint32_t(to);
}

void LinkPool::Push(uint32_t v, const StepLink& link, int32_t middle) {
    if (spans_[v].size == spans_[v].capacity) {
        // A list with no room gets 4 slots, and otherwise twice its room: 4 becomes 8, 8 becomes
        // 16.
        const uint32_t room = std::max<uint32_t>(4, spans_[v].capacity * 2);
        if (used_ + room > links_.Capacity()) {
            // Holes are closed only when they hold more than a quarter of the buffer; the buffer
            // then grows by at least a quarter, so a run of pushes does not reallocate each time.
            if (used_ - live_ > links_.Capacity() / 4) CloseHoles();
            if (used_ + room > links_.Capacity()) Reserve(std::max(used_ + room, links_.Capacity() + links_.Capacity() / 4));
        }
        MoveList(v, used_);
        // The list's old room turns into a hole, so only the gain counts as live.
        live_ += room - spans_[v].capacity;
        spans_[v].capacity = room;
        used_ += room;
    }
    Span& span = spans_[v];
    links_[span.begin + span.size] = link;
    middles_[span.begin + span.size] = middle;
    ++span.size;
}

void LinkPool::Widen(const std::vector<uint32_t>& capacities) {
    size_t total = 0;
    for (size_t v = 0; v < spans_.size(); ++v) total += std::max(capacities[v], spans_[v].size);
    Reserve(total);
    // Last list first: each list only moves towards the back, so moving in reverse never
    // overwrites a list not yet moved.
    for (size_t v = spans_.size(); v-- > 0;) {
        spans_[v].capacity = std::max(capacities[v], spans_[v].size);
        total -= spans_[v].capacity;
        MoveList(uint32_t(v), total);
    }
    used_ = live_ = 0;
    for (const Span& span : spans_) used_ += span.capacity;
    live_ = used_;
}

void LinkPool::Trim() {
    // A quarter or less of the used room in holes is left as it is.
    if (used_ - live_ <= used_ / 4) return;
    CloseHoles();
    Reserve(used_ + used_ / 4);
}

void LinkPool::Compact() {
    for (Span& span : spans_) span.capacity = span.size;
    CloseHoles();
    Reserve(used_);
}

void LinkPool::CloseHoles() {
    // Lists slide towards the front in the order they lie, each keeping its room. The order is
    // found by a radix sort of their places (eleven bits a pass): the pool is closed often and
    // holds a third of a million lists, which a comparison sort takes a good part of the
    // preparation to order.
    std::vector<uint32_t> byPlace, sorted;
    byPlace.reserve(spans_.size());
    for (uint32_t v = 0; v < spans_.size(); ++v)
        if (spans_[v].capacity > 0) byPlace.push_back(v);
    sorted.resize(byPlace.size());
    constexpr uint32_t kBits = 11, kDigits = 1u << kBits;
    // Stable passes over the places, lowest digit first; passes stop once 2^shift reaches used_,
    // since no place is that high: used_ 3000 takes the passes at shift 0 and 11 only.
    for (uint32_t shift = 0; shift < 32 && (size_t(1) << shift) < used_; shift += kBits) {
        uint32_t start[kDigits + 1] = {};
        for (const uint32_t v : byPlace) ++start[((spans_[v].begin >> shift) & (kDigits - 1)) + 1];
        for (uint32_t d = 0; d < kDigits; ++d) start[d + 1] += start[d];
        for (const uint32_t v : byPlace) sorted[start[(spans_[v].begin >> shift) & (kDigits - 1)]++] = v;
        byPlace.swap(sorted);
    }
    size_t at = 0;
    for (const uint32_t v : byPlace) {
        MoveList(v, at);
        at += spans_[v].capacity;
    }
    // With every list packed at the front, no hole is left.
    used_ = live_ = at;
}

}  // namespace kestrow
