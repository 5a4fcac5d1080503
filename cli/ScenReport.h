#pragma once
// How the scen command prints its problems: a JSON line per problem and search, or a table per
// bucket with the medians.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "MapRun.h"
#include "SearchRun.h"
#include "ScenarioFile.h"
#include "SearchCatalog.h"

namespace kestrow::cli {

/// {"bucket": B, "start": [ROW, COL], "goal": [ROW, COL], "algo": "bfs4", "found": true,
/// "Steps": S, "SearchedNodes": N, "ms": T} and a line end; Steps and SearchedNodes are null
/// when nothing was found.
std::string ScenJsonLine(const TScenarioProblem& problem, const TSearchEntry& search, const TSearchOutcome& run);

/// The problems run so far, by bucket and search.
class TScenTable {
public:
    void Add(const TScenarioProblem& problem, const TSearchEntry& search, const TSearchOutcome& run);

    /// A header, then a row per bucket and search, buckets in rising order: the problems, how
    /// many had a path, the median searched nodes of those, the median time of all.
    std::string Text() const;

private:
    struct TRow {
        int32_t Problems = 0;
        int32_t Found = 0;
        std::vector<double> Nodes;  // of the problems with a path
        std::vector<double> TimesMs;
    };
    std::map<std::pair<int32_t, const TSearchEntry*>, TRow> FRows;  // the search in table order
};

}  // namespace kestrow::cli
