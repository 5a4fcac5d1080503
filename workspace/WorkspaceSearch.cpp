// The workspace's search commands: run a search of the catalog on the map, and show a result
// on the cells as the search display does.

#include <stdexcept>
#include <utility>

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

bool MapWorkspace::ShowOutcome(const TSearchOutcome& outcome) {
    if (outcome.Revision != revision_) return false;
    TSearchOutcome copy = outcome;
    return ShowOutcome(std::move(copy));
}

bool MapWorkspace::ShowOutcome(TSearchOutcome&& outcome) {
    if (outcome.Revision != revision_) return false;
    ResetStates();
    // A search that found nothing wrote nothing: the marks the cell information shows are
    // still the last ones a search wrote.
    if (outcome.Report.Found) {
        searched_ = std::move(outcome.Result);
        ShowFoundStates();
    } else {
        searched_.Width = map_.Width;
        searched_.Height = map_.Height;
    }
    TellAll(false);
    return true;
}

void MapWorkspace::ShowFoundStates() { display_.ShowResult(map_, searched_); }

}  // namespace kestrow
