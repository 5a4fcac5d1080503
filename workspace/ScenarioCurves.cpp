#include "ScenarioCurves.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace kestrow {

namespace {

// Means per band, by a map from band to sum and count: at most a few hundred bands.
template <class Value>
std::vector<TLengthPoint> MeansByLength(const std::vector<TProblemFigures>& figures, double band, Value value) {
    std::map<int64_t, std::pair<double, int32_t>> bands;
    for (const TProblemFigures& f : figures) {
        double v = 0;
        if (!value(f, v)) continue;
        auto& [sum, count] = bands[int64_t(std::floor(f.Optimum / band))];
        sum += v;
        ++count;
    }
    std::vector<TLengthPoint> points;
    points.reserve(bands.size());
    for (const auto& [index, total] : bands)
        points.push_back({(double(index) + 0.5) * band, total.first / total.second, total.second});
    return points;
}

}  // namespace

std::vector<TProblemFigures> ScenarioFiguresOf(const TScenario& scenario, const std::vector<size_t>& problems,
                                               const std::vector<TProblemRun>& runs) {
    using State = TProblemRun::TState;
    std::vector<TProblemFigures> figures(std::min(problems.size(), runs.size()));
    for (size_t i = 0; i < figures.size(); ++i) {
        const TProblemRun& run = runs[i];
        TProblemFigures& f = figures[i];
        f.Optimum = scenario.Problems[problems[i]].OptimalLength;
        f.Ran = run.State == State::Found || run.State == State::NotFound;
        f.Found = run.State == State::Found;
        f.Cost = run.Cost;
        f.Ms = run.Ms;
    }
    return figures;
}

std::vector<TLengthPoint> MeanTimeByLength(const std::vector<TProblemFigures>& figures, double band) {
    return MeansByLength(figures, band, [](const TProblemFigures& f, double& v) {
        v = f.Ms;
        return f.Ran;
    });
}

std::vector<TLengthPoint> MeanSuboptimalityByLength(const std::vector<TProblemFigures>& figures, double band) {
    return MeansByLength(figures, band, [](const TProblemFigures& f, double& v) {
        if (!f.Found || f.Optimum <= 0) return false;
        v = f.Cost / f.Optimum;
        return true;
    });
}

bool AnyOffOptimum(const std::vector<TProblemFigures>& figures) {
    for (const TProblemFigures& f : figures)
        if (f.Found && !MatchesOptimum(f.Cost, f.Optimum)) return true;
    return false;
}

}  // namespace kestrow
