#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Commands.h"
#include "Interrupt.h"
#include "MapPreparation.h"
#include "MapRun.h"
#include "ProgressLine.h"
#include "SearchRun.h"
#include "ScenReport.h"
#include "ScenarioFile.h"
#include "ScenarioRun.h"
#include "myIniFiles.h"

namespace kestrow::cli {

namespace {

// A map a scenario's problems name, and its preparation when a chosen search answers from one.
struct TScenarioMap {
    TMapData Map;
    std::optional<TMapPreparation> Preparation;

    const TPreparedGrid* Prepared() const { return Preparation ? Preparation->Prepared() : nullptr; }
    /// What it holds: 4 bytes a cell, and the preparation.
    size_t Bytes() const {
        return size_t(Map.Width) * size_t(Map.Height) * sizeof(int32_t) + (Preparation ? Preparation->MemoryBytes : 0);
    }
};

// The maps a scenario's problems name, each opened (and prepared) once however many problems
// share it and however their paths spell it: known by the file's device and inode. At most
// kKeptMaps stay open, holding kKeptBytes together (but for the one opened last), the one used
// longest ago going first, so a scenario over many large maps
// keeps a bounded few in memory (a 1000 x 1000 map takes 4 MB, its preparation about 40 MB; a
// grid benchmark map of 4096 x 4096, 64 MB and about 750 MB on 20 % random walls, 1.4 GB on the
// lattice of single-cell walls).
class TScenarioMaps {
public:
    TScenarioMaps(const TScenario& scenario, bool prepare) : FScenario(scenario), FPrepare(prepare) {}

    /// The map, or nullptr for one that cannot be opened: that is reported the first time only.
    std::shared_ptr<const TScenarioMap> For(const TScenarioProblem& problem) {
        std::string mapFile;
        TIdentity identity;
        try {
            mapFile = FindScenarioMap(FScenario.FileName, problem.MapPath);
            identity = IdentityOf(mapFile);
        } catch (const std::exception& e) {
            // A path that names nothing is reported once, however often the problems give it.
            if (FUnfound.insert(problem.MapPath).second) ReportFileError(FScenario.FileName, e.what());
            return nullptr;
        }
        if (FRefused.count(identity)) return nullptr;
        const auto kept = std::find_if(FKept.begin(), FKept.end(), [&](const auto& k) { return k.first == identity; });
        if (kept != FKept.end()) {
            std::rotate(FKept.begin(), kept, kept + 1);  // now the one used last
            return FKept.front().second;
        }
        std::shared_ptr<TScenarioMap> map;
        try {
            map = std::make_shared<TScenarioMap>(TScenarioMap{OpenMapFile(mapFile), std::nullopt});
        } catch (const std::exception& e) {
            FRefused.insert(identity);
            ReportFileError(mapFile, e.what());
            return nullptr;
        }
        if (FPrepare) {
            map->Preparation = PrepareMap(map->Map);
            FPreparations.Add(map->Preparation->Ms, map->Preparation->MemoryBytes);
        }
        FKept.insert(FKept.begin(), {identity, map});
        size_t keptBytes = 0;
        for (const auto& k : FKept) keptBytes += k.second->Bytes();
        while (FKept.size() > kKeptMaps || (FKept.size() > 1 && keptBytes > kKeptBytes)) {
            keptBytes -= FKept.back().second->Bytes();
            FKept.pop_back();
        }
        return map;
    }

    /// The preparations made; a map dropped and opened again is prepared again.
    const TPreparationFigures& Preparations() const { return FPreparations; }

    /// The most maps kept open at once, and the most they hold together (but for the one
    /// opened last).
    static constexpr size_t kKeptMaps = 8;
    static constexpr size_t kKeptBytes = size_t(1) << 30;

private:
    using TIdentity = std::pair<dev_t, ino_t>;

    static TIdentity IdentityOf(const std::string& fileName) {
        struct stat st {};
        if (::stat(fileName.c_str(), &st) != 0)
            throw EFOpenError("Cannot open file \"" + fileName + "\". " + std::strerror(errno));
        return {st.st_dev, st.st_ino};
    }

