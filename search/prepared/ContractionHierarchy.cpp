#include "ContractionHierarchy.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>

#include "HeapTrim.h"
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

// Blocks this large come straight from the system and go straight back (ProcessMemory.h).
constexpr size_t kMappedBytes = size_t(4) << 20;

// The queue of nodes by importance, a four-ary heap of (importance, node) keys: among equals
// the lower node number first, so the contraction sweeps the map in the order the subgoals
// were numbered (row by row), its shortcuts and the pool's holes staying local. Four children
// to a node halve the levels a key passes, each level's children in one cache line. An entry
// whose node has changed its importance since stays in and is skipped.
class ImportanceQueue {
public:
    bool Empty() const { return heap_.empty(); }
    void Reserve(size_t keys) { heap_.reserve(keys); }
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
    explicit WitnessScratch(uint32_t nodes) : mark(nodes) {
        // Room for the lists of all but the rarest nodes: a thread that measures with this
        // scratch allocates nothing (see Pass).
        nearBegin.reserve(64);
        viaCost.reserve(64);
        nearTo.reserve(4096);
        nearCost.reserve(4096);
    }
    std::vector<uint32_t> nearBegin, nearTo;
    std::vector<double> nearCost, viaCost;
    PageArray<uint32_t> mark;
};

struct Shortcut {
    uint32_t a, b;
    StepLink link;
};

/// Moves `size` values of `from` onto `into` from `at` on, a block at a time from the end, each
/// block's room handed back as soon as it is copied: the two never stand whole side by side.
template <class T>
void MoveOnto(ReallocArray<T>& into, size_t at, ReallocArray<T>& from, size_t size) {
    constexpr size_t kBlock = size_t(1) << 18;
    into.Resize(at + size);
    for (size_t end = size; end > 0;) {
        const size_t begin = end > kBlock ? end - kBlock : 0;
        std::memcpy(into.Data() + at + begin, from.Data() + begin, (end - begin) * sizeof(T));
        from.Resize(begin);
        end = begin;
    }
}

// One run of the contraction's queue over the nodes [lo, hi): what it takes out, in order, with
// their lists, and what it set aside. Two halves of the map run side by side, each on its own
// thread, its own queue and its own pool; then one run over all that is left.
//
// A run's arrays are made with room for what it will most likely hold, on the calling thread:
// what another thread allocates and frees stays in that thread's heap, where nothing else
// reuses it, and would add to the peak of all that follows.
struct Pass {
    /// Room for `nodes` nodes taken out (and their lists, at a guess); `large`: of a large graph.
    Pass(uint32_t lo, uint32_t hi, WitnessScratch& scratch, uint32_t nodes, bool large) : lo(lo), hi(hi), scratch(scratch) {
        queue.Reserve(size_t(nodes) + nodes / 2);
        out.order.reserve(nodes);
        out.firstLink.reserve(size_t(nodes) + 1);
        out.firstLink.push_back(0);
        // For a large graph at least kMappedBytes each, which the program's heap takes straight
        // from the system (see ProcessMemory.h): they grow and shrink in place, and pages never
        // written take no memory.
        const size_t room = std::max(size_t(nodes) * 8, large ? kMappedBytes / sizeof(int32_t) : 0);
        out.links.Resize(room);
        out.middles.Resize(room);
        needed.reserve(kMostCoreNeighbours * (kMostCoreNeighbours - 1) / 2);
        setAside.reserve(4096);
    }
    uint32_t lo, hi;
    WitnessScratch& scratch;
    ImportanceQueue queue;
    std::vector<Shortcut> needed;
    bool tooLong = false;  // a needed shortcut's counts would not fit an edge
    Hierarchy out;         // the nodes taken out and their lists (the ends in the old numbers)
    std::vector<std::pair<int32_t, uint32_t>> setAside;  // with a neighbour beyond [lo, hi)
    int64_t pops = 0;
};

class Contractor {
public:
    Contractor(LinkPool& links, double diagonalCost, ProgressReports& progress)
        : head_(links), progress_(progress), diagonalCost_(diagonalCost), n_(links.Nodes()), deleted_(n_, 0), contracted_(n_, 0), priority_(n_, 0),
          split_(n_) {}

