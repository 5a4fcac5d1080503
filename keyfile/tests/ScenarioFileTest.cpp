// Scenario files: the fixture's problems read field by field, their optimal lengths and
// reachability checked against a plain octile search on the map they name, finding the map,
// and the messages of malformed files.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <queue>

#include "GraphSearch.h"
#include "GridBenchmarkMap.h"
#include "ImportTesting.h"
#include "MapFile.h"
#include "ScenarioFile.h"
#include "TempFolder.h"
#include "myIniFiles.h"

namespace {

using kestrow::EMapFileError;

using importtest::DataFile;
using importtest::ErrorOf;
using kestrow::ParseScenario;

// The length of the shortest path as the grid benchmarks count it: Dijkstra's algorithm over
// eight directions, a straight step 1, a diagonal step the square root of 2, and a diagonal
// only where both cells beside it are free. Nothing when there is no path.
std::optional<double> OctileLength(const TMapData& map, TPoint from, TPoint to) {
    // A cell is free only inside the grid and holding 1; the bounds are tested first so `Map` is
    // never indexed outside it. The first index is the row and the second the column.
    const auto isFree = [&](int32_t r, int32_t c) {
        return r >= 0 && c >= 0 && r < map.Height && c < map.Width && map.Map[r][c] == 1;
    };
    // `X` is read as the row and `Y` as the column, matching the points the scenario code
    // produces. A start or goal off the grid or on a wall gives no path, which is how the problem
    // that starts on a wall counts as unreachable.
    if (!isFree(from.X, from.Y) || !isFree(to.X, to.Y)) return std::nullopt;
    // Distances are kept in one row-major vector, where cell (r, c) sits at r * Width + c. Every
    // cell starts at infinity until it is reached.
    std::vector<double> distance(size_t(map.Width) * map.Height, INFINITY);
    using Entry = std::pair<double, int32_t>;
    // `std::greater<>` on (distance, cell) pairs turns the queue into a min-heap, so the nearest
    // open cell is taken first.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    distance[from.X * map.Width + from.Y] = 0;
    open.push({0, from.X * map.Width + from.Y});
    while (!open.empty()) {
        const auto [d, cell] = open.top();
        open.pop();
        const int32_t r = cell / map.Width, c = cell % map.Width;
        // With no negative steps, the first time the goal leaves the queue its distance is final.
        // When the start is the goal, this returns 0 at once.
        if (TPoint{r, c} == to) return d;
        // A cell can be pushed again each time its distance drops. Older entries, with a larger
        // distance than the one recorded, are passed over.
        if (d > distance[cell]) continue;
        for (int32_t dr = -1; dr <= 1; ++dr)
            for (int32_t dc = -1; dc <= 1; ++dc) {
                if ((dr == 0 && dc == 0) || !isFree(r + dr, c + dc)) continue;
                const bool diagonal = dr != 0 && dc != 0;
                // This blocks cutting corners: a step from (2, 2) to (3, 3) needs both (3, 2) and
                // (2, 3) free.
                if (diagonal && (!isFree(r + dr, c) || !isFree(r, c + dc))) continue;
                const double next = d + (diagonal ? std::sqrt(2.0) : 1.0);
                const int32_t to_cell = (r + dr) * map.Width + c + dc;
                if (next < distance[to_cell]) {
                    distance[to_cell] = next;
                    open.push({next, to_cell});
                }
            }
    }
    // The queue ran dry before the goal was taken, so the goal is cut off from the start.
    return std::nullopt;
}

TEST(ScenarioFileTest, ReadsEveryFieldWithXAsTheColumnAndYAsTheRow) {
    const kestrow::TScenario scenario = kestrow::LoadScenarioFile(DataFile("scen/rooms.scen"));
    ASSERT_EQ(scenario.Problems.size(), 7u);
    const kestrow::TScenarioProblem& p = scenario.Problems[2];  // "1 maps/rooms.map 12 9 1 1 10 7 13.82842712"
    EXPECT_EQ(p.Line, 4);
    EXPECT_EQ(p.Bucket, 1);
    EXPECT_EQ(p.MapPath, "maps/rooms.map");
    EXPECT_EQ(p.MapWidth, 12);
    EXPECT_EQ(p.MapHeight, 9);
    EXPECT_EQ(p.Start, (TPoint{1, 1}));
    // The goal x 10, y 7 in the file becomes `TPoint{7, 10}`: the row comes first and the column
    // second.
    EXPECT_EQ(p.Goal, (TPoint{7, 10}));
    EXPECT_DOUBLE_EQ(p.OptimalLength, 13.82842712);
    // The map path is kept as written, folders included.
    EXPECT_EQ(scenario.Problems[6].MapPath, "other/place/narrow.map");
}

TEST(ScenarioFileTest, OptimalLengthsAndReachabilityAgreeWithAPlainSearchOnTheNamedMap) {
    const kestrow::TScenario scenario = kestrow::LoadScenarioFile(DataFile("scen/rooms.scen"));
    // The fourth problem starts on a wall; the goal of the fifth is walled in.
    const std::vector<bool> reachable = {true, true, true, false, false, true, true};
    ASSERT_EQ(scenario.Problems.size(), reachable.size());
    for (size_t i = 0; i < reachable.size(); ++i) {
        const kestrow::TScenarioProblem& problem = scenario.Problems[i];
        SCOPED_TRACE("line " + std::to_string(problem.Line));
        // The map is found from the scenario's own file name. The problem's start and goal are
        // then placed on the loaded grid.
        const TMapData grid = importtest::LoadGridBenchmarkMap(kestrow::FindScenarioMap(scenario.FileName, problem.MapPath));
        const TMapData map = kestrow::PlaceScenarioProblem(grid, scenario, problem);
        EXPECT_EQ(map.SokoPos, problem.Start);
        EXPECT_EQ(map.TargetPos, problem.Goal);
        // A scenario has no box, so the box point stays unset.
        EXPECT_EQ(map.BoxPos, (TPoint{-1, -1}));

        const std::optional<double> length = OctileLength(map, map.SokoPos, map.TargetPos);
        ASSERT_EQ(length.has_value(), reachable[i]);
        if (length) {
            // The file gives lengths to 8 decimals, so agreement within 1e-6 is expected.
            EXPECT_NEAR(*length, problem.OptimalLength, 1e-6);
        }
        // `result.Cells` is sized Height by Width before the search is run. Reachability in four
        // directions must match the octile search, because a diagonal step is only taken where
        // both straight cells beside it are free, so it can always be replaced by two straight
        // steps.
        TSearchedMap result;
        result.Cells.assign(size_t(map.Height), std::vector<TPoint>(size_t(map.Width)));
        EXPECT_EQ(MoveSearchBFS4(map, result), reachable[i]);
    }
}

class ScenarioMapTest : public TempFolderTest {
protected:
    // The parent folders are created first so that nested names such as "set/maps/deep.map" can be
    // written.
    void Touch(const std::string& name) {
        std::filesystem::create_directories((folder / name).parent_path());
        WriteBytes(PathOf(name), "type octile\n");
    }
};

TEST_F(ScenarioMapTest, FindsTheMapByItsPathFromTheScenarioFolderElseByItsName) {
    const std::string scen = PathOf("set/a.scen");
    Touch("set/maps/deep.map");
    Touch("set/flat.map");
    Touch("set/maps/flat.map");  // the path as given wins over the name beside the scenario
    // The map path is first tried from the scenario's folder.
    EXPECT_EQ(kestrow::FindScenarioMap(scen, "maps/deep.map"), PathOf("set/maps/deep.map"));
    EXPECT_EQ(kestrow::FindScenarioMap(scen, "maps/flat.map"), PathOf("set/maps/flat.map"));
    // When that fails, the bare file name is looked up beside the scenario, so
    // "elsewhere/flat.map" finds "set/flat.map".
    EXPECT_EQ(kestrow::FindScenarioMap(scen, "elsewhere/flat.map"), PathOf("set/flat.map"));
    // A path with backslashes still falls back to its last name, "flat.map".
    EXPECT_EQ(kestrow::FindScenarioMap(scen, "C:\\maps\\flat.map"), PathOf("set/flat.map"));
    // An absolute path is used as given.
    EXPECT_EQ(kestrow::FindScenarioMap(scen, PathOf("set/maps/deep.map")), PathOf("set/maps/deep.map"));
    // When neither lookup succeeds, the error names the path joined to the scenario's folder, not
    // the name beside it.
    EXPECT_EQ(ErrorOf([&] { kestrow::FindScenarioMap(scen, "maps/lost.map"); }),
              "Cannot open file \"" + PathOf("set/maps/lost.map") + "\". No such file or directory");
    EXPECT_EQ(ErrorOf([&] { kestrow::FindScenarioMap(scen, "maps"); }),  // a folder is no map
              "Cannot open file \"" + PathOf("set/maps") + "\". Is a directory");
}

TEST(ScenarioFileTest, AcceptsBothVersionLinesBlankLinesAndBlankSeparatedFields) {
    // The fields are bucket, map, width, height, start x, start y, goal x, goal y and optimal
    // length.
    const std::string problem = "3\tm.map\t8\t8\t0\t1\t2\t3\t4.5\n";
    EXPECT_EQ(ParseScenario("version 1\n" + problem, "s.scen").Problems.size(), 1u);
    // "version 1.0", CR LF line ends and blank lines are all accepted.
    EXPECT_EQ(ParseScenario("version 1.0\r\n\r\n" + problem + "\n", "s.scen").Problems.size(), 1u);
    EXPECT_TRUE(ParseScenario("version 1\n", "s.scen").Problems.empty());
    const kestrow::TScenario spaced = ParseScenario("version 1\n3  m.map 8 8 0 1 2 3 4.5\n", "s.scen");
    ASSERT_EQ(spaced.Problems.size(), 1u);
    // Goal x 2, y 3 becomes row 3, column 2.
    EXPECT_EQ(spaced.Problems[0].Goal, (TPoint{3, 2}));
    EXPECT_EQ(spaced.Problems[0].Line, 2);
    // A map path with blanks stays whole between tabs.
    EXPECT_EQ(ParseScenario("version 1\n0\tmy maps/a b.map\t8\t8\t0\t0\t1\t1\t1.41\n", "s.scen").Problems[0].MapPath,
              "my maps/a b.map");
}

TEST(ScenarioFileTest, MalformedFilesNameTheFileAndTheLine) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"", "Line 1 of \"bad.scen\": a scenario file starts with \"version 1\", not \"\""},
        {"version 2\n", "Line 1 of \"bad.scen\": a scenario file starts with \"version 1\", not \"version 2\""},
        {"version 1\n\n0\tm.map\t8\t8\t0\t0\t1\t1\n", "Line 3 of \"bad.scen\": a problem has 9 tab-separated fields, this line has 8"},
        {"version 1\n0\tm.map\t8\t8\t0\t0\t1\t1\t1\t1\n", "this line has 10"},
        {"version 1\nx\tm.map\t8\t8\t0\t0\t1\t1\t1\n", "Line 2 of \"bad.scen\": the bucket \"x\" is not a whole number"},
        {"version 1\n0\tm.map\t8\t8\t0\t0\t1.5\t1\t1\n", "the goal x \"1.5\" is not a whole number"},
        {"version 1\n0\t\t8\t8\t0\t0\t1\t1\t1\n", "the map path is empty"},
        {"version 1\n0\tm.map\t8\t8\t0\t0\t1\t1\tnan\n", "the optimal length \"nan\" is not a number of 0 or more"},
        {"version 1\n0\tm.map\t8\t8\t0\t0\t1\t1\t-2\n", "the optimal length \"-2\""},
    };
    // Messages are matched as substrings, which lets some cases give only the tail of the message.
    for (const Case& c : cases) {
        const std::string message = ErrorOf([&] { ParseScenario(c.text, "bad.scen"); });
        EXPECT_NE(message.find(c.message), std::string::npos) << c.text << "\ngave: " << message;
    }
    // The parse errors are thrown as `EMapFileError`.
    EXPECT_THROW(ParseScenario("version 3\n", "bad.scen"), EMapFileError);
    EXPECT_EQ(ErrorOf([] { kestrow::LoadScenarioFile("/nonexistent/lost.scen"); }),
              "Cannot open file \"/nonexistent/lost.scen\". No such file or directory");
}

TEST(ScenarioFileTest, APointOffTheMapIsAnErrorNamingTheScenarioLine) {
    // The 8 by 9 grid is free everywhere, so only the bounds can fail.
    TMapData map;
    map.Width = 8;
    map.Height = 9;
    map.Map.assign(9, std::vector<int32_t>(8, 1));
    // Start x 7, y 8 is the last cell and is accepted. Goal x 8 equals the width, so it lies one
    // column past the edge.
    const kestrow::TScenario scenario = ParseScenario("version 1\n0\tm.map\t8\t9\t7\t8\t8\t0\t1\n", "s.scen");
    EXPECT_EQ(ErrorOf([&] { kestrow::PlaceScenarioProblem(map, scenario, scenario.Problems[0]); }),
              "Line 2 of \"s.scen\": the goal (x 8, y 0) lies off the map of 8 by 9 cells");
}

}  // namespace