    const TScenario& FScenario;
    const bool FPrepare;
    std::vector<std::pair<TIdentity, std::shared_ptr<const TScenarioMap>>> FKept;  // the one used last first
    std::set<TIdentity> FRefused;     // opened once, and could not become a map
    std::set<std::string> FUnfound;   // paths that named no file, as the problems give them
    TPreparationFigures FPreparations;
};

std::vector<const TSearchEntry*> ChosenSearches(const std::string& algo) {
    std::vector<const TSearchEntry*> searches;
    for (const auto table : {SearchCatalog(), GridSearchCatalog()})
        for (const TSearchEntry& search : table) {
            if (search.Kind != TSearchKind::Move) continue;
            if (algo == "all" || (algo == "exact" && search.ExactOnGrid) || search.CliName == algo) searches.push_back(&search);
        }
    return searches;
}

// A problem ready to run: its map with the start and the goal placed.
struct TPlacedProblem {
    const TScenarioProblem* Problem = nullptr;
    std::shared_ptr<const TScenarioMap> Map;  // the map as read, kept while the problem waits
    std::vector<TScenOutcome> Outcomes;   // one per search, filled by a worker
    std::string Error;                    // why the problem could not be placed on its map
};

// Each search once untimed, then `repeat` timed runs. Ctrl+C stops the search running, whose
// outcome is left out, and the searches after it.
void RunProblem(TPlacedProblem& job, const TScenario& scenario, const std::vector<const TSearchEntry*>& searches,
                int32_t repeat, TProgressLine& progress) {
    TMapData placed;
    try {
        placed = PlaceScenarioProblem(job.Map->Map, scenario, *job.Problem);
    } catch (const std::exception& e) {
        job.Error = e.what();
        progress.Advance(int64_t(searches.size()));
        return;
    }
    const bool blocked = StartOrGoalBlocked(placed);
    const TSearchProgressScope stoppable({}, &InterruptFlag());
    for (const TSearchEntry* search : searches) {
        if (Interrupted()) return;
        if (blocked) {
            TScenOutcome& outcome = job.Outcomes.emplace_back();
            outcome.Report.Search = search;
            outcome.Blocked = true;
            progress.Advance();
            continue;
        }
        // Every job reads the one preparation of the map; none is made per problem.
        const TPreparedGrid* prepared = job.Map->Prepared();
        RunRepeated(placed, *search, false, 1, prepared);
        TSearchOutcome outcome = RunRepeated(placed, *search, false, repeat, prepared);
        if (Interrupted()) return;
        job.Outcomes.emplace_back().Report = std::move(outcome.Report);
        progress.Advance();
    }
}

// Runs the jobs on up to `threads` threads, each taking the next job not taken.
void RunJobs(std::vector<TPlacedProblem>& jobs, const TScenario& scenario,
             const std::vector<const TSearchEntry*>& searches, int32_t repeat, int32_t threads, TProgressLine& progress) {
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i; !Interrupted() && (i = next.fetch_add(1)) < jobs.size();)
            RunProblem(jobs[i], scenario, searches, repeat, progress);
    };
    std::vector<std::jthread> workers;
    for (int32_t t = 1; t < std::min<int64_t>(threads, int64_t(jobs.size())); ++t) workers.emplace_back(work);
    work();
}

// The problems run a batch at a time: a batch holds the problems of at most as many maps as
// are kept open, so that no more maps are in memory than a single job keeps, and of maps that
// hold kBatchBytes together at most (more only for the batch's first map), so that large grid
// benchmark maps, prepared, are not held eight at a time.
constexpr size_t kBatchProblems = 4096;
constexpr size_t kBatchBytes = TScenarioMaps::kKeptBytes;

}  // namespace

TExitStatus RunScen(const TCliOptions& options) {
    const std::string& file = options.Files[0];
    TScenario scenario;
    try {
        scenario = LoadScenarioFile(file);
    } catch (const std::exception& e) {
        ReportFileError(file, e.what());
        return kBadInput;
    }
    const std::vector<const TSearchEntry*> searches = ChosenSearches(options.Algo);
    const size_t count = std::min(scenario.Problems.size(), options.Limit > 0 ? size_t(options.Limit) : SIZE_MAX);
    const bool prepare = std::any_of(searches.begin(), searches.end(), [](const TSearchEntry* s) { return s->RunPrepared; });
    TScenarioMaps maps(scenario, prepare);
    TScenSummary summary;
    TExitStatus status = kAllFound;
    const TInterruptScope interrupt;
    TProgressLine progress(int64_t(count) * int64_t(searches.size()), !options.Quiet);
    for (size_t first = 0; first < count && !Interrupted();) {
        progress.Clear();  // the messages of maps that cannot be opened come on lines of their own
        // A batch in the file's order; a problem that cannot be set up is reported and the
        // others still run.
        std::vector<TPlacedProblem> jobs;
        std::set<const TScenarioMap*> batchMaps;
        size_t batchBytes = 0;
        for (; first < count && jobs.size() < kBatchProblems; ++first) {
            const TScenarioProblem& problem = scenario.Problems[first];
            const std::shared_ptr<const TScenarioMap> map = maps.For(problem);
            if (!map) {
                progress.Advance(int64_t(searches.size()));
                status = kBadInput;
                continue;
            }
            if (!batchMaps.count(map.get())) {
                if (batchMaps.size() == TScenarioMaps::kKeptMaps || (!batchMaps.empty() && batchBytes + map->Bytes() > kBatchBytes))
                    break;
                batchBytes += map->Bytes();
            }
            batchMaps.insert(map.get());
            jobs.push_back({&problem, map, {}, {}});
        }
        RunJobs(jobs, scenario, searches, options.Repeat, options.Jobs, progress);
        // After Ctrl+C, the outcomes that ended, in the file's order.
        progress.Clear();
        for (const TPlacedProblem& job : jobs) {
            if (!job.Error.empty()) {
                ReportFileError(file, job.Error);
                status = kBadInput;
            }
            for (const TScenOutcome& outcome : job.Outcomes) {
                WriteOut(options.Json ? ScenJsonLine(*job.Problem, outcome) : ScenPlainLine(*job.Problem, outcome));
                summary.Add(*job.Problem, outcome);
                if (ExactSearchDiffers(outcome, *job.Problem) || (!outcome.Blocked && !outcome.Report.Found))
                    status = Worse(status, kSomeNotFound);
            }
        }
    }
    progress.Clear();
    summary.SetPreparations(maps.Preparations());
    WriteOut(options.Json ? summary.Json() : "\n" + summary.Text());
    return Interrupted() ? kInterrupted : status;
}

}  // namespace kestrow::cli
