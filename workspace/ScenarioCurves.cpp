/*
 * Turns a batch's records into figures per problem, and those figures into means per band of
 * optimal length for the scenario list's charts. ScenarioFiguresOf pairs each listed problem with
 * its record by position. The two curve functions hand MeansByLength a picker that says whether a
 * problem counts and, if so, which value it adds.
 */
#include "ScenarioCurves.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace kestrow {

namespace {

// Means per band, by a map from band to sum and count: at most a few hundred bands.
template <class Value>
std::vector<TLengthPoint> MeansByLength(const std::vector<TProblemFigures>& figures, double band, Value value) {
    // The ordered map keeps the points shortest band first. An optimum of 9.5 with a band of 4
    // falls in band 2, whose point is drawn at (2 + 0.5) * 4 = 10.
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
                                               const std::vector<TProblemRecord>& records) {
    // The figures run to the shorter of the two lists, so a longer list's extra entries are
    // dropped.
    std::vector<TProblemFigures> figures(std::min(problems.size(), records.size()));
    for (size_t i = 0; i < figures.size(); ++i) {
        const TProblemRecord& record = records[i];
        const TSearchReport& report = record.Report;
        TProblemFigures& f = figures[i];
        f.Optimum = scenario.Problems[problems[i]].OptimalLength;
        // A blocked record counts as not run, so its time never enters the time curve.
        f.Ran = record.Verdict != TVerdict::NotRun && !record.Blocked;
        f.Found = f.Ran && report.Found;
        // A search that reports no cost is counted by its move steps.
        f.Cost = f.Found ? report.Figures.Cost.value_or(report.Figures.MoveSteps) : 0;
        f.Ms = report.Ms;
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
        // An optimum of 0 or below would make the ratio meaningless, so such problems are skipped.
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
