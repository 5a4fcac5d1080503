#include "CliOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>
#include <string_view>

#include "SearchCatalog.h"

namespace kestrow::cli {

namespace {

constexpr int32_t kBenchRepeat = 5;

std::optional<int32_t> WholeNumber(std::string_view text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

int32_t ParseRepeat(const std::string& text) {
    const std::optional<int32_t> value = WholeNumber(text);
    if (!value || *value < 1 || *value > kMaxRepeat)
        throw EUsageError("--repeat takes a whole number from 1 to " + std::to_string(kMaxRepeat) + ", not '" +
                          text + "'");
    return *value;
}

// A count of problems or a level number: 1 or more.
int32_t ParseCount(const std::string& option, const std::string& text) {
    const std::optional<int32_t> value = WholeNumber(text);
    if (!value || *value < 1) throw EUsageError(option + " takes a whole number of 1 or more, not '" + text + "'");
    return *value;
}

// The picture's cell size: 1 pixel, or a cell of 2 to 60 pixels with the grid's lines.
int32_t ParsePngCell(const std::string& text) {
    const std::optional<int32_t> value = WholeNumber(text);
    if (!value || *value < 1 || *value > 60) throw EUsageError("--png-cell takes a whole number from 1 to 60, not '" + text + "'");
    return *value;
}

// The picture's file: any name but none.
std::string ParsePngFile(const std::string& text) {
    if (text.empty()) throw EUsageError("--png takes the name of the picture file, not an empty name");
    return text;
}

// "ROW,COL", both from 0.
TPoint ParseCell(const std::string& option, const std::string& text) {
    const size_t comma = text.find(',');
    const std::optional<int32_t> row = WholeNumber(std::string_view(text).substr(0, comma));
    const std::optional<int32_t> column =
        comma == std::string::npos ? std::nullopt : WholeNumber(std::string_view(text).substr(comma + 1));
    if (!row || !column || *row < 0 || *column < 0)
        throw EUsageError(option + " takes ROW,COL, two whole numbers from 0, not '" + text + "'");
    return {*row, *column};
}

bool ParseMode(const std::string& text) {
    if (text == "BP" || text == "bp") return false;
    if (text == "BM" || text == "bm") return true;
    throw EUsageError("--mode takes BP or BM, not '" + text + "'");
}

std::string CheckSolveAlgo(const std::string& text) {
    if (!FindSearch(text)) throw EUsageError("unknown search '" + text + "'; the searches are " + SearchNames());
    return text;
}

std::string CheckScenAlgo(const std::string& text) {
    const TSearchEntry* search = FindSearch(text);
    if (text != "all" && (!search || search->Kind != TSearchKind::Move))
        throw EUsageError("unknown search '" + text + "' for scen; its searches are " + SearchNames(TSearchKind::Move) + "|all");
    return text;
}

bool IsHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

// Help or version asked anywhere before "--": that is all the tool does then.
std::optional<TCommand> InformationAsked(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--") break;
        if (IsHelp(arg)) return TCommand::Help;
        if (arg == "--version") return TCommand::Version;
    }
    return std::nullopt;
}

// The tool's commands and options, each value checked as its option is read.
class TCommandLine {
public:
    explicit TCommandLine(TCliOptions& options) : FOptions(options) {
        FApp.set_help_flag();  // asked for before the parse; see InformationAsked
        FApp.require_subcommand(0, 1);
        FApp.allow_extras();   // the name of an unknown command lands here
        FApp.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

        CLI::App* solve = Command("solve", TCommand::Solve);
        Value(solve, "--algo", [this](const std::string& v) { FOptions.Algo = CheckSolveAlgo(v); });
        Value(solve, "--mode", [this](const std::string& v) { FOptions.MovesFirst = ParseMode(v); });
        Flag(solve, "--json", FOptions.Json);
        Flag(solve, "--cells", FOptions.Cells);
        Value(solve, "--repeat", [this](const std::string& v) { FOptions.Repeat = ParseRepeat(v); });
        Value(solve, "--png", [this](const std::string& v) { FOptions.Png = ParsePngFile(v); });
        Value(solve, "--png-cell", [this](const std::string& v) { FOptions.PngCell = ParsePngCell(v); });
        MapChoice(solve);

        CLI::App* bench = Command("bench", TCommand::Bench);
        Value(bench, "--repeat", [this](const std::string& v) { FOptions.Repeat = ParseRepeat(v); });
        Flag(bench, "--json", FOptions.Json);
        MapChoice(bench);

        Command("xsb", TCommand::Xsb);

        CLI::App* scen = Command("scen", TCommand::Scen);
        Value(scen, "--algo", [this](const std::string& v) { FOptions.Algo = CheckScenAlgo(v); });
        Flag(scen, "--json", FOptions.Json);
        Value(scen, "--limit", [this](const std::string& v) { FOptions.Limit = ParseCount("--limit", v); });
    }

