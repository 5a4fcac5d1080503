#include "SolveLevelJob.h"

#include "LurdReplay.h"

namespace kestrow {

namespace {

// The solver's own check is its search; the replay is the program's.
void CheckSolution(const TMapData& level, TSolveResult& result) {
    if (result.Verdict != TSolveVerdict::Solved) return;
    const TLurdReplay play = ReplayLurd(level, result.Lurd);
    if (play.Legal && play.Solved) return;
    result.Verdict = TSolveVerdict::Invalid;
    result.Why = "the solution found does not replay: " + (play.Legal ? std::string("a box ends off its goal") : play.Why);
}

}  // namespace

TSolveJobOutcome SolveLevelJob(const TMapData& level, TSolveOptions options, TWorkControl& control) {
    TSolveJobOutcome outcome;
    control.Starting(0, 1, 0, 1, options.Aim == TSolveAim::FewestPushes ? "Solve level (fewest pushes)" : "Solve level");
    const TSearchProgress states = control.StatesHook();
    std::mutex lastMutex;
    // A hook the caller gave hears every report too (a window shows the bound and the memory),
    // and may stop the solve as the cancel does.
    const std::function<bool(const TSolveProgress&)> watcher = std::move(options.Progress);
    options.Progress = [&](const TSolveProgress& progress) {
        {
            std::lock_guard lock(lastMutex);
            outcome.Last = progress;
        }
        if (watcher && !watcher(progress)) return false;
        return states(progress.States);
    };
    const TSearchProgressScope scope(nullptr, &control.Token().Flag());
    outcome.Result = SolveLevel(level, options);
    outcome.Cancelled = control.Cancelled();
    CheckSolution(level, outcome.Result);
    return outcome;
}

std::unique_ptr<TSolveLevelWork> StartSolveLevel(TMapData level, TSolveOptions options, std::function<void()> finished) {
    return std::make_unique<TSolveLevelWork>(
        [level = std::move(level), options = std::move(options)](TWorkControl& control) {
            return SolveLevelJob(level, options, control);
        },
        std::move(finished));
}

}  // namespace kestrow
