/*
 * Turns the command line into a TCliOptions through CLI11. The TCommandLine constructor declares
 * every command and its options, binding most values straight into the shared options and single
 * file names into members of its own. Each command's preparse callback records which command it is
 * and sets that command's defaults before its options are read, so any value given on the line
 * wins. Parse splits the arguments at "--", lets CLI11 read the part before it, then builds Files
 * from each command's file options and the part after it, and checks their count. ParseArguments
 * wraps all of this and turns CLI11's errors, help and version into an exit status.
 */
#include "CliOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <climits>
#include <iterator>
#include <thread>
#include <utility>

#include "Console.h"
#include "SearchCatalog.h"
#include "Usage.h"

namespace kestrow::cli {

namespace {

// Set by the bench command's preparse callback, before its options are read, so a given --repeat
// still replaces it.
constexpr int32_t kBenchRepeat = 5;

// The command-line names of the searches that `fits` accepts, both tables in order.
std::vector<std::string> SearchNamesWhere(bool (*fits)(const TSearchEntry&)) {
    // The list feeds CLI::IsMember for --algo, so it fixes which names a command accepts.
    std::vector<std::string> names;
    for (const auto table : {SearchCatalog(), GridSearchCatalog()})
        for (const TSearchEntry& entry : table)
            if (fits(entry)) names.emplace_back(entry.CliName);
    return names;
}

std::vector<std::string> ScenAlgoNames() {
    std::vector<std::string> names = SearchNamesWhere([](const TSearchEntry& e) { return e.Kind == TSearchKind::Move; });
    // These two words are added after the search names so that IsMember accepts them alongside the
    // move searches; "exact" is also scen's default, set in its preparse callback.
    names.insert(names.end(), {"all", "exact"});
    return names;
}

// "ROW,COL", two whole numbers from 0; nothing when the text is not that.
std::optional<TPoint> CellOf(const std::string& text) {
    // For "3,7" the first from_chars reads 3 and stops on the comma, the second reads 7 and stops
    // at the end, giving {3, 7}. "3,7x" fails because the second read stops before the end. "3,"
    // fails because there is nothing to read after the comma. "-1,2" parses but is refused by the
    // sign check. A number too large for int32_t makes from_chars report an error.
    int32_t row = -1, column = -1;
    const char* end = text.data() + text.size();
    const auto [comma, rowError] = std::from_chars(text.data(), end, row);
    if (rowError != std::errc() || comma == end || *comma != ',') return std::nullopt;
    const auto [stop, columnError] = std::from_chars(comma + 1, end, column);
    if (columnError != std::errc() || stop != end || row < 0 || column < 0) return std::nullopt;
    return TPoint{row, column};
}

// An empty string tells CLI11 the value passed; any other string is printed as the error.
const CLI::Validator kCellCheck(
    [](const std::string& text) { return CellOf(text) ? std::string() : "takes ROW,COL, two whole numbers from 0, not '" + text + "'"; },
    "ROW,COL");

// hardware_concurrency may report 0, which the clamp raises to one thread; it also caps the count
// at kMaxJobs.
int32_t EveryCore() { return std::clamp(int32_t(std::thread::hardware_concurrency()), 1, kMaxJobs); }

// The tool's commands and options, each value checked by CLI11 as it is read.
class TCommandLine {
public:
    explicit TCommandLine(TCliOptions& options) : options_(options) {
        app_.set_help_flag("-h,--help", "print the usage and exit");
        app_.set_version_flag("--version", VersionText(), "print the version and exit");
        // Exactly one command must be given; with fallthrough off, a command's unknown options are
        // not passed up to the top level.
        app_.require_subcommand(1, 1);
        app_.fallthrough(false);
        app_.formatter(UsageFormatter());
        app_.footer(UsageFooter());
        app_.failure_message([](const CLI::App*, const CLI::Error& e) {
            return "kestrow-cli: " + std::string(e.what()) + "\nTry 'kestrow-cli --help' for the usage.\n";
        });
        // With TakeLast, an option given twice keeps its last value instead of failing.
        app_.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

        CLI::App* solve = Command("solve", "run one search on each map file and print what it found", TCommand::Solve);
        Algo(solve, SearchNamesWhere([](const TSearchEntry&) { return true; }),
             "the search (default bfs4); grid searches on eight directions without corner cutting, octile cost");
        Mode(solve);
        Flag(solve, "--json", options_.Json, "one JSON object per line");
        Flag(solve, "--cells", options_.Cells, "also print every cell's result pair (X, Y), row by row");
        Repeat(solve, "run each search N times and report the median time (default 1)");
        // Parse also refuses --png unless exactly one map file is given.
        solve->add_option("--png", options_.Png, "also draw the map with the search's colours and its path as a PNG picture (one map only)")
            ->type_name("FILE")
            ->check(CLI::Validator([](const std::string& v) { return v.empty() ? std::string("takes the name of the picture file, not an empty name") : ""; }, "FILE"));
        solve->add_option("--png-cell", options_.PngCell, "the picture's cell size: 1 pixel per cell (default), or 2 to 60 pixels with grid lines")
            ->type_name("N")
            ->check(CLI::Range(1, 60));
        MapChoice(solve);
        Maps(solve);

        CLI::App* bench = Command("bench", "run every search on each map file (the push searches in both modes) after one untimed run, and print the minimum, median and maximum time", TCommand::Bench);
        Repeat(bench, "run each search N times after the warm-up (default 5)");
        Flag(bench, "--json", options_.Json, "one JSON object per line");
        Flag(bench, "--quiet", options_.Quiet, "no progress bar on standard error (shown only on a terminal)");
        MapChoice(bench);
        Maps(bench);

        CLI::App* xsb = Command("xsb", "export a map file as an XSB level", TCommand::Xsb);
        // Every positional file option goes into fileOptions_ so that Parse can drop its
        // required() when the files follow "--".
        fileOptions_.push_back(xsb->add_option("MAP", xsbMap_, "the map file")->required()->check(CLI::ExistingFile));
        fileOptions_.push_back(xsb->add_option("OUT", xsbOut_, "the XSB file to write")->required());

        CLI::App* scen = Command("scen", "run move searches on every problem of scenario files and check each against the file's optimal length", TCommand::Scen);
        Algo(scen, ScenAlgoNames(), "a move search, all of them, or the exact ones (default exact)");
        Flag(scen, "--json", options_.Json, "one JSON object per problem and search");
        Flag(scen, "--quiet", options_.Quiet, "no progress bar on standard error (shown only on a terminal)");
        scen->add_option("--limit", options_.Limit, "only the first N problems of each file")->type_name("N")->check(CLI::Range(int64_t(1), INT64_MAX));
        scen->add_option("--jobs", options_.Jobs, "run the problems on N threads (default: every core); the output keeps the file's order")
            ->type_name("N")
            ->check(CLI::Range(1, kMaxJobs));
        Repeat(scen, "run each search N times after the warm-up (default 1)");
        scen->add_option("--csv", options_.CsvFile, "also write the figures of every problem and search to FILE as CSV")
            ->type_name("FILE");
        scen->add_option("--dir", options_.ScenDir, "also every scenario file under the folder: a summary per map and for the set")
            ->type_name("FOLDER")
            ->check(CLI::ExistingDirectory);
        // Not required here, unlike the other commands' files: Parse instead demands either a file
        // or --dir.
        fileOptions_.push_back(scen->add_option("FILE.scen", scenFiles_, "the scenario files; more than one: a summary per map and for the set")
                                   ->check(CLI::ExistingFile));

        CLI::App* replay = Command("replay", "play a solution in LURD text on a level: whether every step is legal and the level ends solved", TCommand::Replay);
        lurd_ = replay->add_option("--lurd", options_.Lurd, "the solution: l u r d walk, L U R D push")->type_name("TEXT");
        lurdFile_ = replay->add_option("--lurd-file", options_.LurdFile, "the file that holds the solution (without either: the solution the level file gives after the level)")->type_name("FILE");
        // At most one of the two may be given; giving neither is allowed.
        lurd_->excludes(lurdFile_);
        Flag(replay, "--json", options_.Json, "one JSON object");
        replay->add_option_function<int32_t>("--level", [this](int32_t v) { options_.Choice.Level = v; }, "the level of an XSB collection (default 1)")
            ->type_name("N")
            ->check(CLI::Range(1, INT32_MAX));
        fileOptions_.push_back(replay->add_option("LEVEL", replayLevel_, "the level: an XSB file or a map file")->required());

        CLI::App* solveLevel = Command("solve-level", "solve whole box-pushing levels: every box onto a goal, each solution replayed before it is printed", TCommand::SolveLevel);
        // The check accepts "all" or a whole number from 1; LevelOrAll then sets AllLevels or
        // Choice.Level.
        solveLevel->add_option_function<std::string>("--level", [this](const std::string& v) { LevelOrAll(v); }, "the level of an XSB collection, or all of them (default 1)")
            ->type_name("N|all")
            ->check(CLI::Validator([](const std::string& v) { return v == "all" || LevelNumber(v) ? std::string() : "takes a level number from 1 or 'all', not '" + v + "'"; }, "N|all"));
        // OptimalPushes becomes true only for "pushes"; "none" sets it false.
        solveLevel->add_option_function<std::string>("--optimal", [this](const std::string& v) { options_.OptimalPushes = v == "pushes"; },
                                                      "pushes: the fewest pushes, proven; none: any solution, found soonest (default)")
            ->type_name("pushes|none")
            ->check(CLI::IsMember({"pushes", "none"}));
        solveLevel->add_option("--time-limit", options_.TimeLimitSeconds, "seconds a level may take (default 60)")
            ->type_name("SECONDS")
            ->check(CLI::Range(0.001, 1e6));
        solveLevel->add_option("--memory", options_.MemoryMB, "megabytes the states of a level may take (default " + std::to_string(kDefaultSolveMemoryMB) + ")")
            ->type_name("MB")
            ->check(CLI::Range(1, kMaxSolveMemoryMB));
        solveLevel->add_option("--jobs", options_.Jobs, "threads per level: 1 (default) or 2, two searches of different order side by side")
            ->type_name("N")
            ->check(CLI::Range(1, kMaxSolveThreads));
        Flag(solveLevel, "--json", options_.Json, "one JSON object per level, then one for the summary");
        fileOptions_.push_back(solveLevel->add_option("FILE", solveLevelFile_, "an XSB file of one level or many, or a Kestrow map with a level")->required());
    }

