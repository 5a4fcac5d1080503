// kestrow-cli on other programs' formats: scenario problems against a plain breadth-first search,
// XSB levels and placed points checked by replaying the paths, and the messages of bad choices.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <queue>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "CliRunner.h"
#include "GridBenchmarkMap.h"
#include "ImportTesting.h"
#include "ScenarioFile.h"
#include "TempFolder.h"
#include "TestLevels.h"
#include "XsbLevels.h"
#include "XsbSolution.h"

namespace {

using clitest::TCliResult;
using importtest::DataFile;
using nlohmann::json;

class ImportedFormatsTest : public TempFolderTest {
protected:
    TCliResult Run(const std::vector<std::string>& args) const { return clitest::RunCli(args, folder.string()); }
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

std::vector<json> JsonLines(const std::string& text) {
    std::vector<json> lines;
    for (const std::string& line : Lines(text)) lines.push_back(json::parse(line));
    return lines;
}

json Cell(TPoint p) { return json::array({p.X, p.Y}); }

bool IsFree(const TMapData& map, int32_t r, int32_t c) {
    return r >= 0 && c >= 0 && r < map.Height && c < map.Width && map.Map[r][c] != 0;
}

// Fewest moves by a plain breadth-first search over the free cells, starting from `from`
// whatever its own cell holds; diagonal steps, when allowed, need only their target free.
std::optional<int32_t> PlainDistance(const TMapData& map, TPoint from, TPoint to, bool diagonals) {
    std::vector<std::vector<int32_t>> distance(size_t(map.Height), std::vector<int32_t>(size_t(map.Width), -1));
    std::queue<TPoint> open;
    distance[from.X][from.Y] = 0;
    open.push(from);
    while (!open.empty()) {
        const TPoint p = open.front();
        open.pop();
        for (int32_t dr = -1; dr <= 1; ++dr)
            for (int32_t dc = -1; dc <= 1; ++dc) {
                if ((dr == 0) == (dc == 0) && !(diagonals && dr != 0)) continue;
                const int32_t r = p.X + dr, c = p.Y + dc;
                if (!IsFree(map, r, c) || distance[r][c] >= 0) continue;
                distance[r][c] = distance[p.X][p.Y] + 1;
                open.push({r, c});
            }
    }
    const int32_t d = distance[to.X][to.Y];
    return d >= 0 ? std::optional<int32_t>(d) : std::nullopt;
}

// Where the man's moves take him: l, u, r, d and the diagonals "(0)" to "(3)". Nothing when a
// step enters a wall or leaves the map.
std::optional<TPoint> WalkMoves(const TMapData& map, TPoint man, const std::string& text, int32_t& moves) {
    static const std::map<std::string, TPoint> kSteps = {{"l", {0, -1}},  {"u", {-1, 0}},  {"r", {0, 1}},
                                                          {"d", {1, 0}},   {"(0)", {-1, -1}}, {"(1)", {-1, 1}},
                                                          {"(2)", {1, -1}}, {"(3)", {1, 1}}};
    moves = 0;
    for (size_t i = 0; i < text.size(); ++moves) {
        const size_t length = text[i] == '(' ? 3 : 1;
        const auto step = kSteps.find(text.substr(i, length));
        if (step == kSteps.end()) return std::nullopt;
        man = {man.X + step->second.X, man.Y + step->second.Y};
        if (!IsFree(map, man.X, man.Y)) return std::nullopt;
        i += length;
    }
    return man;
}

// A push path replayed on a level's rows: the man walks (l, u, r, d) onto free cells only and
// pushes (L, U, R, D) the box onto a free cell. The box's last cell, nothing for an illegal step.
std::optional<TPoint> ReplayPushes(const std::vector<std::string>& rows, TPoint man, TPoint box,
                                   const std::string& text, int32_t& pushes) {
    // The level's other boxes stand where they are, as walls.
    const TPoint pushed = box;
    const auto free = [&](TPoint p) {
        if (p.X < 0 || p.X >= int32_t(rows.size()) || p.Y < 0 || p.Y >= int32_t(rows[p.X].size())) return false;
        const char cell = rows[p.X][p.Y];
        return cell != '#' && ((cell != '$' && cell != '*') || p == pushed);
    };
    pushes = 0;
    for (const char letter : text) {
        const char lower = char(std::tolower(letter));
        const TPoint d = lower == 'l' ? TPoint{0, -1} : lower == 'u' ? TPoint{-1, 0} : lower == 'r' ? TPoint{0, 1}
                                                                                       : TPoint{1, 0};
        const TPoint next{man.X + d.X, man.Y + d.Y};
        if (letter != lower) {
            const TPoint beyond{next.X + d.X, next.Y + d.Y};
            if (next != box || !free(beyond)) return std::nullopt;
            box = beyond;
            ++pushes;
        } else if (next == box || !free(next)) {
            return std::nullopt;
        }
        man = next;
    }
    return box;
}

const char* const kMoveSearches[] = {"bfs4", "astar4", "bfs8"};

// The JSON lines of problems, without the summaries that follow them.
std::vector<json> ProblemLines(const std::string& text) {
    std::vector<json> lines;
    for (const json& line : JsonLines(text))
        if (!line.contains("summary")) lines.push_back(line);
    return lines;
}

bool IsWall(const TMapData& map, TPoint p) { return map.Map[p.X][p.Y] == 0; }

TEST_F(ImportedFormatsTest, ScenarioPairsAgreeWithAPlainBreadthFirstSearch) {
    const std::string file = DataFile("scen/rooms.scen");
    const kestrow::TScenario scenario = kestrow::LoadScenarioFile(file);
    for (const char* algo : kMoveSearches) {
        const TCliResult result = Run({"scen", "--json", "--algo", algo, file});
        EXPECT_EQ(result.Status, 1);  // a walled-in goal has no path
        EXPECT_EQ(result.Err, "");
        const std::vector<json> lines = ProblemLines(result.Out);
        ASSERT_EQ(lines.size(), scenario.Problems.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            const kestrow::TScenarioProblem& problem = scenario.Problems[i];
            const json& line = lines[i];
            SCOPED_TRACE("line " + std::to_string(problem.Line) + " " + algo);
            EXPECT_EQ(line["bucket"], problem.Bucket);
            EXPECT_EQ(line["start"], Cell(problem.Start));
            EXPECT_EQ(line["goal"], Cell(problem.Goal));
            EXPECT_EQ(line["optimum"], problem.OptimalLength);
            EXPECT_EQ(line["search"], algo);
            const TMapData map = importtest::LoadGridBenchmarkMap(kestrow::FindScenarioMap(file, problem.MapPath));
            // A start or goal on a wall is listed as blocked, and nothing is run.
            const bool blocked = IsWall(map, problem.Start) || IsWall(map, problem.Goal);
            EXPECT_EQ(line["blocked"], blocked);
            const std::optional<int32_t> distance =
                blocked ? std::nullopt : PlainDistance(map, problem.Start, problem.Goal, std::string(algo) == "bfs8");
            const int32_t steps = distance.value_or(0);
            EXPECT_EQ(line["found"], distance.has_value());
            EXPECT_EQ(line["steps"], distance ? json(steps) : json());
            EXPECT_EQ(line["cost"], distance ? json(double(steps)) : json());
            EXPECT_EQ(line["searched_nodes"].is_number_integer(), distance.has_value());
            EXPECT_EQ(line["time_ms"].is_number(), !blocked);
        }
    }
}

TEST_F(ImportedFormatsTest, ScenarioLinesKeepTheirKeysInOrderWithSpaces) {
    const TCliResult result = Run({"scen", "--json", "--algo", "astar", DataFile("scen/rooms.scen")});
    const std::vector<std::string> lines = Lines(std::regex_replace(
        std::regex_replace(result.Out, std::regex("\"time_ms\": [0-9.e+-]+, \"min_ms\": [0-9.e+-]+, \"max_ms\": [0-9.e+-]+\\}"),
                           "\"time_ms\": T}"),
        std::regex("\"searched_nodes\": [0-9]+"), "\"searched_nodes\": N"));
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "{\"bucket\": 0, \"start\": [1, 1], \"goal\": [3, 4], \"optimum\": 5.0, \"search\": \"astar\", "
                        "\"blocked\": false, \"found\": true, \"cost\": 5.0, \"difference\": 0.0, \"searched_nodes\": N, "
                        "\"steps\": 5, \"time_ms\": T}");
    EXPECT_EQ(lines[3], "{\"bucket\": 1, \"start\": [0, 0], \"goal\": [5, 3], \"optimum\": 0.0, \"search\": \"astar\", "
                        "\"blocked\": true, \"found\": false, \"cost\": null, \"difference\": null, \"searched_nodes\": null, "
                        "\"steps\": null, \"time_ms\": null, \"min_ms\": null, \"max_ms\": null}");
    EXPECT_EQ(lines[4], "{\"bucket\": 2, \"start\": [5, 1], \"goal\": [7, 6], \"optimum\": 0.0, \"search\": \"astar\", "
                        "\"blocked\": false, \"found\": false, \"cost\": null, \"difference\": null, \"searched_nodes\": null, "
                        "\"steps\": null, \"time_ms\": T}");
    EXPECT_EQ(lines[7].rfind("{\"summary\": true, \"search\": \"astar\", \"exact\": true, \"problems\": 6, \"blocked\": 1, "
                             "\"found\": 5, \"optimal\": 5, \"differing\": 1, \"mean_suboptimality\": null, \"median_ms\": ",
                             0),
              0u)
        << lines[7];
}

// The summary per search, worked out from the JSON lines: problems, blocked, optimal; the move
// searches count moves under another rule than the file's, so none of theirs is called optimal
// (bfs8's diagonals counting one would make it better than optimal) and they have no
// suboptimality.
TEST_F(ImportedFormatsTest, SummaryPerSearchCountsTheLines) {
    const std::string file = DataFile("scen/rooms.scen");
    for (const char* limit : {"7", "3"}) {
        const std::vector<json> lines = ProblemLines(Run({"scen", "--json", "--algo=all", "--limit", limit, file}).Out);
        std::map<std::string, std::vector<int32_t>> counts;  // search -> problems, blocked, optimal
        std::vector<std::string> order;
        for (const json& line : lines) {
            const std::string search = line["search"];
            if (!counts.count(search)) order.push_back(search);
            std::vector<int32_t>& c = counts.try_emplace(search, std::vector<int32_t>(3, 0)).first->second;
            if (line["blocked"]) {
                ++c[1];
                continue;
            }
            ++c[0];
            if (line["found"] && std::abs(double(line["difference"])) <= 1e-5 * std::max(1.0, double(line["optimum"]))) ++c[2];
        }
        ASSERT_EQ(order.size(), 11u);
        const TCliResult table = Run({"scen", "--algo", "all", "--limit", limit, file});
        const std::vector<std::string> out = Lines(table.Out);
        ASSERT_GE(out.size(), 12u);
        for (size_t i = 0; i < order.size(); ++i) {
            const std::string row = std::regex_replace(out[out.size() - 11 + i], std::regex(" +"), " ");
            const std::vector<int32_t>& c = counts[order[i]];
            const bool anotherRule = order[i] == "bfs4" || order[i] == "astar4" || order[i] == "bfs8";
            const std::string optimal = anotherRule ? "- - -" : std::to_string(c[2]);
            EXPECT_EQ(row.rfind(order[i] + " " + std::to_string(c[0]) + " " + std::to_string(c[1]) + " " + optimal + " ", 0),
                      0u)
                << row;
        }
        EXPECT_EQ(lines.size(), size_t(std::stoi(limit)) * 11);
    }
}

// --csv writes a row per problem and search with the figures the JSON lines give, and a CSV
// that cannot be written is refused before any search runs.
TEST_F(ImportedFormatsTest, ScenCsvHoldsARowForEveryProblemAndSearch) {
    const std::string csv = PathOf("figures.csv");
    const TCliResult result = Run({"scen", "--json", "--algo", "all", "--csv", csv, DataFile("scen/rooms.scen")});
    const std::vector<json> lines = ProblemLines(result.Out);
    const std::vector<std::string> rows = Lines(ReadBytes(csv));
    ASSERT_EQ(rows.size(), lines.size() + 1) << result.Err;
    EXPECT_EQ(rows[0], "map,bucket,start_row,start_col,goal_row,goal_col,optimum,search,found,cost,suboptimality,nodes,"
                       "steps,time_ms,min_ms,max_ms\r");
    for (size_t i = 0; i < lines.size(); ++i) {
        std::vector<std::string> fields;
        std::stringstream row(rows[i + 1].substr(0, rows[i + 1].size() - 1));
        for (std::string field; std::getline(row, field, ',');) fields.push_back(field);
        fields.resize(16);
        const json& line = lines[i];
        SCOPED_TRACE(rows[i + 1]);
        EXPECT_EQ(fields[1], std::to_string(int(line["bucket"])));
        EXPECT_EQ(fields[2] + "," + fields[3], std::to_string(int(line["start"][0])) + "," + std::to_string(int(line["start"][1])));
        EXPECT_EQ(fields[7], line["search"]);
        EXPECT_EQ(fields[8], line["blocked"] ? "blocked" : line["found"] ? "yes" : "no");
        if (!line["found"]) {
            EXPECT_EQ(fields[9], "");
            continue;
        }
        EXPECT_NEAR(std::stod(fields[9]), double(line["cost"]), 1e-6);
        EXPECT_EQ(fields[11], std::to_string(int(line["searched_nodes"])));
        if (double(line["optimum"]) > 0) {
            EXPECT_NEAR(std::stod(fields[10]), double(line["cost"]) / double(line["optimum"]), 1e-6);
        }
    }
    const TCliResult refused = Run({"scen", "--csv", PathOf("no/such/folder.csv"), DataFile("scen/rooms.scen")});
    EXPECT_EQ(refused.Status, 2);
    EXPECT_NE(refused.Err.find(PathOf("no/such/folder.csv")), std::string::npos) << refused.Err;
    EXPECT_EQ(refused.Out, "");
}

// Every exact search gives the optimum the fixtures were written with; several jobs print what
// one job prints, in the same order.
TEST_F(ImportedFormatsTest, ExactSearchesAgreeWithEveryScenarioFixture) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(KESTROW_GRID_SCENARIOS)) {
        if (entry.path().extension() != ".scen") continue;
        ++files;
        const std::string file = entry.path().string();
        SCOPED_TRACE(file);
        const TCliResult oneJob = Run({"scen", "--json", "--algo", "exact", "--jobs", "1", file});
        EXPECT_EQ(oneJob.Status, 0) << oneJob.Err;
        const std::vector<json> lines = ProblemLines(oneJob.Out);
        ASSERT_FALSE(lines.empty());
        for (const json& line : lines) {
            if (line["blocked"]) continue;
            EXPECT_TRUE(line["found"]) << line;
            EXPECT_LE(std::abs(double(line["difference"])), 1e-5 * std::max(1.0, double(line["optimum"]))) << line;
        }
        std::vector<std::string> searches;
        for (const json& summary : JsonLines(oneJob.Out))
            if (summary.contains("summary")) {
                EXPECT_EQ(summary["differing"], 0) << summary;
                searches.push_back(summary["search"]);
            }
        EXPECT_EQ(searches, (std::vector<std::string>{"dijkstra", "astar", "biastar", "jps", "prepared"}));
        const auto withoutTimes = [](const std::string& text) {
            return std::regex_replace(text, std::regex("_ms\": [0-9.e+-]+"), "_ms\": T");
        };
        const TCliResult twoJobs = Run({"scen", "--json", "--algo", "exact", "--jobs", "2", file});
        EXPECT_EQ(withoutTimes(twoJobs.Out), withoutTimes(oneJob.Out));
    }
    EXPECT_EQ(files, 6);  // wide1200.map among them: a grid benchmark map may pass 1000 a side
}

