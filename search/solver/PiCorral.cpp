#include "PiCorral.h"

namespace kestrow::solver {

CorralPruning::CorralPruning(const Level& level) : level_(level), corral_(level.Cells(), -1), mark_(level.Cells(), 0) {}

bool CorralPruning::Find(const std::vector<Cell>& boxes, const std::vector<uint16_t>& boxAt, const std::vector<uint32_t>& reach,
                         uint32_t stamp) {
    boxes_ = &boxes;
    chosen_ = -1;
    ++markStamp_;
    facts_.clear();
    // The corrals: the floor the man does not reach, in regions between the boxes.
    for (int32_t c = 0; c < level_.Cells(); ++c) {
        if (boxAt[c] || reach[c] == stamp || mark_[c] == markStamp_) continue;
        const int32_t k = int32_t(facts_.size());
        facts_.push_back({});
        stack_.assign(1, c);
        mark_[c] = markStamp_;
        while (!stack_.empty()) {
            const int32_t at = stack_.back();
            stack_.pop_back();
            corral_[at] = k;
            if (level_.isGoal[at]) facts_[k].work = true;  // an empty goal
            for (const int32_t n : level_.next[at])
                if (n != kNoCell && !boxAt[n] && mark_[n] != markStamp_) {
                    mark_[n] = markStamp_;
                    stack_.push_back(n);
                }
        }
    }
    if (facts_.empty()) return false;
    // The fence of a corral: every box beside it. A push into it from behind a box, or from
    // inside, cannot be made yet, and so fails P: a box that moves away could open it later.
    for (size_t i = 0; i < boxes.size(); ++i) {
        const int32_t b = boxes[i];
        for (int32_t side = 0; side < kDirections; ++side) {
            const int32_t k = corralOf(level_.next[b][side]);
            if (k < 0) continue;
            if (!level_.isGoal[b]) facts_[k].work = true;
            for (int32_t d = 0; d < kDirections; ++d) {
                const int32_t to = level_.next[b][d], from = level_.next[b][Opposite(d)];
                if (to == kNoCell || boxAt[to] || level_.isDead[to] || from == kNoCell) continue;  // no push, or a useless one
                const bool manThere = reach[from] == stamp;
                if (corralOf(to) == k) {
                    if (manThere) ++facts_[k].pushes;
                    else facts_[k].fit = false;  // a push into it he cannot make yet (P)
                } else if (manThere) {
                    facts_[k].fit = false;  // a push that leaves the fence elsewhere (I)
                }
            }
        }
    }
    int32_t fewest = INT32_MAX;
    for (int32_t k = 0; k < int32_t(facts_.size()); ++k) {
        const Facts& f = facts_[k];
        if (f.fit && f.work && f.pushes > 0 && f.pushes < fewest) {
            fewest = f.pushes;
            chosen_ = k;
        }
    }
    return chosen_ >= 0;
}

}  // namespace kestrow::solver
