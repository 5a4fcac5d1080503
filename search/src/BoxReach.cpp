#include "BoxReach.h"

#include <memory>

#include "Directions.h"

namespace kestrow {

BoxReach::BoxReach(const ManWalks& walks, int32_t width, int32_t height, int32_t manStart, int32_t end,
                   ProgressReports& progress)
    : reaches_(size_t(width) * height) {
    // The map framed by two closed cells on every side, one byte a cell: no step needs a bound
    // test, and each test is a few bit operations with no branch to mispredict on random walls.
    enum : uint8_t { kBoxMay = 1, kManMay = 2, kReached = 4 };
    const int32_t FW = width + 4;
    const auto framedIndex = [&](int32_t cell) { return (cell / width + 2) * FW + cell % width + 2; };
    std::vector<uint8_t> framed(size_t(FW) * (height + 4), 0);
    for (int32_t r = 0; r < height; ++r) {
        uint8_t* row = &framed[size_t(r + 2) * FW + 2];
        for (int32_t c = 0; c < width; ++c) row[c] = walks.IsWall(r * width + c) ? 0 : kBoxMay | kManMay;
    }
    // The man may stand on his start cell whatever lies under it.
    framed[framedIndex(manStart)] |= kManMay;

    // A box on `from` reaches `to` = from + step when `to` is open and the man can stand on
    // from - step. Backwards, breadth-first: from every cell that reaches the end, look one and
    // two cells back. Every cell is queued at most once; a cell that does not join is written
    // past the end of the queue and overwritten.
    const int32_t steps[4] = {-1, -FW, 1, FW};  // left, up, right, down
    const auto queue = std::make_unique_for_overwrite<int32_t[]>(reaches_.size() + 1);
    size_t tail = 0;
    queue[tail++] = framedIndex(end);
    framed[queue[0]] |= kReached;
    for (size_t head = 0; head < tail; ++head) {
        if (head % kProgressStates == 0 && !progress.StillGoing()) break;
        const int32_t to = queue[head];
        for (const int32_t step : steps) {
            const int32_t from = to - step;
            const bool joins = (framed[from] & (kBoxMay | kReached)) == kBoxMay && (framed[from - step] & kManMay);
            framed[from] |= uint8_t(joins ? kReached : 0);
            queue[tail] = from;
            tail += joins;
        }
    }
    for (int32_t r = 0; r < height; ++r) {
        const uint8_t* row = &framed[size_t(r + 2) * FW + 2];
        for (int32_t c = 0; c < width; ++c) reaches_[size_t(r) * width + c] = row[c] & kReached;
    }
}

}  // namespace kestrow
