#pragma once
// The lower bound on the pushes left: each box matched to a goal of its own at the least total
// push distance, by the Hungarian method (Kuhn-Munkres with potentials, O(n^2 m)). Without
// such a matching some box can never reach a goal the others leave it: a deadlock. Over
// kMatchedBoxes boxes the cheaper bound of each box's nearest goal stands in.

#include <cstdint>
#include <vector>

#include "SolverLevel.h"

namespace kestrow::solver {

inline constexpr int32_t kNoMatching = INT32_MAX;  ///< no perfect matching: a deadlock
inline constexpr int32_t kMatchedBoxes = 120;

/// Working arrays reused from state to state; one per thread.
class LowerBound {
public:
    explicit LowerBound(const Level& level);
    /// The bound for boxes standing on `boxes` (n cells), or kNoMatching.
    int32_t operator()(const Cell* boxes) ;

private:
    int32_t Matching(const Cell* boxes);
    int32_t NearestGoals(const Cell* boxes) const;

    const Level& level_;
    int32_t n_, m_;
    std::vector<int64_t> u_, v_, minv_;
    std::vector<int32_t> p_, way_;
    std::vector<uint8_t> used_;
};

}  // namespace kestrow::solver
