// The workspace's search commands: run a search of the catalog on the map, and show a result
// on the cells as the search display does.

#include <stdexcept>

#include "MapWorkspace.h"

namespace kestrow {

std::optional<TSearchReport> MapWorkspace::Search(TSearchKind kind, const TSearchEntry* search, bool movesFirst) {
    if (search && search->Kind != kind) throw std::logic_error("a search of the other kind");
    if (!PointsPlaced(map_, kind)) return std::nullopt;
    ResetStates();
    searched_.Width = map_.Width;
    searched_.Height = map_.Height;
    const TSearchReport report = RunTimed(search, map_, searched_, movesFirst);
    if (report.Found) ShowFoundStates();
    TellAll(false);
    return report;
}

TSearchOutcome MapWorkspace::RunOutcome(const TSearchEntry& search, bool movesFirst) const {
    TSearchOutcome outcome;
    outcome.Revision = revision_;
    outcome.Result = FreshResult(map_);
    outcome.Report = RunTimed(&search, map_, outcome.Result, movesFirst);
    return outcome;
}

bool MapWorkspace::ShowOutcome(const TSearchOutcome& outcome) {
    if (outcome.Revision != revision_) return false;
    ResetStates();
    searched_ = outcome.Result;
    if (outcome.Report.Found) ShowFoundStates();
    TellAll(false);
    return true;
}

void MapWorkspace::ShowFoundStates() {
    // Reached cells: a pair whose X is above 0.
    for (int32_t r = 0; r < map_.Height; ++r)
        for (int32_t c = 0; c < map_.Width; ++c)
            if (searched_.Cells[r][c].X > 0) states_[r][c] = csSearched;
    // Path cells from entry 1 on (entry 0 is the end); a cell listed again alternates.
    for (size_t i = 1; i < searched_.Path.size(); ++i) {
        const TPoint p = searched_.Path[i];
        if (p.X < 0 || p.Y < 0 || p.X >= map_.Height || p.Y >= map_.Width) continue;
        int32_t& state = states_[p.X][p.Y];
        state = state == csPath ? csPathAgain : csPath;
    }
    MarkPointStates();
}

}  // namespace kestrow
