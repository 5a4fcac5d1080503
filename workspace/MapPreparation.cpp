/*
 * Builds a prepared grid for a map and keeps the most recent one for reuse. PrepareMap first
 * reduces the map through LevelSearchMap, then prepares the grid with eight directions, timing
 * only that step on the steady clock and recording the grid's memory size. A process-wide atomic
 * counts every PrepareMap call. LastMapPreparation reduces the map the same way and turns its
 * size, box cell and free cells into a byte layout. When that layout equals the cached one, the
 * cached preparation is returned; otherwise the map is prepared outside the lock and stored.
 */
#include "MapPreparation.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

#include "LevelBoxes.h"

namespace kestrow {

namespace {

std::atomic<int64_t> preparationsMade{0};

}  // namespace

int64_t MapPreparationsMade() { return preparationsMade.load(); }

TMapPreparation PrepareMap(const TMapData& map) {
    preparationsMade.fetch_add(1);
    using Clock = std::chrono::steady_clock;
    TMapPreparation preparation;
    TMapData copy;
    const TMapData& searched = LevelSearchMap(map, copy);
    // The clock starts after LevelSearchMap, so Ms covers the grid's preparation alone.
    const Clock::time_point t0 = Clock::now();
    preparation.Grid = TPreparedGrid::Prepare(searched, TNeighbourhood::Eight);
    preparation.Ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    if (preparation.Grid) preparation.MemoryBytes = preparation.Grid->MemoryBytes();
    return preparation;
}

namespace {

// What a preparation reads of a map: its shape, which cells are free, and the box's cell.
std::vector<uint8_t> PreparedLayout(const TMapData& map) {
    std::vector<uint8_t> layout;
    // Sixteen bytes hold the four 32-bit header values, each written low byte first; after them
    // comes one byte per cell, 1 for nonzero and 0 for zero.
    layout.reserve(size_t(map.Width) * size_t(map.Height) + 16);
    for (const int32_t v : {map.Width, map.Height, map.BoxPos.X, map.BoxPos.Y})
        for (int shift = 0; shift < 32; shift += 8) layout.push_back(uint8_t(uint32_t(v) >> shift));
    for (const auto& row : map.Map)
        for (const auto cell : row) layout.push_back(cell != 0);
    return layout;
}

}  // namespace

std::shared_ptr<const TMapPreparation> LastMapPreparation(const TMapData& map) {
    static std::mutex guard;
    static std::vector<uint8_t> lastLayout;
    static std::shared_ptr<const TMapPreparation> last;
    TMapData copy;
    std::vector<uint8_t> layout = PreparedLayout(LevelSearchMap(map, copy));
    {
        const std::lock_guard lock(guard);
        if (last && layout == lastLayout) return last;
    }
    // Prepared outside the lock, so that threads preparing other maps run side by side.
    auto made = std::make_shared<const TMapPreparation>(PrepareMap(map));
    // A failed preparation returns nullptr and leaves the cached layout and preparation as they
    // were.
    if (!made->Grid) return nullptr;
    const std::lock_guard lock(guard);
    lastLayout = std::move(layout);
    last = made;
    return made;
}

}  // namespace kestrow
