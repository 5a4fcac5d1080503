// kestrow-cli as a user runs it: the built program on map files in a temporary folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AnyMapFile.h"
#include "BadMapFiles.h"
#include "FormatExample.h"
#include "SearchJobs.h"
#include "CliRunner.h"
#include "TempFolder.h"

namespace {

using clitest::RunCli;
using clitest::TCliResult;

// A map as a picture: '#' wall, ' ' free, '@' the man, '$' the box, '.' the end point.
using TPicture = std::vector<std::string>;

// The worked push example (5 rows, 7 columns, walls inside at (2, 2) and (2, 4)), walled in
// up to the smallest size a map file holds, 8 x 8.
const TPicture kPushExample = {
    "########",
    "#     ##",
    "# # # ##",
    "#.@$  ##",
    "########",
    "########",
    "########",
    "########",
};

// The map file format's example: a wall over the first four cells of row 1, the man at (0, 0),
// the end point at (2, 0), no box.
const TPicture kMoveExample = {
    "@       ",
    "####    ",
    ".       ",
    "        ",
    "        ",
    "        ",
    "        ",
    "        ",
};

// The end point walled off from the man.
const TPicture kNoPath = {
    "@       ",
    "        ",
    "        ",
    "        ",
    "        ",
    "        ",
    "       #",
    "      #.",
};

// Builds a map file's text from a picture. Each piece's position is kept as "row,col", '#' becomes
// '0' and every other character '1', and the keys end in CRLF. For kMoveExample the man at (0, 0)
// gives SokoPosX=0 and SokoPosY=0, the end point gives TargetPosX=2 and TargetPosY=0, and the box
// keys stay -1.
std::string MapFileText(const TPicture& picture) {
    // A piece missing from the picture keeps "-1,-1", so both of its keys read -1. The push
    // searches' "the box is not placed" cases below depend on this.
    std::string soko = "-1,-1", box = "-1,-1", target = "-1,-1", cells;
    for (size_t r = 0; r < picture.size(); ++r)
        for (size_t c = 0; c < picture[r].size(); ++c) {
            const char ch = picture[r][c];
            const std::string at = std::to_string(r) + "," + std::to_string(c);
            if (ch == '@') soko = at;
            if (ch == '$') box = at;
            if (ch == '.') target = at;
            // The cells go row after row with the pieces counted as free, so kMoveExample's second
            // row "####    " gives "00001111".
            cells += ch == '#' ? '0' : '1';
        }
    // Splits a "row,col" pair at its comma; "-1,-1" gives "-1" for either half.
    const auto part = [](const std::string& pair, bool row) {
        const size_t comma = pair.find(',');
        return row ? pair.substr(0, comma) : pair.substr(comma + 1);
    };
    // The X keys carry the row and the Y keys the column. The width is the first row's length, and
    // the height is the count of rows.
    return "[MapData]\r\nMapWidth=" + std::to_string(picture[0].size()) + "\r\nMapHeight=" +
           std::to_string(picture.size()) + "\r\nSokoPosX=" + part(soko, true) + "\r\nBoxPosX=" + part(box, true) +
           "\r\nTargetPosX=" + part(target, true) + "\r\nSokoPosY=" + part(soko, false) +
           "\r\nBoxPosY=" + part(box, false) + "\r\nTargetPosY=" + part(target, false) + "\r\nMap=" + cells + "\r\n";
}

// The measured times vary from run to run; everything else of the output is exact.
std::string WithoutTimes(std::string text) {
    // Plain lines print four decimals followed by a space or the end of the line, which the
    // capture puts back: "time_ms=0.0123 path=" becomes "time_ms=T path=".
    text = std::regex_replace(text, std::regex("time_ms=[0-9]+\\.[0-9]{4}( |$)"), "time_ms=T$1");
    // The JSON's time, minimum and maximum all collapse into one "time_ms":T. An expected JSON
    // text therefore shows no min_ms or max_ms keys.
    text = std::regex_replace(text, std::regex("\"time_ms\":[0-9.e+-]+,\"min_ms\":[0-9.e+-]+,\"max_ms\":[0-9.e+-]+"),
                              "\"time_ms\":T");
    // The whole list of run times, of any length, becomes R.
    return std::regex_replace(text, std::regex("\"runs_ms\":\\[[0-9.e+,-]*\\]"), "\"runs_ms\":R");
}

// Reads a comma-separated list of numbers with strtod, stepping over one comma after each. "1.5,2"
// gives {1.5, 2}, and an empty list gives none.
std::vector<double> NumbersIn(const std::string& list) {
    std::vector<double> numbers;
    const char* p = list.c_str();
    while (*p) {
        char* end = nullptr;
        numbers.push_back(std::strtod(p, &end));
        p = *end == ',' ? end + 1 : end;
    }
    return numbers;
}

// Writes map files into the fixture's temporary folder and runs the program with that folder as
// its scratch. Each run's captures replace the files of the one before, but a TCliResult already
// holds them as strings.
class CliTest : public TempFolderTest {
protected:
    std::string WriteFile(const std::string& name, const std::string& bytes) const {
        const std::string path = PathOf(name);
        // Binary, so the CRLF endings of a map file are written exactly as given.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string WriteMap(const std::string& name, const TPicture& picture) const {
        return WriteFile(name, MapFileText(picture));
    }

