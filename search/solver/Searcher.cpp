#include "Searcher.h"

#include <algorithm>

#include "PackingOrder.h"
#include "ProgressReports.h"

namespace kestrow::solver {

namespace {
constexpr int32_t kMostPushes = 60000;  // pushes fit the state's 16 bits
constexpr int32_t kOutOfOrderCost = 2;
constexpr uint8_t kMacroFlag = 4;  // in StateInfo::dir: a goal-room macro followed the push
constexpr uint8_t kOpenedFlag = 8;  // in StateInfo::dir: the push let the man onto floor he did not reach before
}  // namespace

Searcher::Searcher(const Level& level, SearchOrder order, SearchWatch& watch, bool roomMacros)
    : level_(level), order_(order), feature_(order == SearchOrder::Feature || order == SearchOrder::FeaturePacking), roomMacros_(roomMacros && order != SearchOrder::AStar), watch_(watch), keys_(level.Cells()), store_(level.Boxes()), bound_(level),
      freeze_(level), frozenGoals_(level), corrals_(level), deadCorrals_(level), rooms_(level), n_(level.Boxes()), boxes_(n_), child_(n_), boxAt_(level.Cells(), 0), reach_(level.Cells(), 0),
      childReach_(level.Cells(), 0), goalOf_(level.Cells(), -1), filled_(level.Goals(), 0), deepestEmpty_(level.Goals(), 0), pieceMark_(level.Cells(), 0) {
    for (int32_t g = 0; g < level.Goals(); ++g) goalOf_[level.goals[g]] = g;
    if (feature_) {
        stageOf_ = PackingStages(level);
        stageGoals_.assign(stageOf_.empty() ? 0 : *std::max_element(stageOf_.begin(), stageOf_.end()) + 1, 0);
        for (const int32_t stage : stageOf_) ++stageGoals_[stage];
        stageFilled_.assign(stageGoals_.size(), 0);
    }
}

int32_t Searcher::Priority(const StateInfo& s) const {
    switch (order_) {
        case SearchOrder::AStar: return s.pushes + s.bound;
        case SearchOrder::Greedy:
        case SearchOrder::Feature:
        case SearchOrder::FeaturePacking: return s.bound + kOutOfOrderCost * s.outOfOrder;
    }
    return s.pushes + s.bound;
}

// Packing order: the boxes standing on goals while a deeper goal of their room is empty. Greedy
// best-first counts them against a state, so rooms fill deepest first; the count prunes nothing.
int32_t Searcher::OutOfOrder(const Cell* boxes) {
    std::fill(deepestEmpty_.begin(), deepestEmpty_.end(), 0);
    for (int32_t i = 0; i < n_; ++i)
        if (goalOf_[boxes[i]] >= 0) filled_[goalOf_[boxes[i]]] = fillStamp_;
    for (int32_t g = 0; g < level_.Goals(); ++g)
        if (filled_[g] != fillStamp_) deepestEmpty_[level_.goalRoom[g]] = std::max(deepestEmpty_[level_.goalRoom[g]], level_.goalDepth[g]);
    int32_t count = 0;
    for (int32_t i = 0; i < n_; ++i) {
        const int32_t g = goalOf_[boxes[i]];
        if (g >= 0 && level_.goalDepth[g] < deepestEmpty_[level_.goalRoom[g]]) ++count;
    }
    ++fillStamp_;
    return std::min(count, 255);
}

void Searcher::CountStagesFilled(const Cell* boxes) {
    std::fill(stageFilled_.begin(), stageFilled_.end(), 0);
    for (int32_t i = 0; i < n_; ++i)
        if (goalOf_[boxes[i]] >= 0) ++stageFilled_[stageOf_[goalOf_[boxes[i]]]];
}

// The goals filled in the packing stages: those of every stage before the first one with an
// empty goal, and the filled ones of that stage.
int32_t Searcher::PackedInOrder(const Cell* boxes) {
    CountStagesFilled(boxes);
    int32_t packed = 0;
    for (size_t k = 0; k < stageGoals_.size(); ++k) {
        packed += stageFilled_[k];
        if (stageFilled_[k] < stageGoals_[k]) break;
    }
    return packed;
}

// The packing advisor's goal: the one the packing order fills next when it is the last empty
// goal of its stage (a dead end or a corridor filling from its far end), or -1 (boxAt_ must hold
// the state's boxes).
int32_t Searcher::LoneNextGoal(const Cell* boxes) {
    CountStagesFilled(boxes);
    for (size_t k = 0; k < stageGoals_.size(); ++k) {
        if (stageFilled_[k] == stageGoals_[k]) continue;
        if (stageGoals_[k] - stageFilled_[k] != 1) return -1;
        for (int32_t g = 0; g < level_.Goals(); ++g)
            if (stageOf_[g] == int32_t(k) && !boxAt_[level_.goals[g]]) return g;
        return -1;
    }
    return -1;
}

// The figures a state's place in the open list needs: the packing-order count, and for the
// feature space search its cell (boxAt_ must hold the state's boxes).
void Searcher::SetFeatures(StateInfo& s, const Cell* boxes) {
    if (order_ == SearchOrder::AStar) return;
    s.outOfOrder = uint8_t(OutOfOrder(boxes));
    if (!feature_) return;
    s.packed = uint8_t(std::min(PackedInOrder(boxes), 255));
    s.pieces = uint8_t(std::min(FloorPieces(level_, boxAt_, pieceMark_, pieceStamp_, stack_), 255));
}

void Searcher::Open(const StateInfo& s, uint32_t id) {
    if (feature_)
        features_.Push(FeatureCell(s.packed, s.pieces), uint64_t(s.weight) << 32 | uint32_t(Priority(s)), uint64_t(Priority(s)) << 32 | s.weight, id);
    else
        open_.Push(Priority(s), id);
}

// The man's region from `from` around the boxes of boxAt_, marked with `stamp`; gives its
// top-left cell, the man's normalised position, or kNoCell once the flood meets `stop`.
int32_t Searcher::ManRegion(int32_t from, std::vector<uint32_t>& mark, uint32_t stamp, int32_t stop) {
    int32_t least = from;
    stack_.assign(1, from);
    mark[from] = stamp;
    while (!stack_.empty()) {
        const int32_t c = stack_.back();
        stack_.pop_back();
        least = std::min(least, c);
        for (const int32_t n : level_.next[c])
            if (n != kNoCell && mark[n] != stamp && !boxAt_[n]) {
                if (n == stop) return kNoCell;
                mark[n] = stamp;
                stack_.push_back(n);
            }
    }
    return least;
}

// The child's normalised man cell from the parent's region (reach_ at stamp_): the box left
// `from` (a tunnel macro may have pushed it on along free cells) and stands on `to`. The region
// can lose only `to`, and gains `from` and whatever lies past `from`'s other sides. Losing `to`
// keeps the rest in one piece when its free neighbours join up around its ring of eight cells
// (the simple-point test of digital topology: any way through `to` goes round it instead). When
// the test fails the region may have split: a flood from `from` settles it, and stops as soon
// as it meets the parent's least cell (that piece is the one kept). When `to` was the region's
// least cell, the whole region is flooded again.
int32_t Searcher::ChildMan(int32_t parentMan, int32_t from, int32_t to, bool& opened) {
    opened = true;  // the region found anew: every corral may be new
    const auto free = [this](int32_t c) { return c != kNoCell && !boxAt_[c]; };
    if (reach_[to] == stamp_) {
        if (to == parentMan) return ManRegion(from, childReach_, ++childStamp_);
        const auto& around = level_.next[to];
        int32_t freeSides = 0, joins = 0;
        for (int32_t k = 0; k < kDirections; ++k) {
            if (!free(around[k])) continue;
            ++freeSides;
            const int32_t k1 = (k + 1) & 3;
            if (free(around[k1]) && free(level_.next[around[k]][k1])) ++joins;
        }
        const int32_t pieces = freeSides == 4 && joins == 4 ? 1 : freeSides - joins;
        if (pieces > 1)
            if (const int32_t least = ManRegion(from, childReach_, ++childStamp_, parentMan); least != kNoCell) return least;
    }
    int32_t least = std::min(parentMan, from);
    childReach_[from] = ++childStamp_;  // the floods past the sides stop at `from`: the rest is known
    opened = false;
    for (const int32_t side : level_.next[from])
        if (free(side) && reach_[side] != stamp_ && childReach_[side] != childStamp_) {
            least = std::min(least, ManRegion(side, childReach_, childStamp_));
            opened = true;
        }
    return least;
}

SearchOutcome Searcher::Run() {
    if (auto outcome = Begin()) return *outcome;
    for (;;)
        if (auto outcome = Advance(INT64_MAX)) return *outcome;
}

std::optional<SearchOutcome> Searcher::Begin() {
    std::copy(level_.startBoxes.begin(), level_.startBoxes.end(), boxes_.begin());
    for (int32_t i = 0; i < n_; ++i) boxAt_[boxes_[i]] = uint16_t(i + 1);
    StateInfo root;
    root.man = Cell(ManRegion(level_.startMan, reach_, ++stamp_));
    SetFeatures(root, boxes_.data());
    for (int32_t i = 0; i < n_; ++i) boxAt_[boxes_[i]] = 0;
    const int32_t bound = bound_(boxes_.data());
    if (bound == kNoMatching) return Outcome(TSolveVerdict::Unsolvable, kNoState);
    root.bound = uint16_t(bound);
    root.hash = keys_.Boxes(boxes_.data(), n_) ^ keys_.Man(root.man);
    if (store_.GrowthBytes() + 4096 > watch_.memoryBytes) return Outcome(TSolveVerdict::MemoryLimit, kNoState);
    Open(root, store_.Add(root, boxes_.data()));
    return std::nullopt;
}

std::optional<SearchOutcome> Searcher::Advance(int64_t states) {
    for (int64_t taken = 0; taken < states && !(feature_ ? features_.Empty() : open_.Empty()); ++taken) {
        if (!feature_) currentKey_ = open_.Least();
        const uint32_t id = feature_ ? features_.Pop() : open_.Pop();
        StateInfo& info = store_.Info(id);
        if (info.expanded || (!feature_ && Priority(info) != currentKey_)) continue;  // taken up before, or a stale entry
        if (info.bound == 0) return Outcome(TSolveVerdict::Solved, id);
        if (!Watch(expanded_++)) return Outcome(memoryFull_ ? TSolveVerdict::MemoryLimit : TSolveVerdict::Stopped, kNoState);
        info.expanded = 1;
        Expand(id);
        if (found_ != kNoState) return Outcome(TSolveVerdict::Solved, found_);
        if (memoryFull_) return Outcome(TSolveVerdict::MemoryLimit, kNoState);
    }
    if (!(feature_ ? features_.Empty() : open_.Empty())) return std::nullopt;
    // Every state reachable without a deadlock has been taken up: no solution, unless the
    // corral pruning or a goal-room macro left some pushes out, which proves nothing.
    SearchOutcome outcome = Outcome(guessed_ ? TSolveVerdict::Stopped : TSolveVerdict::Unsolvable, kNoState);
    outcome.gaveUp = guessed_;
    outcome.roomMacroTaken = macroTaken_;
    return outcome;
}

// The clock, the stop flags and the progress hook, a few times a millisecond at most.
bool Searcher::Watch(int64_t expanded) {
    if (watch_.reports && !watch_.reports->KeepGoing(expanded)) return false;
    if ((expanded & 3) != 0) return true;
    // A state of a whole level costs up to a millisecond, not the microsecond the engine's stride
    // of 4,096 states is made for: the stop flag is looked at as often as the clock.
    if (watch_.reports && !watch_.reports->StillGoing()) return false;
    const int64_t bytes = store_.Bytes() + OpenBytes() + deadCorrals_.Bytes() + frozenGoals_.Bytes();
    peakBytes_ = std::max(peakBytes_, bytes);
    watch_.states.store(store_.Size(), std::memory_order_relaxed);
    watch_.bytes.store(bytes, std::memory_order_relaxed);
    if (order_ == SearchOrder::AStar) watch_.bound.store(currentKey_, std::memory_order_relaxed);
    if (watch_.stopAll && watch_.stopAll->load(std::memory_order_relaxed)) return false;
    return std::chrono::steady_clock::now() < watch_.deadline;
}

void Searcher::Expand(uint32_t id) {
    const StateInfo parent = store_.Info(id);
    std::copy_n(store_.BoxesOf(id), n_, boxes_.begin());
    for (int32_t i = 0; i < n_; ++i) boxAt_[boxes_[i]] = uint16_t(i + 1);
    ManRegion(parent.man, reach_, ++stamp_);
    // A corral the man can never get into, nor its boxes home: the state is dead. The parent's
    // corrals were looked at when it was taken up: after a push that let the man onto no new
    // floor only those the push changed are looked at (a macro's box is not followed).
    touched_.clear();
    if (parent.parent != kNoState && !(parent.dir & (kMacroFlag | kOpenedFlag))) {
        int32_t to = parent.pushFrom;
        for (int32_t k = 0; k < parent.run; ++k) to = level_.next[to][parent.dir & 3];
        CorralsChangedBy(level_, boxAt_, parent.pushFrom, to, touched_);
    }
    if (deadCorrals_.Deadlocked(boxAt_, reach_, stamp_, parent.man, touched_.empty() ? nullptr : &touched_)) {
        for (int32_t i = 0; i < n_; ++i) boxAt_[boxes_[i]] = 0;
        return;
    }
    const uint64_t boxHash = keys_.Boxes(boxes_.data(), n_);
    nextGoal_ = order_ == SearchOrder::FeaturePacking ? LoneNextGoal(boxes_.data()) : -1;
    bound_(boxes_.data());  // the parent's matching, the base each child's starts from
    // PI-corral pruning, where no proof of the fewest pushes is at stake.
    const bool corral = order_ != SearchOrder::AStar && corrals_.Find(boxes_, boxAt_, reach_, stamp_);
    guessed_ |= corral;
    for (int32_t i = 0; i < n_ && found_ == kNoState && !memoryFull_; ++i)
        for (int32_t d = 0; d < kDirections; ++d)
            if (!corral || corrals_.Allowed(i, d)) TryPush(id, parent, i, d, boxHash);
    for (int32_t i = 0; i < n_; ++i) boxAt_[boxes_[i]] = 0;
}

void Searcher::TryPush(uint32_t id, const StateInfo& parent, int32_t i, int32_t d, uint64_t boxHash) {
    const int32_t from = boxes_[i];
    const int32_t behind = level_.next[from][Opposite(d)];
    int32_t to = level_.next[from][d];
    if (behind == kNoCell || reach_[behind] != stamp_ || to == kNoCell || boxAt_[to] || level_.isDead[to]) return;
    boxAt_[from] = 0;
    int32_t man = from, run = 1;
    // Tunnel macro: a box pushed along a one-wide tunnel, the man behind it, is pushed on until
    // it leaves the tunnel; stopping inside would only shut the man out of the tunnel's far side.
    while (!level_.isGoal[to] && level_.InTunnel(man, d) && level_.InTunnel(to, d)) {
        const int32_t further = level_.next[to][d];
        if (further == kNoCell || boxAt_[further] || level_.isDead[further]) break;
        man = to;
        to = further;
        ++run;
    }
    boxAt_[to] = uint16_t(i + 1);
    int32_t pushes = run;
    bool macro = false;
    if (roomMacros_) {
        const std::vector<Push>& more = rooms_.Find(to, man, boxAt_);
        // A macro that freezes the box where it shuts the room's other goals off is not
        // taken: the box may have to wait on the room's mouth (and leave it again) while the
        // man works past it.
        if (!more.empty()) {
            const int32_t end = level_.next[more.back().from][more.back().dir];
            boxAt_[to] = 0;
            boxAt_[end] = uint16_t(i + 1);
            if (frozenGoals_.Deadlocked(end, i, boxes_.data(), boxAt_)) {
                boxAt_[end] = 0;
                boxAt_[to] = uint16_t(i + 1);
            } else {
                man = more.back().from;
                to = end;
                pushes += int32_t(more.size());
                macro = guessed_ = macroTaken_ = true;
            }
        }
    }
    // Freeze deadlock: only the pushed box can have lost its freedom. A box off its goal that
    // seals off the side the man needs (a macro's box stands on a goal) stays put for good; one
    // frozen on its goal may shut other goals off.
    if (!freeze_.Deadlocked(to, boxAt_) && !SealedInPlace(level_, to, Opposite(d)) && !frozenGoals_.Deadlocked(to, i, boxes_.data(), boxAt_) &&
        parent.pushes + pushes <= kMostPushes) {
        // The child's boxes, kept sorted by moving the pushed one to its place.
        std::copy(boxes_.begin(), boxes_.end(), child_.begin());
        int32_t k = i;
        child_[k] = Cell(to);
        for (; k > 0 && child_[k - 1] > child_[k]; --k) std::swap(child_[k - 1], child_[k]);
        for (; k + 1 < n_ && child_[k + 1] < child_[k]; ++k) std::swap(child_[k + 1], child_[k]);
        StateInfo child;
        bool opened = true;
        child.man = Cell(macro ? ManRegion(man, childReach_, ++childStamp_) : ChildMan(parent.man, from, to, opened));
        child.hash = boxHash ^ keys_.Box(from) ^ keys_.Box(to) ^ keys_.Man(child.man);
        child.parent = id;
        child.pushFrom = Cell(from);
        child.dir = uint8_t(d | (macro ? kMacroFlag : 0) | (opened ? kOpenedFlag : 0));
        child.run = uint8_t(run);
        child.pushes = uint16_t(parent.pushes + pushes);
        // The transposition table first: a state stored before keeps its bound, so the matching
        // is worked out for new states only.
        const uint32_t known = store_.Find(child.hash, child_.data(), child.man);
        if (known != kNoState) {
            Reached(known, child);
        } else if (const int32_t bound = bound_.Moved(i, Cell(to)); bound != kNoMatching) {
            child.bound = uint16_t(bound);
            SetFeatures(child, child_.data());
            // An advisor's push (more boxes packed, fewer floor pieces, or with the packing
            // advisor a box brought nearer the goal that fills next) costs no weight.
            const bool advised = child.packed > parent.packed || child.pieces < parent.pieces ||
                                 (nextGoal_ >= 0 && level_.Distance(nextGoal_, to) < level_.Distance(nextGoal_, from));
            child.weight = uint16_t(std::min<int32_t>(parent.weight + (advised ? 0 : 1), UINT16_MAX));
            Store(child, child_.data());
        }
    }
    boxAt_[to] = 0;
    boxAt_[from] = uint16_t(i + 1);
}

// A state reached before: A* keeps the way with fewer pushes (its bound is consistent, so the
// state has not been taken up yet along the longer way).
void Searcher::Reached(uint32_t known, const StateInfo& child) {
    StateInfo& info = store_.Info(known);
    if (order_ == SearchOrder::Greedy || child.pushes >= info.pushes) return;
    info.pushes = child.pushes;
    info.parent = child.parent;
    info.pushFrom = child.pushFrom;
    info.dir = child.dir;
    info.run = child.run;
    info.expanded = 0;
    open_.Push(Priority(info), known);
}

void Searcher::Store(const StateInfo& child, const Cell* boxes) {
    if (store_.Bytes() + store_.GrowthBytes() + OpenBytes() + deadCorrals_.Bytes() + frozenGoals_.Bytes() + 4096 > watch_.memoryBytes) {
        memoryFull_ = true;
        return;
    }
    const uint32_t id = store_.Add(child, boxes);
    const int32_t priority = Priority(child);
    Open(child, id);
    // A solution found as it is made ends the search, but for A* only when nothing on the
    // open list can be shorter.
    if (child.bound == 0 && (order_ != SearchOrder::AStar || priority == currentKey_)) found_ = id;
}

SearchOutcome Searcher::Outcome(TSolveVerdict verdict, uint32_t goal) {
    SearchOutcome outcome;
    outcome.verdict = verdict;
    outcome.states = store_.Size();
    outcome.peakBytes = std::max(peakBytes_, store_.Bytes() + OpenBytes() + deadCorrals_.Bytes() + frozenGoals_.Bytes());
    watch_.states.store(outcome.states, std::memory_order_relaxed);
    for (uint32_t id = goal; id != kNoState && store_.Info(id).parent != kNoState; id = store_.Info(id).parent) {
        const StateInfo& info = store_.Info(id);
        const int32_t d = info.dir & 3;
        if (info.dir & kMacroFlag) {
            // The macro's pushes inside the room, found again from the parent's boxes.
            std::vector<uint16_t> boxAt(level_.Cells(), 0);
            const Cell* boxes = store_.BoxesOf(info.parent);
            for (int32_t k = 0; k < n_; ++k) boxAt[boxes[k]] = 1;
            int32_t man = info.pushFrom, to = level_.next[man][d];
            for (int32_t k = 1; k < info.run; ++k) {
                man = to;
                to = level_.next[to][d];
            }
            boxAt[info.pushFrom] = 0;
            boxAt[to] = 1;
            const std::vector<Push>& more = rooms_.Find(to, man, boxAt);
            for (auto push = more.rbegin(); push != more.rend(); ++push) outcome.pushes.push_back(*push);
            outcome.pushCount += int32_t(more.size());
        }
        outcome.pushes.push_back({info.pushFrom, d, info.run});
        outcome.pushCount += info.run;
    }
    std::reverse(outcome.pushes.begin(), outcome.pushes.end());
    return outcome;
}

}  // namespace kestrow::solver
