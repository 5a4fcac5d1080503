#pragma once
// PI-corral pruning. A corral is a region of floor the man cannot reach, fenced by the boxes
// beside it. When every push of a fence box the man can make now
// goes into the corral (I), and he can make every push of a fence box into it, from whichever
// side (P), and the corral still holds work (an empty goal, or a
// box off its goal), then some push into it must come in every solution, and nothing done
// outside first helps it: the search may take only the pushes into that corral (the one with
// the fewest). Not used where the fewest pushes are proven. The rule as written here has been
// seen to lose the solution of a level (a corral whose only entrance the man must keep open),
// so a search that used it and ran out of states proves nothing: the solve goes on with the
// others.

#include <cstdint>
#include <vector>

#include "SolverLevel.h"

namespace kestrow::solver {

class CorralPruning {
public:
    explicit CorralPruning(const Level& level);

    /// Looks for a PI-corral of the state: `boxes` (box i at boxes[i]), `boxAt` (box number + 1
    /// by cell), the man's region marked `stamp` in `reach`. True when one was found; then
    /// Allowed tells the pushes to take.
    bool Find(const std::vector<Cell>& boxes, const std::vector<uint16_t>& boxAt, const std::vector<uint32_t>& reach, uint32_t stamp);
    /// Whether pushing box i in direction d goes into the chosen corral.
    bool Allowed(int32_t i, int32_t d) const { return chosen_ >= 0 && corralOf(target(i, d)) == chosen_; }

private:
    int32_t corralOf(int32_t cell) const { return cell != kNoCell && mark_[cell] == markStamp_ ? corral_[cell] : -1; }
    int32_t target(int32_t i, int32_t d) const { return level_.next[(*boxes_)[i]][d]; }

    const Level& level_;
    const std::vector<Cell>* boxes_ = nullptr;
    std::vector<int32_t> corral_;  // corral number of a cell, valid where mark_ is markStamp_
    std::vector<uint32_t> mark_;
    uint32_t markStamp_ = 0;
    std::vector<int32_t> stack_;
    struct Facts {
        bool fit = true;      // I and P hold so far
        bool work = false;    // an empty goal inside or a box off its goal on the fence
        int32_t pushes = 0;   // pushes into it
    };
    std::vector<Facts> facts_;
    int32_t chosen_ = -1;
};

}  // namespace kestrow::solver