    TCliResult Run(const std::vector<std::string>& args) const { return RunCli(args, folder.string()); }
};

struct TPushCase {
    const char* Algo;
    const char* Mode;
    // Only the A* cases use nodes=N; the breadth-first counts are checked exactly.
    const char* Expected;  // the plain line after "file=<map> "; nodes=N where the count is the search's own
};

// Names a parameter in gtest's failure output by its search and mode, rather than by its bytes.
void PrintTo(const TPushCase& c, std::ostream* os) { *os << c.Algo << " " << c.Mode; }

class PushExampleTest : public CliTest, public ::testing::WithParamInterface<TPushCase> {};

TEST_P(PushExampleTest, PlainLineShowsTheWorkedResult) {
    const std::string map = WriteMap("push.map", kPushExample);
    const TCliResult result = Run({"solve", "--algo", GetParam().Algo, "--mode", GetParam().Mode, map});
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Err, "");
    std::string line = WithoutTimes(result.Out);
    // Only expectations that hold nodes=N get their node count replaced, so the breadth-first node
    // counts still have to match.
    if (std::string(GetParam().Expected).find("nodes=N") != std::string::npos)
        line = std::regex_replace(line, std::regex("nodes=[0-9]+"), "nodes=N");
    EXPECT_EQ(line, "file=" + map + " " + GetParam().Expected + "\n");
}

