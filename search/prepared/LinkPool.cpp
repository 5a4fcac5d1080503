#include "LinkPool.h"

#include <algorithm>
#include <utility>

#include "PageArray.h"

namespace kestrow {

LinkPool::LinkPool(ReallocArray<StepLink> links, const std::vector<uint32_t>& firstLink)
    : links_(std::move(links)), spans_(firstLink.empty() ? 0 : firstLink.size() - 1) {
    for (size_t v = 0; v < spans_.size(); ++v) {
        const uint32_t size = firstLink[v + 1] - firstLink[v];
        spans_[v] = {firstLink[v], size, size};
    }
    used_ = live_ = firstLink.empty() ? 0 : firstLink.back();
}

void LinkPool::AddMiddles() {
    if (withMiddles_) return;
    withMiddles_ = true;
    middles_.Resize(links_.Capacity());
    std::fill(middles_.Data(), middles_.Data() + used_, -1);
}

void LinkPool::Reserve(size_t capacity) {
    links_.Resize(capacity);
    if (withMiddles_) middles_.Resize(capacity);
}

void LinkPool::MoveList(Span& span, size_t to) {
    std::memmove(links_.Data() + to, links_.Data() + span.begin, span.size * sizeof(StepLink));
    if (withMiddles_) std::memmove(middles_.Data() + to, middles_.Data() + span.begin, span.size * sizeof(int32_t));
    span.begin = uint32_t(to);
}

void LinkPool::Push(uint32_t v, const StepLink& link, int32_t middle) {
    Span& span = SpanOf(v);
    if (span.size == span.capacity) {
        const uint32_t room = std::max<uint32_t>(4, span.capacity + span.capacity / 2);
        if (used_ + room > links_.Capacity()) {
            // A full buffer grows only when its holes are few: at a quarter of it in holes, the
            // contraction's pools stood a third above what their lists held, and the peak of
            // the preparation with them (1000 x 1000 maps: 2.5-4 MB off the peak at an eighth;
            // the pools close a few more times, 13 -> 21 on the lattice of single-cell walls).
            if (used_ - live_ > links_.Capacity() / 8) CloseHoles();
            if (used_ + room > links_.Capacity()) Reserve(std::max(used_ + room, links_.Capacity() + links_.Capacity() / 4));
        }
        MoveList(span, used_);
        live_ += room - span.capacity;
        span.capacity = room;
        used_ += room;
    }
    links_[span.begin + span.size] = link;
    if (withMiddles_) middles_[span.begin + span.size] = middle;
    ++span.size;
}

void LinkPool::Widen(const std::vector<uint32_t>& capacities) {
    size_t total = 0;
    for (size_t v = 0; v < spans_.size(); ++v) total += std::max(capacities[v], spans_[v].size);
    Reserve(total);
    for (size_t v = spans_.size(); v-- > 0;) {
        spans_[v].capacity = std::max(capacities[v], spans_[v].size);
        total -= spans_[v].capacity;
        MoveList(spans_[v], total);
    }
    used_ = live_ = 0;
    for (const Span& span : spans_) used_ += span.capacity;
    live_ = used_;
}

void LinkPool::Trim() {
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
    // The sort's two arrays on pages of their own: a pool changed on another thread would
    // otherwise leave them in that thread's heap, where nothing else reuses them.
    PageArray<uint32_t> byPlace(spans_.size()), sorted(spans_.size());
    uint32_t lists = 0;
    for (uint32_t v = 0; v < spans_.size(); ++v)
        if (spans_[v].capacity > 0) byPlace[lists++] = v;
    constexpr uint32_t kBits = 11, kDigits = 1u << kBits;
    for (uint32_t shift = 0; shift < 32 && (size_t(1) << shift) < used_; shift += kBits) {
        uint32_t start[kDigits + 1] = {};
        for (uint32_t i = 0; i < lists; ++i) ++start[((spans_[byPlace[i]].begin >> shift) & (kDigits - 1)) + 1];
        for (uint32_t d = 0; d < kDigits; ++d) start[d + 1] += start[d];
        for (uint32_t i = 0; i < lists; ++i) sorted[start[(spans_[byPlace[i]].begin >> shift) & (kDigits - 1)]++] = byPlace[i];
        std::swap(byPlace, sorted);
    }
    size_t at = 0;
    for (uint32_t i = 0; i < lists; ++i) {
        const uint32_t v = byPlace[i];
        MoveList(spans_[v], at);
        at += spans_[v].capacity;
    }
    used_ = live_ = at;
}

LinkPool LinkPool::SplitOff(uint32_t first) {
    LinkPool tail;
    tail.withMiddles_ = withMiddles_;
    const uint32_t local = first - base_;
    tail.base_ = first;
    tail.spans_.resize(spans_.size() - local);
    size_t total = 0;
    for (size_t v = local; v < spans_.size(); ++v) total += spans_[v].size;
    tail.Reserve(total);
    for (size_t v = local; v < spans_.size(); ++v) {
        const Span& span = spans_[v];
        std::memcpy(tail.links_.Data() + tail.used_, links_.Data() + span.begin, span.size * sizeof(StepLink));
        if (withMiddles_) std::memcpy(tail.middles_.Data() + tail.used_, middles_.Data() + span.begin, span.size * sizeof(int32_t));
        tail.spans_[v - local] = {uint32_t(tail.used_), span.size, span.size};
        tail.used_ += span.size;
        live_ -= span.capacity;
    }
    tail.live_ = tail.used_;
    spans_.resize(local);
    spans_.shrink_to_fit();
    CloseHoles();
    Reserve(used_);
    return tail;
}

}  // namespace kestrow
