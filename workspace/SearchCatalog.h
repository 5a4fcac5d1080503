#pragma once
// Every search the program offers, in one table: the window's two lists and the command line's
// names both read it.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "GraphSearch.h"

namespace kestrow {

/// Move searches need the start and the end point; push searches the box as well, and a mode.
enum class TSearchKind { Move, Push };

/// One search over a map record into a result record; a move search ignores movesFirst.
using TSearchFunction = bool (*)(const TMapData& map, TSearchedMap& result, bool movesFirst);

/// The same search answered from the map's walls prepared beforehand (see PrepareMap).
using TPreparedSearchFunction = bool (*)(const TPreparedGrid& grid, const TMapData& map, TSearchedMap& result);

struct TSearchEntry {
    std::string_view Name;     ///< the engine's name, "MoveSearchBFS4"
    std::string_view Caption;  ///< the entry in the window's list, "(4 Dir) Breadth-First Search"
    std::string_view CliName;  ///< the command line's name, "bfs4"
    TSearchKind Kind;
    TSearchFunction Run;
    /// Always finds a cheapest path under the grid benchmarks' rule: eight directions, no
    /// corner cutting, a diagonal step costing the square root of 2.
    bool ExactOnGrid = false;
    /// The grid search an entry of the grid table runs; none for the others. The window runs
    /// it with the options the user chose, the command line under the benchmarks' rule.
    std::optional<TGridAlgorithm> Grid;
    /// Set for a search that answers from a preparation of the map: given one, a caller runs
    /// this instead of Run, which prepares the map when it is not the last one prepared.
    TPreparedSearchFunction RunPrepared = nullptr;
    /// Cells marks only the path's cells, not every cell the search reached.
    bool MarksPathOnly = false;
};

/// Which of TGridSearchOptions a grid search reads; none for any other search.
struct TGridOptionsTaken {
    bool Neighbourhood = false;
    bool Estimate = false;
    bool Weight = false;

    bool Any() const { return Neighbourhood || Estimate || Weight; }
};

TGridOptionsTaken GridOptionsTaken(const TSearchEntry& search);

/// Every search: the move searches, then the push searches, each in the order of its list.
std::span<const TSearchEntry> SearchCatalog();

/// The entry at `index` of the list of that kind; nullptr for any index outside it (-1 included).
const TSearchEntry* SearchAt(TSearchKind kind, int index);

/// The grid searches under the grid benchmarks' rule (eight directions without corner cutting,
/// octile cost, A* with the octile estimate): move searches that the command line offers and the
/// window's lists do not show yet.
std::span<const TSearchEntry> GridSearchCatalog();

/// The entry at `index` of the window's list of that kind: the move list holds the move searches,
/// then the grid searches; nullptr outside it.
const TSearchEntry* ListedSearchAt(TSearchKind kind, int index);

/// The entry of either table with that command-line name, or nullptr.
const TSearchEntry* FindSearch(std::string_view cliName);

/// The push mode's name: "BM" (fewest moves first) or "BP" (fewest pushes first).
std::string_view ModeName(bool movesFirst);

/// How a search is named: by its caption, as the window shows it ("A* H=dx+dy (BM)"), or by
/// its command-line name, as kestrow-cli's tables show it ("push-astar/BM"). A push search
/// carries its mode.
enum class TSearchNaming { Caption, CliName };

std::string SearchLabel(const TSearchEntry& search, bool movesFirst, TSearchNaming naming = TSearchNaming::Caption);

}  // namespace kestrow