// In each path the letters match the moves and the upper-case letters match the pushes:
// luurrrrddlLL has 12 and 2, RuurrddLLL 10 and 4. "bm" shows the mode is accepted in lower case.
INSTANTIATE_TEST_SUITE_P(
    BothModes, PushExampleTest,
    ::testing::Values(TPushCase{"push-bfs", "BP", "found=yes nodes=4 moves=12 pushes=2 cost=2 time_ms=T path=luurrrrddlLL"},
                      TPushCase{"push-bfs", "BM", "found=yes nodes=7 moves=10 pushes=4 cost=4 time_ms=T path=RuurrddLLL"},
                      TPushCase{"push-astar", "BP", "found=yes nodes=N moves=12 pushes=2 cost=2 time_ms=T path=luurrrrddlLL"},
                      TPushCase{"push-astar", "bm", "found=yes nodes=N moves=10 pushes=4 cost=4 time_ms=T path=RuurrddLLL"}),
    [](const ::testing::TestParamInfo<TPushCase>& info) {
        // gtest names allow only letters, digits and underscores, so "push-bfs" and "BP" give
        // "push_bfs_BP".
        std::string name = std::string(info.param.Algo) + "_" + info.param.Mode;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// BP's cells: the box's best (pushes, moves) on each cell it was pushed onto, walls (-1, -1).
std::string ExpectedPushExampleCells() {
    std::string json = "[";
    for (int r = 0; r < 8; ++r) {
        json += r ? ",[" : "[";
        for (int c = 0; c < 8; ++c) {
            std::string pair = kPushExample[size_t(r)][size_t(c)] == '#' ? "[-1,-1]" : "[0,0]";
            // The end point (3, 1): two pushes and twelve moves, the BP result of the line above.
            if (r == 3 && c == 1) pair = "[2,12]";
            // The box is pushed left from (3, 3) once the man has walked round to (3, 4): 1 push,
            // 11 moves.
            if (r == 3 && c == 2) pair = "[1,11]";
            // A single push to the right from where the man starts: 1 push, 1 move.
            if (r == 3 && c == 4) pair = "[1,1]";
            json += (c ? "," : "") + pair;
        }
        json += "]";
    }
    return json + "]";
}

TEST_F(CliTest, PushExampleAsJsonInBothModes) {
    const std::string map = WriteMap("push.map", kPushExample);
    // No --mode is given and the output reports BP. The path lists the box's cells from (3, 3) to
    // the end point.
    const TCliResult bp = Run({"solve", "--algo=push-bfs", "--json", "--cells", map});
    EXPECT_EQ(bp.Status, 0);
    EXPECT_EQ(WithoutTimes(bp.Out),
              "{\"file\":\"" + map +
                  "\",\"search\":\"push-bfs\",\"mode\":\"BP\",\"found\":true,\"searched_nodes\":4,\"moves\":12,"
                  "\"pushes\":2,\"steps\":2,\"cost\":2.0,\"time_ms\":T,\"runs_ms\":R,\"path_text\":\"luurrrrddlLL\","
                  "\"path\":[[3,3],[3,2],[3,1]],\"cells\":" +
                  ExpectedPushExampleCells() + "}\n");

    // Without --cells the JSON ends after path. In BM the box first goes right to (3, 4), then
    // back left, which costs the extra pushes.
    const TCliResult bm = Run({"solve", "--algo", "push-bfs", "--mode=BM", "--json", map});
    EXPECT_EQ(bm.Status, 0);
    EXPECT_EQ(WithoutTimes(bm.Out),
              "{\"file\":\"" + map +
                  "\",\"search\":\"push-bfs\",\"mode\":\"BM\",\"found\":true,\"searched_nodes\":7,\"moves\":10,"
                  "\"pushes\":4,\"steps\":4,\"cost\":4.0,\"time_ms\":T,\"runs_ms\":R,\"path_text\":\"RuurrddLLL\","
                  "\"path\":[[3,3],[3,4],[3,3],[3,2],[3,1]]}\n");
}

TEST_F(CliTest, MoveSearchesFindTheWayRoundTheWall) {
    const std::string map = WriteMap("move.map", kMoveExample);
    // The only path of fewest moves in four directions; eight directions cut both corners.
    for (const char* algo : {"bfs4", "astar4"}) {
        const TCliResult result = Run({"solve", "--algo", algo, map});
        EXPECT_EQ(result.Status, 0) << algo;
        EXPECT_EQ(std::regex_replace(WithoutTimes(result.Out), std::regex("nodes=[0-9]+"), "nodes=N"),
                  "file=" + map + " found=yes nodes=N moves=10 pushes=- cost=10 time_ms=T path=rrrrddllll\n")
            << algo;
    }
    // bfs8 crosses diagonally from (0, 3) to (1, 4) and on to (2, 3), so 8 moves instead of 10.
    const TCliResult diagonal = Run({"solve", "--algo", "bfs8", "--json", map});
    EXPECT_EQ(diagonal.Status, 0);
    // A move search has no push mode, and the JSON writes null for it and for pushes.
    EXPECT_NE(diagonal.Out.find("\"mode\":null"), std::string::npos);
    EXPECT_NE(diagonal.Out.find("\"moves\":8,\"pushes\":null,\"steps\":8,\"cost\":8.0,"), std::string::npos) << diagonal.Out;
    // The path from the man to the end point, both included; this search cuts the wall's corner.
    EXPECT_NE(diagonal.Out.find("\"path\":[[0,0],[0,1],[0,2],[0,3],[1,4],[2,3],[2,2],[2,1],[2,0]]}"), std::string::npos)
        << diagonal.Out;
}

// kNoPath's end point (7, 7) has walls on its left and above it, so no four-direction path exists.
// The run still exits with status 1, not the usage status 2.
TEST_F(CliTest, NoPathPrintsOnlyTheTimeAndExitsOne) {
    const std::string map = WriteMap("closed.map", kNoPath);
    const TCliResult result = Run({"solve", map});
    EXPECT_EQ(result.Status, 1);
    // The run's time is still printed, with "-" for every figure of the missing path.
    EXPECT_EQ(WithoutTimes(result.Out), "file=" + map + " found=no nodes=- moves=- pushes=- cost=- time_ms=T path=-\n");

    // The default search shows here as bfs4. With no path, --cells also gives null rather than a
    // grid.
    const TCliResult json = Run({"solve", "--json", "--cells", map});
    EXPECT_EQ(json.Status, 1);
    EXPECT_EQ(WithoutTimes(json.Out), "{\"file\":\"" + map +
                                          "\",\"search\":\"bfs4\",\"mode\":null,\"found\":false,\"searched_nodes\":null,"
                                          "\"moves\":null,\"pushes\":null,\"steps\":null,\"cost\":null,\"time_ms\":T,\"runs_ms\":R,"
                                          "\"path_text\":null,\"path\":null,\"cells\":null}\n");
}

TEST_F(CliTest, XsbExportOfTheFormatExampleByteForByte) {
    const std::string map = WriteMap("example.map", kMoveExample);
    const std::string out = PathOf("example.xsb");
    const TCliResult result = Run({"xsb", map, out});
    // A successful export prints nothing on either stream.
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Out + result.Err, "");
    EXPECT_EQ(clitest::ReadBytes(out), formatexample::kXsb);
}

// Runs as a user without root, because root would pass the permission checks either way.
TEST_F(CliTest, XsbAsAPlainUserKeepsAReadOnlyLevelAndWritesOneInAReadOnlyFolder) {
    if (!testuser::CanActUnprivileged()) GTEST_SKIP() << "root, and no unprivileged user to become";
    if (clitest::PlainUsersProgram().empty()) GTEST_SKIP() << "no copy of the program that the plain user can run";
    const std::string map = WriteMap("example.map", kMoveExample);
    const std::string out = WriteFile("level.xsb", "old level\r\n");
    // A folder anyone may write but a read-only level: the export must refuse, with status 2, and
    // leave the old bytes.
    testuser::SetMode(folder.string(), 0777);
    testuser::SetMode(out, 0444);
    const TCliResult refused = RunCli({"xsb", map, out}, folder.string(), clitest::TRunAs::PlainUser);
    EXPECT_EQ(refused.Status, 2);
    EXPECT_EQ(refused.Err, "kestrow-cli: " + out + ": Cannot create file \"" + out + "\". Permission denied\n");
    EXPECT_EQ(clitest::ReadBytes(out), "old level\r\n");

    testuser::SetMode(out, 0666);
    // Now the folder is read-only and the level writable: the export succeeds, so it writes into
    // the existing file, needing no new entry in the folder.
    testuser::SetMode(folder.string(), 0555);
    const TCliResult inPlace = RunCli({"xsb", map, out}, folder.string(), clitest::TRunAs::PlainUser);
    // Gives the folder back its owner's write permission before the results are checked.
    testuser::SetMode(folder.string(), 0700);
    EXPECT_EQ(inPlace.Status, 0) << inPlace.Err;
    EXPECT_EQ(clitest::ReadBytes(out), formatexample::kXsb);
}

TEST_F(CliTest, MissingSizeKeysReadAsTheWindowsSixtyByFifty) {
    // Only the Map key, with 60 × 50 = 3000 free cells. The export is a 62-wide border of walls,
    // 50 rows of '#', 60 spaces and '#', and the border again.
    const std::string map = WriteFile("nosize.map", "[MapData]\r\nMap=" + std::string(60 * 50, '1') + "\r\n");
    const std::string out = PathOf("nosize.xsb");
    ASSERT_EQ(Run({"xsb", map, out}).Status, 0);
    const std::string row = "#" + std::string(60, ' ') + "#\r\n", border = std::string(62, '#') + "\r\n";
    std::string expected = border;
    for (int r = 0; r < 50; ++r) expected += row;
    EXPECT_EQ(clitest::ReadBytes(out), expected + border);
}

// An 8 x 6 level read from its file is written as it was, not grown by a frame at each pass.
TEST_F(CliTest, XsbOfALevelWritesItAtItsOwnSize) {
    // The rows have lengths 6, 8, 8, 8, 8 and 6, and the short ones are expected back unpadded.
    const std::string text = "  ####\r\n###  ###\r\n#  $ . #\r\n# @$.  #\r\n#    ###\r\n######\r\n";
    std::string from = WriteFile("level.xsb", text);
    // The second pass reads the first pass's output, so a frame added by each export would show in
    // twice.xsb.
    for (const char* out : {"once.xsb", "twice.xsb"}) {
        SCOPED_TRACE(out);
        ASSERT_EQ(Run({"xsb", from, PathOf(out)}).Status, 0);
        EXPECT_EQ(clitest::ReadBytes(PathOf(out)), text);
        from = PathOf(out);
    }
}

TEST_F(CliTest, NoCommandWritesOverAFileItReadsHoweverItIsNamed) {
    const std::string map = WriteMap("s2.map", kPushExample);
    std::filesystem::create_directory(PathOf("sub"));
    std::filesystem::create_symlink(map, PathOf("link.map"));
    std::filesystem::create_hard_link(map, PathOf("hard.map"));
    // Five names for the map: absolute, through "." and "..", a symbolic link and a hard link. The
    // hard link shares no path with the map, so the refusal has to look at the file itself.
    const std::string names[] = {map, PathOf("./s2.map"), PathOf("sub/../s2.map"), PathOf("link.map"), PathOf("hard.map")};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // The solve message names the map the picture would replace. The xsb message does not, but
        // both start with the name given.
        const std::string picture = ": is the map file \"" + map + "\" itself; the picture would replace it\n";
        const struct {
            std::vector<std::string> args;
            std::string err;
        } cases[] = {
            {{"solve", "--png", name, map}, picture},
            {{"xsb", map, name}, ": is the map file itself; the export would replace it\n"},
        };
        for (const auto& c : cases) {
            const TCliResult result = Run(c.args);
            EXPECT_EQ(result.Status, 2);
            EXPECT_EQ(result.Out, "");
            EXPECT_EQ(result.Err, "kestrow-cli: " + name + c.err);
            // After every refusal the map keeps its exact bytes.
            EXPECT_EQ(clitest::ReadBytes(map), MapFileText(kPushExample));
        }
    }
}

