/*
 * Wraps the walk and drag searches as background work. Each lambda owns moved copies of the map
 * and the moves, reports the start of its single item, and keeps the work's progress hook and stop
 * flag in scope while its search runs.
 */
#include "PlayJobs.h"

#include <chrono>
#include <utility>

#include "GraphSearch.h"

namespace kestrow {

std::unique_ptr<TWalkWork> StartWalk(TMapData map, std::string lurd, TPoint cell, std::function<void()> finished) {
    return std::make_unique<TWalkWork>(
        [map = std::move(map), lurd = std::move(lurd), cell](TWorkControl& control) {
            control.Starting(0, 1, 0, 1, "move search");
            const TSearchProgressScope scope(control.StatesHook(), &control.Token().Flag());
            TWalkOutcome walk{WalkTo(map, lurd, cell)};
            // This is asked after WalkTo returns, so a search that the cancel cut short is marked
            // as stopped.
            walk.Stopped = control.Cancelled();
            return walk;
        },
        std::move(finished));
}

std::unique_ptr<TDragWork> StartDrag(TMapData map, std::string lurd, TPoint box, TPoint cell, bool movesFirst,
                                     std::function<void()> finished) {
    return std::make_unique<TDragWork>(
        [map = std::move(map), lurd = std::move(lurd), box, cell, movesFirst](TWorkControl& control) {
            control.Starting(0, 1, 0, 1, "push search");
            const TSearchProgressScope scope(control.StatesHook(), &control.Token().Flag());
            // The time covers only DragBox, in milliseconds from a steady clock.
            const auto start = std::chrono::steady_clock::now();
            TDragOutcome drag{DragBox(map, lurd, box, cell, movesFirst)};
            drag.Ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            return drag;
        },
        std::move(finished));
}

}  // namespace kestrow
