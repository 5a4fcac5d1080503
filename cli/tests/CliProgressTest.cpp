// The progress bar of bench and scen, shown on a terminal only, and Ctrl+C printing the rows
// that had ended before the program exits with 130.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "CliRunner.h"
#include "MapFile.h"
#include "ProgressLine.h"
#include "SearchCatalog.h"
#include "TempFolder.h"
#include "TestMaps.h"

namespace {

using kestrow::SaveMapFile;

using kestrow::cli::TProgressLine;
using kestrow::GridSearchCatalog;
using kestrow::SearchCatalog;
using kestrow::TSearchEntry;
using kestrow::TSearchKind;

TEST(ProgressLineText, ShowsDoneOfTotalTheRateAndTheTimeLeft) {
    const struct {
        int64_t done, total;
        double seconds;
        int width;
        const char* text;
    } cases[] = {
        // The bar takes the width the figures leave, up to 40 cells.
        {120, 400, 4, 60, "[#########.....................]  120/400  30.0/s  0:09 left"},
        {0, 10, 0, 40, "[.................]  0/10  0.0/s  ? left"},
        {10, 10, 2, 40, "[#############]  10/10  5.0/s  0:00 left"},
        {1, 7200, 1, 60, "[.............................]  1/7200  1.0/s  1:59:59 left"},
        {3, 4, 1, 200, "[##############################..........]  3/4  3.0/s  0:00 left"},
        {50, 100, 1, 20, "  50/100  50.0/s  0:"},  // too narrow for a bar: the figures, cut
    };
    for (const auto& c : cases) EXPECT_EQ(TProgressLine::Text(c.done, c.total, c.seconds, c.width), c.text) << c.text;
}

// Whether the process has the file open, from its descriptors in /proc.
bool HasOpen(pid_t process, const std::string& file) {
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(file, error);
    std::filesystem::directory_iterator fd("/proc/" + std::to_string(process) + "/fd", error);
    for (; !error && fd != std::filesystem::directory_iterator(); fd.increment(error))
        if (std::filesystem::read_symlink(fd->path(), error) == target) return true;
    return false;
}

// The program with its standard error on a terminal (a pseudo-terminal the test reads), or on a
// file; `interrupt` is asked after each read whether to send SIGINT now.
struct TTerminalRun {
    int Status = -1;
    std::string Out, Terminal;
};

TTerminalRun RunOnTerminal(const std::vector<std::string>& args, const std::string& scratch,
                           const std::function<bool(const std::string& terminal, pid_t child)>& interrupt = {}) {
    TTerminalRun run;
    int master = -1, slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return run;
    const std::string outPath = scratch + "/stdout.txt";
    std::vector<std::string> argv = clitest::ProgramAndArguments(args);
    const std::vector<char*> pointers = clitest::ExecPointers(argv);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || ::dup2(out, 1) < 0 || ::dup2(slave, 2) < 0) ::_exit(127);
        ::close(master);
        ::execv(pointers[0], pointers.data());
        ::_exit(127);
    }
    ::close(slave);
    bool sent = false;
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        pollfd wait{master, POLLIN, 0};
        if (::poll(&wait, 1, 20) > 0) {
            char buffer[4096];
            const ssize_t got = ::read(master, buffer, sizeof buffer);
            if (got <= 0) break;  // the child closed the terminal: it has ended
            run.Terminal.append(buffer, size_t(got));
        }
        if (!sent && interrupt && interrupt(run.Terminal, child)) sent = ::kill(child, SIGINT) == 0;
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(120)) ::kill(child, SIGKILL);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) == child && WIFEXITED(status)) run.Status = WEXITSTATUS(status);
    ::close(master);
    run.Out = clitest::ReadBytes(outPath);
    return run;
}

size_t LineCount(const std::string& text) { return size_t(std::count(text.begin(), text.end(), '\n')); }

// The rows of a bench on a map with every point placed: each move search, each push search in
// both modes, then every grid search.
const size_t kBenchRows = [] {
    size_t rows = GridSearchCatalog().size();
    for (const TSearchEntry& search : SearchCatalog()) rows += search.Kind == TSearchKind::Push ? 2 : 1;
    return rows;
}();
const std::string kOfAllRows = "/" + std::to_string(kBenchRows);

class CliProgressTest : public TempFolderTest {
protected:
    // An open 300 x 300 map with every point placed: each search takes a while when repeated.
    std::string BigMap() const {
        TMapData map = searchtest::OpenMap(300, 300);
        searchtest::Place(map, {1, 1}, {297, 297}, {2, 2});
        const std::string path = PathOf("big.map");
        SaveMapFile(path, map);
        return path;
    }
};