TEST_F(CliTest, BadFilesAreNamedWithTheKeyFileMessages) {
    // The 'x' in the cells is what the key-file reader rejects as a whole number.
    const std::string bad = WriteFile("bad.map", "[MapData]\r\nMapWidth=8\r\nMapHeight=8\r\nMap=11x1\r\n");
    const TCliResult badCharacter = Run({"solve", bad});
    EXPECT_EQ(badCharacter.Status, 2);
    EXPECT_EQ(badCharacter.Out, "");
    EXPECT_EQ(badCharacter.Err, "kestrow-cli: " + bad + ": 'x' is not a valid integer value\n");

    const std::string missing = PathOf("missing.map");
    const TCliResult noFile = Run({"xsb", missing, PathOf("out.xsb")});
    EXPECT_EQ(noFile.Status, 2);
    // A missing map is named under "MAP:", and only the start of the message is checked.
    EXPECT_EQ(noFile.Err.rfind("kestrow-cli: MAP: File does not exist: " + missing + "\n", 0), 0u) << noFile.Err;
    // The map is read before anything is saved, so a failed read leaves no output file.
    EXPECT_FALSE(std::filesystem::exists(PathOf("out.xsb")));

    // The other maps are still solved; the status reports the bad one.
    const std::string good = WriteMap("good.map", kMoveExample);
    // The bad map gives status 2 and prints nothing on the standard output. So the good map's line
    // comes first, even though the bad map was named first.
    const TCliResult mixed = Run({"solve", bad, good});
    EXPECT_EQ(mixed.Status, 2);
    EXPECT_EQ(mixed.Out.rfind("file=" + good + " found=yes", 0), 0u) << mixed.Out;
}

