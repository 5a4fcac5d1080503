#pragma once
// Playing a level by hand: a step of the man, a walk to a cell, a box dragged to a cell, a LURD
// text played on, a restart. Each is worked out on the map as it stands and given as one edit
// with the letters it adds to the moves so far, so that it is one step to undo.

#include <cstdint>
#include <string>
#include <string_view>

#include "MapEdit.h"
#include "MapRecords.h"

namespace kestrow {

/// A move worked out for the map as it stands. Made: Edit takes the map there (MapWorkspace's
/// Apply), and Letters are what it adds to the moves so far (lower case a walk, upper case a
/// push). Not made: Why says why, and nothing is to change.
struct TPlayMove {
    bool Made = false;
    std::string Why;
    TMapEdit Edit;
    std::string Letters;
};

/// The man steps one cell in `direction` ('l', 'u', 'r', 'd', either case): a walk onto a free
/// cell, or a push of the box before him onto a free cell beyond; never two boxes, never into a
/// wall or off the grid. `lurd` is the moves so far.
TPlayMove StepMan(const TMapData& map, const std::string& lurd, char direction);

/// The man walks to `cell` by the fewest moves, every box in his way (the four-direction
/// breadth-first move search).
TPlayMove WalkTo(const TMapData& map, const std::string& lurd, TPoint cell);

/// The box on `box` (the chosen one or another of the level's) is pushed onto `cell` by the push
/// search with the other boxes where they stand: fewest pushes first, or fewest moves first.
/// The search is A*, the quickest of the exact push searches on large maps; a stop through
/// TSearchProgressScope gives a move not made whose Why is empty.
TPlayMove DragBox(const TMapData& map, const std::string& lurd, TPoint box, TPoint cell, bool movesFirst);

/// `text` played on from where the map stands (spaces and line ends skipped); not made at its
/// first illegal step, which Why names with the reason.
TPlayMove PlayText(const TMapData& map, const std::string& lurd, std::string_view text);

/// Another of the level's boxes, on `cell`, becomes the chosen one; the moves so far stay.
TPlayMove ChooseBox(const TMapData& map, const std::string& lurd, TPoint cell);

/// Back to where the moves so far began: each taken back in turn, a push pulling its box.
TPlayMove Restart(const TMapData& map, const std::string& lurd);

/// The map as it stood where the moves so far began: the man and the boxes put back (Restart's
/// edit, made on a copy).
TMapData PlayStart(const TMapData& map, const std::string& lurd);

/// Every box of the level on a goal (on the end point, for a map without goals).
bool LevelSolved(const TMapData& map);

/// The moves (every letter) and the pushes (upper-case letters) of a LURD text.
struct TPlayCount {
    int32_t Moves = 0;
    int32_t Pushes = 0;
};
TPlayCount CountPlay(std::string_view lurd);

}  // namespace kestrow
