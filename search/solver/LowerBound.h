#pragma once
// The lower bound on the pushes left: each box matched to a goal of its own at the least total
// push distance, by the Hungarian method (Kuhn-Munkres with potentials, O(n^2 m) from scratch).
// A child state differs from its parent in one box, so its matching starts from the parent's:
// that box's row is taken out and matched again in one phase, O(n m). Without a perfect
// matching some box can never reach a goal the others leave it: a deadlock. Over
// kMatchedBoxes boxes the cheaper bound of each box's nearest goal stands in.

#include <cstdint>
#include <vector>

#include "SolverLevel.h"

namespace kestrow::solver {

inline constexpr int32_t kNoMatching = INT32_MAX;  ///< no perfect matching: a deadlock
inline constexpr int32_t kMatchedBoxes = 250;

/// Working arrays reused from state to state; one per thread.
class LowerBound {
public:
    explicit LowerBound(const Level& level);
    /// The bound for boxes standing on `boxes` (n cells, any order), or kNoMatching; the
    /// matching is kept as the base for Moved.
    int32_t operator()(const Cell* boxes);
    /// The bound once box `index` of the last boxes given to operator() stands on `cell`: the
    /// same value operator() gives for those boxes.
    int32_t Moved(int32_t index, Cell cell);

private:
    int64_t Cost(int32_t row, int32_t goal) const;
    void Phase(int32_t row);
    int32_t Total() const;
    int32_t NearestGoals() const;

    const Level& level_;
    int32_t n_, m_;
    std::vector<Cell> rows_, baseRows_;  // the box of each row (1..n at index 0..n-1)
    std::vector<int64_t> u_, v_, minv_, baseU_, baseV_;
    std::vector<int32_t> p_, way_, baseP_;
    std::vector<uint8_t> used_;
};

}  // namespace kestrow::solver
