#include "ContractionHierarchy.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include "PageArray.h"
#include "ParallelParts.h"

namespace kestrow {

namespace {

// Lists longer than this stay in the core. On 1000 x 1000 maps of 20 % random walls, 10
// leaves a core of 53,000 subgoals (12: 42,000) and prepares a tenth faster, which pays for the
// landmarks' distances, while the landmarks' bound crosses the larger core as fast; 8 leaves
// 71,000 and searches a third slower; 16 prepares a third slower.
constexpr uint32_t kMostCoreNeighbours = 10;

// A node re-measured when it comes off the queue goes when its importance is at most this much
// above the next one's, else back in. Without slack, a node of importance one above the next
// is measured a third time and mostly goes anyway. The measurement of a node that goes back in
// stops at the first shortcut past the slack, so a wider slack costs little per node: on
// 1000 x 1000 maps of 20 % random walls, 4 sends back 102,000 nodes instead of 186,000 (with
// a slack of 1), weighs 14 % fewer pairs of neighbours and takes a tenth off the preparation,
// for a core 4 % larger and queries as fast; 6 grows the core by 8 %.
constexpr int32_t kSlack = 4;

// The queue of nodes by importance, a four-ary heap of (importance, node) keys: among equals
// the lower node number first, so the contraction sweeps the map in the order the subgoals
// were numbered (row by row), its shortcuts and the pool's holes staying local. Four children
// to a node halve the levels a key passes, each level's children in one cache line. An entry
// whose node has changed its importance since stays in and is skipped.
class ImportanceQueue {
public:
    bool Empty() const { return heap_.empty(); }
    void Push(int32_t priority, uint32_t v) {
        const uint64_t key = Key(priority, v);
        size_t hole = heap_.size();
        heap_.push_back(key);
        while (hole > 0 && heap_[(hole - 1) / 4] > key) {
            heap_[hole] = heap_[(hole - 1) / 4];
            hole = (hole - 1) / 4;
        }
        heap_[hole] = key;
    }
    /// The least importance queued; the queue is not empty.
    int32_t Least() const { return int32_t(heap_.front() >> 32) - kBias; }
    std::pair<int32_t, uint32_t> Pop() {
        const uint64_t first = heap_.front(), last = heap_.back();
        heap_.pop_back();
        const size_t n = heap_.size();
        if (n > 0) {
            size_t hole = 0;
            for (size_t child = 1; child < n; child = 4 * hole + 1) {
                size_t least = child;
                for (size_t c = child + 1; c < std::min(child + 4, n); ++c)
                    if (heap_[c] < heap_[least]) least = c;
                if (heap_[least] >= last) break;
                heap_[hole] = heap_[least];
                hole = least;
            }
            heap_[hole] = last;
        }
        return {int32_t(first >> 32) - kBias, uint32_t(first)};
    }

private:
    static constexpr int32_t kBias = 1 << 30;  // importances lie far inside +-kBias
    static uint64_t Key(int32_t importance, uint32_t v) { return uint64_t(uint32_t(importance + kBias)) << 32 | v; }
    std::vector<uint64_t> heap_;
};

// What measuring a node works in: the lists of its neighbours, copied with their costs once per
// measurement (the pairs read them many times over, from the cache), neighbour j's list at
// [nearBegin[j], nearBegin[j + 1]); and the neighbours of one neighbour: mark[x] is one more
// than the place of x in the copied lists, 0 for any other node (set for one neighbour's list
// and cleared after it: half the bytes of a stamp beside each place). One per thread.
struct WitnessScratch {
    explicit WitnessScratch(uint32_t nodes) : mark(nodes) {}
    std::vector<uint32_t> nearBegin, nearTo;
    std::vector<double> nearCost, viaCost;
    PageArray<uint32_t> mark;
};

class Contractor {
public:
    Contractor(LinkPool& links, double diagonalCost, ProgressReports& progress)
        : links_(links), progress_(progress), diagonalCost_(diagonalCost), n_(links.Nodes()), deleted_(n_, 0), contracted_(n_, 0), priority_(n_, 0),
          scratch_(n_) {}

    /// On up to `threads` threads while the nodes are first measured.
    std::optional<Hierarchy> Run(int threads);

private:
    double Cost(const StepLink& l) const { return double(l.Straights()) + double(l.Diagonals()) * diagonalCost_; }
    /// The shortcuts that taking `v` out needs, kept in needed_ when `keep`; the count stops at
    /// `most` + 1, past which the caller knows enough. Without `keep` it only reads the graph,
    /// and runs on several threads at once, each with its own scratch.
    int32_t Shortcuts(uint32_t v, bool keep, int32_t most, WitnessScratch& scratch);
    int32_t Priority(uint32_t v, bool keep, int32_t most, WitnessScratch& scratch) {
        return 2 * (Shortcuts(v, keep, most, scratch) - int32_t(links_.Size(v))) + int32_t(deleted_[v]);
    }
    /// Every node's first importance, into priority_; false when progress_ asked to stop.
    bool MeasureAll(int threads);
    void ContractNode(uint32_t v, Hierarchy& out);
    void Append(uint32_t v, Hierarchy& out);

