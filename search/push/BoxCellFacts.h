#pragma once
// What a push search works out once per box cell and then reads again: which of the four
// pushes the walls let through, the cell's distance to the end point, and the man's walk
// between each two sides of the box.
//
// After a push the man stands beside the box, so the walk before the next push depends on the
// box's cell and two of its sides alone. The breadth-first search admits a state again each
// time its record improves (in BM several times for each state), and every
// expansion asks for the same walks again; each is worked out the first time it is asked.

#include <cstdint>
#include <optional>

#include "Directions.h"
#include "FixedDetours.h"
#include "ManWalk.h"

namespace kestrow {

/// The two sides of the box a walk joins, either way round: 0 to 5. Sides are move indices.
inline constexpr uint8_t kSidePair[4][4] = {{0, 0, 1, 2}, {0, 0, 3, 4}, {1, 3, 0, 5}, {2, 4, 5, 0}};

/// The side opposite a side (left and right, up and down): the move indices differ in bit 1.
inline constexpr uint8_t OppositeSide(uint8_t side) { return side ^ 2u; }

// A walk and the same walk backwards must be the same choice: the fixed walks a push may take
// with the man on one side, and those of the reverse walk, cross the same cells round the box
// in the same order of preference under the same edge condition. Then a walk's slot serves
// both ways round.
inline constexpr bool FixedWalksServeBothWays() {
    for (uint8_t push = 0; push < 4; ++push)
        for (uint8_t man = 0; man < 4; ++man) {
            const uint8_t behind = OppositeSide(push);
            if (man == behind) continue;
            const FixedWalkChoices& there = kFixedWalksBySide[push][man];
            const FixedWalkChoices& back = kFixedWalksBySide[OppositeSide(man)][behind];
            if (there.count != back.count) return false;
            for (uint8_t i = 0; i < there.count; ++i) {
                const FixedWalk &a = kFixedWalks[there.codes[i]], &b = kFixedWalks[back.codes[i]];
                if (a.cellCount != b.cellCount || a.awayFrom != b.awayFrom) return false;
                for (uint8_t k = 0; k < a.cellCount; ++k) {
                    // Relative to the box: the cell relative to the man, plus the man's side.
                    const int32_t row = a.cells[k].dRow + kMoves[man].dRow, col = a.cells[k].dCol + kMoves[man].dCol;
                    bool met = false;
                    for (uint8_t j = 0; j < b.cellCount; ++j)
                        met |= b.cells[j].dRow + kMoves[behind].dRow == row && b.cells[j].dCol + kMoves[behind].dCol == col;
                    if (!met) return false;
                }
            }
        }
    return true;
}
static_assert(FixedWalksServeBothWays(), "a walk round the box and its reverse must be chosen alike");

/// The facts of one box cell; all zero until worked out.
struct BoxCellFacts {
    /// True once the pushes and the distance are worked out (SetPlace).
    bool Known() const { return pushes & kWorkedOut; }
    /// Records the pushes (bit k for kMoves[k]) from the box's cell that no wall, edge or dead
    /// corner stops for a man beside the box, and the cell's rows and columns to the end point,
    /// with the pushes that bring the box nearer (bit k for kMoves[k]).
    void SetPlace(uint8_t open, int32_t distance, uint8_t nearer) {
        pushes = uint8_t(open | kWorkedOut);
        toEnd = distance;
        nearerEnd = nearer;
    }
    /// The pushes worked out by SetPlace.
    uint8_t Pushes() const { return pushes & ~kWorkedOut; }
    /// The box's distance to the end point after the push kMoves[k]: one less or one more, as
    /// every push changes it by one.
    int32_t DistanceAfter(uint8_t k) const { return toEnd + 1 - 2 * int32_t(nearerEnd >> k & 1); }

    /// True when a man beside the box on `manSide` has some push among `pushes` (bit k for
    /// kMoves[k], none behind him) whose walk is not known yet.
    bool WalkUnknown(uint8_t manSide, uint8_t pushes) const {
        bool unknown = false;
        for (uint8_t k = 0; k < 4; ++k)
            unknown |= (pushes >> k & 1) && walks[kSidePair[manSide][OppositeSide(k)]] == kUnknown;
        return unknown;
    }

    /// The walk of a man beside the box on `manSide` to the cell behind it for a push in
    /// direction code d (behind another side than the man's), with Cost -1 when he cannot get
    /// there; `choose()` gives it the first time, as ManWalks::ChooseDetour would.
    template <class Choose>
    DetourChoice Walk(uint8_t manSide, int32_t d, Choose choose) {
        const uint8_t push = uint8_t(d - dirLeft);
        uint16_t& slot = walks[kSidePair[manSide][OppositeSide(push)]];
        if (slot == kUnknown) {
            const std::optional<DetourChoice> chosen = choose();
            slot = Encode(chosen, kFixedWalksBySide[push][manSide]);
            return chosen ? *chosen : DetourChoice{kDetourSearched, -1};
        }
        const int32_t cost = int32_t(slot & kCostMask) - kCostBase;  // -1 for kNoWalk
        const uint8_t variant = uint8_t(slot >> kVariantShift);
        return DetourChoice{variant == 0 ? kDetourSearched : kFixedWalksBySide[push][manSide].codes[variant - 1], cost};
    }

    // A walk's slot: 0 unknown, 1 no walk, else the variant (0 a searched walk, 1 or 2 the first
    // or the second fixed walk the sides allow) over the cost + 2. A searched walk too long for
    // the slot stays unknown and is searched each time.
    static constexpr uint16_t kUnknown = 0, kNoWalk = 1;
    static constexpr int kVariantShift = 14;
    static constexpr uint16_t kCostMask = (1u << kVariantShift) - 1;
    static constexpr int32_t kCostBase = 2;
    static constexpr uint8_t kWorkedOut = 0x80;

    static uint16_t Encode(const std::optional<DetourChoice>& chosen, const FixedWalkChoices& fixed) {
        if (!chosen) return kNoWalk;
        if (chosen->Code == kDetourSearched)
            return chosen->Cost + kCostBase <= kCostMask ? uint16_t(chosen->Cost + kCostBase) : kUnknown;
        const uint16_t variant = fixed.codes[0] == chosen->Code ? 1 : 2;
        return uint16_t(variant << kVariantShift | (chosen->Cost + kCostBase));
    }

    uint16_t walks[6];  ///< by kSidePair
    uint8_t pushes;     ///< kWorkedOut once known
    uint8_t nearerEnd;  ///< bit k: the push kMoves[k] brings the box nearer the end point
    int32_t toEnd;      ///< rows and columns from the cell to the end point
};

}  // namespace kestrow