    /// Throws CLI11's errors, help and version included.
    void Parse(const std::vector<std::string>& args) {
        // Whatever follows "--" is a file. CLI11 (2.1) would hand it back to the top level once a
        // command has its first file, so it reads only what comes before, the files after it
        // then not required of it.
        const auto mark = std::find(args.begin(), args.end(), "--");
        // For {"bench", "a.map", "--", "b.map"}, the tail is {"b.map"}, and CLI11 is given
        // {"a.map", "bench"}: the arguments before the mark in reverse order, the order its vector
        // parse expects.
        const std::vector<std::string> tail(mark == args.end() ? mark : mark + 1, args.end());
        if (!tail.empty())
            for (CLI::Option* files : fileOptions_) files->required(false);
        app_.parse(std::vector<std::string>(std::make_reverse_iterator(mark), args.rend()));  // the last first
        // mode_ is set only when --mode was given, and the IsMember transform has already turned
        // "bm" into "BM".
        if (mode_) options_.MovesFirst = *mode_ == "BM";
        switch (options_.Command) {
            case TCommand::Xsb: options_.Files = NamedFiles({&xsbMap_, &xsbOut_}, tail, "MAP"); break;
            case TCommand::Scen:
                options_.Files = scenFiles_;
                options_.Files.insert(options_.Files.end(), tail.begin(), tail.end());
                if (options_.Files.empty() && options_.ScenDir.empty()) throw CLI::RequiredError("FILE.scen or --dir");
                break;
            case TCommand::Replay: options_.Files = NamedFiles({&replayLevel_}, tail, "LEVEL"); break;
            case TCommand::SolveLevel: options_.Files = NamedFiles({&solveLevelFile_}, tail, "FILE"); break;
            // The solve and bench commands take any number of maps from the MAP option and then
            // from the tail, but at least one.
            default:
                options_.Files.insert(options_.Files.end(), tail.begin(), tail.end());
                if (options_.Files.empty()) throw CLI::RequiredError("MAP");
        }
        if (options_.Command == TCommand::Solve && !options_.Png.empty() && options_.Files.size() != 1)
            throw CLI::ValidationError("--png", "draws one map; give one map file");
    }