// The prepared search prepares each map once, however many problems and jobs share it and however
// the problems spell its path, and the summary gives what the preparations took; a run without a
// prepared search prepares nothing.
TEST_F(ImportedFormatsTest, ThePreparedSearchPreparesEachMapOnce) {
    std::string scen = "version 1\n";
    for (const std::string name : {"rooms.map", "scatter30.map"}) {
        std::filesystem::copy_file(std::string(KESTROW_GRID_SCENARIOS) + "/" + name, PathOf(name));
        std::ifstream fixture(std::string(KESTROW_GRID_SCENARIOS) + "/" + name + ".scen");
        std::string line;
        std::getline(fixture, line);  // the version
        while (std::getline(fixture, line))
            scen += line + "\n" + std::regex_replace(line, std::regex("\t" + name), "\t./" + name) + "\n";
    }
    WriteBytes(PathOf("two.scen"), scen);

    const TCliResult result = Run({"scen", "--json", "--algo", "prepared", "--jobs", "2", PathOf("two.scen")});
    EXPECT_EQ(result.Status, 0) << result.Err;
    const std::vector<json> lines = JsonLines(result.Out);
    ASSERT_EQ(lines.size(), kestrow::LoadScenarioFile(PathOf("two.scen")).Problems.size() + 1);
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i]["blocked"]) continue;
        EXPECT_TRUE(lines[i]["found"]) << lines[i];
        EXPECT_LE(std::abs(double(lines[i]["difference"])), 1e-5 * std::max(1.0, double(lines[i]["optimum"]))) << lines[i];
    }
    const json& summary = lines.back();
    EXPECT_EQ(summary["search"], "prepared");
    EXPECT_EQ(summary["differing"], 0);
    EXPECT_EQ(summary["prepared_maps"], 2);
    EXPECT_GT(double(summary["preparation_ms"]), 0.0);
    // The larger map, 24 x 31 cells, holds at least a byte per cell for its walls.
    EXPECT_GE(summary["preparation_bytes"], 24 * 31);

    const std::string plain = Run({"scen", "--algo", "prepared", PathOf("two.scen")}).Out;
    EXPECT_TRUE(std::regex_search(plain, std::regex("\nprepared +[0-9]+ .* [0-9]+\\.[0-9]{4} +[0-9]+\\.[0-9]{3}\n$")))
        << plain;

    const std::vector<json> unprepared = JsonLines(Run({"scen", "--json", "--algo", "astar", PathOf("two.scen")}).Out);
    EXPECT_TRUE(unprepared.back()["prepared_maps"].is_null()) << unprepared.back();
    EXPECT_TRUE(unprepared.back()["preparation_ms"].is_null());
}

