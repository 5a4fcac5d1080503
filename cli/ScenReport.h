#pragma once
// What the scen command prints: a line (or a JSON object) per problem and search, checked
// against the file's optimal length, and a summary per search; for a set of files, the summary
// per map and search and per search for the set.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "JsonText.h"
#include "ScenarioFile.h"
#include "ScenarioBatch.h"
#include "SearchCatalog.h"
#include "SearchRun.h"

namespace kestrow::cli {

/// The path's cost as the lines and the CSV give it: a move search's is its moves.
double CostOf(const TSearchReport& report);

/// "bucket=B start=R,C goal=R,C optimum=X search=NAME found=yes cost=X diff=X nodes=N steps=N
/// time_ms=T min_ms=T max_ms=T" and a line end; found=no or found=blocked with "-" for the rest.
std::string ScenPlainLine(const TScenarioProblem& problem, const TProblemRecord& record);

/// The same as one JSON object with spaces after ':' and ',', on one line.
std::string ScenJsonLine(const TScenarioProblem& problem, const TProblemRecord& record);

/// The maps prepared for the searches that answer from a preparation.
struct TPreparationFigures {
    int32_t Maps = 0;
    double Ms = 0;            ///< all the preparations' time
    size_t LargestBytes = 0;  ///< the most one preparation held

    void Add(double ms, size_t bytes);
};

/// The figures per search, in the order the searches were first added, counted from the records'
/// verdicts: a search under another rule than the file's gives neither optimal nor differing
/// answers nor a suboptimality, only its times.
class TScenSummary {
public:
    /// A record of a search that promises `promise`, as the batch gives it.
    void Add(const TScenarioProblem& problem, const TProblemRecord& record, const TSearchPromise& promise);
    /// Shown on the rows of the searches that answer from a preparation.
    void SetPreparations(const TPreparationFigures& figures) { preparations_ = figures; }
    const TPreparationFigures& Preparations() const { return preparations_; }

    /// A header and a row per search: problems run, blocked, optimal, differing (exact searches),
    /// mean suboptimality (the others), median and 95th-percentile time, and for a prepared
    /// search the preparations' time and the most one held, in MB.
    std::string Text() const;
    /// A JSON object per search, {"summary": true, "search": ..., ...}, one a line.
    std::string Json() const;

    /// For a run over several files: a header, then a row per search of each map (`label`
    /// naming it) and of the set, with the mean time in place of the median.
    static std::string SetHeader(size_t labelWidth);
    std::string SetRows(const std::string& label, size_t labelWidth) const;
    /// The same as JSON objects, {"map": label, ...} or, for the set, {"set": true, "maps": N, ...}.
    std::string SetJson(const std::string& label, int32_t setMaps = 0) const;

private:
    struct TRow {
        const TSearchEntry* Search = nullptr;
        TSearchPromise Promise;
        TVerdictCounts Verdicts;
        int32_t Found = 0;
        double Suboptimality = 0;  // summed over the found problems with a positive optimum
        int32_t Measured = 0;      // how many were summed
        std::vector<double> TimesMs;
    };
    TRow& RowOf(const TSearchEntry* search, const TSearchPromise& promise);
    /// The columns both tables share, as text: optimal, differing, mean suboptimality.
    static std::array<std::string, 3> Verdicts(const TRow& row);
    void AddVerdicts(TJson& line, const TRow& row) const;
    void AddPreparations(TJson& line, const TRow& row) const;
    bool ShowsPreparations(const TRow& row) const { return row.Search->RunPrepared && preparations_.Maps > 0; }
    std::vector<TRow> rows_;
    TPreparationFigures preparations_;
};

}  // namespace kestrow::cli