    /// On up to `threads` threads while the nodes are first measured and while the halves are
    /// contracted.
    std::optional<Hierarchy> Run(int threads);

private:
    double Cost(const StepLink& l) const { return double(l.Straights()) + double(l.Diagonals()) * diagonalCost_; }
    /// The pool that holds v's list.
    LinkPool& Pool(uint32_t v) { return v < split_ ? head_ : tail_; }
    const LinkPool& Pool(uint32_t v) const { return v < split_ ? head_ : tail_; }
    /// The shortcuts that taking `v` out needs, kept in `pass` when given; the count stops at
    /// `most` + 1, past which the caller knows enough. It reads the lists of v and of its
    /// neighbours only, so several threads measure at once, each with its own scratch.
    int32_t Shortcuts(uint32_t v, int32_t most, WitnessScratch& scratch, Pass* pass) const;
    int32_t Priority(uint32_t v, int32_t most, WitnessScratch& scratch, Pass* pass) const {
        return 2 * (Shortcuts(v, most, scratch, pass) - int32_t(Pool(v).Size(v))) + int32_t(deleted_[v]);
    }
    /// The first importance of a node whose list is too long to go yet: as if every pair of
    /// its neighbours needed a shortcut. Its list must shrink before it can go, and it is
    /// measured when it comes off the queue anyway; measuring the long lists of the graph as
    /// first joined took a third of the first measures on maps of few walls (1000 x 1000, 5 %
    /// random walls), for a core under a thousandth larger. Large graphs only: on the game maps
    /// the order it gives answers a few percent slower.
    int32_t UnmeasuredPriority(uint32_t v) const {
        const int64_t size = Pool(v).Size(v);
        return int32_t(std::min<int64_t>(2 * (size * (size - 1) / 2 - size), int64_t(1) << 28));
    }
    /// Every node's first importance, into priority_, on as many threads as `scratch` has
    /// scratch for; false when progress_ asked to stop.
    bool MeasureAll(std::vector<WitnessScratch>& scratch);
    /// Takes out what the pass's queue holds; `look(pops)` is asked before each node whether
    /// to go on. With `inside`, a node with a neighbour beyond the pass's nodes is set aside.
    template <class Look>
    bool RunPass(Pass& pass, bool inside, Look&& look);
    /// The halves of the map side by side; false when progress_ asked to stop.
    bool RunHalves(Pass& head, Pass& tail, bool together);
    void ContractNode(uint32_t v, Pass& pass);
    void Append(uint32_t v, Hierarchy& out) const;
    /// The hook told each multiple of kProgressStates up to `upTo` it has not been told, in
    /// order; false when it or the flag asked to stop.
    bool Tell(int64_t upTo) {
        for (; told_ <= upTo; told_ += kProgressStates)
            if (!progress_.KeepGoing(told_)) return false;
        return progress_.StillGoing();
    }
    /// A run's look on the calling thread: every kStopCheckStates nodes it tells the hook the
    /// nodes taken up, `from` on.
    auto TellingFrom(int64_t from) {
        return [this, from](int64_t pops) { return (pops & (kStopCheckStates - 1)) != 0 || Tell(from + pops); };
    }

    LinkPool& head_;  // the lists of the nodes below split_: all of them until the halves split
    LinkPool tail_;   // the lists of the nodes from split_ on
    ProgressReports& progress_;
    const double diagonalCost_;
    const uint32_t n_;
    std::vector<uint32_t> deleted_;
    std::vector<uint8_t> contracted_;
    std::vector<int32_t> priority_;
    uint32_t split_;
    int64_t told_ = 0;  // the next multiple of kProgressStates to tell the hook
};

