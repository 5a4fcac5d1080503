#include "LowerBound.h"

#include <algorithm>

namespace kestrow::solver {

namespace {
constexpr int64_t kInfinite = int64_t(1) << 40;  // a box that cannot reach the goal
}

LowerBound::LowerBound(const Level& level)
    : level_(level), n_(level.Boxes()), m_(level.Goals()), u_(n_ + 1), v_(m_ + 1), minv_(m_ + 1), p_(m_ + 1), way_(m_ + 1),
      used_(m_ + 1) {}

int32_t LowerBound::operator()(const Cell* boxes) {
    return n_ <= kMatchedBoxes ? Matching(boxes) : NearestGoals(boxes);
}

int32_t LowerBound::NearestGoals(const Cell* boxes) const {
    int64_t sum = 0;
    for (int32_t i = 0; i < n_; ++i) {
        uint16_t best = kFar;
        for (int32_t g = 0; g < m_; ++g) best = std::min(best, level_.Distance(g, boxes[i]));
        if (best == kFar) return kNoMatching;
        sum += best;
    }
    return int32_t(sum);
}

// Rows are boxes (1..n), columns goals (1..m), n <= m; p_[j] the box on goal j.
int32_t LowerBound::Matching(const Cell* boxes) {
    std::fill(u_.begin(), u_.end(), 0);
    std::fill(v_.begin(), v_.end(), 0);
    std::fill(p_.begin(), p_.end(), 0);
    const auto cost = [&](int32_t i, int32_t j) {
        const uint16_t d = level_.Distance(j - 1, boxes[i - 1]);
        return d == kFar ? kInfinite : int64_t(d);
    };
    for (int32_t i = 1; i <= n_; ++i) {
        p_[0] = i;
        int32_t j0 = 0;
        std::fill(minv_.begin(), minv_.end(), INT64_MAX);
        std::fill(used_.begin(), used_.end(), 0);
        do {
            used_[j0] = 1;
            const int32_t i0 = p_[j0];
            int64_t delta = INT64_MAX;
            int32_t j1 = 0;
            for (int32_t j = 1; j <= m_; ++j) {
                if (used_[j]) continue;
                const int64_t cur = cost(i0, j) - u_[i0] - v_[j];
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
    int64_t total = 0;
    for (int32_t j = 1; j <= m_; ++j)
        if (p_[j] != 0) total += cost(p_[j], j);
    return total >= kInfinite ? kNoMatching : int32_t(total);
}

}  // namespace kestrow::solver
