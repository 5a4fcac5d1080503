// The scenario charts' curves: runs read per problem, then means per band of optimal length.

#include <gtest/gtest.h>

#include "ScenarioCurves.h"

using kestrow::TLengthPoint;
using kestrow::TProblemFigures;
using kestrow::TProblemRecord;
using kestrow::TVerdict;

namespace {

// Problems with these optima.
kestrow::TScenario ScenarioOf(const std::vector<double>& optima) {
    kestrow::TScenario scenario;
    for (double optimum : optima) {
        kestrow::TScenarioProblem problem;
        problem.OptimalLength = optimum;
        scenario.Problems.push_back(problem);
    }
    return scenario;
}

}  // namespace

TEST(ScenarioCurvesTest, FiguresFollowTheListedProblemsAndTheirRuns) {
    const kestrow::TScenario scenario = ScenarioOf({1, 2, 3, 4});
    // Problems 3 and 1 listed, in that order: the figures pair each with its own run.
    std::vector<TProblemRecord> runs(2);
    runs[0].Report.Found = true;
    runs[0].Report.Figures.Cost = 4.5;
    runs[0].Report.Ms = 2.0;
    runs[0].Verdict = TVerdict::WithinPromise;
    runs[1].Blocked = true;
    runs[1].Verdict = TVerdict::Blocked;
    const std::vector<TProblemFigures> figures = kestrow::ScenarioFiguresOf(scenario, {3, 1}, runs);
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[0].Optimum, 4);
    EXPECT_TRUE(figures[0].Ran && figures[0].Found);
    EXPECT_EQ(figures[0].Cost, 4.5);
    EXPECT_EQ(figures[0].Ms, 2.0);
    EXPECT_EQ(figures[1].Optimum, 2);
    EXPECT_FALSE(figures[1].Ran);  // blocked: nothing ran
    // Runs not made yet (a stopped run) give no figures past them.
    EXPECT_EQ(kestrow::ScenarioFiguresOf(scenario, {0, 1, 2}, runs).size(), 2u);
}

TEST(ScenarioCurvesTest, MeansPerBandOfOptimalLength) {
    // optimum, ran, found, cost, ms
    const std::vector<TProblemFigures> figures = {
        {1.0, true, true, 1.0, 1.0},   {3.9, true, true, 4.68, 3.0},  // band [0, 4)
        {4.0, true, false, 0, 5.0},                                     // band [4, 8): ran, nothing found
        {9.0, false, false, 0, 0},                                      // band [8, 12): blocked, no point
        {0.0, true, true, 0.0, 7.0},                                    // band [0, 4), no ratio at optimum 0
    };
    const std::vector<TLengthPoint> time = kestrow::MeanTimeByLength(figures);
    ASSERT_EQ(time.size(), 2u);
    EXPECT_DOUBLE_EQ(time[0].Length, 2);
    EXPECT_DOUBLE_EQ(time[0].Mean, (1.0 + 3.0 + 7.0) / 3);
    EXPECT_EQ(time[0].Problems, 3);
    EXPECT_DOUBLE_EQ(time[1].Length, 6);
    EXPECT_DOUBLE_EQ(time[1].Mean, 5.0);

    const std::vector<TLengthPoint> ratio = kestrow::MeanSuboptimalityByLength(figures);
    ASSERT_EQ(ratio.size(), 1u);
    EXPECT_DOUBLE_EQ(ratio[0].Mean, (1.0 + 1.2) / 2);
    EXPECT_TRUE(kestrow::AnyOffOptimum(figures));
    EXPECT_FALSE(kestrow::AnyOffOptimum({figures[0], figures[2]}));
}