    void Parse(const std::vector<std::string>& args) {
        // Whatever follows "--" is a file. CLI11 (2.1) would hand it back to the top level once a
        // command has its first file, so it never sees that part.
        const auto mark = std::find(args.begin(), args.end(), "--");
        try {
            FApp.parse(std::vector<std::string>(std::make_reverse_iterator(mark), args.rend()));  // last first
        } catch (const CLI::ArgumentMismatch& e) {
            throw EUsageError(MismatchMessage({args.begin(), mark}, e.what()));
        } catch (const CLI::ParseError& e) {
            throw EUsageError(e.what());
        }
        if (FApp.get_subcommands().empty() || !FApp.remaining().empty())
            throw EUsageError("unknown command '" + args.front() + "'");
        // Unknown options are kept aside by the command rather than thrown, so that they can be named.
        const CLI::App& command = *FApp.get_subcommands().front();
        if (const std::vector<std::string> unknown = command.remaining(); !unknown.empty())
            throw EUsageError("unknown option '" + unknown.front().substr(0, unknown.front().find('=')) + "' for " +
                              command.get_name());
        if (mark != args.end()) FOptions.Files.insert(FOptions.Files.end(), mark + 1, args.end());
    }

private:
    CLI::App* Command(const std::string& name, TCommand command) {
        CLI::App* app = FApp.add_subcommand(name);
        app->allow_extras();
        app->preparse_callback([this, command](size_t) {
            FOptions.Command = command;
            if (command == TCommand::Bench) FOptions.Repeat = kBenchRepeat;
        });
        // Every command takes files; how many is checked after the parse, with the tool's own words.
        app->add_option("FILE", FOptions.Files);
        return app;
    }

    static void Value(CLI::App* app, const std::string& name, std::function<void(const std::string&)> read) {
        app->add_option_function<std::string>(name, std::move(read));
    }

    static void Flag(CLI::App* app, const std::string& name, bool& value) {
        app->add_flag(name, value)->disable_flag_override();
    }

    void MapChoice(CLI::App* app) {
        TMapChoice& choice = FOptions.Choice;
        Value(app, "--from", [&choice](const std::string& v) { choice.From = ParseCell("--from", v); });
        Value(app, "--to", [&choice](const std::string& v) { choice.To = ParseCell("--to", v); });
        Value(app, "--box", [&choice](const std::string& v) { choice.Box = ParseCell("--box", v); });
        Value(app, "--goal", [&choice](const std::string& v) { choice.Goal = ParseCell("--goal", v); });
        Value(app, "--level", [&choice](const std::string& v) { choice.Level = ParseCount("--level", v); });
    }

    // CLI11 stops at an option left without its value, or at a flag given one: say which, as
    // the tool always has. Its own message when neither is found. args: those CLI11 was given.
    std::string MismatchMessage(const std::vector<std::string>& args, const std::string& fallback) {
        const std::vector<CLI::App*> commands = FApp.get_subcommands();  // the one being read
        CLI::App* command = commands.empty() ? nullptr : commands.front();
        for (size_t i = 1; command && i < args.size(); ++i) {
            const size_t equals = args[i].find('=');
            const std::string name = args[i].substr(0, equals);
            const CLI::Option* option = command->get_option_no_throw(name);
            if (!option || !option->nonpositional()) continue;
            const bool flag = option->get_items_expected_max() == 0;
            if (flag && equals != std::string::npos) return name + " takes no value";
            if (!flag && equals == std::string::npos && ++i == args.size()) return name + " needs a value";
        }
        return fallback;
    }

    TCliOptions& FOptions;
    CLI::App FApp{"", "kestrow-cli"};
};

void CheckFiles(const TCliOptions& options) {
    switch (options.Command) {
        case TCommand::Xsb:
            if (options.Files.size() != 2) throw EUsageError("xsb takes a map file and an output file");
            break;
        case TCommand::Scen:
            if (options.Files.size() != 1) throw EUsageError("scen takes one scenario file");
            break;
        default:
            if (options.Files.empty()) throw EUsageError("no map file given");
            if (!options.Png.empty() && options.Files.size() != 1) throw EUsageError("--png draws one map; give one map file");
    }
}

void CheckChoice(const TMapChoice& choice) {
    if (choice.Goal && choice.To) throw EUsageError("--goal and --to both place the end point; give one of them");
}

}  // namespace

TCliOptions ParseArguments(const std::vector<std::string>& args) {
    TCliOptions options;
    if (const auto information = InformationAsked(args)) {
        options.Command = *information;
        return options;
    }
    if (args.empty()) throw EUsageError("no command given");
    TCommandLine(options).Parse(args);
    CheckFiles(options);
    CheckChoice(options.Choice);
    return options;
}

}  // namespace kestrow::cli