    // CLI11 prints the help, the version or the error, and returns 0 only for help and version.
    int Exit(const CLI::Error& e) { return app_.exit(e); }

private:
    // A command's single files: those given before "--", then those after it, in order.
    static std::vector<std::string> NamedFiles(const std::vector<std::string*>& named, const std::vector<std::string>& tail,
                                               const std::string& first) {
        // For xsb, with MAP "a.map" and the tail {"b.xsb"}, files becomes {"a.map", "b.xsb"}. With
        // only "a.map" it throws RequiredError("OUT"). This can only happen with two named files,
        // since one named file with nothing at all is caught by the empty check. A third file is
        // reported as the extra one.
        std::vector<std::string> files;
        for (const std::string* file : named)
            if (!file->empty()) files.push_back(*file);
        files.insert(files.end(), tail.begin(), tail.end());
        if (files.empty()) throw CLI::RequiredError(first);
        if (files.size() < named.size()) throw CLI::RequiredError("OUT");
        if (files.size() > named.size()) throw CLI::ExtrasError({files[named.size()]});
        return files;
    }

    CLI::App* Command(const std::string& name, const std::string& description, TCommand command) {
        CLI::App* app = app_.add_subcommand(name, description);
        app->group("Commands");
        app->formatter(app_.get_formatter());
        app->footer(CommandFooter(name));
        // CLI11 runs this only for the command that was named, before reading its options, so
        // these defaults sit under whatever the user gives.
        app->preparse_callback([this, command](size_t) {
            options_.Command = command;
            if (command == TCommand::Bench) options_.Repeat = kBenchRepeat;
            if (command == TCommand::Scen) {
                options_.Algo = "exact";
                options_.Jobs = EveryCore();
            }
        });
        return app;
    }

