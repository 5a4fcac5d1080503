#pragma once
// A batch of scenario problems, from one map's problems in the window's list to every problem of
// a benchmark set on the command line: each map read and prepared once whatever the problems'
// order, the problems of a map run on every thread asked for, each search timed under one run
// policy, and a record per problem and search with its verdict (ScenarioVerdict.h). One stop
// flag (Ctrl+C, Esc, Cancel) ends it, keeping the records that ended.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BackgroundWork.h"
#include "ScenarioFile.h"
#include "ScenarioVerdict.h"
#include "SearchRun.h"

namespace kestrow {

/// True when the start or the end point of a placed problem lies on a wall: no search can run.
bool StartOrGoalBlocked(const TMapData& placed);

/// The indices of the scenario's problems on the map named `mapPath`, in the file's order.
std::vector<size_t> ProblemsOnMap(const TScenario& scenario, const std::string& mapPath);

/// A problem of one of a batch's scenario files.
struct TBatchProblem {
    const TScenario* Scenario = nullptr;
    size_t Index = 0;

    const TScenarioProblem& Problem() const { return Scenario->Problems[Index]; }
};

/// What one search made of one problem. Verdict NotRun (and no search named in Report) when it
/// did not run: stopped first, or its problem or map could not be set up.
struct TProblemRecord {
    TSearchReport Report;
    bool Blocked = false;
    TVerdict Verdict = TVerdict::NotRun;
};

/// A map the problems name, as the batch found it.
struct TBatchMap {
    std::string File;       ///< as found, for messages and summaries
    std::string Error;      ///< why it could not be found or read: none of its problems ran
    std::string ErrorFile;  ///< the file Error is about: the map's, or the scenario's for a path naming nothing
    bool Prepared = false;  ///< prepared for a search that answers from a preparation
    double PreparationMs = 0;
    size_t PreparationBytes = 0;
};

/// Where a batch's maps come from.
struct TBatchMapSource {
    /// What tells a problem's map apart from the others however its path is spelt, and the file to
    /// read; throws when the path names nothing. Asked on the caller's thread, once a spelling.
    std::function<std::pair<std::string, std::string>(const TBatchProblem&)> Find;
    /// The map in that file; throws when it cannot be one (EReadStopped when `stop` is set while
    /// a pipe is waited for or read). Asked on a worker, once a map.
    std::function<TMapData(const std::string& file, TStopFlag stop)> Read;
};

/// The maps as the problems' paths name them, found from the scenario file's folder (else as
/// written): each known by its file's device and inode however the path is spelt, and read as
/// opening the file does (any format; an XSB file's first level).
TBatchMapSource ScenarioMapFiles();

/// What a batch runs, how, and on how many threads.
struct TBatchSettings {
    std::vector<const TSearchEntry*> Searches;  ///< move searches, each run on every problem
    TGridSearchOptions GridOptions;             ///< for the grid searches; the files' rule by default
    TRunPolicy Policy;
    int32_t Threads = 1;
};

/// What a batch tells while it runs, from any of its threads.
struct TBatchHooks {
    const std::atomic<bool>* Stop = nullptr;  ///< set by another thread: every thread ends after its search
    TSearchProgress States;                   ///< the searches' own progress (states taken up)
    /// A search starts (`search`) or a map is prepared (nullptr); `done` records of `total` ended.
    std::function<void(int64_t done, int64_t total, const TSearchEntry* search)> Starting;
    /// `count` more records ended, run or set aside.
    std::function<void(int64_t count)> Ended;
};

/// A batch's outcome, the problems in the order given.
struct TBatchOutcome {
    std::vector<TBatchProblem> Problems;
    std::vector<const TSearchEntry*> Searches;
    std::vector<TSearchPromise> Promises;  ///< per search: what it promises under the files' rule, as it ran
    std::vector<TBatchMap> Maps;      ///< in the order the problems first name them
    std::vector<size_t> MapOf;        ///< per problem, its map
    std::vector<std::string> Errors;  ///< per problem: why it could not be placed on its map, else ""
    std::vector<TProblemRecord> Records;  ///< per problem, a record per search in Searches' order

    const TProblemRecord& Record(size_t problem, size_t search) const {
        return Records[problem * Searches.size() + search];
    }
};

/// Runs every search of `settings` on every problem. The problems of one map run one after
/// another in the given order on each thread, the maps in the order first named, so that each
/// map is read and prepared once and only the maps under way are held.
TBatchOutcome RunScenarioBatch(std::vector<TBatchProblem> problems, const TBatchMapSource& maps,
                               const TBatchSettings& settings, const TBatchHooks& hooks = {});

using TScenarioWork = TBackgroundWork<TBatchOutcome>;

/// The window's Run all: `search` on `problems` of `scenario` placed on `map` (the map shown),
/// on a worker thread, without a warm-up (no time is shown), its progress told as problem k of n.
std::unique_ptr<TScenarioWork> StartScenarioRun(TMapData map, std::shared_ptr<const TScenario> scenario,
                                                std::vector<size_t> problems, const TSearchEntry& search,
                                                const TGridSearchOptions& gridOptions,
                                                std::function<void()> finished = {});

}  // namespace kestrow