// Ten open maps of 8 columns and 8 + m rows, each named "mM.map" in `folder`, and a scenario line
// from corner to corner of map m with its optimum, 7 diagonals.
std::string OpenGridMap(int32_t m) {
    std::string text = "type octile\nheight " + std::to_string(8 + m) + "\nwidth 8\nmap\n";
    for (int32_t r = 0; r < 8 + m; ++r) text += "........\n";
    return text;
}

std::string CornerProblem(int32_t bucket, const std::string& map, int32_t m) {
    return std::to_string(bucket) + "\t" + map + "\t8\t" + std::to_string(8 + m) + "\t0\t0\t7\t7\t9.89949494\n";
}

// Problems that take ten maps in turn, more than a cache of eight would hold: each map is
// prepared once, on one job or two, and the lines keep the file's order.
TEST_F(ImportedFormatsTest, InterleavedMapsArePreparedOnceEach) {
    std::string scen = "version 1\n";
    for (int32_t m = 0; m < 10; ++m) WriteBytes(PathOf("m" + std::to_string(m) + ".map"), OpenGridMap(m));
    for (int32_t round = 0; round < 3; ++round)
        for (int32_t m = 0; m < 10; ++m) scen += CornerProblem(round * 10 + m, "m" + std::to_string(m) + ".map", m);
    WriteBytes(PathOf("ten.scen"), scen);
    for (const char* jobs : {"1", "2"}) {
        SCOPED_TRACE(jobs);
        const TCliResult result = Run({"scen", "--json", "--algo", "prepared", "--jobs", jobs, PathOf("ten.scen")});
        EXPECT_EQ(result.Status, 0) << result.Err;
        const std::vector<json> lines = JsonLines(result.Out);
        ASSERT_EQ(lines.size(), 31u);
        for (int32_t i = 0; i < 30; ++i) {
            EXPECT_EQ(lines[size_t(i)]["bucket"], i);
            EXPECT_NEAR(double(lines[size_t(i)]["cost"]), 9.89949494, 1e-6);
        }
        EXPECT_EQ(lines.back()["prepared_maps"], 10);
        EXPECT_EQ(lines.back()["optimal"], 30);
    }
}

