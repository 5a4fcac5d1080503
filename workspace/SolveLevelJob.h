#pragma once
// Solving a whole level as a job for a worker thread (TBackgroundWork): the level solver on a
// copy of the level, its states told as the job's progress, a cancel ending it within a few
// milliseconds, and every solution it gives replayed on the level before it is handed back.

#include <functional>
#include <memory>

#include "BackgroundWork.h"

namespace kestrow {

struct TSolveJobOutcome {
    TSolveResult Result;     ///< Stopped when a cancel ended it; a solution that does not replay becomes Invalid
    TSolveProgress Last;     ///< the last progress the solver told (states, bound, memory)
    bool Cancelled = false;
};

/// SolveLevel on `level` under `options`, stopping when `control` is cancelled. The job hooks
/// the solver's progress itself; a Progress hook in `options` is called from that hook (on the
/// solver's threads) with every report, and returning false stops the solve.
TSolveJobOutcome SolveLevelJob(const TMapData& level, TSolveOptions options, TWorkControl& control);

using TSolveLevelWork = TBackgroundWork<TSolveJobOutcome>;

/// SolveLevelJob on a worker thread, on `level` (taken as a copy); `finished` as TBackgroundWork's.
std::unique_ptr<TSolveLevelWork> StartSolveLevel(TMapData level, TSolveOptions options, std::function<void()> finished = {});

}  // namespace kestrow
