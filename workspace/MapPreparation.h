#pragma once
// A map prepared once for the searches that answer from a preparation (a catalog entry with
// RunPrepared): whoever runs many problems on one map prepares it here once and hands the same
// preparation, read-only, to every thread that searches it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "GraphSearch.h"

namespace kestrow {

/// A map's preparation and what it cost.
struct TMapPreparation {
    std::optional<TPreparedGrid> Grid;  ///< none when the map could not be prepared
    double Ms = 0;                      ///< the preparation's time, on the steady clock
    size_t MemoryBytes = 0;             ///< what the preparation holds once made

    /// The grid to hand to a search, or nullptr.
    const TPreparedGrid* Prepared() const { return Grid ? &*Grid : nullptr; }
};

/// Prepares the walls of `map` (the box's cell counts as one when it is placed, and so does each of
/// a level's other boxes) under the grid
/// searches' rule: eight directions, no corner cutting. A 1000 x 1000 map takes up to about 0.6 s
/// on two cores (about a second on one) and 64 MB while it is prepared; a grid benchmark map of
/// 4096 x 4096 about 16 times that.
TMapPreparation PrepareMap(const TMapData& map);

/// How many preparations PrepareMap has made in this process: what a test counts.
int64_t MapPreparationsMade();

/// The last map's preparation, made again only when the walls or the box's cell have changed
/// since: a window that searches one map many times, problem after problem, prepares it once.
/// Holds that one preparation (up to about 64 MB) until another map is prepared. Safe to call
/// from any thread, and threads preparing other maps do so side by side; a preparation stopped by the progress scope gives nullptr and is not kept.
std::shared_ptr<const TMapPreparation> LastMapPreparation(const TMapData& map);

}  // namespace kestrow
