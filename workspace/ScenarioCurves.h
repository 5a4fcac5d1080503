#pragma once
// The scenario list's charts as numbers: each problem's figures read from a run of the list,
// and curves over the optimal length (mean time, mean found cost over the optimum) in bands,
// so that a chart of many thousand problems draws a few hundred points.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ScenarioFile.h"
#include "ScenarioBatch.h"

namespace kestrow {

/// What a chart needs of one problem and one search's run of it.
struct TProblemFigures {
    double Optimum = 0;  ///< the file's optimal length
    bool Ran = false;    ///< the search ran (found a path or found none)
    bool Found = false;
    double Cost = 0;     ///< when Found
    double Ms = 0;       ///< when Ran
};

/// The figures of the listed problems (indices into the scenario's problems), each with its record
/// of one search's batch, in order: the one place that reads the batch's records.
std::vector<TProblemFigures> ScenarioFiguresOf(const TScenario& scenario, const std::vector<size_t>& problems,
                                               const std::vector<TProblemRecord>& records);

/// A point of a curve: the mean of a figure over the problems whose optimum lies in a band.
struct TLengthPoint {
    double Length = 0;  ///< the middle of the band
    double Mean = 0;
    int32_t Problems = 0;
};

/// The optimal lengths' band that the curves use: 4, as the benchmark files' buckets are.
inline constexpr double kLengthBand = 4;

/// The mean time of the problems that ran, per band of optimal length, shortest first.
std::vector<TLengthPoint> MeanTimeByLength(const std::vector<TProblemFigures>& figures, double band = kLengthBand);

/// The mean found cost over the optimum per band, over the problems found with an optimum above 0.
std::vector<TLengthPoint> MeanSuboptimalityByLength(const std::vector<TProblemFigures>& figures,
                                                    double band = kLengthBand);

/// Whether some found cost is not the optimum (MatchesOptimum): the search is inexact on these problems.
bool AnyOffOptimum(const std::vector<TProblemFigures>& figures);

}  // namespace kestrow