int32_t Contractor::Shortcuts(uint32_t v, int32_t most, WitnessScratch& scratch, Pass* pass) const {
    const LinkPool& pool = Pool(v);
    const StepLink* const first = pool.begin(v);
    const uint32_t size = pool.Size(v);
    // The lists lie anywhere in the pool: all asked for at once, their lines arrive together.
    for (uint32_t j = 0; j < size; ++j) Pool(first[j].To()).PrefetchPlace(first[j].To());
    uint32_t total = 0;
    for (uint32_t j = 0; j < size; ++j) {
        const LinkPool& near = Pool(first[j].To());
        near.PrefetchList(first[j].To());
        total += near.Size(first[j].To());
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
        const LinkPool& near = Pool(w);
        for (const StepLink *x = near.begin(w), *const end = near.end(w); x != end; ++x, ++at) {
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
            } else if (pass != nullptr) {
                if (!StepLink::Joins(first[i], first[j])) pass->tooLong = true;
                pass->needed.push_back({first[i].To(), first[j].To(),
                                        StepLink(first[j].To(), first[i].Straights() + first[j].Straights(),
                                                 first[i].Diagonals() + first[j].Diagonals())});
            }
        }
        for (uint32_t k = nearBegin[i]; k < nearBegin[i + 1]; ++k) mark[nearTo[k]] = 0;
        if (enough) break;
    }
    return count;
}

void Contractor::Append(uint32_t v, Hierarchy& out) const {
    const LinkPool& pool = Pool(v);
    const size_t at = out.firstLink.back(), size = pool.Size(v);
    if (at + size > out.links.Capacity()) {
        const size_t room = std::max(at + size, out.links.Capacity() + out.links.Capacity() / 4 + 1024);
        out.links.Resize(room);
        out.middles.Resize(room);
    }
    if (size > 0) {  // a subgoal left without links has no list to copy from
        std::memcpy(out.links.Data() + at, pool.begin(v), size * sizeof(StepLink));
        std::memcpy(out.middles.Data() + at, pool.Middles(v), size * sizeof(int32_t));
    }
    out.firstLink.push_back(uint32_t(at + size));
    out.order.push_back(v);
}

void Contractor::ContractNode(uint32_t v, Pass& pass) {
    contracted_[v] = 1;
    Append(v, pass.out);
    LinkPool& pool = Pool(v);
    // The neighbours' lists came into the cache when v was measured; their middles, which an
    // edge taken out moves too, did not: all asked for before the first is needed.
    for (const StepLink* l = pool.begin(v); l != pool.end(v); ++l) Pool(l->To()).PrefetchMiddles(l->To());
    for (const StepLink* l = pool.begin(v); l != pool.end(v); ++l) {
        LinkPool& near = Pool(l->To());
        near.Erase(l->To(), near.Find(l->To(), v));
        ++deleted_[l->To()];
    }
    for (const Shortcut& s : pass.needed)
        for (const auto& [from, to] : {std::pair{s.a, s.b}, std::pair{s.b, s.a}}) {
            StepLink link = s.link;
            link.SetTo(to);
            LinkPool& near = Pool(from);
            if (StepLink* existing = near.Find(from, to)) {
                if (Cost(*existing) > Cost(link)) near.Replace(existing, link, int32_t(v));
            } else {
                near.Push(from, link, int32_t(v));
            }
        }
    pool.Release(v);
    // A half's run changes its own pool only; the last run may change both.
    if (pass.lo < split_ && pass.hi > split_) {
        head_.Trim();
        tail_.Trim();
    } else {
        pool.Trim();
    }
}

bool Contractor::MeasureAll(std::vector<WitnessScratch>& scratch) {
    // Parts of nodes side by side on the machine's cores, each thread with scratch of its own.
    constexpr uint32_t kPart = 4096;
    const int parts = int((n_ + kPart - 1) / kPart);
    const int threads = std::clamp(int(scratch.size()), 1, std::max(parts, 1));
    const bool large = n_ >= kLargeGraphNodes;  // a small graph's order is worth its measures
    // The hook is told each multiple of kProgressStates in order, on this thread, up to the
    // nodes of the parts handed out so far, and the rest once all are measured: as one thread
    // measuring node after node would tell it.
    return RunParts(
               parts, threads,
               [&](int part, int thread) {
                   for (uint32_t v = uint32_t(part) * kPart, end = std::min(v + kPart, n_); v < end; ++v)
                       priority_[v] = large && Pool(v).Size(v) > kMostCoreNeighbours ? UnmeasuredPriority(v)
                                                                                      : Priority(v, INT32_MAX, scratch[size_t(thread)], nullptr);
               },
               [&](int part) { return Tell(int64_t(part) * kPart); }) &&
           Tell(int64_t(n_) - 1);
}