TEST_F(CliTest, EveryBadMapFileExitsTwoWithItsMessage) {
    // Each bad file is made as its kind says, either a file with its text or a folder at its path.
    // Then its message is sought inside the error line.
    for (const badmaps::TBadMapFile& bad : badmaps::BadMapFiles()) {
        const std::string path = PathOf(bad.Name);
        if (bad.Kind == badmaps::TBadMapFile::kFile) WriteFile(bad.Name, bad.Text);
        if (bad.Kind == badmaps::TBadMapFile::kFolder) std::filesystem::create_directory(path);
        const TCliResult result = Run({"solve", path});
        EXPECT_EQ(result.Status, 2) << bad.Name;
        EXPECT_EQ(result.Out, "") << bad.Name;
        EXPECT_EQ(result.Err.rfind("kestrow-cli: " + path + ": ", 0), 0u) << result.Err;
        EXPECT_NE(result.Err.find(bad.Message), std::string::npos) << bad.Name << ": " << result.Err;
    }
}

struct TStatusCase {
    std::vector<std::string> Args;  // "MOVE", "PUSH" and "CLOSED" stand for the map files
    int Status;
    const char* ErrPart;  // found in stderr
};

class ExitStatusTest : public CliTest, public ::testing::WithParamInterface<TStatusCase> {};

// The map placeholders become written maps. An empty ErrPart is always found, so the cases that
// exit 0 or 1 check only the status.
TEST_P(ExitStatusTest, StatusAndMessage) {
    std::vector<std::string> args = GetParam().Args;
    for (std::string& arg : args) {
        if (arg == "MOVE") arg = WriteMap("move.map", kMoveExample);
        if (arg == "PUSH") arg = WriteMap("push.map", kPushExample);
        if (arg == "CLOSED") arg = WriteMap("closed.map", kNoPath);
    }
    const TCliResult result = Run(args);
    EXPECT_EQ(result.Status, GetParam().Status);
    EXPECT_NE(result.Err.find(GetParam().ErrPart), std::string::npos) << result.Err;
}

