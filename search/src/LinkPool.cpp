#include "LinkPool.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <numeric>

namespace kestrow {

LinkPool::LinkPool(const std::vector<uint32_t>& capacities) : spans_(capacities.size()) {
    size_t total = 0;
    for (size_t v = 0; v < capacities.size(); ++v) {
        spans_[v] = {uint32_t(total), 0, capacities[v]};
        total += capacities[v];
    }
    Reserve(std::max<size_t>(total, 1));
    used_ = live_ = total;
}

void LinkPool::Reserve(size_t capacity) {
    void* grown = std::realloc(data_.get(), capacity * sizeof(StepLink));
    if (grown == nullptr) throw std::bad_alloc();
    data_.release();
    data_.reset(static_cast<StepLink*>(grown));
    capacity_ = capacity;
}

void LinkPool::Push(uint32_t v, const StepLink& link) {
    if (spans_[v].size == spans_[v].capacity) {
        const uint32_t room = std::max<uint32_t>(4, spans_[v].capacity * 2);
        if (used_ + room > capacity_) {
            if (used_ - live_ > capacity_ / 4) CloseHoles();
            if (used_ + room > capacity_) Reserve(std::max(used_ + room, capacity_ + capacity_ / 4));
        }
        Span& span = spans_[v];
        std::memcpy(data_.get() + used_, data_.get() + span.begin, span.size * sizeof(StepLink));
        live_ += room - span.capacity;
        span.begin = uint32_t(used_);
        span.capacity = room;
        used_ += room;
    }
    Span& span = spans_[v];
    data_.get()[span.begin + span.size++] = link;
}

void LinkPool::Widen(const std::vector<uint32_t>& capacities) {
    size_t total = 0;
    for (size_t v = 0; v < spans_.size(); ++v) total += std::max(capacities[v], spans_[v].size);
    Reserve(std::max<size_t>(total, 1));
    for (size_t v = spans_.size(); v-- > 0;) {
        Span& span = spans_[v];
        span.capacity = std::max(capacities[v], span.size);
        total -= span.capacity;
        std::memmove(data_.get() + total, data_.get() + span.begin, span.size * sizeof(StepLink));
        span.begin = uint32_t(total);
    }
    used_ = live_ = 0;
    for (const Span& span : spans_) used_ += span.capacity;
    live_ = used_;
}

void LinkPool::Compact() {
    for (Span& span : spans_) span.capacity = span.size;
    CloseHoles();
    Reserve(std::max<size_t>(used_, 1));
}

void LinkPool::CloseHoles() {
    // Lists slide towards the front in the order they lie, each keeping its room.
    std::vector<uint32_t> byPlace(spans_.size());
    std::iota(byPlace.begin(), byPlace.end(), 0u);
    std::sort(byPlace.begin(), byPlace.end(), [&](uint32_t a, uint32_t b) { return spans_[a].begin < spans_[b].begin; });
    size_t at = 0;
    for (const uint32_t v : byPlace) {
        Span& span = spans_[v];
        std::memmove(data_.get() + at, data_.get() + span.begin, span.size * sizeof(StepLink));
        span.begin = uint32_t(at);
        at += span.capacity;
    }
    used_ = live_ = at;
}

void LinkPool::Renumber(const std::vector<uint32_t>& newNumber) {
    std::vector<Span> spans(spans_.size());
    for (size_t v = 0; v < spans_.size(); ++v) spans[newNumber[v]] = spans_[v];
    spans_.swap(spans);
    for (uint32_t v = 0; v < Nodes(); ++v)
        for (StepLink* l = begin(v); l != end(v); ++l) {
            l->to = newNumber[l->to];
            if (l->middle >= 0) l->middle = int32_t(newNumber[l->middle]);
        }
}

}  // namespace kestrow
