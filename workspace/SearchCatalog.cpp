#include "SearchCatalog.h"

namespace kestrow {

namespace {

template <bool (*Search)(const TMapData&, TSearchedMap&)>
bool MoveSearch(const TMapData& map, TSearchedMap& result, bool) {
    return Search(map, result);
}

constexpr TSearchEntry kCatalog[] = {
    {"MoveSearchBFS4", "(4 Dir) Breadth-First Search", "bfs4", TSearchKind::Move, MoveSearch<MoveSearchBFS4>},
    {"MoveSearchAStar4", "(4 Dir) A* H=dx+dy", "astar4", TSearchKind::Move, MoveSearch<MoveSearchAStar4>},
    {"MoveSearchBFS8", "(8 Dir) Breadth-First Search", "bfs8", TSearchKind::Move, MoveSearch<MoveSearchBFS8>},
    {"PushSearchBFS", "Breadth-First Search", "push-bfs", TSearchKind::Push, PushSearchBFS},
    {"PushSearchAStar", "A* H=dx+dy", "push-astar", TSearchKind::Push, PushSearchAStar},
};

}  // namespace

std::span<const TSearchEntry> SearchCatalog() { return kCatalog; }

const TSearchEntry* SearchAt(TSearchKind kind, int index) {
    for (const TSearchEntry& entry : kCatalog)
        if (entry.Kind == kind && index-- == 0) return &entry;
    return nullptr;
}

const TSearchEntry* FindSearch(std::string_view cliName) {
    for (const TSearchEntry& entry : kCatalog)
        if (entry.CliName == cliName) return &entry;
    return nullptr;
}

std::string SearchNames(std::optional<TSearchKind> kind) {
    std::string names;
    for (const TSearchEntry& entry : kCatalog) {
        if (kind && entry.Kind != *kind) continue;
        if (!names.empty()) names += '|';
        names += entry.CliName;
    }
    return names;
}

std::string_view ModeName(bool movesFirst) { return movesFirst ? "BM" : "BP"; }

std::string SearchLabel(const TSearchEntry& search, bool movesFirst, TSearchNaming naming) {
    if (naming == TSearchNaming::CliName) {
        std::string label(search.CliName);
        if (search.Kind == TSearchKind::Push) label += "/" + std::string(ModeName(movesFirst));
        return label;
    }
    std::string label(search.Caption);
    if (search.Kind == TSearchKind::Push) label += " (" + std::string(ModeName(movesFirst)) + ")";
    return label;
}

}  // namespace kestrow