// Options may follow the maps, as with CLOSED, but not come before the subcommand. An unknown
// subcommand reads as a missing one. --repeat takes 1 to 1000000 and --png-cell 1 to 60.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExitStatusTest,
    ::testing::Values(TStatusCase{{"solve", "MOVE", "PUSH"}, 0, ""},
                      TStatusCase{{"solve", "MOVE", "CLOSED"}, 1, ""},
                      TStatusCase{{"solve", "--algo", "push-bfs", "MOVE"}, 2, "move.map: the box is not placed"},
                      TStatusCase{{"solve", "CLOSED", "--algo", "push-astar"}, 2,
                                  "closed.map: the box is not placed"},
                      TStatusCase{{}, 2, "A subcommand is required"},
                      TStatusCase{{"solve"}, 2, "MAP is required"},
                      TStatusCase{{"solve", "--algo", "dfs", "MOVE"}, 2,
                                  "--algo: dfs not in {bfs4,astar4,bfs8,push-bfs,push-astar,bfs,dijkstra,astar,"
                                  "greedy,bibfs,biastar,jps,prepared}"},
                      TStatusCase{{"solve", "--algo", "jps", "MOVE"}, 0, ""},
                      TStatusCase{{"solve", "--mode", "BX", "MOVE"}, 2, "--mode: BX not in {BP,BM}"},
                      TStatusCase{{"solve", "--mode", "bm", "--algo", "push-bfs", "PUSH"}, 0, ""},
                      TStatusCase{{"solve", "--repeat", "0", "MOVE"}, 2, "--repeat: Value 0 not in range 1 to 1000000"},
                      TStatusCase{{"solve", "--repeat", "1000001", "MOVE"}, 2, "--repeat: Value 1000001 not in range"},
                      TStatusCase{{"solve", "MOVE", "--repeat"}, 2, "--repeat: 1 required"},
                      TStatusCase{{"solve", "--png-cell", "61", "MOVE"}, 2, "--png-cell: Value 61 not in range 1 to 60"},
                      TStatusCase{{"solve", "--png", "", "MOVE"}, 2, "--png: takes the name of the picture file"},
                      TStatusCase{{"solve", "--json=yes", "MOVE"}, 2, "json was given a disallowed flag override"},
                      TStatusCase{{"bench", "--algo", "bfs4", "MOVE"}, 2, "The following argument was not expected: --algo"},
                      TStatusCase{{"bench", "--repeat", "0", "MOVE"}, 2, "--repeat: Value 0 not in range"},
                      TStatusCase{{"xsb", "MOVE"}, 2, "OUT is required"},
                      TStatusCase{{"xsb", "MOVE", "a", "b"}, 2, "The following argument was not expected: b"},
                      TStatusCase{{"draw", "MOVE"}, 2, "A subcommand is required"},
                      TStatusCase{{"--json", "solve", "MOVE"}, 2, "The following argument was not expected: --json"},
                      TStatusCase{{"solve", "--goal", "1,1", "--to", "1,1", "MOVE"}, 2, "--to excludes --goal"},
                      TStatusCase{{"solve", "--from", "1", "MOVE"}, 2, "--from: takes ROW,COL, two whole numbers from 0, not '1'"},
                      TStatusCase{{"solve", "--to", "1,-2", "MOVE"}, 2, "--to: takes ROW,COL"},
                      TStatusCase{{"solve", "--level", "0", "MOVE"}, 2, "--level: Value 0 not in range 1 to"}));

// Every usage error points to the help.
TEST_F(CliTest, UsageErrorsSayWhereTheHelpIs) {
    // A value that is not a number is a usage error, named by its option.
    const TCliResult result = Run({"solve", "--repeat", "x", WriteMap("move.map", kMoveExample)});
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(result.Out, "");
    EXPECT_EQ(result.Err.rfind("kestrow-cli: --repeat: ", 0), 0u) << result.Err;
    // The pointer to the help follows the message on a line of its own.
    EXPECT_NE(result.Err.find("\nTry 'kestrow-cli --help' for the usage.\n"), std::string::npos) << result.Err;
}