// Several files, or every .scen file under a folder: a summary line per map and search and one
// per search for the set, counted from the same verdicts as one file's summary; no problem lines.
TEST_F(ImportedFormatsTest, ASetOfFilesGivesALinePerMapAndOneForTheSet) {
    std::filesystem::create_directories(PathOf("set/more"));
    for (int32_t m = 0; m < 3; ++m) WriteBytes(PathOf("set/m" + std::to_string(m) + ".map"), OpenGridMap(m));
    WriteBytes(PathOf("set/a.scen"), "version 1\n" + CornerProblem(0, "m0.map", 0) + CornerProblem(1, "m1.map", 1));
    // A problem of the same map from another file, and an optimum written wrong.
    WriteBytes(PathOf("set/more/b.scen"), "version 1\n" + CornerProblem(0, "../m1.map", 1) + CornerProblem(1, "../m2.map", 2) +
                                              "2\t../m2.map\t8\t10\t0\t0\t7\t0\t6\n");
    WriteBytes(PathOf("set/notes.txt"), "not a scenario\n");
    const TCliResult dir = Run({"scen", "--json", "--algo", "exact", "--dir", PathOf("set")});
    const TCliResult files = Run({"scen", "--json", "--algo", "exact", PathOf("set/a.scen"), PathOf("set/more/b.scen")});
    EXPECT_EQ(dir.Status, 1) << dir.Err;  // the wrong optimum differs
    const auto withoutTimes = [](const std::string& text) {
        return std::regex_replace(text, std::regex("_ms\": [0-9.e+-]+"), "_ms\": T");
    };
    EXPECT_EQ(withoutTimes(files.Out), withoutTimes(dir.Out));
    const std::vector<json> lines = JsonLines(dir.Out);
    ASSERT_EQ(lines.size(), 4u * 5u);  // three maps and the set, five exact searches each
    const int32_t problems[] = {1, 2, 2, 5}, differing[] = {0, 0, 1, 1};
    for (size_t i = 0; i < lines.size(); ++i) {
        const json& line = lines[i];
        const size_t map = i / 5;
        SCOPED_TRACE(line.dump());
        // A map is named as the file that first names it finds it.
        if (map < 3) {
            EXPECT_EQ(line["map"], PathOf(std::string(map == 2 ? "set/more/../" : "set/") + "m" + std::to_string(map) + ".map"));
        } else {
            EXPECT_EQ(line["set"], true);
            EXPECT_EQ(line["maps"], 3);
        }
        EXPECT_EQ(line["problems"], problems[map]);
        EXPECT_EQ(line["optimal"], problems[map] - differing[map]);
        EXPECT_EQ(line["differing"], differing[map]);
        EXPECT_EQ(line["prepared_maps"].is_null(), line["search"] != "prepared");
        if (line["search"] == "prepared") {
            EXPECT_EQ(line["prepared_maps"], map < 3 ? 1 : 3);
        }
    }
    // The plain table: a header, then a row per map and search.
    const std::vector<std::string> table = Lines(Run({"scen", "--algo", "jps", "--dir", PathOf("set")}).Out);
    ASSERT_EQ(table.size(), 5u);
    EXPECT_TRUE(std::regex_match(table[0], std::regex("map +search +problems +blocked +optimal +differing +mean_subopt +mean_ms +p95_ms +prep_ms +prep_mb")))
        << table[0];
    EXPECT_TRUE(std::regex_match(table[4], std::regex("all 3 maps +jps +5 +0 +4 +1 +- +[0-9.]+ +[0-9.]+ +- +-"))) << table[4];
}

// An exact search that misses the file's optimum (here a file that claims too short a length)
// makes the exit status 1; a search that is not exact never does.
TEST_F(ImportedFormatsTest, AnExactSearchThatDiffersExitsOne) {
    std::filesystem::copy_file(std::string(KESTROW_GRID_SCENARIOS) + "/corners.map", PathOf("corners.map"));
    WriteBytes(PathOf("short.scen"), "version 1\n0\tcorners.map\t5\t5\t1\t3\t3\t1\t2.82843\n");
    WriteBytes(PathOf("right.scen"), "version 1\n0\tcorners.map\t5\t5\t1\t3\t3\t1\t3.41421\n");
    const struct {
        const char* scen;
        const char* algo;
        int status;
    } cases[] = {{"short.scen", "exact", 1}, {"short.scen", "jps", 1}, {"short.scen", "greedy", 0},
                 {"right.scen", "exact", 0}, {"right.scen", "bfs8", 0}};
    for (const auto& c : cases) {
        const TCliResult result = Run({"scen", "--algo", c.algo, PathOf(c.scen)});
        EXPECT_EQ(result.Status, c.status) << c.scen << " " << c.algo << "\n" << result.Out << result.Err;
    }
    const std::string plain = Run({"scen", "--algo", "jps", PathOf("short.scen")}).Out;
    EXPECT_NE(plain.find(" optimum=2.82843 search=jps found=yes cost=3.414214 diff=0.585784 nodes="), std::string::npos) << plain;
}