    void Algo(CLI::App* app, std::vector<std::string> names, const std::string& description) {
        app->add_option("--algo", options_.Algo, description)->type_name("NAME")->check(CLI::IsMember(std::move(names)));
    }

    void Mode(CLI::App* app) {
        app->add_option_function<std::string>("--mode", [this](const std::string& v) { mode_ = v; },
                                              "push searches: BP fewest pushes, then fewest moves (default); BM fewest moves, then fewest pushes")
            ->type_name("BP|BM")
            ->transform(CLI::IsMember({"BP", "BM"}, CLI::ignore_case));
    }

    void Repeat(CLI::App* app, const std::string& description) {
        // Range keeps N between 1 and kMaxRepeat.
        app->add_option("--repeat", options_.Repeat, description)->type_name("N")->check(CLI::Range(1, kMaxRepeat));
    }

    static void Flag(CLI::App* app, const std::string& name, bool& value, const std::string& description) {
        // The flag takes no value, so a form such as --json=false is refused.
        app->add_flag(name, value, description)->disable_flag_override();
    }

    void Maps(CLI::App* app) {
        fileOptions_.push_back(
            app->add_option("MAP", options_.Files, "map files: Kestrow .map, grid benchmark maps, XSB levels")->required());
    }

    void MapChoice(CLI::App* app) {
        TMapChoice& choice = options_.Choice;
        const char* group = "Map options";
        // The lambda stores into the referenced TMapChoice field. kCellCheck has already refused
        // bad text, so CellOf yields a point there.
        const auto point = [&](const char* name, std::optional<TPoint>& target, const char* description) {
            return app
                ->add_option_function<std::string>(
                    name, [&target](const std::string& text) { target = CellOf(text); }, description)
                ->type_name("ROW,COL")
                ->check(kCellCheck)
                ->group(group);
        };
        point("--from", choice.From, "place the man there");
        CLI::Option* to = point("--to", choice.To, "place the end point there");
        point("--box", choice.Box, "place the box there (on an XSB level: which of its boxes)");
        // The end point can come from --to or --goal, but not from both.
        point("--goal", choice.Goal, "the end point (on an XSB level: which of its goals)")->excludes(to);
        app->add_option_function<int32_t>("--level", [&choice](int32_t v) { choice.Level = v; }, "the level of an XSB collection (default 1)")
            ->type_name("N")
            ->check(CLI::Range(1, INT32_MAX))
            ->group(group);
    }

    TCliOptions& options_;
    // Left empty when --mode is absent, which keeps MovesFirst at its TCliOptions default.
    std::optional<std::string> mode_;
    // --level of solve-level: a number or "all".
    static std::optional<int32_t> LevelNumber(const std::string& text) {
        int32_t n = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
        // "3" gives 3. "0", "3a" and "all" give nothing: a number below 1, leftover text, or no
        // number at all.
        return error == std::errc() && end == text.data() + text.size() && n >= 1 ? std::optional(n) : std::nullopt;
    }
    void LevelOrAll(const std::string& text) {
        options_.AllLevels = text == "all";
        // When the text is "all", Choice.Level keeps its default.
        if (!options_.AllLevels) options_.Choice.Level = LevelNumber(text);
    }

    // The single file names of xsb, replay and solve-level, before Parse merges them with the tail
    // through NamedFiles.
    std::string xsbMap_, xsbOut_, replayLevel_, solveLevelFile_;
    std::vector<std::string> scenFiles_;
    CLI::Option* lurd_ = nullptr;  // replay's solution, one of the two
    CLI::Option* lurdFile_ = nullptr;
    std::vector<CLI::Option*> fileOptions_;  // every command's files
    // This is declared last among the members but is still constructed before the constructor body
    // adds the commands to it.
    CLI::App app_{"kestrow-cli runs Kestrow's path searches on map files.", "kestrow-cli"};
};

}  // namespace

std::optional<TCliOptions> ParseArguments(const std::vector<std::string>& args, int& status) {
    TCliOptions options;
    TCommandLine commandLine(options);
    try {
        commandLine.Parse(args);
    } catch (const CLI::ParseError& e) {
        // Flushes what is already on standard output so it appears before CLI11's message.
        std::fflush(stdout);
        // Help and version exit with kAllFound and errors with kBadInput; either way no options
        // are returned, and the caller tells them apart only by status.
        status = commandLine.Exit(e) == 0 ? kAllFound : kBadInput;
        return std::nullopt;
    }
    return options;
}

}  // namespace kestrow::cli