    struct Shortcut {
        uint32_t a, b;
        StepLink link;
    };
    LinkPool& links_;
    ProgressReports& progress_;
    const double diagonalCost_;
    const uint32_t n_;
    std::vector<uint32_t> deleted_;
    std::vector<uint8_t> contracted_;
    std::vector<int32_t> priority_;
    std::vector<Shortcut> needed_;
    bool tooLong_ = false;  // a needed shortcut's counts would not fit an edge
    WitnessScratch scratch_;  // the calling thread's
};

int32_t Contractor::Shortcuts(uint32_t v, bool keep, int32_t most, WitnessScratch& scratch) {
    const StepLink* const first = links_.begin(v);
    const uint32_t size = links_.Size(v);
    // The lists lie anywhere in the pool: all asked for at once, their lines arrive together.
    for (uint32_t j = 0; j < size; ++j) links_.PrefetchPlace(first[j].To());
    uint32_t total = 0;
    for (uint32_t j = 0; j < size; ++j) {
        links_.PrefetchList(first[j].To());
        total += links_.Size(first[j].To());
    }
    if (scratch.nearBegin.size() < size + 1) {
        scratch.nearBegin.resize(size + 1);
        scratch.viaCost.resize(size);
    }
    if (scratch.nearTo.size() < total) {
        scratch.nearTo.resize(total);
        scratch.nearCost.resize(total);
    }
    uint32_t* const nearBegin = scratch.nearBegin.data();
    uint32_t* const nearTo = scratch.nearTo.data();
    double* const nearCost = scratch.nearCost.data();
    double* const viaCost = scratch.viaCost.data();
    uint32_t* const mark = scratch.mark.data();
    // The ends of each list and the cost of a diagonal read once: the copies written are of the
    // same types as the pool's places and the cost, which the compiler would read again after
    // every write.
    const double diagonalCost = diagonalCost_;
    uint32_t at = 0;
    for (uint32_t j = 0; j < size; ++j) {
        viaCost[j] = Cost(first[j]);
        nearBegin[j] = at;
        const uint32_t w = first[j].To();
        for (const StepLink *x = links_.begin(w), *const end = links_.end(w); x != end; ++x, ++at) {
            nearTo[at] = x->To();
            nearCost[at] = double(x->Straights()) + double(x->Diagonals()) * diagonalCost;
        }
    }
    nearBegin[size] = at;
    int32_t count = 0;
    for (uint32_t i = 0; i + 1 < size; ++i) {
        for (uint32_t k = nearBegin[i]; k < nearBegin[i + 1]; ++k) mark[nearTo[k]] = k + 1;
        mark[v] = 0;
        // The cost from neighbour i to x, when x is one of its neighbours, or else infinity.
        const auto fromI = [&](uint32_t x) {
            const uint32_t m = mark[x];
            return m != 0 ? nearCost[m - 1] : std::numeric_limits<double>::infinity();
        };
        bool enough = false;
        for (uint32_t j = i + 1; j < size && !enough; ++j) {
            const double through = viaCost[i] + viaCost[j] + 1e-9;
            bool witness = fromI(first[j].To()) <= through;
            for (uint32_t k = nearBegin[j]; !witness && k < nearBegin[j + 1]; ++k) witness = fromI(nearTo[k]) + nearCost[k] <= through;
            if (witness) continue;
            if (++count > most) {
                enough = true;
            } else if (keep) {
                if (!StepLink::Joins(first[i], first[j])) tooLong_ = true;
                needed_.push_back({first[i].To(), first[j].To(),
                                   StepLink(first[j].To(), first[i].Straights() + first[j].Straights(),
                                            first[i].Diagonals() + first[j].Diagonals())});
            }
        }
        for (uint32_t k = nearBegin[i]; k < nearBegin[i + 1]; ++k) mark[nearTo[k]] = 0;
        if (enough) break;
    }
    return count;
}

void Contractor::Append(uint32_t v, Hierarchy& out) {
    const size_t at = out.firstLink.back(), size = links_.Size(v);
    if (at + size > out.links.Capacity()) {
        const size_t room = std::max(at + size, out.links.Capacity() + out.links.Capacity() / 4 + 1024);
        out.links.Resize(room);
        out.middles.Resize(room);
    }
    if (size > 0) {  // a subgoal left without links has no list to copy from
        std::memcpy(out.links.Data() + at, links_.begin(v), size * sizeof(StepLink));
        std::memcpy(out.middles.Data() + at, links_.Middles(v), size * sizeof(int32_t));
    }
    out.firstLink.push_back(uint32_t(at + size));
    out.order.push_back(v);
}

void Contractor::ContractNode(uint32_t v, Hierarchy& out) {
    contracted_[v] = 1;
    Append(v, out);
    // The neighbours' lists came into the cache when v was measured; their middles, which an
    // edge taken out moves too, did not: all asked for before the first is needed.
    for (const StepLink* l = links_.begin(v); l != links_.end(v); ++l) links_.PrefetchMiddles(l->To());
    for (const StepLink* l = links_.begin(v); l != links_.end(v); ++l) {
        links_.Erase(l->To(), links_.Find(l->To(), v));
        ++deleted_[l->To()];
    }
    for (const Shortcut& s : needed_)
        for (const auto& [from, to] : {std::pair{s.a, s.b}, std::pair{s.b, s.a}}) {
            StepLink link = s.link;
            link.SetTo(to);
            if (StepLink* existing = links_.Find(from, to)) {
                if (Cost(*existing) > Cost(link)) links_.Replace(existing, link, int32_t(v));
            } else {
                links_.Push(from, link, int32_t(v));
            }
        }
    links_.Release(v);
    links_.Trim();
}

bool Contractor::MeasureAll(int threads) {
    // Parts of nodes side by side on the machine's cores, each thread with scratch of its own
    // (the calling thread's is the one the contraction goes on with).
    constexpr uint32_t kPart = 4096;
    const int parts = int((n_ + kPart - 1) / kPart);
    threads = std::clamp(threads, 1, std::max(parts, 1));
    std::vector<WitnessScratch> others;
    others.reserve(size_t(threads - 1));
    for (int t = 1; t < threads; ++t) others.emplace_back(n_);
    // The hook is told each multiple of kProgressStates in order, on this thread, up to the
    // nodes of the parts handed out so far, and the rest once all are measured: as one thread
    // measuring node after node would tell it.
    int64_t told = 0;
    const auto tell = [&](int64_t upTo) {
        for (; told <= upTo; told += kProgressStates)
            if (!progress_.KeepGoing(told)) return false;
        return progress_.StillGoing();
    };
    return RunParts(
               parts, threads,
               [&](int part, int thread) {
                   WitnessScratch* scratch = thread == 0 ? &scratch_ : &others[size_t(thread - 1)];
                   for (uint32_t v = uint32_t(part) * kPart, end = std::min(v + kPart, n_); v < end; ++v)
                       priority_[v] = Priority(v, false, INT32_MAX, *scratch);
               },
               [&](int part) { return tell(int64_t(part) * kPart); }) &&
           tell(int64_t(n_) - 1);
}

std::optional<Hierarchy> Contractor::Run(int threads) {
    Hierarchy out;
    int64_t measured = 0;  // the states told to the progress hook
    out.order.reserve(n_);
    out.firstLink.reserve(size_t(n_) + 1);
    out.firstLink.push_back(0);
    ImportanceQueue queue;
    if (!MeasureAll(threads)) return std::nullopt;
    measured = n_;
    for (uint32_t v = 0; v < n_; ++v) queue.Push(priority_[v], v);
    while (!queue.Empty()) {
        if (!progress_.KeepGoing(measured++)) return std::nullopt;
        const auto [p, v] = queue.Pop();
        if (contracted_[v] || p != priority_[v] || links_.Size(v) > kMostCoreNeighbours) continue;
        // Measured again, the shortcuts kept: when it is still the least important, they are
        // the ones it goes with.
        needed_.clear();
        tooLong_ = false;
        // More shortcuts than this put it past the next one's importance and the slack: it goes
        // back in, its importance then a bound from below that the next pop measures again.
        const int32_t most = queue.Empty() ? INT32_MAX
                                           : std::max(0, (queue.Least() + kSlack - int32_t(deleted_[v])) / 2 + int32_t(links_.Size(v)));
        priority_[v] = Priority(v, true, most, scratch_);
        if (tooLong_) {  // stays in the core
            priority_[v] = INT32_MAX;
            continue;
        }
        if (!queue.Empty() && priority_[v] > queue.Least() + kSlack) {
            queue.Push(priority_[v], v);
            continue;
        }
        ContractNode(v, out);
    }
    out.contracted = uint32_t(out.order.size());
    // The core's lists are copied out last: the pool's holes handed back first, so that the
    // hierarchy does not grow to its full size beside them.
    links_.Compact();
    for (uint32_t v = 0; v < n_; ++v)
        if (!contracted_[v]) Append(v, out);
    links_ = LinkPool();
    // The ends and middles in the new numbers.
    std::vector<uint32_t>& rank = deleted_;
    for (uint32_t r = 0; r < n_; ++r) rank[out.order[r]] = r;
    const size_t total = out.firstLink.back();
    for (size_t i = 0; i < total; ++i) {
        out.links[i].SetTo(rank[out.links[i].To()]);
        if (out.middles[i] >= 0) out.middles[i] = int32_t(rank[uint32_t(out.middles[i])]);
    }
    out.links.Resize(total);
    out.middles.Resize(total);
    return out;
}

}  // namespace

std::optional<Hierarchy> Contract(LinkPool& links, double diagonalCost, ProgressReports& progress, int threads) {
    return Contractor(links, diagonalCost, progress).Run(threads);
}

}  // namespace kestrow
