#pragma once
// Running a search of the catalog: which points it needs, a result record sized for the map,
// the timing, and the figures a view shows for it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "GraphSearch.h"
#include "SearchCatalog.h"

namespace kestrow {

/// The figures shown for a search that found its path.
struct TSearchFigures {
    int32_t SearchedNodes = 0;
    int32_t MoveSteps = 0;             ///< the moves of a move search; every letter of a push path
    std::optional<int32_t> PushSteps;  ///< the pushes; none for a move search
    std::optional<double> Cost;        ///< the path's cost; only for a grid or prepared search, whose diagonals may cost more than 1

    bool operator==(const TSearchFigures&) const = default;
};

/// What a search did, apart from its result record: what the status bar, a row of the
/// comparison and a line of kestrow-cli show. Kept apart from the record so that a view may
/// hold it while the workspace holds the record (a 1000 x 1000 map's record is 8 MB).
struct TSearchReport {
    const TSearchEntry* Search = nullptr;  ///< nullptr: no search was chosen; only the empty interval was timed
    bool MovesFirst = false;
    TGridSearchOptions GridOptions;  ///< what a grid search ran with
    bool Found = false;
    double Ms = 0;                 ///< the call alone, on the steady clock; the median of TimesMs when run more than once
    std::vector<double> TimesMs;   ///< every run's time, in order
    TSearchFigures Figures;        ///< when Found
    bool Fastest = false;          ///< in a comparison: the smallest time among the found rows of its kind
    bool FewestNodes = false;      ///< in a comparison: the fewest searched nodes among the found rows of its kind
};

/// A search's whole outcome, kept as a value: the report and the last run's record, to be
/// shown later as if it had just run, printed, or compared.
struct TSearchOutcome {
    TSearchReport Report;
    TSearchedMap Result;
    uint64_t Revision = 0;  ///< the revision of the workspace map it searched
};

/// True when the points the kind of search needs are placed: the start and the end point, and
/// for a push search the box.
bool PointsPlaced(const TMapData& map, TSearchKind kind);

/// Empty when PointsPlaced, else what is missing, as in "the box is not placed" or "the start
/// point and the end point are not placed".
std::string MissingPoints(const TMapData& map, TSearchKind kind);

/// Empty when PointsPlaced, else what to do first, short enough for the window's narrow hint line:
/// "Place the end point first", "Place start, box and end first".
std::string PlacePointsHint(const TMapData& map, TSearchKind kind);

/// A result record for the map, as the workspace keeps it: its size, and (0, 0) in every cell.
TSearchedMap FreshResult(const TMapData& map);

/// The figures of a found result of that kind of search.
TSearchFigures FiguresOf(TSearchKind kind, const TSearchedMap& result);

/// Runs `search` on the map into `result`, timed around the call alone, a level's other boxes
/// standing as walls (LevelSearchMap, made before the timing starts); with no search, times
/// the empty interval. A move search whose start is its end finds the empty path: the record is
/// then made to say so (no marks, no path, no nodes, no steps) instead of keeping an older result.
/// A grid search runs with `gridOptions`; the others ignore them. `prepared`: the map's
/// preparation, for a search that answers from one (RunPrepared); without it such a search
/// prepares the map within the timed call (unless it is the last map prepared).
TSearchReport RunTimed(const TSearchEntry* search, const TMapData& map, TSearchedMap& result, bool movesFirst,
                       const TGridSearchOptions& gridOptions = {}, const TPreparedGrid* prepared = nullptr);

/// Told before each of RunRepeated's runs, with its index from 0.
using TRunStarting = std::function<void(int32_t run)>;

/// One search run `repeat` times (at least once), each on a fresh record and timed alone: the
/// last run's record and report, with every time and their median; a grid search with
/// `gridOptions`. A stop through the current TSearchProgressScope ends the runs: the run it
/// stopped is left out, so TimesMs then holds fewer than `repeat` times; only TimesMs then
/// counts.
TSearchOutcome RunRepeated(const TMapData& map, const TSearchEntry& search, bool movesFirst, int32_t repeat,
                           const TPreparedGrid* prepared = nullptr, const TGridSearchOptions& gridOptions = {},
                           const TRunStarting& starting = {});

/// How a search is timed: one untimed run first, so that the timed ones find the memory and the
/// caches as a search after others does, then Repeat timed runs (at least one) that give the
/// minimum, the median and the maximum. Compare All, kestrow-cli bench and scen all time so.
struct TRunPolicy {
    int32_t Repeat = 1;
    bool WarmUp = true;  ///< false only where no time is shown (the scenario list's Run all)
};

/// `search` under `policy`, as RunRepeated runs it. `reused`, when given, takes every run in
/// place of a fresh record, and the outcome's Result stays empty: a batch of many problems on
/// one map runs into one record (a fresh 1000 x 1000 record costs more than many a search on
/// it). A stop during the warm-up leaves TimesMs empty.
TSearchOutcome RunWarmedUp(const TMapData& map, const TSearchEntry& search, bool movesFirst, const TRunPolicy& policy,
                           const TPreparedGrid* prepared = nullptr, const TGridSearchOptions& gridOptions = {},
                           const TRunStarting& starting = {}, TSearchedMap* reused = nullptr);

/// The middle value; the mean of the two middle values for an even count. 0 for none.
double Median(std::vector<double> values);

}  // namespace kestrow
