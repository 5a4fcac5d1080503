#pragma once
// The command line: which command, its options and its files.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "MapRun.h"

namespace kestrow::cli {

enum class TCommand { Solve, Bench, Xsb, Scen, Replay, SolveLevel };

/// The largest --repeat: every run's time is kept for the median.
inline constexpr int32_t kMaxRepeat = 1'000'000;
/// The most worker threads scen starts: far more than any machine's cores.
inline constexpr int32_t kMaxJobs = 256;

/// What the command line asks for.
struct TCliOptions {
    TCommand Command = TCommand::Solve;
    std::string Algo = "bfs4";    // scen: a move search, "all" or "exact" (its default)
    bool MovesFirst = false;      // --mode BM
    bool Json = false;
    bool Quiet = false;           // bench and scen: no progress bar on a terminal
    bool Cells = false;
    int32_t Repeat = 1;           // solve and scen: 1, bench: 5 unless given
    int64_t Limit = 0;            // scen: the first N problems; 0 all
    int32_t Jobs = 1;             // scen: worker threads, every core unless given; solve-level: 1 or 2
    std::string CsvFile;          // scen: also writes the figures per problem and search here
    std::string Png;              // solve: write the result's picture there
    int32_t PngCell = 1;          // solve: the picture's pixels per cell
    TMapChoice Choice;            // --from, --to, --box, --goal, --level
    std::string Lurd;             // replay: the solution's text
    std::string LurdFile;         // replay: the file that holds it
    std::string ScenDir;          // scen: every scenario file under this folder
    bool AllLevels = false;       // solve-level: --level all
    bool OptimalPushes = false;   // solve-level: --optimal pushes
    double TimeLimitSeconds = 60; // solve-level: a level's time limit
    int32_t MemoryMB = 1024;      // solve-level: the states' memory (kDefaultSolveMemoryMB)
    std::vector<std::string> Files;  // the maps; for xsb the map and the output file; for scen the scenario files
};

/// Reads the arguments after the program name. Help, the version and usage errors are written
/// here (CLI11's texts, the errors after "kestrow-cli: "); then nothing is returned and `status`
/// holds the exit status.
std::optional<TCliOptions> ParseArguments(const std::vector<std::string>& args, int& status);

}  // namespace kestrow::cli
