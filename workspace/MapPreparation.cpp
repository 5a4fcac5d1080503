#include "MapPreparation.h"

#include <chrono>

namespace kestrow {

TMapPreparation PrepareMap(const TMapData& map) {
    using Clock = std::chrono::steady_clock;
    TMapPreparation preparation;
    const Clock::time_point t0 = Clock::now();
    preparation.Grid = TPreparedGrid::Prepare(map, TNeighbourhood::Eight);
    preparation.Ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    if (preparation.Grid) preparation.MemoryBytes = preparation.Grid->MemoryBytes();
    return preparation;
}

}  // namespace kestrow