TEST_F(CliProgressTest, BenchShowsItsProgressOnATerminalOnlyAndNotWhenQuiet) {
    const std::string map = BigMap();
    const TTerminalRun shown = RunOnTerminal({"bench", "--repeat", "1", "--json", map}, folder.string());
    EXPECT_EQ(shown.Status, 0);
    EXPECT_TRUE(std::regex_search(shown.Terminal, std::regex(R"(\r\[#*\.*\]  [0-9]+)" + kOfAllRows + R"(  [0-9.]+/s  [0-9:?]+ left)")))
        << shown.Terminal;
    EXPECT_EQ(LineCount(shown.Out), kBenchRows);
    EXPECT_EQ(shown.Out.find('\r'), std::string::npos);

    const TTerminalRun quiet = RunOnTerminal({"bench", "--repeat", "1", "--quiet", "--json", map}, folder.string());
    EXPECT_EQ(quiet.Status, 0);
    EXPECT_EQ(quiet.Terminal, "");
    EXPECT_EQ(LineCount(quiet.Out), kBenchRows);

    const clitest::TCliResult toFile = clitest::RunCli({"bench", "--repeat", "1", "--json", map}, folder.string());
    EXPECT_EQ(toFile.Status, 0);
    EXPECT_EQ(toFile.Err, "");
}

TEST_F(CliProgressTest, CtrlCPrintsTheRowsThatEndedAndExitsWith130) {
    const std::string map = BigMap();
    // Interrupted once the bar shows two searches done; more may end before the signal lands.
    const TTerminalRun bench = RunOnTerminal({"bench", "--repeat", "200", "--json", map}, folder.string(),
                                             [](const std::string& terminal, pid_t) {
                                                 return std::regex_search(terminal, std::regex(R"(  [1-9][0-9]*)" + kOfAllRows + " "));
                                             });
    EXPECT_EQ(bench.Status, 130) << bench.Terminal;
    EXPECT_GE(LineCount(bench.Out), 1u);
    EXPECT_LT(LineCount(bench.Out), kBenchRows);
    std::istringstream rows(bench.Out);
    for (std::string row; std::getline(rows, row);) EXPECT_NE(row.find("\"found\":true"), std::string::npos) << row;

    // A scenario: the problems that ended, then the summary of those.
    const std::string scen = PathOf("big.map.scen");
    std::string text = "version 1\n";
    for (int i = 0; i < 2000; ++i) text += "0\tbig.map\t300\t300\t1\t1\t297\t297\t0\n";
    WriteBytes(scen, text);
    const TTerminalRun scenRun = RunOnTerminal({"scen", "--jobs", "2", "--repeat", "20", "--algo", "bfs", scen},
                                               folder.string(), [](const std::string& terminal, pid_t) {
                                                   return std::regex_search(terminal, std::regex(R"(  [1-9][0-9]*/2000 )"));
                                               });
    EXPECT_EQ(scenRun.Status, 130) << scenRun.Terminal;
    EXPECT_NE(scenRun.Out.find("bfs"), std::string::npos) << scenRun.Out;
}

TEST_F(CliProgressTest, CtrlCWhileAMapIsAPipeNobodyWritesPrintsTheSummaryAndExitsWith130) {
    ASSERT_EQ(::mkfifo(PathOf("f.map").c_str(), 0600), 0);
    WriteBytes(PathOf("s.scen"), "version 1\n0\tf.map\t8\t8\t1\t1\t2\t2\t1\n");
    const struct {
        std::vector<std::string> args;
        const char* printed;  // the start of what the command prints at its end
    } cases[] = {
        {{"scen", "--algo", "bfs", PathOf("s.scen")}, "\nsearch "},
        {{"bench", PathOf("f.map")}, "map "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        // Ctrl+C once the program has had the pipe open a while: sent earlier, on a loaded machine, it
        // could land before the program has started and end it as SIGINT's default does.
        std::optional<std::chrono::steady_clock::time_point> opened;
        const TTerminalRun run = RunOnTerminal(c.args, folder.string(), [&](const std::string&, pid_t child) {
            if (!opened && HasOpen(child, PathOf("f.map"))) opened = std::chrono::steady_clock::now();
            return opened && std::chrono::steady_clock::now() - *opened > std::chrono::milliseconds(200);
        });
        EXPECT_EQ(run.Status, 130) << run.Terminal;
        EXPECT_EQ(run.Out.rfind(c.printed, 0), 0u) << run.Out;
        EXPECT_NE(run.Terminal.find(PathOf("f.map") + ": Reading stopped"), std::string::npos) << run.Terminal;
    }
}

}  // namespace
