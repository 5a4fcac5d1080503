#pragma once
// Scenario files (".scen") of the grid benchmarks: a line "version 1" (or "version 1.0"),
// then one problem a line, nine tab-separated fields:
//   bucket, map path, map width, map height, start x, start y, goal x, goal y, optimal length
// where x is the column and y the row, from the top left.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FileIO.h"
#include "MapRecords.h"

namespace kestrow {

struct TScenarioProblem {
    int32_t Line = 0;  // in the scenario file, for messages
    int32_t Bucket = 0;
    std::string MapPath;  // as the file gives it
    int32_t MapWidth = 0;
    int32_t MapHeight = 0;
    TPoint Start{-1, -1};  // X = row (the file's y), Y = column (the file's x)
    TPoint Goal{-1, -1};
    double OptimalLength = 0;  // diagonal steps count the square root of 2
};

struct TScenario {
    std::string FileName;
    std::vector<TScenarioProblem> Problems;  // in the order of the file
};

/// The problems of a scenario's text. Blank lines are skipped. Throws EMapFileError naming the
/// file and the line for a missing or unknown version line and for a malformed problem line.
TScenario ParseScenario(std::string_view text, const std::string& fileName);

/// ParseScenario on the file's content. Also throws EFOpenError, and EReadStopped when `stop` is
/// set while the file is read.
TScenario LoadScenarioFile(const std::string& fileName, TStopFlag stop = nullptr);

/// The file a problem's map path names: the path taken from the scenario file's folder when
/// anything is there (a folder or a device is left to the reader to refuse), else a file of the
/// same name in that folder. Throws EFOpenError for the first when neither exists.
std::string FindScenarioMap(const std::string& scenarioFileName, const std::string& mapPath);

/// The map with the man on the problem's start and the end point on its goal, no box.
/// Throws EMapFileError naming the scenario file and line when either lies off the map.
TMapData PlaceScenarioProblem(const TMapData& map, const TScenario& scenario, const TScenarioProblem& problem);

}  // namespace kestrow
