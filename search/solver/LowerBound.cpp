#include "LowerBound.h"

#include <algorithm>

namespace kestrow::solver {

namespace {
constexpr int64_t kInfinite = int64_t(1) << 40;  // a box that cannot reach the goal
}

LowerBound::LowerBound(const Level& level)
    : level_(level), n_(level.Boxes()), m_(level.Goals()), rows_(n_), baseRows_(n_), u_(m_ + 1), v_(m_ + 1), minv_(m_ + 1),
      baseU_(m_ + 1), baseV_(m_ + 1), p_(m_ + 1), way_(m_ + 1), baseP_(m_ + 1), used_(m_ + 1) {}

// Rows past the boxes stand for the goals left over: they cost nothing anywhere, and make the
// problem square, so that the potentials of a free goal need not be 0 and one row can be taken
// out and matched again.
int64_t LowerBound::Cost(int32_t row, int32_t goal) const {
    if (row > n_) return 0;
    const uint16_t d = level_.Distance(goal - 1, rows_[row - 1]);
    return d == kFar ? kInfinite : int64_t(d);
}

int32_t LowerBound::operator()(const Cell* boxes) {
    std::copy(boxes, boxes + n_, rows_.begin());
    if (n_ > kMatchedBoxes) return NearestGoals();
    std::fill(u_.begin(), u_.end(), 0);
    std::fill(v_.begin(), v_.end(), 0);
    std::fill(p_.begin(), p_.end(), 0);
    for (int32_t i = 1; i <= m_; ++i) Phase(i);
    baseRows_ = rows_;
    baseU_ = u_;
    baseV_ = v_;
    baseP_ = p_;
    return Total();
}

int32_t LowerBound::Moved(int32_t index, Cell cell) {
    rows_ = baseRows_;
    rows_[index] = cell;
    if (n_ > kMatchedBoxes) return NearestGoals();
    // The other rows keep their goals and potentials; the row taken out gets the largest
    // potential that keeps it feasible, and one phase matches it again.
    u_ = baseU_;
    v_ = baseV_;
    p_ = baseP_;
    const int32_t row = index + 1;
    *std::find(p_.begin() + 1, p_.end(), row) = 0;
    int64_t least = INT64_MAX;
    for (int32_t j = 1; j <= m_; ++j) least = std::min(least, Cost(row, j) - v_[j]);
    u_[row] = least;
    Phase(row);
    return Total();
}

// One phase of the Hungarian method: row i joins the matching along a shortest augmenting path
// of reduced costs, the potentials kept feasible (rows 1..n, columns goals 1..m; p_[j] the row
// on goal j).
void LowerBound::Phase(int32_t i) {
    p_[0] = i;
    int32_t j0 = 0;
    std::fill(minv_.begin(), minv_.end(), INT64_MAX);
    std::fill(used_.begin(), used_.end(), 0);
    do {
        used_[j0] = 1;
        const int32_t i0 = p_[j0];
        // Row i0's costs, goal j at [j - 1]; a row for a goal left over costs nothing.
        const uint16_t* costs = i0 <= n_ ? &level_.distance[size_t(rows_[i0 - 1]) * m_] : nullptr;
        const int64_t ui0 = u_[i0];
        int64_t delta = INT64_MAX;
        int32_t j1 = 0;
        for (int32_t j = 1; j <= m_; ++j) {
            if (used_[j]) continue;
            const int64_t cost = costs == nullptr ? 0 : costs[j - 1] == kFar ? kInfinite : int64_t(costs[j - 1]);
            const int64_t cur = cost - ui0 - v_[j];
            if (cur < minv_[j]) {
                minv_[j] = cur;
                way_[j] = j0;
            }
            if (minv_[j] < delta) {
                delta = minv_[j];
                j1 = j;
            }
        }
        for (int32_t j = 0; j <= m_; ++j) {
            if (used_[j]) {
                u_[p_[j]] += delta;
                v_[j] -= delta;
            } else {
                minv_[j] -= delta;
            }
        }
        j0 = j1;
    } while (p_[j0] != 0);
    do {
        const int32_t j1 = way_[j0];
        p_[j0] = p_[j1];
        j0 = j1;
    } while (j0 != 0);
}

int32_t LowerBound::Total() const {
    int64_t total = 0;
    for (int32_t j = 1; j <= m_; ++j)
        if (p_[j] != 0) total += Cost(p_[j], j);
    return total >= kInfinite ? kNoMatching : int32_t(total);
}

int32_t LowerBound::NearestGoals() const {
    int64_t sum = 0;
    for (int32_t i = 0; i < n_; ++i) {
        uint16_t best = kFar;
        for (int32_t g = 0; g < m_; ++g) best = std::min(best, level_.Distance(g, rows_[i]));
        if (best == kFar) return kNoMatching;
        sum += best;
    }
    return int32_t(sum);
}

}  // namespace kestrow::solver
