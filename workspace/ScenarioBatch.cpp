/*
 * Runs every problem of a list of scenario problems with each chosen search, across worker
 * threads, and fills one record per problem and search. RunScenarioBatch sizes the outcome;
 * TBatchRun then ties each problem to a map (FindMaps), orders the problems so each map's problems
 * come together, and lets every thread claim the next problem from a shared counter. A map is read
 * and prepared by the first thread that needs it and freed once its count of unfinished problems
 * reaches zero. StartScenarioRun runs problems of one map already in memory with one search as
 * background work.
 */
#include "ScenarioBatch.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <map>
#include <mutex>
#include <numeric>
#include <thread>

#include "AnyMapFile.h"
#include "MapDefaults.h"
#include "MapPreparation.h"
#include "myIniFiles.h"

namespace kestrow {

// Map value 0 counts as a wall here; the positions are indexed without checks, so both must lie in
// the grid.
bool StartOrGoalBlocked(const TMapData& placed) {
    const auto wall = [&](TPoint p) { return placed.Map[size_t(p.X)][size_t(p.Y)] == 0; };
    return wall(placed.SokoPos) || wall(placed.TargetPos);
}

// MapPath strings are compared as written, so two spellings of one file count as different maps
// here.
std::vector<size_t> ProblemsOnMap(const TScenario& scenario, const std::string& mapPath) {
    std::vector<size_t> onMap;
    for (size_t i = 0; i < scenario.Problems.size(); ++i)
        if (scenario.Problems[i].MapPath == mapPath) onMap.push_back(i);
    return onMap;
}

TBatchMapSource ScenarioMapFiles() {
    const auto find = [](const TBatchProblem& problem) {
        std::string file = FindScenarioMap(problem.Scenario->FileName, problem.Problem().MapPath);
        struct stat st {};
        if (::stat(file.c_str(), &st) != 0)
            throw EFOpenError("Cannot open file \"" + file + "\". " + std::strerror(errno));
        // Device and inode make the key, so different paths to one file share a map; a failed stat
        // throws with the system's error text.
        return std::pair(std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino), std::move(file));
    };
    const auto read = [](const std::string& file, TStopFlag stop) {
        // A collection always opens at its first level.
        const auto first = [](const TXsbCollection&) { return std::optional<int32_t>(1); };
        return OpenAnyMapFile(ReadMapFileText(file, stop), kDefaultMapWidth, kDefaultMapHeight, first)->Map;
    };
    return {find, read};
}

namespace {

// A map while its problems run: read (and prepared) by the first thread that needs it, dropped
// once its last problem has ended.
struct TMapInUse {
    std::mutex Guard;
    bool Opened = false;                                  // guarded by Guard
    std::shared_ptr<const TMapData> Map;                  // guarded by Guard; none when it could not be read
    std::shared_ptr<const TMapPreparation> Preparation;   // guarded by Guard
    // This count is atomic so that Release can count down without the lock.
    std::atomic<size_t> Left{0};                          // problems not yet ended
};

class TBatchRun {
public:
    // Every problem runs every search, so the total is their product, and the counts passed to
    // Ended add up to it.
    TBatchRun(TBatchOutcome& outcome, const TBatchMapSource& source, const TBatchSettings& settings,
              const TBatchHooks& hooks)
        : out_(outcome), source_(source), settings_(settings), hooks_(hooks),
          total_(int64_t(outcome.Problems.size() * outcome.Searches.size())) {}

    void Run() {
        // MapOf must be filled before the sort below reads it.
        FindMaps();
        // The problems of each map together, maps in the order first named, the file's order within.
        order_.resize(out_.Problems.size());
        std::iota(order_.begin(), order_.end(), size_t(0));
        // Map numbers are given in the order maps are first named, and the stable sort keeps the
        // file's order within each map.
        std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) { return out_.MapOf[a] < out_.MapOf[b]; });
        const auto work = [this] { Work(); };
        std::vector<std::jthread> workers;
        // There is at least one thread and no more than there are problems. The calling thread is
        // one of them, and the jthreads join when Run returns, so all work has ended by then.
        const int64_t threads = std::min<int64_t>(std::max(settings_.Threads, 1), int64_t(order_.size()));
        for (int64_t t = 1; t < threads; ++t) workers.emplace_back(work);
        work();
    }