TEST_F(CliTest, HelpAndVersion) {
    // --help wins over the other options: it prints the subcommand's usage to the standard output
    // and exits 0.
    const TCliResult help = Run({"solve", "--json", "--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_EQ(help.Out.rfind("Usage:\n  kestrow-cli solve [--algo NAME] [--mode BP|BM] [--json]", 0), 0u) << help.Out;
    // The options' list names every search.
    EXPECT_NE(help.Out.find("{bfs4,astar4,bfs8,push-bfs,push-astar,bfs,dijkstra,astar,greedy,bibfs,biastar,jps,prepared}"),
              std::string::npos) << help.Out;

    const TCliResult version = Run({"--version"});
    EXPECT_EQ(version.Status, 0);
    // The version comes from the build's KESTROW_VERSION definition.
    EXPECT_EQ(version.Out, std::string("kestrow-cli ") + KESTROW_VERSION + "\n");
}

TEST_F(CliTest, RepeatReportsTheMedianOfItsRuns) {
    const std::string map = WriteMap("move.map", kMoveExample);
    for (const int repeat : {4, 5}) {
        const TCliResult result = Run({"solve", "--json", "--repeat", std::to_string(repeat), map});
        ASSERT_EQ(result.Status, 0);
        std::smatch match;
        // The times come in a fixed order, with the min and max between time_ms and the list of
        // runs.
        ASSERT_TRUE(std::regex_search(result.Out, match,
                                      std::regex("\"time_ms\":([0-9.e+-]+),\"min_ms\":[0-9.e+-]+,\"max_ms\":[0-9.e+-]+,\"runs_ms\":\\[([0-9.e+,-]*)\\]")))
            << result.Out;
        std::vector<double> runs = NumbersIn(match[2].str());
        ASSERT_EQ(runs.size(), size_t(repeat));
        std::sort(runs.begin(), runs.end());
        // Sorted, five runs have their median at index 2, and four runs take the mean of indices 1
        // and 2: runs of 1, 2, 3 and 4 give 2.5.
        const double median = repeat % 2 ? runs[2] : (runs[1] + runs[2]) / 2;
        EXPECT_DOUBLE_EQ(std::strtod(match[1].str().c_str(), nullptr), median);
    }
}

TEST_F(CliTest, BenchRunsEverySearchInBothPushModes) {
    const std::string map = WriteMap("push.map", kPushExample);
    const TCliResult table = Run({"bench", "--repeat", "2", map});
    EXPECT_EQ(table.Status, 0) << table.Err;
    std::vector<std::string> lines;
    std::istringstream stream(table.Out);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    // One header line, then fifteen rows: three move searches, each push search in both modes, and
    // eight grid searches.
    ASSERT_EQ(lines.size(), 16u) << table.Out;
    EXPECT_EQ(std::regex_replace(lines[0], std::regex(" +"), " "),
              "map search found nodes moves pushes cost min_ms median_ms max_ms best");
    // map, search, found, nodes, moves, pushes, cost, the times, then the marks of the window's
    // comparison: the fewest nodes of each kind (ties all marked) and the fastest. The rows of
    // the window's Compare All first, then the grid searches.
    const std::vector<std::string> rows = {
        "bfs4 yes", "astar4 yes", "bfs8 yes",
        "push-bfs/BP yes 4 12 2 2", "push-bfs/BM yes 7 10 4 4", "push-astar/BP yes", "push-astar/BM yes",
        "bfs yes", "dijkstra yes", "astar yes", "greedy yes", "bibfs yes", "biastar yes", "jps yes", "prepared yes"};
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string row = std::regex_replace(lines[i + 1], std::regex(" +"), " ");
        EXPECT_EQ(row.rfind(map + " " + rows[i], 0), 0u) << row;
        EXPECT_TRUE(std::regex_search(row, std::regex("( [0-9]+\\.[0-9]{4}){3}( fastest,?| fewest nodes)*$"))) << row;
        // A grid search's cost: three decimals, in a column of its own.
        if (i >= 7) {
            // Rows from bfs on are the grid searches: a "-" for pushes, then the cost with three
            // decimals.
            EXPECT_TRUE(std::regex_search(row, std::regex(" yes [0-9]+ [0-9]+ - [0-9]+\\.[0-9]{3} "))) << row;
        }
        // The median lies between the minimum and the maximum.
        std::smatch ms;
        // The last three numbers are the min, median and max, then any marks.
        ASSERT_TRUE(std::regex_search(row, ms, std::regex(" ([0-9.]+) ([0-9.]+) ([0-9.]+)( [a-z ,]*)?$"))) << row;
        EXPECT_LE(std::stod(ms[1]), std::stod(ms[2])) << row;
        EXPECT_LE(std::stod(ms[2]), std::stod(ms[3])) << row;
    }
    // Lines count from the header, so lines[4] is push-bfs/BP.
    EXPECT_NE(lines[4].find("fewest nodes"), std::string::npos);  // push-bfs/BP: 4 nodes
    // One fastest at least among the move searches and among the push searches.
    EXPECT_GE(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("fastest") != std::string::npos; }), 2);
    // push-astar/BP and push-astar/BM find the same 12 and 10 moves as push-bfs.
    EXPECT_NE(lines[6].find(" 12 "), std::string::npos);
    EXPECT_NE(lines[7].find(" 10 "), std::string::npos);

    const TCliResult json = Run({"bench", "--json", map});
    EXPECT_EQ(json.Status, 0);
    // Fifteen rows and no header in JSON.
    EXPECT_EQ(std::count(json.Out.begin(), json.Out.end(), '\n'), 15);
    // Five runs unless told otherwise.
    EXPECT_TRUE(std::regex_search(json.Out, std::regex("\"runs_ms\":\\[[^,\\]]+(,[^,\\]]+){4}\\]"))) << json.Out;
    EXPECT_NE(json.Out.find("\"search\":\"push-astar\",\"mode\":\"BM\",\"found\":true"), std::string::npos);
    const std::regex marks("\"fastest\":(true|false),\"fewest_nodes\":(true|false)");
    // Every row carries both marks, true or false.
    EXPECT_EQ(std::distance(std::sregex_iterator(json.Out.begin(), json.Out.end(), marks), std::sregex_iterator()), 15);
}

