#include <algorithm>
#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Commands.h"
#include "Interrupt.h"
#include "ProgressLine.h"
#include "ScenCsv.h"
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

// The records a batch holds at once, about 160 bytes each: a larger run goes a window of
// problems at a time, each map of a window read and prepared once.
constexpr size_t kRecordsAtOnce = size_t(1) << 18;

// What scen prints, fed a batch at a time in the files' order: a map or a problem that could not
// be set up is reported (a map once, however many problems name it); of one file a line per
// problem and search as the batches end, then the summary per search; of a set, the summary per
// map and search, then per search over the set.
class TScenPrinter {
public:
    TScenPrinter(const TCliOptions& options, bool set, TScenCsvFile* csv) : options_(options), set_(set), csv_(csv) {}

    void Add(const TBatchOutcome& batch) {
        for (size_t p = 0; p < batch.Problems.size(); ++p) {
            const TBatchMap& map = batch.Maps[batch.MapOf[p]];
            if (!map.Error.empty()) {
                if (reported_.insert(map.ErrorFile + "\n" + map.Error).second) ReportFileError(map.ErrorFile, map.Error);
                status_ = kBadInput;
                continue;
            }
            if (!batch.Errors[p].empty()) {
                ReportFileError(batch.Problems[p].Scenario->FileName, batch.Errors[p]);
                status_ = kBadInput;
            }
            TMapSummary& perMap = MapSummary(map.File);
            for (size_t s = 0; s < batch.Searches.size(); ++s) {
                const TProblemRecord& record = batch.Record(p, s);
                if (record.Verdict == TVerdict::NotRun) continue;
                const TScenarioProblem& problem = batch.Problems[p].Problem();
                if (!set_) WriteOut(options_.Json ? ScenJsonLine(problem, record) : ScenPlainLine(problem, record));
                if (csv_) csv_->Add(problem, record);
                all_.Add(problem, record, batch.Promises[s]);
                perMap.Summary.Add(problem, record, batch.Promises[s]);
                if (record.Verdict == TVerdict::NotFound || record.Verdict == TVerdict::Differs)
                    status_ = Worse(status_, kSomeNotFound);
            }
        }
        for (const TBatchMap& map : batch.Maps)
            if (map.Prepared) {
                MapSummary(map.File).Preparations.Add(map.PreparationMs, map.PreparationBytes);
                allPreparations_.Add(map.PreparationMs, map.PreparationBytes);
            }
    }

    /// Prints the summaries; the status of all the batches.
    TExitStatus Finish() {
        all_.SetPreparations(allPreparations_);
        if (!set_) {
            WriteOut(options_.Json ? all_.Json() : "\n" + all_.Text());
            return status_;
        }
        const std::string setLabel = "all " + std::to_string(maps_.size()) + " maps";
        size_t width = setLabel.size();
        for (const TMapSummary& map : maps_) width = std::max(width, map.File.size());
        std::string text = options_.Json ? "" : TScenSummary::SetHeader(width);
        for (TMapSummary& map : maps_) {
            map.Summary.SetPreparations(map.Preparations);
            text += options_.Json ? map.Summary.SetJson(map.File) : map.Summary.SetRows(map.File, width);
        }
        text += options_.Json ? all_.SetJson(setLabel, int32_t(maps_.size())) : all_.SetRows(setLabel, width);
        WriteOut(text);
        return status_;
    }

private:
    struct TMapSummary {
        std::string File;
        TScenSummary Summary;
        TPreparationFigures Preparations;
    };

    // A map's summary, in the order the maps were first run; known by its file as found.
    TMapSummary& MapSummary(const std::string& file) {
        const auto [found, added] = mapIndex_.try_emplace(file, maps_.size());
        if (added) maps_.push_back({file, {}, {}});
        return maps_[found->second];
    }

    const TCliOptions& options_;
    const bool set_;
    TScenCsvFile* csv_;  // also the figures of every record, when asked
    TExitStatus status_ = kAllFound;
    std::set<std::string> reported_;  // the messages of maps that could not be had
    TScenSummary all_;
    TPreparationFigures allPreparations_;
    std::deque<TMapSummary> maps_;
    std::map<std::string, size_t> mapIndex_;
};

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
    std::optional<TScenCsvFile> csv;
    try {
        if (!options.CsvFile.empty()) csv.emplace(options.CsvFile);
    } catch (const std::exception& e) {
        ReportError(e.what());
        return kBadInput;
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
    TScenPrinter printer(options, set, csv ? &*csv : nullptr);
    const size_t window = std::max<size_t>(1, kRecordsAtOnce / std::max<size_t>(1, settings.Searches.size()));
    for (size_t first = 0; first < problems.size() && !Interrupted(); first += window) {
        const auto begin = problems.begin() + ptrdiff_t(first);
        std::vector<TBatchProblem> part(begin, begin + ptrdiff_t(std::min(window, problems.size() - first)));
        const TBatchOutcome batch = RunScenarioBatch(std::move(part), ScenarioMapFiles(), settings, hooks);
        // After Ctrl+C, the records that ended, in the files' order.
        progress.Clear();
        printer.Add(batch);
    }
    progress.Clear();
    status = Worse(status, printer.Finish());
    if (csv) {
        try {
            csv->Finish();
        } catch (const std::exception& e) {
            ReportError(e.what());
            return kBadInput;
        }
    }
    return Interrupted() ? kInterrupted : status;
}

}  // namespace kestrow::cli
