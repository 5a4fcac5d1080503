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

bool StartOrGoalBlocked(const TMapData& placed) {
    const auto wall = [&](TPoint p) { return placed.Map[size_t(p.X)][size_t(p.Y)] == 0; };
    return wall(placed.SokoPos) || wall(placed.TargetPos);
}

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
        return std::pair(std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino), std::move(file));
    };
    const auto read = [](const std::string& file, TStopFlag stop) {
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
    std::atomic<size_t> Left{0};                          // problems not yet ended
};

class TBatchRun {
public:
    TBatchRun(TBatchOutcome& outcome, const TBatchMapSource& source, const TBatchSettings& settings,
              const TBatchHooks& hooks)
        : FOut(outcome), FSource(source), FSettings(settings), FHooks(hooks),
          FTotal(int64_t(outcome.Problems.size() * outcome.Searches.size())) {}

    void Run() {
        FindMaps();
        // The problems of each map together, maps in the order first named, the file's order within.
        FOrder.resize(FOut.Problems.size());
        std::iota(FOrder.begin(), FOrder.end(), size_t(0));
        std::stable_sort(FOrder.begin(), FOrder.end(), [&](size_t a, size_t b) { return FOut.MapOf[a] < FOut.MapOf[b]; });
        const auto work = [this] { Work(); };
        std::vector<std::jthread> workers;
        const int64_t threads = std::min<int64_t>(std::max(FSettings.Threads, 1), int64_t(FOrder.size()));
        for (int64_t t = 1; t < threads; ++t) workers.emplace_back(work);
        work();
    }

private:
    bool Stopped() const { return FHooks.Stop && FHooks.Stop->load(std::memory_order_relaxed); }

    void Ended(int64_t count) {
        FDone.fetch_add(count);
        if (FHooks.Ended) FHooks.Ended(count);
    }

    // Every problem's map, known by what Find says tells it apart; a spelling is looked up once.
    void FindMaps() {
        std::map<std::pair<const TScenario*, std::string>, size_t> spelt;
        std::map<std::string, size_t> known;
        FOut.MapOf.resize(FOut.Problems.size());
        for (size_t p = 0; p < FOut.Problems.size(); ++p) {
            const TBatchProblem& problem = FOut.Problems[p];
            const auto [found, added] = spelt.try_emplace({problem.Scenario, problem.Problem().MapPath}, FOut.Maps.size());
            if (added) {
                std::pair<std::string, std::string> keyAndFile;
                std::string error;
                try {
                    keyAndFile = FSource.Find(problem);
                } catch (const std::exception& e) {
                    error = e.what();
                }
                const auto [map, isNew] = known.try_emplace(error.empty() ? "=" + keyAndFile.first : "?" + std::to_string(p),
                                                            FOut.Maps.size());
                if (isNew) {
                    TBatchMap& made = FOut.Maps.emplace_back();
                    made.File = keyAndFile.second;
                    made.Error = error;
                    if (!error.empty()) made.ErrorFile = problem.Scenario->FileName;
                }
                found->second = map->second;
            }
            FOut.MapOf[p] = found->second;
        }
        FInUse = std::vector<TMapInUse>(FOut.Maps.size());
        for (size_t p = 0; p < FOut.Problems.size(); ++p) ++FInUse[FOut.MapOf[p]].Left;
    }

    // The map, read and prepared by the first thread that asks; nullptr when it cannot be had.
    std::pair<std::shared_ptr<const TMapData>, std::shared_ptr<const TMapPreparation>> Acquire(size_t m) {
        TMapInUse& inUse = FInUse[m];
        const std::lock_guard lock(inUse.Guard);
        if (!inUse.Opened) {
            inUse.Opened = true;
            Open(m, inUse);
        }
        return {inUse.Map, inUse.Preparation};
    }