// Runs the comparison in-process and checks the bench's JSON against it row by row: the same
// order, names, modes, found flags, node counts and costs.
TEST_F(CliTest, BenchListsTheSearchesAndFiguresOfTheWindowsCompareAll) {
    const std::string map = WriteMap("push.map", kPushExample);
    const TCliResult bench = Run({"bench", "--json", "--repeat", "1", map});
    ASSERT_EQ(bench.Status, 0) << bench.Err;
    const std::optional<kestrow::TOpenedMap> opened = kestrow::OpenAnyMapFile(map, 8, 8, {});
    ASSERT_TRUE(opened);
    kestrow::TWorkControl control;
    const kestrow::TComparisonJobOutcome compared = kestrow::CompareSearchesJob(opened->Map, 1, 0, control);
    // No row may be cancelled, and a preparation time must be present.
    EXPECT_TRUE(compared.CancelledRows.empty());
    EXPECT_TRUE(compared.PreparationMs);
    std::istringstream lines(bench.Out);
    size_t row = 0;
    for (std::string line; std::getline(lines, line); ++row) {
        ASSERT_LT(row, compared.Rows.size()) << line;
        const nlohmann::json benched = nlohmann::json::parse(line);
        const kestrow::TSearchOutcome& window = compared.Rows[row];
        SCOPED_TRACE(line);
        EXPECT_EQ(benched["search"], std::string(window.Report.Search->CliName));
        // Only a push search has a mode.
        EXPECT_EQ(benched["mode"].is_null(), window.Report.Search->Kind == kestrow::TSearchKind::Move);
        if (!benched["mode"].is_null()) {
            // MovesFirst is printed as BM, and its absence as BP.
            EXPECT_EQ(benched["mode"], window.Report.MovesFirst ? "BM" : "BP");
        }
        EXPECT_EQ(benched["found"], window.Report.Found);
        EXPECT_EQ(benched["searched_nodes"], window.Report.Figures.SearchedNodes);
        EXPECT_DOUBLE_EQ(benched["cost"].get<double>(), window.Result.Cost);
    }
    EXPECT_EQ(row, compared.Rows.size());
    EXPECT_EQ(row, 15u);
}

TEST_F(CliTest, JsonEscapesAnyFileName) {
    // A quote, a backslash, a tab and a lone 0xff byte, then a valid UTF-8 é.
    const std::string name = std::string("a\"b\\c\td\xff") + "\xc3\xa9.map";
    const std::string map = WriteMap(name, kMoveExample);
    const TCliResult result = Run({"solve", "--json", map});
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Out.rfind("{\"file\":\"" + folder.string() + "/a\\\"b\\\\c\\td\\u00ff\xc3\xa9.map\",", 0), 0u)
        << result.Out;
}

}  // namespace