// A map too large is refused once for all its problems; the other problems still run.
TEST_F(ImportedFormatsTest, ScenarioProblemsThatCannotRunExitTwo) {
    std::string big = "type octile\nheight 8\nwidth 4097\nmap\n";
    for (int r = 0; r < 8; ++r) big += std::string(4097, '.') + "\n";
    WriteBytes(PathOf("big.map"), big);
    WriteBytes(PathOf("small.map"), "type octile\nheight 3\nwidth 3\nmap\n...\n.@.\n...\n");
    const std::string scen = PathOf("mixed.scen");
    WriteBytes(scen,
               "version 1\n"
               "0\tbig.map\t4097\t8\t0\t0\t5\t5\t7\n"
               "0\tbig.map\t4097\t8\t1\t0\t5\t5\t7\n"
               "1\tnone.map\t8\t8\t0\t0\t2\t2\t2\n"
               "1\tsmall.map\t3\t3\t0\t0\t9\t0\t9\n"
               "2\tsmall.map\t3\t3\t0\t0\t2\t2\t4\n");
    const TCliResult result = Run({"scen", "--json", "--algo", "astar", scen});
    EXPECT_EQ(result.Status, 2);
    const std::string kTooWide = "kestrow-cli: " + PathOf("big.map") + ": Map width 4097 is outside the range 8 to 4096\n";
    EXPECT_EQ(result.Err.find(kTooWide), result.Err.rfind(kTooWide)) << "reported once: " << result.Err;
    EXPECT_NE(result.Err.find(kTooWide), std::string::npos) << result.Err;
    EXPECT_NE(result.Err.find("none.map\". No such file or directory"), std::string::npos) << result.Err;
    EXPECT_NE(result.Err.find("Line 5 of \"" + scen + "\": the goal (x 9, y 0) lies off the map"), std::string::npos)
        << result.Err;
    // Round the blocked centre of the 3 x 3 map, walled out to 8 x 8.
    const std::vector<json> lines = ProblemLines(result.Out);
    ASSERT_EQ(lines.size(), 1u) << result.Out;
    EXPECT_EQ(lines[0]["bucket"], 2);
    EXPECT_EQ(lines[0]["steps"], 4);
}

// Memory stays within a small multiple of what a file holds, and a message quotes a short piece
// of a huge line. Under the address sanitizer memory is not what the program alone holds.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryIsMeasured = false;
#else
constexpr bool kMemoryIsMeasured = true;
#endif

