/*
 * Shapes CLI11's help for the tool. The help opens with a synopsis line per command, built from
 * the command's own options by UsageLine and UsageItem. Option and command descriptions are
 * wrapped to 80 columns beside a 24-column name column, and each help ends with a footer chosen by
 * command name. UsageFormatter hands out the formatter; the footers and version text are plain
 * strings for the caller to attach.
 */
#include "Usage.h"

#include <sstream>

namespace kestrow::cli {

namespace {

// Shared by the synopsis line breaks and the wrapping, where the name column is taken off first.
constexpr size_t kLineWidth = 80;

// "[--algo NAME]", "[--json]", "MAP...".
std::string UsageItem(const CLI::Option& option) {
    // A positional that takes more than one value gets "...", as MAP... does.
    if (option.get_positional())
        return option.get_name() + (option.get_items_expected_max() > 1 ? "..." : "");
    std::string item = "[" + option.get_name(false, true);
    // The value's name without the checks CLI11 adds after ':' (they are in the option's list).
    if (option.get_items_expected_max() > 0) item += " " + option.get_type_name().substr(0, option.get_type_name().find(':'));
    return item + "]";
}

// "  kestrow-cli solve [--algo NAME] ..." broken before 80 columns, the next lines indented
// under the first option.
std::string UsageLine(const CLI::App& command) {
    const std::string head = "  kestrow-cli " + command.get_name();
    // One past the head, so continued lines start under the first item. "  kestrow-cli solve" is
    // 19 characters, giving a 20-space indent.
    const std::string indent(head.size() + 1, ' ');
    std::string text = head, line = head;
    const auto add = [&](const std::string& item) {
        // Breaks only when the item would pass 80 and the line already holds an item past the
        // indent. A line at 75 with "[--json]" (8) reaches 84 and breaks. The head is shorter than
        // the indent, so the first item never breaks, and an item wider than a line sits alone
        // rather than looping.
        if (line.size() + 1 + item.size() > kLineWidth && line.size() > indent.size()) {
            text += "\n" + indent + item;
            line = indent + item;
        } else {
            text += " " + item;
            line += " " + item;
        }
    };
    // Named options come first, without help, then positionals, so files end the synopsis.
    for (const CLI::Option* option : command.get_options([&](const CLI::Option* o) { return o != command.get_help_ptr(); }))
        if (option->nonpositional()) add(UsageItem(*option));
    for (const CLI::Option* option : command.get_options([](const CLI::Option* o) { return o->get_positional(); }))
        add(UsageItem(*option));
    return text + "\n";
}

// The words of the text in lines of at most `width` characters.
std::string Wrapped(const std::string& text, size_t width) {
    std::istringstream words(text);
    std::string wrapped, line;
    for (std::string word; words >> word;) {
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            wrapped += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return wrapped + line;
}

class TUsageFormatter : public CLI::Formatter {
public:
    TUsageFormatter() {
        column_width(24);
        // CLI11's "Positionals" heading is shown as "Files".
        label("Positionals", "Files");
        label("Options", "Options");
    }

    std::string make_usage(const CLI::App* app, std::string) const override {
        std::string text = "Usage:\n";
        // A command's own help shows only its line. The top-level help lists every command, since
        // an empty filter passes all, then the help and version line.
        if (app->get_parent() != nullptr) return text + UsageLine(*app);
        for (const CLI::App* command : app->get_subcommands({})) text += UsageLine(*command);
        return text + "  kestrow-cli --help | --version\n";
    }

    // Descriptions wrapped to the line, under the column they start in.
    std::string make_option_desc(const CLI::Option* option) const override {
        // Descriptions get 80 - 24 = 56 columns.
        return Wrapped(option->get_description(), kLineWidth - get_column_width());
    }

    std::string make_subcommand(const CLI::App* command) const override {
        std::ostringstream out;
        CLI::detail::format_help(out, command->get_name(), Wrapped(command->get_description(), kLineWidth - get_column_width()),
                                 get_column_width());
        return out.str();
    }

    std::string make_description(const CLI::App* app) const override {
        const std::string description = app->get_description();
        // The leading newline after the usage's own line end leaves a blank line. An empty
        // description adds nothing.
        return description.empty() ? "" : "\n" + Wrapped(description, kLineWidth) + "\n";
    }

    std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override {
        // When CLI11 expands a command inside another's help, its expanded form is kept.
        if (mode == CLI::AppFormatMode::Sub) return make_expanded(app);
        // Order: usage lines, description, files, option groups, commands, a blank line, then the
        // footer.
        return make_usage(app, name) + make_description(app) + make_positionals(app) + make_groups(app, mode) +
               make_subcommands(app, mode) + "\n" + make_footer(app);
    }
};

}  // namespace

std::shared_ptr<CLI::Formatter> UsageFormatter() { return std::make_shared<TUsageFormatter>(); }

std::string UsageFooter() {
    return "A MAP is a Kestrow .map file, a grid benchmark map (its first line \"type octile\")\n"
           "or an XSB level file (.xsb, .sok, .txt). 'kestrow-cli COMMAND --help' tells a\n"
           "command's options.\n"
           "\n"
           "Exit status: 0 when every search found a path, 1 when some found none or a\n"
           "search's cost differs from a scenario's optimum, 2 on bad usage, a bad file or a\n"
           "point that is not placed.";
}

// Picked by the command's name: xsb has none, and any name not matched here gets the general note
// on rows, columns, points and map sizes.
std::string CommandFooter(const std::string& command) {
    if (command == "scen")
        return "Searches: the move searches bfs4, astar4 and bfs8, and the grid searches on eight\n"
               "directions without corner cutting with octile cost (diagonal steps the square root\n"
               "of 2), the file's rule: bfs, dijkstra, astar (octile estimate), greedy, bibfs,\n"
               "biastar, jps, prepared. exact: those that always find the optimum (dijkstra,\n"
               "astar, biastar, jps, prepared). An exact search off the optimum differs; the\n"
               "others give their mean suboptimality; bfs4, astar4 and bfs8 count moves under\n"
               "another rule and are not set against the optimum. A problem whose start or\n"
               "goal is a wall is listed as blocked. Several files or --dir: a summary line per\n"
               "map and search and one per search for the set, each map prepared once. Times\n"
               "are in milliseconds.";
    if (command == "xsb") return "";
    if (command == "solve-level")
        return "Each level ends solved, proven unsolvable, or left at the time or memory limit.\n"
               "A line per level in the file's order (level, title, result, pushes, moves, states,\n"
               "time_ms, optimal, lurd), then a summary for several levels. Exit status 0 only\n"
               "when every level asked for was solved. Times are in milliseconds.";
    if (command == "replay")
        return "Every box of the level is played; the level is solved when each stands on a goal\n"
               "(on a map without goals, the box on the end point). Exit status 0 only when every\n"
               "step is legal and the level ends solved. Without --lurd or --lurd-file the\n"
               "solution is the one the level file gives after the level (a \"Solution\" line).";
    return "Rows and columns count from 0, an XSB level's as the level draws them. On a map\n"
           "that is not an XSB level, --box places the box and --goal the end point. A Kestrow\n"
           "map file without a size key is read as 60 x 50; other formats' maps under 8 a side\n"
           "are walled out to 8; over 1000 a side they are refused, but for a grid benchmark\n"
           "map (type octile), taken up to 4096 a side. Move searches need the\n"
           "start and end points placed, push searches the box as well. Times are in\n"
           "milliseconds.";
}

std::string VersionText() { return std::string("kestrow-cli ") + KESTROW_VERSION; }

}  // namespace kestrow::cli