    void Open(size_t m, TMapInUse& inUse) {
        TBatchMap& map = FOut.Maps[m];
        if (!map.Error.empty()) return;
        try {
            inUse.Map = std::make_shared<const TMapData>(FSource.Read(map.File, FHooks.Stop));
        } catch (const std::exception& e) {
            map.Error = e.what();
            map.ErrorFile = map.File;
            return;
        }
        const bool prepare = std::any_of(FOut.Searches.begin(), FOut.Searches.end(),
                                         [](const TSearchEntry* s) { return s->RunPrepared != nullptr; });
        if (!prepare) return;
        if (FHooks.Starting) FHooks.Starting(FDone.load(), FTotal, nullptr);
        const TSearchProgressScope scope(FHooks.States, FHooks.Stop);
        inUse.Preparation = LastMapPreparation(*inUse.Map);  // none when stopped
        if (!inUse.Preparation) return;
        map.Prepared = true;
        map.PreparationMs = inUse.Preparation->Ms;
        map.PreparationBytes = inUse.Preparation->MemoryBytes;
    }

    void Release(size_t m) {
        TMapInUse& inUse = FInUse[m];
        if (--inUse.Left > 0) return;
        const std::lock_guard lock(inUse.Guard);
        inUse.Map.reset();
        inUse.Preparation.reset();
    }

    void Work() {
        TSearchedMap record;  // one for every run on a map, made afresh for the next map
        size_t recordMap = SIZE_MAX;
        for (size_t next; !Stopped() && (next = FNext.fetch_add(1)) < FOrder.size();) {
            const size_t p = FOrder[next];
            const size_t m = FOut.MapOf[p];
            const auto [map, preparation] = Acquire(m);
            if (map && m != recordMap) {
                record = FreshResult(*map);
                recordMap = m;
            }
            if (map) RunProblem(p, *map, preparation.get(), record);
            else Ended(int64_t(FOut.Searches.size()));
            Release(m);
        }
    }

    void RunProblem(size_t p, const TMapData& map, const TMapPreparation* preparation, TSearchedMap& record) {
        const TBatchProblem& problem = FOut.Problems[p];
        TMapData placed;
        try {
            placed = PlaceScenarioProblem(map, *problem.Scenario, problem.Problem());
        } catch (const std::exception& e) {
            FOut.Errors[p] = e.what();
            Ended(int64_t(FOut.Searches.size()));
            return;
        }
        const bool blocked = StartOrGoalBlocked(placed);
        const TPreparedGrid* prepared = preparation ? preparation->Prepared() : nullptr;
        const TSearchProgressScope scope(FHooks.States, FHooks.Stop);
        for (size_t s = 0; s < FOut.Searches.size() && !Stopped(); ++s) {
            const TSearchEntry& search = *FOut.Searches[s];
            TProblemRecord& made = FOut.Records[p * FOut.Searches.size() + s];
            if (blocked) {
                made.Report.Search = &search;
                made.Report.GridOptions = FSettings.GridOptions;
            } else {
                if (FHooks.Starting) FHooks.Starting(FDone.load(), FTotal, &search);
                TSearchOutcome run = RunWarmedUp(placed, search, false, FSettings.Policy, prepared, FSettings.GridOptions,
                                                 {}, &record);
                if (Stopped()) return;  // the run may have been cut short: left out
                made.Report = std::move(run.Report);
            }
            made.Blocked = blocked;
            made.Verdict = VerdictOf(made.Report, blocked, problem.Problem().OptimalLength);
            Ended(1);
        }
    }

    TBatchOutcome& FOut;
    const TBatchMapSource& FSource;
    const TBatchSettings& FSettings;
    const TBatchHooks& FHooks;
    const int64_t FTotal;
    std::vector<TMapInUse> FInUse;
    std::vector<size_t> FOrder;  // the problems, each map's together
    std::atomic<size_t> FNext{0};
    std::atomic<int64_t> FDone{0};
};

}  // namespace

TBatchOutcome RunScenarioBatch(std::vector<TBatchProblem> problems, const TBatchMapSource& maps,
                               const TBatchSettings& settings, const TBatchHooks& hooks) {
    TBatchOutcome outcome;
    outcome.Problems = std::move(problems);
    outcome.Searches = settings.Searches;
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
            hooks.Starting = [&](int64_t done, int64_t, const TSearchEntry* running) {
                // A map being prepared is told as no run of any problem yet.
                if (running) control.Starting(int32_t(done), items, 0, 1, std::string(running->Caption));
                else control.Starting(0, items, 0, 0, "preparing the map");
            };
            return RunScenarioBatch(std::move(batch), source, {{&search}, gridOptions, {1, false}, 1}, hooks);
        },
        std::move(finished));
}

}  // namespace kestrow