private:
    // With no stop flag, the run is never stopped.
    bool Stopped() const { return hooks_.Stop && hooks_.Stop->load(std::memory_order_relaxed); }

    void Ended(int64_t count) {
        done_.fetch_add(count);
        if (hooks_.Ended) hooks_.Ended(count);
    }

    // Every problem's map, known by what Find says tells it apart; a spelling is looked up once.
    void FindMaps() {
        // spelt saves a Find for each scenario and path text already seen; known then joins
        // spellings whose key from Find is the same.
        std::map<std::pair<const TScenario*, std::string>, size_t> spelt;
        std::map<std::string, size_t> known;
        out_.MapOf.resize(out_.Problems.size());
        for (size_t p = 0; p < out_.Problems.size(); ++p) {
            const TBatchProblem& problem = out_.Problems[p];
            // The value put in now is replaced below once the map's index is known.
            const auto [found, added] = spelt.try_emplace({problem.Scenario, problem.Problem().MapPath}, out_.Maps.size());
            if (added) {
                std::pair<std::string, std::string> keyAndFile;
                std::string error;
                try {
                    keyAndFile = source_.Find(problem);
                } catch (const std::exception& e) {
                    error = e.what();
                }
                // The prefixes keep a failed lookup's key, which is unique per problem, apart from
                // every found key. Each failing spelling so gets a map of its own, carrying the
                // error and the scenario file that named it.
                const auto [map, isNew] = known.try_emplace(error.empty() ? "=" + keyAndFile.first : "?" + std::to_string(p),
                                                            out_.Maps.size());
                if (isNew) {
                    TBatchMap& made = out_.Maps.emplace_back();
                    made.File = keyAndFile.second;
                    made.Error = error;
                    if (!error.empty()) made.ErrorFile = problem.Scenario->FileName;
                }
                found->second = map->second;
            }
            out_.MapOf[p] = found->second;
        }
        // The vector is made by count because TMapInUse holds a mutex and an atomic, which cannot
        // be copied or moved.
        inUse_ = std::vector<TMapInUse>(out_.Maps.size());
        for (size_t p = 0; p < out_.Problems.size(); ++p) ++inUse_[out_.MapOf[p]].Left;
    }

    // The map, read and prepared by the first thread that asks; nullptr when it cannot be had.
    std::pair<std::shared_ptr<const TMapData>, std::shared_ptr<const TMapPreparation>> Acquire(size_t m) {
        TMapInUse& inUse = inUse_[m];
        const std::lock_guard lock(inUse.Guard);
        // Opened is set before the read, so a read that fails is not tried again; later callers
        // wait on the lock and get the same result, a null map included.
        if (!inUse.Opened) {
            inUse.Opened = true;
            Open(m, inUse);
        }
        return {inUse.Map, inUse.Preparation};
    }

    void Open(size_t m, TMapInUse& inUse) {
        TBatchMap& map = out_.Maps[m];
        // A map whose lookup failed is never read.
        if (!map.Error.empty()) return;
        try {
            inUse.Map = std::make_shared<const TMapData>(source_.Read(map.File, hooks_.Stop));
        } catch (const std::exception& e) {
            map.Error = e.what();
            map.ErrorFile = map.File;
            return;
        }
        // A preparation is made only when some search can use it.
        const bool prepare = std::any_of(out_.Searches.begin(), out_.Searches.end(),
                                         [](const TSearchEntry* s) { return s->RunPrepared != nullptr; });
        if (!prepare) return;
        // A null search tells the hook that a map is being prepared.
        if (hooks_.Starting) hooks_.Starting(done_.load(), total_, nullptr);
        const TSearchProgressScope scope(hooks_.States, hooks_.Stop);
        inUse.Preparation = LastMapPreparation(*inUse.Map);  // none when stopped
        if (!inUse.Preparation) return;
        map.Prepared = true;
        map.PreparationMs = inUse.Preparation->Ms;
        map.PreparationBytes = inUse.Preparation->MemoryBytes;
    }

    void Release(size_t m) {
        TMapInUse& inUse = inUse_[m];
        // Only the last problem of the map frees it; runs still holding the shared pointers keep
        // the data until they drop them.
        if (--inUse.Left > 0) return;
        const std::lock_guard lock(inUse.Guard);
        inUse.Map.reset();
        inUse.Preparation.reset();
    }

    void Work() {
        TSearchedMap record;  // one for every run on a map, made afresh for the next map
        size_t recordMap = SIZE_MAX;
        // The stop is checked before each claim, and fetch_add gives each index to one thread
        // only.
        for (size_t next; !Stopped() && (next = next_.fetch_add(1)) < order_.size();) {
            const size_t p = order_[next];
            const size_t m = out_.MapOf[p];
            const auto [map, preparation] = Acquire(m);
            // This thread keeps the result grid across the problems of one map and makes it anew
            // when the map changes, which the ordering keeps rare.
            if (map && m != recordMap) {
                record = FreshResult(*map);
                recordMap = m;
            }
            if (map) RunProblem(p, *map, preparation.get(), record);
            else Ended(int64_t(out_.Searches.size()));
            // The map is released whether or not it was had, so Left still reaches zero.
            Release(m);
        }
    }

    void RunProblem(size_t p, const TMapData& map, const TMapPreparation* preparation, TSearchedMap& record) {
        const TBatchProblem& problem = out_.Problems[p];
        TMapData placed;
        try {
            placed = PlaceScenarioProblem(map, *problem.Scenario, problem.Problem());
        } catch (const std::exception& e) {
            // A problem that cannot be placed keeps its error, and all its searches count as
            // ended.
            out_.Errors[p] = e.what();
            Ended(int64_t(out_.Searches.size()));
            return;
        }
        const bool blocked = StartOrGoalBlocked(placed);
        const TPreparedGrid* prepared = preparation ? preparation->Prepared() : nullptr;
        const TSearchProgressScope scope(hooks_.States, hooks_.Stop);
        for (size_t s = 0; s < out_.Searches.size() && !Stopped(); ++s) {
            const TSearchEntry& search = *out_.Searches[s];
            // Records are flat, by problem and then by search: with 3 searches, problem 2 and
            // search 1 land at index 7.
            TProblemRecord& made = out_.Records[p * out_.Searches.size() + s];
            // A blocked start or goal runs no search, and its report names only the search and the
            // grid options.
            if (blocked) {
                made.Report.Search = &search;
                made.Report.GridOptions = settings_.GridOptions;
            } else {
                if (hooks_.Starting) hooks_.Starting(done_.load(), total_, &search);
                TSearchOutcome run = RunWarmedUp(placed, search, false, settings_.Policy, prepared, settings_.GridOptions,
                                                 {}, &record);
                // A stopped run is not counted as ended, so done stays below the total.
                if (Stopped()) return;  // the run may have been cut short: left out
                made.Report = std::move(run.Report);
            }
            made.Blocked = blocked;
            made.Verdict = VerdictOf(made.Report, blocked, problem.Problem().OptimalLength);
            Ended(1);
        }
    }

    TBatchOutcome& out_;
    const TBatchMapSource& source_;
    const TBatchSettings& settings_;
    const TBatchHooks& hooks_;
    const int64_t total_;
    std::vector<TMapInUse> inUse_;
    std::vector<size_t> order_;  // the problems, each map's together
    std::atomic<size_t> next_{0};
    std::atomic<int64_t> done_{0};
};

}  // namespace

