// solve-level as a user runs it: every level of a small collection in the file's order, each
// solution replayed by the replay command, the summary, the exit status and the refused options.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "CliRunner.h"
#include "TempFolder.h"

namespace {

using clitest::TCliResult;
using OrderedJson = nlohmann::ordered_json;  // the keys in the order written

// Three levels: four pushes at the fewest, one that cannot be solved (a box in a corner off the
// goals), and one push.
constexpr const char* kCollection =
    "Two boxes\n"
    "######\n"
    "#    #\n"
    "# $$ #\n"
    "#.@ .#\n"
    "######\n"
    "\n"
    "Cornered\n"
    "#####\n"
    "#$  #\n"
    "# @.#\n"
    "#####\n"
    "\n"
    "One push\n"
    "#####\n"
    "#@$.#\n"
    "#####\n";

// Tests the solve-level command end to end. SetUp writes a three-level collection into the
// temporary folder, and Run starts the command line tool in that folder. One test reads the JSON
// lines, checking each level's key order and result, and replays every solution through the replay
// command. Another checks the plain one-line output for a single level, and a third checks that
// refused options exit with status 2.
class SolveLevelCommandTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // Every test reads this file, so it must exist before any Run call.
        WriteBytes(PathOf("set.xsb"), kCollection);
    }
    TCliResult Run(const std::vector<std::string>& args) const { return clitest::RunCli(args, folder.string()); }
};

// Splits the tool's output into one JSON object per line, keeping the key order, so the tests can
// check the order in which keys were written.
std::vector<OrderedJson> OrderedJsonLines(const std::string& text) {
    std::vector<OrderedJson> lines;
    std::istringstream in(text);
    // A line that is not valid JSON makes parse throw, which fails the test instead of skipping
    // the line.
    for (std::string line; std::getline(in, line);) lines.push_back(OrderedJson::parse(line));
    return lines;
}

TEST_F(SolveLevelCommandTest, EveryLevelInOrderWithASummaryAndSolutionsThatReplay) {
    const TCliResult run = Run({"solve-level", "--level", "all", "--optimal", "pushes", "--json", PathOf("set.xsb")});
    EXPECT_EQ(run.Status, 1) << run.Err;  // one level has no solution
    const std::vector<OrderedJson> lines = OrderedJsonLines(run.Out);
    ASSERT_EQ(lines.size(), 4u) << run.Out;
    const std::vector<std::string> keys = {"level", "title", "solved", "result", "lurd", "pushes", "moves", "states", "time_ms", "optimal"};
    // Index k is level k + 1, and -1 marks the unsolvable level.
    const int expectedPushes[] = {4, -1, 1};
    for (int k = 0; k < 3; ++k) {
        const OrderedJson& line = lines[k];
        std::vector<std::string> order;
        for (auto it = line.begin(); it != line.end(); ++it) order.push_back(it.key());
        if (expectedPushes[k] < 0) {
            EXPECT_EQ(order.back(), "why");  // an unsolved level says why
        }
        // Cuts off trailing keys such as "why" so only the first ten are compared. A line with
        // fewer keys is padded with empty strings and fails the comparison.
        order.resize(keys.size());
        EXPECT_EQ(order, keys);
        EXPECT_EQ(line["level"], k + 1);
        if (expectedPushes[k] < 0) {
            EXPECT_EQ(line["solved"], false);
            EXPECT_EQ(line["result"], "unsolvable");
            EXPECT_TRUE(line["lurd"].is_null());
            continue;
        }
        EXPECT_EQ(line["solved"], true);
        EXPECT_EQ(line["optimal"], true);
        EXPECT_EQ(line["pushes"], expectedPushes[k]);
        const std::string lurd = line["lurd"];
        // The move count must equal the length of the lurd string, one character per step.
        EXPECT_EQ(line["moves"], int(lurd.size()));
        // Replaying the reported solution must exit 0, which shows the solution really solves that
        // level.
        const TCliResult replay = Run({"replay", "--level", std::to_string(k + 1), "--lurd", lurd, PathOf("set.xsb")});
        EXPECT_EQ(replay.Status, 0) << replay.Out;
    }
    EXPECT_EQ(lines[1]["title"], "Cornered");
    // The fourth line carries the summary: 2 solved plus 1 unsolvable makes the 3 levels, with 0
    // left.
    const OrderedJson& summary = lines[3]["summary"];
    EXPECT_EQ(summary["levels"], 3);
    EXPECT_EQ(summary["solved"], 2);
    EXPECT_EQ(summary["unsolvable"], 1);
    EXPECT_EQ(summary["left"], 0);
}

TEST_F(SolveLevelCommandTest, OneLevelAskedAndSolvedExitsZeroWithOneLine) {
    const TCliResult run = Run({"solve-level", "--level", "3", "--jobs", "2", PathOf("set.xsb")});
    EXPECT_EQ(run.Status, 0) << run.Err;
    // rfind from position 0 returning 0 checks that the output starts with this prefix.
    EXPECT_EQ(run.Out.rfind("level=3 title=\"One push\" result=solved pushes=1 moves=1 ", 0), 0u) << run.Out;
    EXPECT_NE(run.Out.find(" lurd=R\n"), std::string::npos) << run.Out;
}

TEST_F(SolveLevelCommandTest, RefusedOptionsExitTwo) {
    // Each pair goes between the command name and the file. Level 9 is past the collection's three
    // levels.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--level", "0"}, {"--level", "some"}, {"--optimal", "moves"}, {"--jobs", "3"}, {"--memory", "0"}, {"--time-limit", "0"}, {"--level", "9"}}) {
        std::vector<std::string> full = {"solve-level"};
        full.insert(full.end(), args.begin(), args.end());
        full.push_back(PathOf("set.xsb"));
        const TCliResult run = Run(full);
        // On failure, the offending option pair is printed.
        EXPECT_EQ(run.Status, 2) << args[0] << " " << args[1];
        EXPECT_FALSE(run.Err.empty());
    }
}

}  // namespace
