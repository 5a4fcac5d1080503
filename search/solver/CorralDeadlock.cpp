/*
 * Tells whether any corral (a region of cells the man cannot reach, with the boxes in and around
 * it) is deadlocked. Deadlocked gathers each corral by flood fill and hands its boxes to
 * CorralLocked. CorralLocked places those boxes alone on an empty board and caches a verdict per
 * box set and man region. Search runs a small breadth-first search over those boxes and calls the
 * corral locked only when the search runs out of states without getting every box home or letting
 * the man into the corral. The stamps let the per-cell arrays be reused without clearing.
 */
#include "CorralDeadlock.h"

#include <algorithm>
#include <deque>
#include <unordered_set>

namespace kestrow::solver {

namespace {
constexpr size_t kMostCached = 1 << 16;  // the verdict table is emptied when it grows past this
// A second search can only turn an Entered verdict into a Locked one, so it is kept small.
constexpr int32_t kWholeFloorBudget = 300;  // states of the second, stricter search
}

CorralDeadlock::CorralDeadlock(const Level& level, int32_t stateBudget, int32_t wholeFloorBoxes)
    : level_(level), budget_(stateBudget), wholeFloorBoxes_(wholeFloorBoxes), keys_(level.Cells()), freeze_(level), mark_(level.Cells(), 0), inCorral_(level.Cells(), 0),
      region_(level.Cells(), 0), childRegion_(level.Cells(), 0), subBoxAt_(level.Cells(), 0) {}

// The seeds for a Deadlocked call after a push from `from` to `to`: the box's new cell and each
// other box beside the cell it left, since only corrals touching these can have changed.
void CorralsChangedBy(const Level& level, const std::vector<uint16_t>& boxAt, int32_t from, int32_t to, std::vector<int32_t>& cells) {
    cells.assign(1, to);
    for (const int32_t side : level.next[from])
        if (side != kNoCell && side != to && boxAt[side]) cells.push_back(side);
}

bool CorralDeadlock::Deadlocked(const std::vector<uint16_t>& boxAt, const std::vector<uint32_t>& reach, uint32_t stamp, int32_t man,
                                const std::vector<int32_t>* only) {
    // A fresh stamp per call stands for clearing mark_, so a corral reached from several seeds is
    // gathered once.
    ++markStamp_;
    std::vector<Cell> boxes;
    // One corral: the cells the man does not reach joined to this one, boxes included; looked
    // at when it holds floor.
    const auto locked = [&](int32_t c) {
        ++corralStamp_;
        floorCells_ = 0;
        boxes.clear();
        bool floor = false;
        stack_.assign(1, c);
        mark_[c] = markStamp_;
        while (!stack_.empty()) {
            const int32_t at = stack_.back();
            stack_.pop_back();
            // Boxes join the corral but are not floor; inCorral_ and floorCells_ count only the
            // free cells, which the whole-floor test in Search compares against.
            if (boxAt[at]) {
                boxes.push_back(Cell(at));
            } else {
                inCorral_[at] = corralStamp_;
                floor = true;
                ++floorCells_;
            }
            for (const int32_t n : level_.next[at])
                if (n != kNoCell && reach[n] != stamp && mark_[n] != markStamp_) {
                    mark_[n] = markStamp_;
                    stack_.push_back(n);
                }
        }
        // A region of boxes with no free cell among them is not a corral and is never searched.
        if (!floor) return false;
        std::sort(boxes.begin(), boxes.end());
        return CorralLocked(boxes, man);
    };
    // With seeds given, only the corrals holding them are looked at; the full scan below starts
    // from every free unreached cell instead.
    if (only != nullptr) {
        for (const int32_t c : *only)
            if (mark_[c] != markStamp_ && locked(c)) return true;
        return false;
    }
    for (int32_t c = 0; c < level_.Cells(); ++c)
        if (!boxAt[c] && reach[c] != stamp && mark_[c] != markStamp_ && locked(c)) return true;
    return false;
}

// The man's region over `boxAt` from `from`, marked `stamp` in `region`; its least cell. `entered`
// tells whether it meets the corral.
int32_t CorralDeadlock::Flood(int32_t from, const std::vector<uint16_t>& boxAt, std::vector<uint32_t>& region, uint32_t stamp, int32_t& entered) {
    int32_t least = from;
    stack_.assign(1, from);
    region[from] = stamp;
    while (!stack_.empty()) {
        const int32_t c = stack_.back();
        stack_.pop_back();
        least = std::min(least, c);
        if (inCorral_[c] == corralStamp_) ++entered;
        for (const int32_t n : level_.next[c])
            if (n != kNoCell && region[n] != stamp && !boxAt[n]) {
                region[n] = stamp;
                stack_.push_back(n);
            }
    }
    return least;
}

bool CorralDeadlock::CorralLocked(const std::vector<Cell>& start, int32_t man) {
    if (start.empty() || AllHome(start)) return false;
    for (const Cell b : start) subBoxAt_[b] = 1;
    int32_t entered = 0;
    // Only the corral's own boxes block the man here. The man is reduced to the least cell of his
    // region, so two positions in one region share a cache key.
    const int32_t startMan = Flood(man, subBoxAt_, region_, ++regionStamp_, entered);
    for (const Cell b : start) subBoxAt_[b] = 0;
    const uint64_t key = keys_.Boxes(start.data(), int32_t(start.size())) ^ keys_.Man(startMan);
    if (const auto known = cache_.find(key); known != cache_.end()) return known->second;
    SmallSearch end = Search(start, startMan, key, false, budget_);
    // The stricter whole-floor search runs only when the first search ended with the man entering
    // and the corral has at most wholeFloorBoxes_ boxes. A PastBudget or Home result stays not
    // locked.
    if (end == SmallSearch::Entered && int32_t(start.size()) <= wholeFloorBoxes_) end = Search(start, startMan, key, true, kWholeFloorBudget);
    const bool locked = end == SmallSearch::Locked;
    // The table is emptied whole rather than trimmed. Verdicts reached past the budget are cached
    // as not locked like any other.
    if (cache_.size() >= kMostCached) cache_.clear();
    cache_.emplace(key, locked);
    return locked;
}

bool CorralDeadlock::AllHome(const std::vector<Cell>& boxes) const {
    return std::all_of(boxes.begin(), boxes.end(), [this](Cell b) { return level_.isGoal[b] != 0; });
}

// Breadth-first search over the corral's boxes alone, to the first state with every box on a
// goal or the man in the corral (with `wholeFloor`, on all of its floor no box stands on), or
// until the states run out or pass the budget.
CorralDeadlock::SmallSearch CorralDeadlock::Search(const std::vector<Cell>& start, int32_t startMan, uint64_t key, bool wholeFloor,
                                                   int32_t budget) {
    struct Node {
        std::vector<Cell> boxes;
        int32_t man;
    };
    std::deque<Node> open{{start, startMan}};
    std::unordered_set<uint64_t> seen{key};
    SmallSearch end = SmallSearch::Locked;
    while (!open.empty() && end == SmallSearch::Locked) {
        // The start key is in `seen`, so with budget 300 the search gives up once 301 distinct
        // states exist; PastBudget counts as not locked.
        if (int32_t(seen.size()) > budget) return SmallSearch::PastBudget;
        const Node node = std::move(open.front());
        open.pop_front();
        for (const Cell b : node.boxes) subBoxAt_[b] = 1;
        int32_t inside = 0;
        const uint32_t here = ++regionStamp_;
        Flood(node.man, subBoxAt_, region_, here, inside);
        for (size_t i = 0; i < node.boxes.size() && end == SmallSearch::Locked; ++i)
            for (int32_t d = 0; d < kDirections && end == SmallSearch::Locked; ++d) {
                const int32_t from = node.boxes[i], behind = level_.next[from][Opposite(d)], to = level_.next[from][d];
                // The man must stand behind the box within his current region, and the target must
                // be free and not a dead cell.
                if (behind == kNoCell || region_[behind] != here || to == kNoCell || subBoxAt_[to] || level_.isDead[to]) continue;
                subBoxAt_[from] = 0;
                subBoxAt_[to] = 1;
                // Children that freeze a box or seal it in place are dropped, as no way out runs
                // through them.
                if (!freeze_.Deadlocked(to, subBoxAt_) && !SealedInPlace(level_, to, Opposite(d))) {
                    Node child{node.boxes, 0};
                    child.boxes[i] = Cell(to);
                    std::sort(child.boxes.begin(), child.boxes.end());
                    int32_t entered = 0;
                    // After the push the man stands on `from`; his new region is flooded on its
                    // own stamp so the parent's region_ stays valid for the remaining trials.
                    child.man = Flood(from, subBoxAt_, childRegion_, ++childStamp_, entered);
                    // With wholeFloor, the man's region plus the corral floor cells now under
                    // boxes must cover all floorCells_. For example, 3 reached plus 1 covered out
                    // of 5 gives 4, which is less than 5, so the child does not count as entered.
                    if (entered > 0 && wholeFloor) {
                        for (const Cell b : child.boxes) entered += inCorral_[b] == corralStamp_;
                        if (entered < floorCells_) entered = 0;
                    }
                    if (AllHome(child.boxes)) {
                        end = SmallSearch::Home;
                    } else if (entered > 0) {
                        end = SmallSearch::Entered;
                    } else if (seen.insert(keys_.Boxes(child.boxes.data(), int32_t(child.boxes.size())) ^ keys_.Man(child.man)).second) {
                        open.push_back(std::move(child));
                    }
                }
                // Undoing the trial push keeps subBoxAt_ at the node's layout for the next box and
                // direction.
                subBoxAt_[to] = 0;
                subBoxAt_[from] = 1;
            }
        // This leaves subBoxAt_ all zero again, as CorralLocked and the next node expect.
        for (const Cell b : node.boxes) subBoxAt_[b] = 0;
    }
    return end;
}

}  // namespace kestrow::solver
