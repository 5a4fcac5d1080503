#pragma once
// Every search of the catalog on one map, side by side: the rows of the comparison, the best
// of each group marked, and the rows as tab-separated or CSV text.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "SearchRun.h"

namespace kestrow {

/// The text columns of a row, in the order of ComparisonHeader.
inline constexpr int kComparisonColumns = 7;
enum TComparisonColumn { ccSearch, ccFound, ccNodes, ccMoves, ccPushes, ccTime, ccBest };

/// The searches a comparison runs, in its order: the move searches when the start and the end
/// point are placed, then each push search in mode BP and then BM when the box is placed too,
/// then the grid searches and the prepared one, those that read options with `gridOptions`
/// (the others keep the defaults, the benchmarks' rule they run under).
/// Each as a report naming the search, the mode and the options.
std::vector<TSearchReport> ComparisonPlan(const TMapData& map, const TGridSearchOptions& gridOptions = {});

/// Marks the fastest and the fewest nodes among the found rows that answer the same question:
/// the same kind and the same cost rule (steps for a move search, the neighbourhood and step
/// cost for a grid search). Ties all marked; a question only one found row answers marks none,
/// since a row is best only beside another.
void MarkBest(std::vector<TSearchOutcome>& rows);

/// "Search", "Found", "Searched nodes", "Move steps", "Push steps", "Time (ms)", "Best".
/// The time column says "Time (ms, median of N)" when each search ran N > 1 times.
std::vector<std::string> ComparisonHeader(int32_t runs = 1);

/// How often each row's search was timed: the runs of the first row (every row has as many).
int32_t ComparisonRuns(const std::vector<TSearchOutcome>& rows);

/// A row as text: the figures when found (push steps for a push search only), the median time
/// with three decimals, and the marks ("fastest", "fewest nodes", joined by ", ").
std::vector<std::string> ComparisonCells(const TSearchReport& report);

/// The header and the rows, tab-separated, one line each ending in "\n".
std::string ComparisonTsv(const std::vector<TSearchOutcome>& rows);

/// The header and the rows as CSV (RFC 4180): fields with a comma, a quote or a line break in
/// quotes, quotes doubled, every line ending in CR LF.
/// The first two columns, "Map" and "Runs", name the map compared and how often each search
/// was timed, so that a file read later says what it measured.
std::string ComparisonCsv(const std::vector<TSearchOutcome>& rows, const std::string& mapName);

}  // namespace kestrow