template <class Look>
bool Contractor::RunPass(Pass& pass, bool inside, Look&& look) {
    ImportanceQueue& queue = pass.queue;
    while (!queue.Empty()) {
        if (!look(pass.pops++)) return false;
        const auto [p, v] = queue.Pop();
        const LinkPool& pool = Pool(v);
        if (contracted_[v] || p != priority_[v] || pool.Size(v) > kMostCoreNeighbours) continue;
        if (inside) {
            bool beyond = false;
            for (const StepLink* l = pool.begin(v); l != pool.end(v); ++l) beyond |= l->To() < pass.lo || l->To() >= pass.hi;
            if (beyond) {
                pass.setAside.push_back({p, v});
                continue;
            }
        }
        // Measured again, the shortcuts kept: when it is still the least important, they are
        // the ones it goes with.
        pass.needed.clear();
        pass.tooLong = false;
        // More shortcuts than this put it past the next one's importance and the slack: it goes
        // back in, its importance then a bound from below that the next pop measures again.
        const int32_t most = queue.Empty() ? INT32_MAX
                                           : std::max(0, (queue.Least() + kSlack - int32_t(deleted_[v])) / 2 + int32_t(pool.Size(v)));
        priority_[v] = Priority(v, most, pass.scratch, &pass);
        if (pass.tooLong) {  // stays in the core
            priority_[v] = INT32_MAX;
            continue;
        }
        if (!queue.Empty() && priority_[v] > queue.Least() + kSlack) {
            queue.Push(priority_[v], v);
            continue;
        }
        ContractNode(v, pass);
    }
    return true;
}

