#pragma once
// The searches of play as jobs for a worker thread (TBackgroundWork): the man's walk to a cell
// clicked and a box's pushes to a cell it is dragged to. Each works on its own copy of the map
// and the moves made so far.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "BackgroundWork.h"
#include "LevelPlay.h"

namespace kestrow {

/// The walk found, or why none was; Stopped when a cancel ended the search.
struct TWalkOutcome {
    TPlayMove Move;
    bool Stopped = false;
};

/// The pushes found, or why none were, and the time the search took.
struct TDragOutcome {
    TPlayMove Move;
    double Ms = 0;
};

using TWalkWork = TBackgroundWork<TWalkOutcome>;
using TDragWork = TBackgroundWork<TDragOutcome>;

/// WalkTo on a worker thread, on `map` after `lurd`; `finished` as TBackgroundWork's.
std::unique_ptr<TWalkWork> StartWalk(TMapData map, std::string lurd, TPoint cell, std::function<void()> finished = {});

/// DragBox on a worker thread, on `map` after `lurd`; `finished` as TBackgroundWork's.
std::unique_ptr<TDragWork> StartDrag(TMapData map, std::string lurd, TPoint box, TPoint cell, bool movesFirst,
                                     std::function<void()> finished = {});

}  // namespace kestrow
