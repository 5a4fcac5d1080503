/*
 * Holds the fixed table of named searches and answers lookups over it: FindSearch scans it in
 * order and returns a pointer into the static array, valid for the program's whole run, and the
 * name lists join the entries in table order.
 */
#include "SearchTable.h"

namespace kestrow::cli {

namespace {

// Move searches take no mode, so each is wrapped in a capture-less lambda that drops movesFirst;
// such a lambda converts to the plain function pointer an entry holds.
constexpr TSearchEntry kSearches[] = {
    {"bfs4", TSearchKind::Move, [](const TMapData& m, TSearchedMap& r, bool) { return MoveSearchBFS4(m, r); }},
    {"astar4", TSearchKind::Move, [](const TMapData& m, TSearchedMap& r, bool) { return MoveSearchAStar4(m, r); }},
    {"bfs8", TSearchKind::Move, [](const TMapData& m, TSearchedMap& r, bool) { return MoveSearchBFS8(m, r); }},
    {"push-bfs", TSearchKind::Push, PushSearchBFS},
    {"push-astar", TSearchKind::Push, PushSearchAStar},
};

std::string JoinedNames(bool moveSearchesOnly) {
    std::string names;
    for (const TSearchEntry& entry : kSearches) {
        if (moveSearchesOnly && entry.Kind != TSearchKind::Move) continue;
        if (!names.empty()) names += '|';
        names += entry.Name;
    }
    return names;
}

}  // namespace

std::span<const TSearchEntry> SearchTable() { return kSearches; }

const TSearchEntry* FindSearch(std::string_view name) {
    for (const TSearchEntry& entry : kSearches)
        if (entry.Name == name) return &entry;
    return nullptr;
}

std::string SearchNames() { return JoinedNames(false); }

std::string MoveSearchNames() { return JoinedNames(true); }

std::string_view ModeName(bool movesFirst) { return movesFirst ? "BM" : "BP"; }

}  // namespace kestrow::cli
