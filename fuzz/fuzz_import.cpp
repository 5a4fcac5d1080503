// Arbitrary bytes through every reader of other programs' formats: each gives a clear error
// (EMapFileError, nothing else) or records that hold together; an XSB level also reads back
// from its own export.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "GridBenchmarkMap.h"
#include "MapFile.h"
#include "MapFileKind.h"
#include "RecordChecks.h"
#include "ScenarioFile.h"
#include "XsbLevels.h"
#include "XsbSolution.h"

namespace {

using kestrow::EMapFileError;
using kestrow::XsbLines;

// FuzzXsb checks numbering, solution, cells and conversion for only this many leading levels; any
// later level still has to parse without fault.
constexpr size_t kLevelsToConvert = 8;  // enough for a collection, cheap for a long one

// Aborting, rather than asserting, makes libFuzzer record the input as a crash in every build,
// since NDEBUG does not switch it off.
void Check(bool condition) {
    if (!condition) std::abort();
}

// Whole, 8 to `largest` a side, walls and free cells only; each point unset or on a free cell.
void CheckMap(const TMapData& m, int32_t largest = kMaxMapSide) {
    Check(m.Width >= kMinMapSide && m.Width <= largest && m.Height >= kMinMapSide && m.Height <= largest);
    Check(m.Map.size() == size_t(m.Height));
    for (const auto& row : m.Map) {
        Check(row.size() == size_t(m.Width));
        for (int32_t v : row) Check(v == 0 || v == 1);
    }
    // Map is indexed Map[X][Y], so X runs over the Height rows and Y over the Width columns. A
    // point counts as unset only when both coordinates are -1; any other point must lie on a free
    // cell.
    for (TPoint p : {m.SokoPos, m.BoxPos, m.TargetPos})
        Check((p.X == -1 && p.Y == -1) || (kestrow::OnMap(p, m) && m.Map[size_t(p.X)][size_t(p.Y)] == 1));
}

// Only EMapFileError is caught, and its message must not be empty. Any other exception escapes to
// the fuzzer and is reported as a crash, and a normal return needs no further check.
template <class Action>
void ExpectClearErrorOr(Action action) {
    try {
        action();
    } catch (const EMapFileError& e) {
        Check(e.what()[0] != '\0');
    }
}

// Counts characters in the cell grid and compares them with the separate lists. '+' counts as both
// a man and a goal, and '*' as both a box and a goal: the row "#+*." gives one man, one box and
// three goals.
void CheckLevel(const kestrow::TXsbLevel& level, const kestrow::TXsbLevelCells& cells) {
    Check(level.Height == int32_t(cells.Rows.size()) && level.Height >= 1 && level.Width >= 1);
    size_t men = 0, boxes = 0, goals = 0;
    for (const std::string& row : cells.Rows) {
        Check(row.size() == size_t(level.Width));
        for (char c : row) {
            Check(std::string_view("# .$*@+").find(c) != std::string_view::npos);
            men += c == '@' || c == '+';
            boxes += c == '$' || c == '*';
            goals += c == '.' || c == '*' || c == '+';
        }
    }
    Check(men == cells.Men.size() && boxes == cells.Boxes.size() && goals == cells.Goals.size());
}

// The export of a converted level reads back as a level no larger, whose export is the same text.
void CheckExportReadsBack(const TMapData& map) {
    const std::vector<std::string> lines = XsbLines(map);
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    // The export holds a single level, so level 1 of the re-parsed text is the one to compare. Any
    // EMapFileError thrown here is caught by the ExpectClearErrorOr around the conversion in
    // FuzzXsb.
    const TMapData back = kestrow::XsbLevelMap(kestrow::ParseXsb(text, "export.xsb"), 1).Map;
    Check(back.Width <= map.Width && back.Height <= map.Height);
    // The second export must match the first line for line, so export is a fixed point after one
    // round trip.
    Check(XsbLines(back) == lines);
}

// The detector's answer is discarded: it only has to return on any bytes. A parsed grid benchmark
// map may be as large as kMaxGridMapSide but never carries a placement.
void FuzzGridBenchmarkMap(std::string_view text) {
    (void)kestrow::IsGridBenchmarkMap(text);
    ExpectClearErrorOr([&] {
        const TMapData map = kestrow::ParseGridBenchmarkMap(text, "fuzz.map");
        CheckMap(map, kMaxGridMapSide);
        Check(map.SokoPos == TPoint{-1, -1} && map.BoxPos == TPoint{-1, -1} && map.TargetPos == TPoint{-1, -1});
    });
}

// An all-free 8 by 8 map, so whether a placement succeeds depends only on the problem's points,
// not on walls.
void FuzzScenario(std::string_view text) {
    TMapData open;
    open.Width = open.Height = 8;
    open.Map.assign(8, std::vector<int32_t>(8, 1));
    ExpectClearErrorOr([&] {
        const kestrow::TScenario scenario = kestrow::ParseScenario(text, "fuzz.scen");
        for (const kestrow::TScenarioProblem& problem : scenario.Problems) {
            Check(!problem.MapPath.empty() && problem.OptimalLength >= 0 && problem.Line >= 2);
            // The inner guard lets one problem's placement fail without skipping the problems
            // after it.
            ExpectClearErrorOr([&] {
                const TMapData placed = kestrow::PlaceScenarioProblem(open, scenario, problem);
                Check(placed.SokoPos == problem.Start && placed.TargetPos == problem.Goal);
            });
        }
    });
}

void FuzzXsb(std::string_view text) {
    ExpectClearErrorOr([&] {
        const kestrow::TXsbCollection file = kestrow::ParseXsb(text, "fuzz.xsb");
        // Any text that parses must yield at least one level, numbered from 1 with no gaps.
        Check(!file.Levels.empty());
        for (size_t i = 0; i < file.Levels.size() && i < kLevelsToConvert; ++i) {
            const kestrow::TXsbLevel& level = file.Levels[i];
            Check(level.Number == int32_t(i) + 1);
            // A solution kept is moves alone, within its bound; one ignored says why.
            Check(std::all_of(level.Solution.begin(), level.Solution.end(), kestrow::IsLurdLetter));
            Check(level.Solution.size() <= kestrow::kMaxSolutionMoves);
            const kestrow::TXsbLevelCells cells = kestrow::XsbLevelCells(file, level.Number);
            CheckLevel(level, cells);
            ExpectClearErrorOr([&] {
                const kestrow::TXsbMap converted = kestrow::XsbLevelMap(file, level.Number);
                CheckMap(converted.Map);
                Check(converted.BoxCount == int32_t(cells.Boxes.size()));
                Check(converted.GoalCount == int32_t(cells.Goals.size()));
                if (converted.Map.Width < kMaxMapSide - 1 && converted.Map.Height < kMaxMapSide - 1)
                    CheckExportReadsBack(converted.Map);
            });
        }
    });
}

}  // namespace

// The same bytes go through every reader in turn. MapFileKindOf's result is ignored, and it is not
// guarded, so any exception from it counts as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)kestrow::MapFileKindOf("fuzz.map", text);
    FuzzGridBenchmarkMap(text);
    FuzzScenario(text);
    FuzzXsb(text);
    return 0;
}
