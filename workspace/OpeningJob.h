#pragma once
// Opening a file as a job for a worker thread: the file read and parsed, and for a scenario file
// its problems with the map the first one names. What needs an answer (which level) and the
// change of the map are left to the caller, on its own thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "AnyMapFile.h"
#include "BackgroundWork.h"
#include "LoadedMap.h"
#include "ScenarioFile.h"

namespace kestrow {

struct TOpeningOutcome {
    bool Cancelled = false;  ///< stopped before the end: nothing else is set
    std::string MapFile;     ///< the map file parsed: the file opened, or the map a scenario names
    TParsedMapFile Parsed;
    std::shared_ptr<const TScenario> Scenario;  ///< a scenario file's problems; null for a map file
    /// The opened map made ready to take the workspace's place: Parsed.Opened's map moved here
    /// (its Map left empty). Unset for a collection, whose level is chosen afterwards.
    std::optional<TLoadedMap> Prepared;
};

using TOpeningWork = TBackgroundWork<TOpeningOutcome>;

/// True for the files opened as scenarios: their map is the one the first problem names.
bool IsScenarioFileName(const std::string& fileName);

/// Reads and parses `fileName` (a map of any format, or a scenario and its map), looking at the
/// cancel between the steps, and prepares the map opened (PrepareLoadedMap). Throws as LoadScenarioFile, ParseAnyMapFile and PrepareLoadedMap do, and EMapFileError
/// for a scenario without a problem.
TOpeningOutcome ReadForOpening(const std::string& fileName, int32_t currentWidth, int32_t currentHeight,
                               const TWorkControl& control);

/// ReadForOpening on a worker thread; `finished` as TBackgroundWork's.
std::unique_ptr<TOpeningWork> StartOpening(std::string fileName, int32_t currentWidth, int32_t currentHeight,
                                           std::function<void()> finished);

}  // namespace kestrow
