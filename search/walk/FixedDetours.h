#pragma once
// The sixteen fixed walks of the man round the box, as data. For each detour code: the push it
// serves, the side of the box where the man stands, the edge of the grid the box must keep
// away from, and the cells the walk crosses before it arrives behind the box, which must all be
// free. A push takes the first walk in code order that applies.

#include <array>
#include <cstdint>

#include "Directions.h"
#include "MapRecords.h"

namespace kestrow {

/// A cell relative to the man.
struct CellStep {
    int32_t dRow;
    int32_t dCol;
};

inline constexpr uint8_t kNoEdge = 0xFF;

struct FixedWalk {
    int32_t push;        ///< direction code of the push
    uint8_t manSide;     ///< the move from the box to the man (an index into kMoves)
    uint8_t awayFrom;    ///< the box must not stand on the grid's edge in this move's direction; kNoEdge: no test
    uint8_t cellCount;   ///< 1 round a corner of the box, 3 round its far side
    CellStep cells[3];   ///< the cells that must be free, in the walk's order
};

/// By detour code; each walk's letters are DetourText[code].
inline constexpr FixedWalk kFixedWalks[16] = {
    {dirDown, kRight, kNoEdge, 1, {{-1, 0}}},                   // ul
    {dirRight, kDown, kNoEdge, 1, {{0, -1}}},                   // lu
    {dirDown, kLeft, kNoEdge, 1, {{-1, 0}}},                    // ur
    {dirLeft, kDown, kNoEdge, 1, {{0, 1}}},                     // ru
    {dirUp, kRight, kNoEdge, 1, {{1, 0}}},                      // dl
    {dirRight, kUp, kNoEdge, 1, {{0, -1}}},                     // ld
    {dirUp, kLeft, kNoEdge, 1, {{1, 0}}},                       // dr
    {dirLeft, kUp, kNoEdge, 1, {{0, 1}}},                       // rd
    {dirRight, kRight, kUp, 3, {{-1, 0}, {-1, -1}, {-1, -2}}},  // ulld
    {dirRight, kRight, kDown, 3, {{1, 0}, {1, -1}, {1, -2}}},   // dllu
    {dirLeft, kLeft, kUp, 3, {{-1, 0}, {-1, 1}, {-1, 2}}},      // urrd
    {dirLeft, kLeft, kDown, 3, {{1, 0}, {1, 1}, {1, 2}}},       // drru
    {dirDown, kDown, kLeft, 3, {{0, -1}, {-1, -1}, {-2, -1}}},  // luur
    {dirDown, kDown, kRight, 3, {{0, 1}, {-1, 1}, {-2, 1}}},    // ruul
    {dirUp, kUp, kLeft, 3, {{0, -1}, {1, -1}, {2, -1}}},        // lddr
    {dirUp, kUp, kRight, 3, {{0, 1}, {1, 1}, {2, 1}}},          // rddl
};

/// The codes that may serve one push with the man on one side of the box, in code order.
struct FixedWalkChoices {
    uint8_t count = 0;
    uint8_t codes[2] = {};
};

/// kFixedWalks grouped by push (code - dirLeft) and by the man's side (an index into kMoves),
/// so a push reads the one or two walks that can apply instead of scanning all sixteen.
inline constexpr auto kFixedWalksBySide = [] {
    std::array<std::array<FixedWalkChoices, 4>, 4> bySide{};
    for (uint8_t code = 0; code < 16; ++code) {
        FixedWalkChoices& choices = bySide[size_t(kFixedWalks[code].push - dirLeft)][kFixedWalks[code].manSide];
        choices.codes[choices.count++] = code;
    }
    return bySide;
}();

// Each walk's cells are the cells its letters cross, and its last letter ends behind the box.
inline constexpr bool FixedWalksFollowTheirLetters() {
    for (size_t code = 0; code < 16; ++code) {
        const FixedWalk& walk = kFixedWalks[code];
        if (DetourText[code].size() != size_t(walk.cellCount) + 1) return false;
        int32_t row = 0, col = 0;
        for (size_t i = 0; i < DetourText[code].size(); ++i) {
            if (i > 0 && (walk.cells[i - 1].dRow != row || walk.cells[i - 1].dCol != col)) return false;
            for (const uint8_t k : kCodeOrder)
                if (kMoves[k].letters[0] == DetourText[code][i]) row += kMoves[k].dRow, col += kMoves[k].dCol;
        }
        // Behind the box: one step against the push from the box, which is one step from the man.
        const GridMove &push = Direction(walk.push), &side = kMoves[walk.manSide];
        if (row != -push.dRow - side.dRow || col != -push.dCol - side.dCol) return false;
    }
    return true;
}
static_assert(FixedWalksFollowTheirLetters(), "a fixed walk's cells must be the cells its letters cross");

}  // namespace kestrow
