#pragma once
// Running a search of the catalog: which points it needs, a result record sized for the map,
// the timing, and the figures a view shows for it.

#include <cstdint>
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

    bool operator==(const TSearchFigures&) const = default;
};

/// How one run of a search went, apart from its result record.
struct TSearchReport {
    const TSearchEntry* Search = nullptr;  ///< nullptr: no search was chosen; only the empty interval was timed
    bool MovesFirst = false;
    bool Found = false;
    double Ms = 0;           ///< the call alone, on the steady clock
    TSearchFigures Figures;  ///< when Found
};

/// A search's whole outcome, kept as a value: to be shown later as if it had just run.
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

/// A result record for the map, as the workspace keeps it: its size, and (0, 0) in every cell.
TSearchedMap FreshResult(const TMapData& map);

/// The figures of a found result of that kind of search.
TSearchFigures FiguresOf(TSearchKind kind, const TSearchedMap& result);

/// Runs `search` on the map into `result`, timed around the call alone; with no search, times
/// the empty interval. A move search whose start is its end finds the empty path: the record is
/// then made to say so (no marks, no path, no nodes, no steps) instead of keeping an older result.
/// `prepared`: the map's preparation, for a search that answers from one (RunPrepared); without
/// it such a search prepares the map within the timed call.
TSearchReport RunTimed(const TSearchEntry* search, const TMapData& map, TSearchedMap& result, bool movesFirst,
                       const TPreparedGrid* prepared = nullptr);

/// One search run `repeat` times (at least once), each on a fresh record and timed alone.
struct TSearchRun {
    TSearchReport Report;          ///< the last run's; Ms is the median of all
    TSearchedMap Result;           ///< the last run's record
    std::vector<double> TimesMs;   ///< every run, in order
};

TSearchRun RunRepeated(const TMapData& map, const TSearchEntry& search, bool movesFirst, int32_t repeat,
                       const TPreparedGrid* prepared = nullptr);

/// The middle value; the mean of the two middle values for an even count. 0 for none.
double Median(std::vector<double> values);

}  // namespace kestrow
