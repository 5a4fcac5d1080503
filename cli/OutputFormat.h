#pragma once
// How a search's outcome is printed: a plain line, a JSON object, a row of the bench table.

#include <cstddef>
#include <string>

#include "MapRun.h"
#include "SearchComparison.h"
#include "SearchRun.h"
#include "SearchCatalog.h"

namespace kestrow::cli {

/// "file=... found=yes nodes=N moves=N pushes=N time_ms=N.NNNN path=TEXT" and a line end; "-" for
/// what is unknown (everything but the time when nothing was found, the pushes of a move search).
std::string PlainLine(const std::string& file, const TSearchOutcome& outcome);

/// The result pairs, one line per row: two spaces, then "X,Y" pairs separated by spaces.
std::string PlainCells(const TSearchedMap& result);

/// One JSON object on one line, with the "Cells" rows when withCells is set, and the bench's
/// marks ("fastest", "fewest_nodes") when withMarks is set.
std::string JsonLine(const std::string& file, const TSearchOutcome& outcome, bool withCells, bool withMarks = false);

/// The bench table's header line; mapWidth is the width of the map column.
std::string BenchHeader(size_t mapWidth);

/// One row of the bench table: map, search (with its mode), found, nodes, moves, pushes, median
/// ms, and the marks of the window's comparison ("fastest", "fewest nodes").
std::string BenchRow(const std::string& file, const TSearchOutcome& outcome, size_t mapWidth);

}  // namespace kestrow::cli