bool Contractor::RunHalves(Pass& head, Pass& tail, bool together) {
    // The hook is told, and the flag looked at, every kStopCheckStates nodes taken up, counted
    // on from the first measures. Side by side, the calling thread takes the top half and does
    // the telling for both; the other thread looks at a flag the calling thread sets when the
    // hook or the search's flag says stop, and sets it when it fails.
    const int64_t base = int64_t(n_);
    if (!together) return RunPass(head, true, TellingFrom(base)) && RunPass(tail, true, TellingFrom(base + head.pops));
    std::atomic<bool> stop{false}, tailDone{false};
    std::atomic<int64_t> tailPops{0};
    std::exception_ptr failure;
    bool headDone = false;
    const auto runTail = [&] {
        try {
            const bool done = RunPass(tail, true, [&](int64_t pops) {
                if ((pops & (kStopCheckStates - 1)) != 0) return true;
                tailPops.store(pops, std::memory_order_relaxed);
                return !stop.load(std::memory_order_relaxed);
            });
            if (!done) stop.store(true);
        } catch (...) {
            failure = std::current_exception();
            stop.store(true);
        }
        tailDone.store(true);
    };
    {
        std::jthread other;
        try {
            other = std::jthread(runTail);
        } catch (const std::system_error&) {
            return RunHalves(head, tail, false);  // no thread to be had: one after the other
        }
        try {
            headDone = RunPass(head, true, [&](int64_t pops) {
                return (pops & (kStopCheckStates - 1)) != 0 ||
                       (Tell(base + pops + tailPops.load(std::memory_order_relaxed)) && !stop.load(std::memory_order_relaxed));
            });
            // The calling thread goes on telling the hook and looking at the flag while the
            // other half ends.
            while (headDone && !tailDone.load()) {
                if (!Tell(base + head.pops + tailPops.load(std::memory_order_relaxed))) headDone = false;
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
        } catch (...) {
            stop.store(true);
            throw;
        }
        if (!headDone) stop.store(true);
    }
    if (failure) std::rethrow_exception(failure);
    return headDone && !stop.load();
}

std::optional<Hierarchy> Contractor::Run(int threads) {
    const bool large = n_ >= kLargeGraphNodes;
    if (!large) threads = 1;
    std::vector<WitnessScratch> scratch;
    scratch.reserve(size_t(std::max(threads, 1)));
    for (int t = 0; t < std::max(threads, 1); ++t) scratch.emplace_back(n_);
    if (!MeasureAll(scratch)) return std::nullopt;
    // The halves: the subgoals are numbered row by row, so the first half of the numbers is the
    // top of the map. A node whose neighbours all lie in its own half changes only lists of its
    // half when it goes, so the halves are taken out side by side, each in its own pool; a node
    // with a neighbour across is set aside for the last run, which takes out what is left.
    split_ = n_ / 2;
    head_.AddMiddles();  // not before: the first measures read the edges alone
    tail_ = head_.SplitOff(split_);
    // The head's run gathers the three runs' nodes at the end: its room is for all of them.
    Pass head(0, split_, scratch.front(), n_, large), tail(split_, n_, scratch.back(), n_ - split_, large);
    for (uint32_t v = 0; v < n_; ++v) (v < split_ ? head : tail).queue.Push(priority_[v], v);
    if (!RunHalves(head, tail, scratch.size() > 1)) return std::nullopt;
    Pass rest(0, n_, scratch.front(), 0, large);
    for (const Pass* half : {&head, &tail})
        for (const auto& [p, v] : half->setAside) rest.queue.Push(p, v);
    if (!RunPass(rest, false, TellingFrom(int64_t(n_) + head.pops + tail.pops))) return std::nullopt;
    const uint32_t contracted = uint32_t(head.out.order.size() + tail.out.order.size() + rest.out.order.size());
    // What the runs worked in goes before the core's lists are gathered: those are the
    // preparation's largest step.
    for (Pass* pass : {&head, &tail, &rest}) {
        pass->queue = ImportanceQueue();
        std::vector<std::pair<int32_t, uint32_t>>().swap(pass->setAside);
    }
    scratch.clear();
    if (large) HandBackFreeMemory();
    // The core's lists are copied out last: the pools' holes handed back first, then each
    // pool drained from the end of its buffer into the places the core's lists take in node
    // order, the room read handed back as it goes (the hierarchy's room beyond takes pages only
    // as it is written), so that the core's lists never stand twice.
    head_.Compact();
    tail_.Compact();
    std::vector<int32_t>& place = priority_;  // of each core node's list in rest.out
    {
        Hierarchy& core = rest.out;
        size_t at = core.firstLink.back();
        for (uint32_t v = 0; v < n_; ++v)
            if (!contracted_[v]) {
                place[v] = int32_t(at);
                at += Pool(v).Size(v);
                core.firstLink.push_back(uint32_t(at));
                core.order.push_back(v);
            }
        if (at > core.links.Capacity()) {
            core.links.Resize(at);
            core.middles.Resize(at);
        }
        for (LinkPool* pool : {&head_, &tail_})
            pool->Drain([&](uint32_t v, const StepLink* links, const int32_t* middles, uint32_t size) {
                std::memcpy(core.links.Data() + place[v], links, size * sizeof(StepLink));
                std::memcpy(core.middles.Data() + place[v], middles, size * sizeof(int32_t));
            });
    }
    // The three runs' nodes and lists one after the other, in the head's arrays grown in place.
    Hierarchy out = std::move(head.out);
    out.contracted = contracted;
    for (Hierarchy* part : {&tail.out, &rest.out}) {
        const size_t at = out.firstLink.back(), size = part->firstLink.back();
        MoveOnto(out.links, at, part->links, size);
        MoveOnto(out.middles, at, part->middles, size);
        for (size_t i = 1; i < part->firstLink.size(); ++i) out.firstLink.push_back(uint32_t(at + part->firstLink[i]));
        out.order.insert(out.order.end(), part->order.begin(), part->order.end());
        *part = Hierarchy();
    }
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
