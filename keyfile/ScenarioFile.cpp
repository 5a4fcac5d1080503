/*
 * Turns grid-benchmark scenario text into a list of problems and places one problem on a loaded
 * map. ParseScenario checks the version line, then passes each non-blank line to ParseProblem,
 * which splits it with Fields and converts the nine fields, throwing through ThrowLineError with
 * the file name and line number. LoadScenarioFile reads the file and parses it. FindScenarioMap
 * turns a problem's map path into a file beside the scenario, and PlaceScenarioProblem copies that
 * map with the man and end point moved to the problem's start and goal.
 */
#include "ScenarioFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>

#include "FileIO.h"
#include "ImportText.h"
#include "MapFile.h"
#include "RecordChecks.h"
#include "TextLines.h"
#include "myIniFiles.h"

namespace kestrow {

namespace {

constexpr size_t kFieldCount = 9;
constexpr size_t kMaxPathLength = 4096;  // the system's own limit

// Fields between tabs; a line without tabs is split at runs of blanks instead, as a hand-made
// file may be (its map path then cannot hold a blank). Every field is counted, but only one past
// a problem's nine is kept: that tells the line is wrong, and a huge line costs no list of pieces.
std::vector<std::string_view> Fields(std::string_view line, size_t& count) {
    std::vector<std::string_view> fields;
    count = 0;
    const auto add = [&](std::string_view field) {
        if (++count <= kFieldCount + 1) fields.push_back(field);
    };
    // With tabs, empty fields count: "a\t\tb" gives three fields, the middle one empty.
    if (line.find('\t') != std::string_view::npos) {
        for (size_t start = 0;;) {
            const size_t tab = line.find('\t', start);
            // With no tab left, tab - start is huge and substr clamps it, so the last field runs
            // to the end of the line.
            add(TrimText(line.substr(start, tab - start)));
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
        return fields;
    }
    // Without tabs, runs of blanks count as one separator, so leading, trailing or doubled blanks
    // add no empty fields.
    for (size_t start = 0; start < line.size();) {
        start = line.find_first_not_of(" \r\n\v\f", start);
        if (start == std::string_view::npos) break;
        const size_t end = std::min(line.find_first_of(" \r\n\v\f", start), line.size());
        add(line.substr(start, end - start));
        start = end;
    }
    return fields;
}

std::optional<double> ParseLength(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars also reads "inf" and "nan", which isfinite refuses; trailing characters leave
    // stop short of end, so "12.5x" is refused.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value) || value < 0) return std::nullopt;
    return value;
}

TScenarioProblem ParseProblem(std::string_view line, int32_t lineNumber, const std::string& fileName) {
    const auto fail = [&](const std::string& what) { ThrowLineError(fileName, lineNumber, what); };
    size_t count = 0;
    const std::vector<std::string_view> fields = Fields(line, count);
    // Fields keeps at most ten views, so indexing 0 to 8 below is only sound once the count is
    // exactly nine.
    if (count != kFieldCount)
        fail("a problem has " + std::to_string(kFieldCount) + " tab-separated fields, this line has " +
             std::to_string(count));

    static constexpr const char* kNames[kFieldCount] = {"bucket", "map",    "map width", "map height",   "start x",
                                                        "start y", "goal x", "goal y",    "optimal length"};
    const auto number = [&](size_t field) {
        const std::optional<int32_t> value = ParseDecimal(fields[field]);
        if (!value) fail("the " + std::string(kNames[field]) + " \"" + Excerpt(fields[field]) + "\" is not a whole number");
        return *value;
    };
    TScenarioProblem problem;
    problem.Line = lineNumber;
    problem.Bucket = number(0);
    problem.MapPath = fields[1];
    if (problem.MapPath.empty()) fail("the map path is empty");
    if (problem.MapPath.size() > kMaxPathLength)
        fail("the map path \"" + Excerpt(problem.MapPath) + "\" is longer than a path can be");
    problem.MapWidth = number(2);
    problem.MapHeight = number(3);
    // X is the row, the file's y in field 5, and Y is the column, field 4: "start x 3, start y 7"
    // gives Start {7, 3}.
    problem.Start = {number(5), number(4)};
    problem.Goal = {number(7), number(6)};
    const std::optional<double> length = ParseLength(fields[8]);
    if (!length) fail("the optimal length \"" + Excerpt(fields[8]) + "\" is not a number of 0 or more");
    problem.OptimalLength = *length;
    return problem;
}

}  // namespace

TScenario ParseScenario(std::string_view text, const std::string& fileName) {
    TLineReader lines(WithoutByteOrderMark(text));
    std::string_view line;
    const std::string_view version = lines.Next(line) ? TrimText(line) : std::string_view();
    if (version != "version 1" && version != "version 1.0")
        ThrowLineError(fileName, 1, "a scenario file starts with \"version 1\", not \"" + Excerpt(version) + "\"");

    TScenario scenario;
    scenario.FileName = fileName;
    while (lines.Next(line))
        if (!TrimText(line).empty()) scenario.Problems.push_back(ParseProblem(line, lines.LineNumber(), fileName));
    return scenario;
}

TScenario LoadScenarioFile(const std::string& fileName, TStopFlag stop) {
    return ParseScenario(ReadImportFile(fileName, kCollectionFileRead, stop), fileName);
}

std::string FindScenarioMap(const std::string& scenarioFileName, const std::string& mapPath) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(scenarioFileName).parent_path();
    // A path that is already absolute replaces the folder under std::filesystem's operator/.
    const fs::path asGiven = folder / mapPath;
    std::error_code ignored;
    // Whatever the path names is what the problems mean: a folder is refused here, and a device
    // or anything else is left to the reader, which says what it is.
    if (fs::is_directory(asGiven, ignored))
        throw EFOpenError("Cannot open file \"" + asGiven.string() + "\". " + std::strerror(EISDIR));
    if (fs::exists(asGiven, ignored)) return asGiven.string();
    // Paths written on other systems may use backslashes; only the last name counts here.
    const std::string name = mapPath.substr(mapPath.find_last_of("/\\") + 1);
    const fs::path beside = folder / name;
    if (!name.empty() && fs::is_regular_file(beside, ignored)) return beside.string();
    // The message names the path as given, not the fallback beside the scenario.
    throw EFOpenError("Cannot open file \"" + asGiven.string() + "\". " + std::strerror(ENOENT));
}

TMapData PlaceScenarioProblem(const TMapData& map, const TScenario& scenario, const TScenarioProblem& problem) {
    // The message swaps the coordinates back to the file's own x and y.
    const auto check = [&](const char* what, TPoint p) {
        if (!InGrid(p, map.Width, map.Height))
            ThrowLineError(scenario.FileName, problem.Line,
                           std::string("the ") + what + " (x " + std::to_string(p.Y) + ", y " + std::to_string(p.X) +
                               ") lies off the map of " + std::to_string(map.Width) + " by " +
                               std::to_string(map.Height) + " cells");
    };
    check("start", problem.Start);
    check("goal", problem.Goal);
    TMapData placed = map;
    placed.SokoPos = problem.Start;
    // Everything else in the map, its cells and level data included, comes over unchanged from the
    // copy.
    placed.BoxPos = {-1, -1};
    placed.TargetPos = problem.Goal;
    return placed;
}

}  // namespace kestrow
