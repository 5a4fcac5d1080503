#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Commands.h"
#include "Interrupt.h"
#include "ProgressLine.h"
#include "ScenReport.h"
#include "ScenarioBatch.h"
#include "ScenarioFile.h"

namespace kestrow::cli {

namespace {

std::vector<const TSearchEntry*> ChosenSearches(const std::string& algo) {
    std::vector<const TSearchEntry*> searches;
    for (const auto table : {SearchCatalog(), GridSearchCatalog()})
        for (const TSearchEntry& search : table) {
            if (search.Kind != TSearchKind::Move) continue;
            if (algo == "all" || (algo == "exact" && search.ExactOnGrid) || search.CliName == algo) searches.push_back(&search);
        }
    return searches;
}

// Every .scen file under the folder, in the order of their paths.
std::vector<std::string> ScenarioFilesIn(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".scen") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// The scenario files read; a file that cannot be read is reported and left out.
std::vector<TScenario> ReadScenarios(const std::vector<std::string>& files, TExitStatus& status) {
    std::vector<TScenario> scenarios;
    scenarios.reserve(files.size());
    for (const std::string& file : files) {
        try {
            scenarios.push_back(LoadScenarioFile(file));
        } catch (const std::exception& e) {
            ReportFileError(file, e.what());
            status = kBadInput;
        }
    }
    return scenarios;
}

// What a batch ends with, once for the whole set: a map or a problem that could not be set up
// is reported (a map once, however many problems name it), and every run record is told to
// `print` in the problems' order, with its search's promise.
template <class Print>
TExitStatus ReportRecords(const TBatchOutcome& batch, Print&& print) {
    TExitStatus status = kAllFound;
    std::vector<bool> mapReported(batch.Maps.size());
    for (size_t p = 0; p < batch.Problems.size(); ++p) {
        const TBatchMap& map = batch.Maps[batch.MapOf[p]];
        if (!map.Error.empty()) {
            if (!mapReported[batch.MapOf[p]]) ReportFileError(map.ErrorFile, map.Error);
            mapReported[batch.MapOf[p]] = true;
            status = kBadInput;
        }
        if (!batch.Errors[p].empty()) {
            ReportFileError(batch.Problems[p].Scenario->FileName, batch.Errors[p]);
            status = kBadInput;
        }
        for (size_t s = 0; s < batch.Searches.size(); ++s) {
            const TProblemRecord& record = batch.Record(p, s);
            if (record.Verdict == TVerdict::NotRun) continue;
            print(p, record, batch.Promises[s]);
            if (record.Verdict == TVerdict::NotFound || record.Verdict == TVerdict::Differs)
                status = Worse(status, kSomeNotFound);
        }
    }
    return status;
}

TPreparationFigures PreparationsOf(const TBatchOutcome& batch, const std::vector<bool>& maps) {
    TPreparationFigures figures;
    for (size_t m = 0; m < batch.Maps.size(); ++m)
        if (maps[m] && batch.Maps[m].Prepared) figures.Add(batch.Maps[m].PreparationMs, batch.Maps[m].PreparationBytes);
    return figures;
}

// One file: a line per problem and search, then the summary per search.
TExitStatus PrintProblems(const TBatchOutcome& batch, const TCliOptions& options) {
    TScenSummary summary;
    const TExitStatus status = ReportRecords(batch, [&](size_t p, const TProblemRecord& record, const TSearchPromise& promise) {
        const TScenarioProblem& problem = batch.Problems[p].Problem();
        WriteOut(options.Json ? ScenJsonLine(problem, record) : ScenPlainLine(problem, record));
        summary.Add(problem, record, promise);
    });
    summary.SetPreparations(PreparationsOf(batch, std::vector<bool>(batch.Maps.size(), true)));
    WriteOut(options.Json ? summary.Json() : "\n" + summary.Text());
    return status;
}

// A set of files: the summary per map and search, then per search over the set.
TExitStatus PrintSet(const TBatchOutcome& batch, const TCliOptions& options) {
    std::vector<TScenSummary> perMap(batch.Maps.size());
    TScenSummary set;
    const TExitStatus status = ReportRecords(batch, [&](size_t p, const TProblemRecord& record, const TSearchPromise& promise) {
        perMap[batch.MapOf[p]].Add(batch.Problems[p].Problem(), record, promise);
        set.Add(batch.Problems[p].Problem(), record, promise);
    });
    std::vector<bool> ran(batch.Maps.size());
    for (size_t m = 0; m < batch.Maps.size(); ++m) ran[m] = batch.Maps[m].Error.empty();
    const int32_t maps = int32_t(std::count(ran.begin(), ran.end(), true));
    const std::string setLabel = "all " + std::to_string(maps) + " maps";
    size_t width = setLabel.size();
    for (const TBatchMap& map : batch.Maps) width = std::max(width, map.File.size());
    std::string text = options.Json ? "" : TScenSummary::SetHeader(width);
    for (size_t m = 0; m < batch.Maps.size(); ++m) {
        if (!ran[m]) continue;
        std::vector<bool> only(batch.Maps.size());
        only[m] = true;
        perMap[m].SetPreparations(PreparationsOf(batch, only));
        text += options.Json ? perMap[m].SetJson(batch.Maps[m].File) : perMap[m].SetRows(batch.Maps[m].File, width);
    }
    set.SetPreparations(PreparationsOf(batch, ran));
    text += options.Json ? set.SetJson(setLabel, maps) : set.SetRows(setLabel, width);
    WriteOut(text);
    return status;
}

}  // namespace

TExitStatus RunScen(const TCliOptions& options) {
    TExitStatus status = kAllFound;
    std::vector<std::string> files = options.Files;
    if (!options.ScenDir.empty()) {
        const std::vector<std::string> found = ScenarioFilesIn(options.ScenDir);
        if (found.empty()) {
            ReportFileError(options.ScenDir, "holds no scenario file (.scen)");
            return kBadInput;
        }
        files.insert(files.end(), found.begin(), found.end());
    }
    const bool set = files.size() > 1 || !options.ScenDir.empty();
    const std::vector<TScenario> scenarios = ReadScenarios(files, status);
    if (scenarios.empty()) return kBadInput;
    // The first --limit problems of each file.
    std::vector<TBatchProblem> problems;
    for (const TScenario& scenario : scenarios) {
        const size_t count = std::min(scenario.Problems.size(), options.Limit > 0 ? size_t(options.Limit) : SIZE_MAX);
        for (size_t i = 0; i < count; ++i) problems.push_back({&scenario, i});
    }
    TBatchSettings settings;
    settings.Searches = ChosenSearches(options.Algo);
    settings.Policy = {options.Repeat, true};
    settings.Threads = options.Jobs;
    const TInterruptScope interrupt;
    TProgressLine progress(int64_t(problems.size() * settings.Searches.size()), !options.Quiet);
    TBatchHooks hooks;
    hooks.Stop = &InterruptFlag();
    hooks.Ended = [&](int64_t count) { progress.Advance(count); };
    const TBatchOutcome batch = RunScenarioBatch(std::move(problems), ScenarioMapFiles(), settings, hooks);
    // After Ctrl+C, the records that ended, in the files' order.
    progress.Clear();
    status = Worse(status, set ? PrintSet(batch, options) : PrintProblems(batch, options));
    return Interrupted() ? kInterrupted : status;
}

}  // namespace kestrow::cli
