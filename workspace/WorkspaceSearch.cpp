// The workspace's search commands: run a search of the catalog on the map, and show a result
// on the cells as the search display does.

#include <stdexcept>

#include "FoundStates.h"
#include "MapWorkspace.h"

namespace kestrow {

std::optional<TSearchReport> MapWorkspace::Search(TSearchKind kind, const TSearchEntry* search, bool movesFirst,
                                                  const TGridSearchOptions& gridOptions) {
    if (search && search->Kind != kind) throw std::logic_error("a search of the other kind");
    if (!PointsPlaced(map_, kind)) return std::nullopt;
    ResetStates();
    searched_.Width = map_.Width;
    searched_.Height = map_.Height;
    const TSearchReport report = RunTimed(search, map_, searched_, movesFirst, gridOptions);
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
    // A search that found nothing wrote nothing: the marks the cell information shows are
    // still the last ones a search wrote.
    if (outcome.Report.Found) {
        searched_ = outcome.Result;
        ShowFoundStates();
    } else {
        searched_.Width = map_.Width;
        searched_.Height = map_.Height;
    }
    TellAll(false);
    return true;
}

void MapWorkspace::ShowFoundStates() { MarkFoundStates(map_, searched_, states_); }

}  // namespace kestrow
