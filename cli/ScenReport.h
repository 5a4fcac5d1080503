#pragma once
// What the scen command prints: a line (or a JSON object) per problem and search, checked
// against the file's optimal length, and a summary per search.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ScenarioFile.h"
#include "ScenarioRun.h"
#include "SearchCatalog.h"
#include "SearchRun.h"

namespace kestrow::cli {

/// One search on one problem: the report of its timed runs (after the warm-up), or, when
/// Blocked (the start or the goal is a wall), nothing run and only Report.Search set.
struct TScenOutcome {
    TSearchReport Report;
    bool Blocked = false;
};

/// True when an exact search missed the optimum: found a cost that differs, or nothing where
/// the file has a path.
bool ExactSearchDiffers(const TScenOutcome& outcome, const TScenarioProblem& problem);

/// "bucket=B start=R,C goal=R,C optimum=X search=NAME found=yes cost=X diff=X nodes=N steps=N
/// time_ms=T min_ms=T max_ms=T" and a line end; found=no or found=blocked with "-" for the rest.
std::string ScenPlainLine(const TScenarioProblem& problem, const TScenOutcome& outcome);

/// The same as one JSON object with spaces after ':' and ',', on one line.
std::string ScenJsonLine(const TScenarioProblem& problem, const TScenOutcome& outcome);

/// The maps prepared for the searches that answer from a preparation.
struct TPreparationFigures {
    int32_t Maps = 0;
    double Ms = 0;            ///< all the preparations' time
    size_t LargestBytes = 0;  ///< the most one preparation held

    void Add(double ms, size_t bytes);
};

/// The figures per search, in the order the searches were first added.
class TScenSummary {
public:
    void Add(const TScenarioProblem& problem, const TScenOutcome& outcome);
    /// Shown on the rows of the searches that answer from a preparation.
    void SetPreparations(const TPreparationFigures& figures) { FPreparations = figures; }

    /// A header and a row per search: problems run, blocked, optimal, differing (exact searches),
    /// mean suboptimality (the others), median and 95th-percentile time, and for a prepared
    /// search the preparations' time and the most one held, in MB.
    std::string Text() const;
    /// A JSON object per search, {"summary": true, "search": ..., ...}, one a line.
    std::string Json() const;

private:
    struct TRow {
        const TSearchEntry* Search = nullptr;
        int32_t Problems = 0, Blocked = 0, Found = 0, Optimal = 0, Differing = 0;
        double Suboptimality = 0;  // summed over the found problems with a positive optimum
        int32_t Measured = 0;      // how many were summed
        std::vector<double> TimesMs;
    };
    TRow& RowOf(const TSearchEntry* search);
    std::vector<TRow> FRows;
    TPreparationFigures FPreparations;
};

}  // namespace kestrow::cli