TBatchOutcome RunScenarioBatch(std::vector<TBatchProblem> problems, const TBatchMapSource& maps,
                               const TBatchSettings& settings, const TBatchHooks& hooks) {
    TBatchOutcome outcome;
    outcome.Problems = std::move(problems);
    outcome.Searches = settings.Searches;
    // There is one promise per search, in the searches' order.
    for (const TSearchEntry* search : outcome.Searches) outcome.Promises.push_back(PromiseOf(*search, settings.GridOptions));
    outcome.Errors.resize(outcome.Problems.size());
    outcome.Records.resize(outcome.Problems.size() * outcome.Searches.size());
    TBatchRun(outcome, maps, settings, hooks).Run();
    return outcome;
}

std::unique_ptr<TScenarioWork> StartScenarioRun(TMapData map, std::shared_ptr<const TScenario> scenario,
                                                std::vector<size_t> problems, const TSearchEntry& search,
                                                const TGridSearchOptions& gridOptions,
                                                std::function<void()> finished) {
    // The search is held by reference, so the entry must outlive the work.
    return std::make_unique<TScenarioWork>(
        [map = std::move(map), scenario = std::move(scenario), problems = std::move(problems), &search,
         gridOptions](TWorkControl& control) {
            std::vector<TBatchProblem> batch;
            batch.reserve(problems.size());
            for (const size_t index : problems) batch.push_back({scenario.get(), index});
            // The map shown is the problems' map, whatever their files name.
            const TBatchMapSource source{[](const TBatchProblem&) { return std::pair<std::string, std::string>(); },
                                         [&map](const std::string&, TStopFlag) { return map; }};
            TBatchHooks hooks;
            hooks.Stop = &control.Token().Flag();
            hooks.States = control.StatesHook();
            const auto items = int32_t(problems.size());
            // With one search, the runs done equal the problems done, so done is shown against the
            // problem count.
            hooks.Starting = [&](int64_t done, int64_t, const TSearchEntry* running) {
                // A map being prepared is told as no run of any problem yet.
                if (running) control.Starting(int32_t(done), items, 0, 1, std::string(running->Caption));
                else control.Starting(0, items, 0, 0, "preparing the map");
            };
            // The source's Find gives every problem the same empty key, so all of them share one
            // map, and its Read hands back the map given here.
            return RunScenarioBatch(std::move(batch), source, {{&search}, gridOptions, {1, false}, 1}, hooks);
        },
        std::move(finished));
}

}  // namespace kestrow