TEST_F(ImportedFormatsTest, LargeFilesAreReadWithinASmallMultipleOfTheirSize) {
    const std::string level = "#####\n#@$.#\n#####\n";
    std::string runs;
    for (int i = 0; i < 500'000; ++i) runs += "1000#|";
    const struct {
        const char* what;
        std::string name, text;
        int status;
        std::string message;  // a piece of standard error, "" for none
    } cases[] = {
        {"a level, then 8 MB of line ends", "lines.xsb", level + std::string(8 << 20, '\n'), 1, ""},
        {"a grid map, then 4 MB of line ends", "lines.map",
         [] {
             std::string rows;
             for (int r = 0; r < 8; ++r) rows += "........\n";
             return "type octile\nheight 8\nwidth 8\nmap\n" + rows + std::string(4 << 20, '\n');
         }(),
         2,
         "the start point and the end point are not placed"},
        {"one line of 3 MB of run-length rows", "runs.xsb", runs + "\n", 2, "Map height 1001 is outside the range"},
        {"a bad 2 MB header line", "bad.map", "type octile\n" + std::string(2 << 20, 'x') + "\n", 2,
         "found \"" + std::string(80, 'x') + "...\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = PathOf(c.name);
        WriteBytes(path, c.text);
        const TCliResult result = Run({"solve", path});
        EXPECT_EQ(result.Status, c.status) << result.Err.substr(0, 300);
        EXPECT_LT(result.Err.size(), 300u);
        if (!c.message.empty()) {
            EXPECT_NE(result.Err.find(c.message), std::string::npos) << result.Err.substr(0, 300);
        }
        if (kMemoryIsMeasured) {
            EXPECT_LT(result.MaxRssKb * 1024, 64 * (1 << 20) + 3 * long(c.text.size()));
        }
        std::filesystem::remove(path);
    }

    // Not a file: refused at once, whatever it would give.
    const TCliResult zero = Run({"solve", "/dev/zero"});
    EXPECT_EQ(zero.Status, 2);
    EXPECT_EQ(zero.Err, "kestrow-cli: /dev/zero: Cannot open file \"/dev/zero\". It is a character device, not a file or a pipe\n");
}

// However many ways the problems spell a map's path, it is opened once and held once; a path
// that names a folder or a device is told as such.
TEST_F(ImportedFormatsTest, AScenarioMapIsKnownByItsFileNotByHowItIsSpelt) {
    std::string map = "type octile\nheight 600\nwidth 600\nmap\n";
    for (int r = 0; r < 600; ++r) map += std::string(600, '.') + "\n";
    WriteBytes(PathOf("m.map"), map);
    std::filesystem::create_directory(PathOf("maps"));
    std::string scen = "version 1\n";
    for (int i = 0; i < 300; ++i) {
        std::string spelling;
        for (int j = 0; j < i; ++j) spelling += "./";
        scen += "0\t" + spelling + "m.map\t600\t600\t0\t0\t1\t0\t1\n";
    }
    scen += "1\tmaps\t8\t8\t0\t0\t1\t0\t1\n1\tmaps\t8\t8\t0\t0\t1\t0\t1\n1\t/dev/zero\t8\t8\t0\t0\t1\t0\t1\n";
    WriteBytes(PathOf("spelt.scen"), scen);
    const TCliResult result = Run({"scen", "--json", "--algo", "astar", PathOf("spelt.scen")});
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(ProblemLines(result.Out).size(), 300u);
    EXPECT_EQ(result.Err, "kestrow-cli: " + PathOf("spelt.scen") + ": Cannot open file \"" + PathOf("maps") +
                              "\". Is a directory\n"
                              "kestrow-cli: /dev/zero: Cannot open file \"/dev/zero\". It is a character device, "
                              "not a file or a pipe\n");
    // Each copy of the map would take 1.4 MB: 300 of them would be over 400 MB.
    if (kMemoryIsMeasured) {
        EXPECT_LT(result.MaxRssKb, 150 * 1024);
    }
}

struct TXsbCase {
    std::vector<std::string> Choice;  // the options after "solve --algo push-bfs --json"
    int32_t Level;
    TPoint Man, Box, Goal;  // as the level draws them
};

void PrintTo(const TXsbCase& c, std::ostream* os) {
    *os << "level " << c.Level;
    for (const std::string& arg : c.Choice) *os << " " << arg;
}

class XsbPushTest : public ImportedFormatsTest, public ::testing::WithParamInterface<TXsbCase> {};

TEST_P(XsbPushTest, PathPushesTheChosenBoxOntoTheChosenGoal) {
    const TXsbCase& c = GetParam();
    const std::string file = DataFile("xsb/collection.sok");
    std::vector<std::string> args = {"solve", "--algo", "push-bfs", "--json"};
    args.insert(args.end(), c.Choice.begin(), c.Choice.end());
    args.push_back(file);
    const TCliResult result = Run(args);
    ASSERT_EQ(result.Status, 0) << result.Err;
    const json line = json::parse(result.Out);
    const kestrow::TXsbCollection collection = importtest::LoadXsbFile(file);
    int32_t pushes = 0;
    const std::optional<TPoint> box =
        ReplayPushes(kestrow::XsbLevelCells(collection, c.Level).Rows, c.Man, c.Box, line["path_text"], pushes);
    ASSERT_TRUE(box.has_value()) << line["path_text"];
    EXPECT_EQ(*box, c.Goal);
    EXPECT_EQ(line["pushes"], pushes);
    // The box's cells from where it stands to the goal.
    EXPECT_EQ(line["path"].front(), Cell(c.Box));
    EXPECT_EQ(line["path"].back(), Cell(c.Goal));
    EXPECT_EQ(line["path"].size(), size_t(pushes) + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, XsbPushTest,
    ::testing::Values(TXsbCase{{}, 1, {2, 3}, {2, 4}, {2, 2}},  // the first box and goal
                      TXsbCase{{"--box", "4,5", "--goal=4,2"}, 1, {2, 3}, {4, 5}, {4, 2}},
                      TXsbCase{{"--box", "3,3", "--goal", "2,3"}, 1, {2, 3}, {3, 3}, {2, 3}},  // onto the man's '+'
                      TXsbCase{{"--level", "2"}, 2, {1, 2}, {1, 4}, {1, 5}},                  // run-length rows
                      TXsbCase{{"--level", "3", "--from", "1,2"}, 3, {1, 2}, {1, 3}, {1, 6}}));

TEST_F(ImportedFormatsTest, SolveTreatsTheLevelsOtherBoxesAsWallsAndNamesTheBoxAndGoal) {
    WriteBytes(PathOf("row.xsb"), leveltest::kTwoBoxesInARow);
    const std::vector<std::string> rows = kestrow::XsbLevelCells(kestrow::ParseXsb(leveltest::kTwoBoxesInARow, "row"), 1).Rows;
    const TCliResult result = Run({"solve", "--algo", "push-bfs", "--json", "--box", "4,3", "--goal", "5,5", PathOf("row.xsb")});
    ASSERT_EQ(result.Status, 0) << result.Err;
    const json line = json::parse(result.Out);
    EXPECT_EQ(line["box"], Cell({4, 3}));
    EXPECT_EQ(line["box_number"], 2);
    EXPECT_EQ(line["box_count"], 3);
    EXPECT_EQ(line["goal"], Cell({5, 5}));
    EXPECT_EQ(line["goal_number"], 3);
    EXPECT_EQ(line["goal_count"], 3);
    int32_t pushes = 0;
    const std::optional<TPoint> box = ReplayPushes(rows, {4, 2}, {4, 3}, line["path_text"], pushes);
    ASSERT_TRUE(box.has_value()) << line["path_text"];
    EXPECT_EQ(*box, (TPoint{5, 5}));

    // The goal under the box at (2, 4) cannot be reached while that box stands there.
    EXPECT_EQ(Run({"solve", "--algo", "push-bfs", "--box", "4,3", "--goal", "2,4", PathOf("row.xsb")}).Status, 1);
}

TEST_F(ImportedFormatsTest, ReplayTellsWhetherASolutionIsLegalAndSolvesTheLevel) {
    WriteBytes(PathOf("row.xsb"), leveltest::kTwoBoxesInARow);
    WriteBytes(PathOf("row.lurd"), "urrDull\nddrRlUU\n");
    const TCliResult solved = Run({"replay", "--json", "--lurd-file", PathOf("row.lurd"), PathOf("row.xsb")});
    ASSERT_EQ(solved.Status, 0) << solved.Err;
    const json line = json::parse(solved.Out);
    EXPECT_EQ(line["legal"], true);
    EXPECT_TRUE(line["illegal_step"].is_null());
    EXPECT_EQ(line["solved"], true);
    EXPECT_EQ(line["moves"], 14);
    EXPECT_EQ(line["pushes"], 4);

    const TCliResult illegal = Run({"replay", "--lurd", "uR", PathOf("row.xsb")});
    EXPECT_EQ(illegal.Status, 1);
    EXPECT_EQ(illegal.Out, "file=" + PathOf("row.xsb") +
                               " legal=no illegal_step=2 why=\"a push, but no box stands at (3, 3)\" solved=no moves=1 pushes=0\n");
    const TCliResult none = Run({"replay", PathOf("row.xsb")});
    EXPECT_EQ(none.Status, 2);
    EXPECT_NE(none.Err.find("level 1 has no solution in the file; give one with --lurd or --lurd-file"), std::string::npos)
        << none.Err;

    // The solution the file gives after the level, as the window's Save Solution writes it.
    kestrow::SaveXsbSolutionFile(PathOf("solved.xsb"),
                                 kestrow::XsbLevelMap(kestrow::ParseXsb(leveltest::kTwoBoxesInARow, "row.xsb"), 1).Map,
                                 "urrDull ddrRlUU");
    const TCliResult own = Run({"replay", PathOf("solved.xsb")});
    EXPECT_EQ(own.Status, 0) << own.Err;
    EXPECT_EQ(own.Out, "file=" + PathOf("solved.xsb") + " legal=yes solved=yes moves=14 pushes=4\n");
}

TEST_F(ImportedFormatsTest, ASolutionThatCannotBeReadIsNamedOnStderrAndSpoilsOnlyItsLevel) {
    const std::string level = "#######\n#@ $ .#\n#######\n";
    WriteBytes(PathOf("two.xsb"), "One\n" + level + "Solution\nrRR (moves 3)\n\nTwo\n" + level + "Solution\n1r2R\n");
    const std::string warning = "kestrow-cli: " + PathOf("two.xsb") +
                                ": level 1, line 6: solution ignored: \"rRR (moves 3)\" cannot be read\n";
    const TCliResult solve = Run({"solve", "--algo", "push-bfs", PathOf("two.xsb")});
    EXPECT_EQ(solve.Status, 0) << solve.Err;
    EXPECT_EQ(solve.Err, warning);
    const TCliResult first = Run({"replay", PathOf("two.xsb")});
    EXPECT_EQ(first.Status, 2);
    EXPECT_EQ(first.Err.rfind(warning, 0), 0u) << first.Err;
    // The next level's run-length solution is read as the moves it stands for.
    const TCliResult second = Run({"replay", "--level", "2", PathOf("two.xsb")});
    EXPECT_EQ(second.Status, 0) << second.Err;
    EXPECT_EQ(second.Err, "");
    EXPECT_EQ(second.Out, "file=" + PathOf("two.xsb") + " legal=yes solved=yes moves=3 pushes=2\n");
}

TEST_F(ImportedFormatsTest, ReplayShowsAByteThatIsNotAMoveByItsCodeInPlainTextAndJson) {
    WriteBytes(PathOf("row.xsb"), leveltest::kTwoBoxesInARow);
    const std::string why = "'\\xE9' is not a move (l, u, r, d) or a push (L, U, R, D)";
    const TCliResult json = Run({"replay", "--json", "--lurd", "u\xE9r", PathOf("row.xsb")});
    EXPECT_EQ(json.Status, 1) << json.Err;
    EXPECT_EQ(json::parse(json.Out)["why"], why);
    const TCliResult plain = Run({"replay", "--lurd", "u\xE9r", PathOf("row.xsb")});
    EXPECT_NE(plain.Out.find("why=\"" + why + "\""), std::string::npos) << plain.Out;
}

TEST_F(ImportedFormatsTest, BenchRunsEverySearchOnAnXsbLevel) {
    const TCliResult result = Run({"bench", "--repeat", "1", "--json", DataFile("xsb/collection.sok")});
    EXPECT_EQ(result.Status, 0) << result.Err;
    const std::vector<json> lines = JsonLines(result.Out);
    ASSERT_EQ(lines.size(), 15u);
    for (const json& line : lines) EXPECT_TRUE(line["found"]) << line["search"];
}

struct TPlacedCase {
    const char* File;  // "KESTROW" for a Kestrow map file written by the test, else a fixture file
    std::vector<std::string> Args;
    TPoint From, To;
};

void PrintTo(const TPlacedCase& c, std::ostream* os) {
    *os << c.File;
    for (const std::string& arg : c.Args) *os << " " << arg;
}

class PlacedPointsTest : public ImportedFormatsTest, public ::testing::WithParamInterface<TPlacedCase> {};

// --from and --to replace what the file holds: the path walks from the one to the other, as
// short as a plain search finds it.
TEST_P(PlacedPointsTest, PathLeadsFromTheManToTheEndPoint) {
    const TPlacedCase& c = GetParam();
    std::string file = DataFile(c.File);
    TMapData map;
    if (std::string(c.File) == "KESTROW") {
        file = PathOf("open.map");
        WriteBytes(file, "[MapData]\r\nMapWidth=8\r\nMapHeight=8\r\nSokoPosX=0\r\nBoxPosX=-1\r\nTargetPosX=7\r\n"
                         "SokoPosY=0\r\nBoxPosY=-1\r\nTargetPosY=7\r\nMap=" + std::string(64, '1') + "\r\n");
        map.Width = map.Height = 8;
        map.Map.assign(8, std::vector<int32_t>(8, 1));
    } else {
        map = importtest::LoadGridBenchmarkMap(file);
    }
    std::vector<std::string> args = {"solve", "--json"};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    args.push_back(file);
    const TCliResult result = Run(args);
    ASSERT_EQ(result.Status, 0) << result.Err;
    const json line = json::parse(result.Out);
    int32_t moves = 0;
    EXPECT_EQ(WalkMoves(map, c.From, line["path_text"], moves), std::optional<TPoint>(c.To)) << line["path_text"];
    EXPECT_EQ(line["steps"], moves);
    EXPECT_EQ(std::optional<int32_t>(moves), PlainDistance(map, c.From, c.To, line["search"] == "bfs8"));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, PlacedPointsTest,
    ::testing::Values(TPlacedCase{"KESTROW", {"--from", "3,5", "--to", "6,1"}, {3, 5}, {6, 1}},
                      TPlacedCase{"KESTROW", {"--to", "2,2", "--algo", "bfs8"}, {0, 0}, {2, 2}},
                      // 5 wide, walled out to 8; the goal inside a ring of walls open to the right
                      TPlacedCase{"scen/narrow.map", {"--from", "0,0", "--to", "2,2"}, {0, 0}, {2, 2}},
                      TPlacedCase{"scen/narrow.map", {"--from=4,0", "--to=0,4", "--algo=astar4"}, {4, 0}, {0, 4}},
                      TPlacedCase{"scen/narrow.map", {"--from", "0,0", "--goal", "4,4", "--algo", "jps"}, {0, 0}, {4, 4}},
                      TPlacedCase{"scen/maps/rooms.map", {"--from", "6,2", "--to", "3,8", "--algo", "bfs8"},
                                  {6, 2}, {3, 8}}));

struct TRefusedCase {
    std::vector<std::string> Args;  // "SOK", "GRID", "KESTROW" and "SCEN" stand for the files
    const char* ErrPart;
    bool Usage;  // followed by the pointer to --help
};

void PrintTo(const TRefusedCase& c, std::ostream* os) {
    for (const std::string& arg : c.Args) *os << arg << " ";
}

class RefusedChoiceTest : public ImportedFormatsTest, public ::testing::WithParamInterface<TRefusedCase> {};

TEST_P(RefusedChoiceTest, ExitsTwoWithItsMessage) {
    std::vector<std::string> args = GetParam().Args;
    for (std::string& arg : args) {
        if (arg == "SOK") arg = DataFile("xsb/collection.sok");
        if (arg == "GRID") arg = DataFile("scen/narrow.map");
        if (arg == "SCEN") arg = DataFile("scen/rooms.scen");
        if (arg == "NOFILE") arg = PathOf("none.scen");
        if (arg == "KESTROW") {
            arg = PathOf("k.map");
            WriteBytes(arg, "[MapData]\r\nMapWidth=8\r\nMapHeight=8\r\nMap=" + std::string(64, '1') + "\r\n");
        }
    }
    const TCliResult result = Run(args);
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(result.Out, "");
    EXPECT_NE(result.Err.find(GetParam().ErrPart), std::string::npos) << result.Err;
    EXPECT_EQ(result.Err.find("Try 'kestrow-cli --help' for the usage.") != std::string::npos, GetParam().Usage)
        << result.Err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedChoiceTest,
    ::testing::Values(
        TRefusedCase{{"solve", "--algo", "push-bfs", "--box", "3,2", "SOK"}, "There is no box at row 3, column 2", false},
        TRefusedCase{{"solve", "--goal", "4,3", "SOK"}, "There is no goal at row 4, column 3", false},
        TRefusedCase{{"solve", "--goal", "6,0", "SOK"}, "The goal at row 6, column 0 is off level 1", false},
        TRefusedCase{{"solve", "--level", "4", "SOK"}, "There is no level 4 in", false},
        TRefusedCase{{"solve", "--level", "1", "KESTROW"}, "--level applies to XSB levels only, not to a Kestrow map",
                     false},
        TRefusedCase{{"solve", "--level", "1", "GRID"}, "--level applies to XSB levels only, not to a grid benchmark map",
                     false},
        TRefusedCase{{"solve", "--box", "9,1", "GRID"}, "The box at row 9, column 1 is off the map", false},
        TRefusedCase{{"solve", "--from", "8,0", "GRID"},
                     "The start point at row 8, column 0 is off the map, which has 8 rows of 8 columns", false},
        TRefusedCase{{"solve", "--to", "0,8", "KESTROW"}, "The end point at row 0, column 8 is off the map", false},
        TRefusedCase{{"solve", "SCEN"}, "a scenario file holds problems, not a map; run them with 'kestrow-cli scen'",
                     false},
        TRefusedCase{{"solve", "--from", "1", "GRID"}, "--from: takes ROW,COL, two whole numbers from 0, not '1'", true},
        TRefusedCase{{"solve", "--box", "-1,2", "SOK"}, "--box: takes ROW,COL", true},
        TRefusedCase{{"solve", "--goal", "1,1", "--to", "1,1", "SOK"}, "--to excludes --goal", true},
        TRefusedCase{{"solve", "--level", "0", "SOK"}, "--level: Value 0 not in range 1 to", true},
        TRefusedCase{{"scen", "--algo", "push-bfs", "SCEN"}, "--algo: push-bfs not in {bfs4,astar4,bfs8,bfs,dijkstra,astar,"
                     "greedy,bibfs,biastar,jps,prepared,all,exact}", true},
        TRefusedCase{{"scen", "--limit", "x", "SCEN"}, "--limit: Value x not in range 1 to", true},
        TRefusedCase{{"scen", "--limit", "0", "SCEN"}, "--limit: Value 0 not in range 1 to", true},
        TRefusedCase{{"scen", "--jobs", "0", "SCEN"}, "--jobs: Value 0 not in range 1 to 256", true},
        TRefusedCase{{"scen", "--jobs", "257", "SCEN"}, "--jobs: Value 257 not in range 1 to 256", true},
        TRefusedCase{{"scen", "--repeat", "0", "SCEN"}, "--repeat: Value 0 not in range 1 to 1000000", true},
        TRefusedCase{{"scen", "SCEN", "NOFILE"}, "FILE.scen: File does not exist", true},
        TRefusedCase{{"scen", "NOFILE"}, "FILE.scen: File does not exist", true},
        TRefusedCase{{"scen", "--dir", "NOFILE"}, "--dir: Directory does not exist", true},
        TRefusedCase{{"scen", "--dir", "SCEN"}, "--dir: Directory is actually a file", true},
        TRefusedCase{{"scen"}, "FILE.scen or --dir is required", true},
        TRefusedCase{{"solve", "GRID", "--repeat"}, "--repeat: 1 required", true},
        TRefusedCase{{"solve", "--json=yes", "GRID"}, "json was given a disallowed flag override", true},
        TRefusedCase{{"--json", "solve", "GRID"}, "The following argument was not expected: --json", true}));

// bench on a map without the points some searches need says which are missing, runs the others
// and exits 2.
TEST_F(ImportedFormatsTest, BenchSaysWhichPointsAreMissing) {
    const std::string map = DataFile("scen/narrow.map");
    const TCliResult none = Run({"bench", map});
    EXPECT_EQ(none.Status, 2);
    EXPECT_EQ(Lines(none.Out).size(), 1u);  // the header alone
    EXPECT_EQ(none.Err, "kestrow-cli: " + map + ": the start point and the end point are not placed; no search can run\n");
    const TCliResult noBox = Run({"bench", "--json", "--from", "0,0", "--to", "4,4", map});
    EXPECT_EQ(noBox.Status, 2);
    EXPECT_EQ(noBox.Err, "kestrow-cli: " + map + ": the box is not placed; the push searches are skipped\n");
    for (const json& line : JsonLines(noBox.Out)) EXPECT_TRUE(line["mode"].is_null()) << line["search"];
    EXPECT_EQ(JsonLines(noBox.Out).size(), 11u);
}

// --box and --goal place the box and the end point on a map of any format.
TEST_F(ImportedFormatsTest, PushSearchesRunOnAGridBenchmarkMap) {
    const TCliResult result =
        Run({"solve", "--algo", "push-bfs", "--json", "--from", "0,0", "--box", "1,0", "--goal", "3,0", DataFile("scen/narrow.map")});
    ASSERT_EQ(result.Status, 0) << result.Err;
    const json line = json::parse(result.Out);
    EXPECT_EQ(line["path_text"], "DD");
    EXPECT_EQ(line["path"], json::parse("[[1,0],[2,0],[3,0]]"));
    EXPECT_EQ(line["cost"], 2.0);
}

// Everything after "--" is a file, after the first file too.
TEST_F(ImportedFormatsTest, DoubleDashEndsTheOptions) {
    const TCliResult result = Run({"solve", "--from", "0,0", DataFile("scen/narrow.map"), "--to", "4,4", "--", "--json"});
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(result.Out.rfind("file=" + DataFile("scen/narrow.map") + " found=yes", 0), 0u) << result.Out;
    EXPECT_EQ(result.Err, "kestrow-cli: --json: Cannot open file \"--json\". No such file or directory\n");
}

TEST_F(ImportedFormatsTest, HelpDescribesScenAndTheMapOptions) {
    const std::string scen = Run({"scen", "--help"}).Out;
    EXPECT_EQ(scen.rfind("Usage:\n  kestrow-cli scen [--algo NAME] [--json] [--quiet] [--limit N] [--jobs N]\n"
                         "                   [--repeat N] [--csv FILE] [--dir FOLDER] FILE.scen...\n",
                         0),
              0u)
        << scen;
    EXPECT_NE(scen.find("bfs4,astar4,bfs8,bfs,dijkstra,astar,greedy,bibfs,biastar,jps,prepared,all,exact"), std::string::npos);
    const std::string solve = Run({"solve", "--help"}).Out;
    for (const char* part : {"Map options:", "--from ROW,COL", "--to ROW,COL", "--box ROW,COL", "--goal ROW,COL", "--level N"})
        EXPECT_NE(solve.find(part), std::string::npos) << part;
    // The top-level help has a usage line for every command.
    const std::string top = Run({"--help"}).Out;
    for (const char* command : {"solve", "bench", "xsb", "scen"})
        EXPECT_NE(top.find("\n  kestrow-cli " + std::string(command) + " "), std::string::npos) << command;
}

}  // namespace
