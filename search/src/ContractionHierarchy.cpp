#include "ContractionHierarchy.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace kestrow {

namespace {

// Lists longer than this stay in the core. On maps of 20 % random walls, 8 leaves a core of
// twice the size and searches a third slower; 16 prepares a third slower for searches a tenth
// faster.
constexpr uint32_t kMostCoreNeighbours = 12;

// The queue of nodes by importance: small integers, so a bucket per value, each taken newest
// first. An entry whose node has changed its importance since stays in and is skipped.
class PriorityBuckets {
public:
    bool Empty() const { return size_ == 0; }
    void Push(int32_t priority, uint32_t v) {
        const size_t b = Bucket(priority);
        if (b >= buckets_.size()) buckets_.resize(b + 1);
        buckets_[b].push_back({priority, v});
        least_ = std::min(least_, b);
        ++size_;
    }
    /// The least priority queued; the queue is not empty.
    int32_t Least() {
        while (buckets_[least_].empty()) ++least_;
        return buckets_[least_].back().first;
    }
    std::pair<int32_t, uint32_t> Pop() {
        Least();
        const std::pair<int32_t, uint32_t> e = buckets_[least_].back();
        buckets_[least_].pop_back();
        --size_;
        return e;
    }

private:
    // Priorities below kLowest share the first bucket, which then holds them unordered.
    static constexpr int32_t kLowest = -64;
    static size_t Bucket(int32_t priority) { return size_t(std::max(priority, kLowest) - kLowest); }
    std::vector<std::vector<std::pair<int32_t, uint32_t>>> buckets_;
    size_t least_ = SIZE_MAX;
    size_t size_ = 0;
};

class Contractor {
public:
    Contractor(LinkPool& links, double diagonalCost)
        : links_(links), diagonalCost_(diagonalCost), n_(links.Nodes()), deleted_(n_, 0), contracted_(n_, 0), priority_(n_, 0),
          cost_(n_, 0), seen_(n_, 0) {}

    ContractionOrder Run();

private:
    double Cost(const StepLink& l) const { return double(l.straights) + double(l.diagonals) * diagonalCost_; }
    /// The shortcuts that taking `v` out needs, kept in needed_ when `keep`.
    int32_t Shortcuts(uint32_t v, bool keep);
    int32_t Priority(uint32_t v) { return 2 * (Shortcuts(v, false) - int32_t(links_.Size(v))) + int32_t(deleted_[v]); }
    void ContractNode(uint32_t v);

    struct Shortcut {
        uint32_t a, b;
        StepLink link;
    };
    LinkPool& links_;
    const double diagonalCost_;
    const uint32_t n_;
    std::vector<uint32_t> deleted_;
    std::vector<uint8_t> contracted_;
    std::vector<int32_t> priority_;
    std::vector<Shortcut> needed_;
    // A neighbour's neighbours and their costs; an entry counts when seen_ holds the stamp.
    std::vector<double> cost_;
    std::vector<uint32_t> seen_;
    uint32_t stamp_ = 0;
};

int32_t Contractor::Shortcuts(uint32_t v, bool keep) {
    const StepLink* const first = links_.begin(v);
    const uint32_t size = links_.Size(v);
    int32_t count = 0;
    for (uint32_t i = 0; i + 1 < size; ++i) {
        const uint32_t u = first[i].to;
        if (++stamp_ == 0) {  // the stamps went round
            std::fill(seen_.begin(), seen_.end(), 0u);
            stamp_ = 1;
        }
        for (const StepLink* x = links_.begin(u); x != links_.end(u); ++x) {
            seen_[x->to] = stamp_;
            cost_[x->to] = Cost(*x);
        }
        seen_[v] = 0;
        const double toU = Cost(first[i]);
        for (uint32_t j = i + 1; j < size; ++j) {
            const uint32_t w = first[j].to;
            const double through = toU + Cost(first[j]) + 1e-9;
            bool witness = seen_[w] == stamp_ && cost_[w] <= through;
            for (const StepLink* y = links_.begin(w); !witness && y != links_.end(w); ++y)
                witness = seen_[y->to] == stamp_ && cost_[y->to] + Cost(*y) <= through;
            if (witness) continue;
            ++count;
            if (keep)
                needed_.push_back(
                    {u, w, StepLink{w, int32_t(v), first[i].straights + first[j].straights, first[i].diagonals + first[j].diagonals}});
        }
    }
    return count;
}

void Contractor::ContractNode(uint32_t v) {
    contracted_[v] = 1;
    for (const StepLink* l = links_.begin(v); l != links_.end(v); ++l) {
        links_.Erase(l->to, links_.Find(l->to, v));
        ++deleted_[l->to];
    }
    for (const Shortcut& s : needed_)
        for (const auto& [from, to] : {std::pair{s.a, s.b}, std::pair{s.b, s.a}}) {
            StepLink link = s.link;
            link.to = to;
            if (StepLink* existing = links_.Find(from, to)) {
                if (Cost(*existing) > Cost(link)) *existing = link;
            } else {
                links_.Push(from, link);
            }
        }
}

ContractionOrder Contractor::Run() {
    ContractionOrder out;
    out.order.reserve(n_);
    PriorityBuckets queue;
    for (uint32_t v = 0; v < n_; ++v) {
        priority_[v] = Priority(v);
        queue.Push(priority_[v], v);
    }
    while (!queue.Empty()) {
        const auto [p, v] = queue.Pop();
        if (contracted_[v] || p != priority_[v] || links_.Size(v) > kMostCoreNeighbours) continue;
        // Measured again, the shortcuts kept: when it is still the least important, they are
        // the ones it goes with.
        needed_.clear();
        priority_[v] = 2 * (Shortcuts(v, true) - int32_t(links_.Size(v))) + int32_t(deleted_[v]);
        if (!queue.Empty() && priority_[v] > queue.Least()) {
            queue.Push(priority_[v], v);
            continue;
        }
        ContractNode(v);
        out.order.push_back(v);
    }
    out.contracted = uint32_t(out.order.size());
    for (uint32_t v = 0; v < n_; ++v)
        if (!contracted_[v]) out.order.push_back(v);
    return out;
}

}  // namespace

ContractionOrder Contract(LinkPool& links, double diagonalCost) { return Contractor(links, diagonalCost).Run(); }

}  // namespace kestrow
