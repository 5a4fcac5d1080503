#pragma once
// How a search's outcome is printed: a plain line, a JSON object, a row of the bench table.

#include <cstddef>
#include <string>

#include "MapRun.h"
#include "SearchComparison.h"
#include "SearchRun.h"
#include "SearchCatalog.h"

namespace kestrow::cli {

/// One search on one map, as the output shows it.
struct TRunReport {
    const std::string& File;
    const TMapData& Map;  // as searched: where the path starts
    const TSearchEntry& Search;
    bool MovesFirst;
    const TSearchRun& Run;
};

/// "file=... found=yes nodes=N moves=N pushes=N cost=X time_ms=N.NNNN path=TEXT" and a line end;
/// "-" for what is unknown (everything but the time when nothing was found, the pushes of a move
/// search).
std::string PlainLine(const TRunReport& report);

/// The result pairs, one line per row: two spaces, then "X,Y" pairs separated by spaces.
std::string PlainCells(const TSearchedMap& result);

/// One JSON object on one line, with the "cells" rows when withCells is set, and the bench's
/// marks ("fastest", "fewest_nodes") when given. "path": the man's cells from the start to the
/// end point (a push search: the box's, from where it stands to the end point), start included.
std::string JsonLine(const TRunReport& report, bool withCells, const TComparisonRow* marks = nullptr);

/// The bench table's header line; mapWidth is the width of the map column.
std::string BenchHeader(size_t mapWidth);

/// One row of the bench table: map, search (with its mode), found, nodes, moves, pushes, cost, the
/// minimum, median and maximum ms, and the marks of the window's comparison ("fastest", "fewest
/// nodes").
std::string BenchRow(const TRunReport& report, const TComparisonRow& marks, size_t mapWidth);

/// The search's name as the bench table shows it: "bfs4", "push-bfs/BP", ...
std::string SearchLabel(const TSearchEntry& search, bool movesFirst);

}  // namespace kestrow::cli
