/*
 * Solves the levels asked for in one map file, replays each solution before trusting it, and
 * prints a line per level, plain or JSON, plus a summary. RunSolveLevel first builds a
 * TLevelsAsked, which reads the file once and reports a bad file or a missing level before any
 * output. Then it draws each level in turn, runs SolveLevel on it with the command's limits, and
 * lets CheckSolution turn an unreplayable solution into an invalid one. Each result goes into a
 * TTally. Ctrl-C ends the loop early; the summary is still printed and the exit status becomes
 * kInterrupted.
 */
#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>

#include "AnyMapFile.h"
#include "Commands.h"
#include "Interrupt.h"
#include "JsonText.h"
#include "LurdReplay.h"
#include "MapFile.h"
#include "MapRun.h"

namespace kestrow::cli {

namespace {

// One level to solve: its number in the file (0 for a map file that is not a collection).
struct TLevelAsked {
    int32_t Number = 0;
    std::string Title;
    TMapData Map;
};

// The levels the options ask for, each drawn only when its turn comes, so that a large
// collection costs little more than its text.
class TLevelsAsked {
public:
    // A file that is not an XSB collection is one map: first_ and last_ of 0 give Count 1 and
    // number 0. For a collection, "--level 3" gives the range 3..3, and "--level all" on 12 levels
    // gives 1..12; without --level the range is level 1 only.
    TLevelsAsked(const std::string& file, const TCliOptions& options) {
        const TMapFileText text = ReadMapFileText(file);
        if (text.Kind != TMapFileKind::XsbLevels) {
            if (options.AllLevels) throw EMapFileError("--level all applies to XSB levels only");
            map_ = OpenMapFile(file, options.Choice);
            first_ = last_ = 0;
            return;
        }
        collection_ = std::move(*ParseAnyMapFile(text, 0, 0).Collection);
        first_ = options.AllLevels ? 1 : options.Choice.Level.value_or(1);
        last_ = options.AllLevels ? int32_t(collection_.Levels.size()) : first_;
        XsbLevelMap(collection_, first_);  // a level that is not there is a bad file, before any output
    }
    // For example, first_ 1 and last_ 12 give 12.
    int32_t Count() const { return last_ - first_ + 1; }
    int32_t Number(int32_t k) const { return first_ + k; }
    /// The k-th level asked for, from 0.
    TLevelAsked Level(int32_t k) const {
        // first_ of 0 stands for the single map read in the constructor.
        if (first_ == 0) return {0, map_.Level.Title, map_};
        // A level is parsed only here, so one the parser rejects throws from this call and is
        // caught for that level alone in RunSolveLevel.
        TXsbMap level = XsbLevelMap(collection_, first_ + k);
        return {first_ + k, level.Map.Level.Title, std::move(level.Map)};
    }

private:
    TMapData map_;
    TXsbCollection collection_;
    int32_t first_ = 0, last_ = 0;
};

const char* VerdictName(TSolveVerdict verdict) {
    switch (verdict) {
        case TSolveVerdict::Solved: return "solved";
        case TSolveVerdict::Unsolvable: return "unsolvable";
        case TSolveVerdict::TimeLimit: return "time-limit";
        case TSolveVerdict::MemoryLimit: return "memory-limit";
        case TSolveVerdict::Stopped: return "stopped";
        case TSolveVerdict::Invalid: return "invalid";
    }
    // Reached only for a value outside the listed verdicts.
    return "invalid";
}

// A time to a tenth of a millisecond, as the solver's lines give it.
std::string TenthsMs(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", ms);
    return text;
}

// Pushes and moves show "-" unless solved, lurd is written only for a solved level and always
// last, and why only for an unsolved one with a reason.
std::string PlainLine(const TLevelAsked& level, const TSolveResult& r) {
    std::string line = "level=" + std::to_string(level.Number) + " title=\"" + level.Title + "\" result=" + VerdictName(r.Verdict);
    const bool solved = r.Verdict == TSolveVerdict::Solved;
    line += " pushes=" + (solved ? std::to_string(r.Pushes) : "-") + " moves=" + (solved ? std::to_string(r.Moves) : "-");
    line += " states=" + std::to_string(r.States) + " time_ms=" + TenthsMs(r.TimeMs) + " optimal=" + (r.Optimal ? "yes" : "no");
    if (!r.Why.empty() && !solved) line += " why=\"" + r.Why + "\"";
    return line + (solved ? " lurd=" + r.Lurd : "") + "\n";
}

// Every key but why is always present, with null for lurd, pushes and moves when unsolved. Dumped
// on one line, and invalid UTF-8 (in a title, say) is replaced rather than thrown on.
std::string JsonLine(const TLevelAsked& level, const TSolveResult& r) {
    const bool solved = r.Verdict == TSolveVerdict::Solved;
    TJson fields;
    fields["level"] = level.Number;
    fields["title"] = level.Title;
    fields["solved"] = solved;
    fields["result"] = VerdictName(r.Verdict);
    fields["lurd"] = solved ? TJson(r.Lurd) : TJson();
    fields["pushes"] = solved ? TJson(r.Pushes) : TJson();
    fields["moves"] = solved ? TJson(r.Moves) : TJson();
    fields["states"] = r.States;
    fields["time_ms"] = r.TimeMs;
    fields["optimal"] = r.Optimal;
    if (!r.Why.empty() && !solved) fields["why"] = r.Why;
    return fields.dump(-1, ' ', false, TJson::error_handler_t::replace) + "\n";
}

// Left counts levels neither solved nor proven unsolvable, including those that could not be
// drawn. TimesMs gets one entry per level counted, so its size is the number of levels.
struct TTally {
    int32_t Solved = 0, Unsolvable = 0, Left = 0;
    std::vector<double> TimesMs;
};

// The median comes from a sorted copy: times {4,1,3,2} sort to 1,2,3,4, mid is 2, the median is
// (2+3)/2 = 2.5 and the total is 10. With no times both stay 0.
std::string SummaryText(const TTally& t, bool json) {
    std::vector<double> times = t.TimesMs;
    double median = 0, total = 0;
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        const size_t mid = times.size() / 2;
        median = times.size() % 2 ? times[mid] : (times[mid - 1] + times[mid]) / 2;
        for (const double ms : times) total += ms;
    }
    if (json) {
        TJson summary;
        summary["levels"] = t.TimesMs.size();
        summary["solved"] = t.Solved;
        summary["unsolvable"] = t.Unsolvable;
        summary["left"] = t.Left;
        summary["median_ms"] = median;
        summary["total_ms"] = total;
        return "{\"summary\":" + summary.dump() + "}\n";
    }
    return "summary levels=" + std::to_string(t.TimesMs.size()) + " solved=" + std::to_string(t.Solved) +
           " unsolvable=" + std::to_string(t.Unsolvable) + " left=" + std::to_string(t.Left) + " median_ms=" + TenthsMs(median) +
           " total_ms=" + TenthsMs(total) + "\n";
}

// A solution is printed only after it has been played on the level and left every box on a goal.
void CheckSolution(const TLevelAsked& level, TSolveResult& result) {
    if (result.Verdict != TSolveVerdict::Solved) return;
    const TLurdReplay play = ReplayLurd(level.Map, result.Lurd);
    // The replay must be legal, end solved, and match the reported pushes and moves. Otherwise the
    // level is printed as invalid with the failing step, and is tallied as left.
    if (play.Legal && play.Solved && play.Pushes == result.Pushes && play.Moves == result.Moves) return;
    result.Verdict = TSolveVerdict::Invalid;
    result.Why = "the solution found does not replay (step " + std::to_string(play.IllegalStep) + ": " + play.Why + ")";
}

}  // namespace

// Only the first file is read. An unreadable file or a missing level returns kBadInput before any
// line is written.
TExitStatus RunSolveLevel(const TCliOptions& options) {
    const std::string& file = options.Files[0];
    std::optional<TLevelsAsked> levels;
    try {
        levels.emplace(file, options);
    } catch (const std::exception& e) {
        ReportFileError(file, e.what());
        return kBadInput;
    }
    TSolveOptions solve;
    solve.Aim = options.OptimalPushes ? TSolveAim::FewestPushes : TSolveAim::AnySolution;
    solve.TimeLimitSeconds = options.TimeLimitSeconds;
    solve.MemoryLimitMB = options.MemoryMB;
    // The solver's threads are capped at kMaxSolveThreads whatever --jobs asks.
    solve.Threads = std::min(options.Jobs, kMaxSolveThreads);
    // Both scopes last for the whole loop, so the interrupt flag covers every level's solve.
    const TInterruptScope interrupt;
    const TSearchProgressScope stopOnCtrlC(nullptr, &InterruptFlag());
    TTally tally;
    for (int32_t k = 0; k < levels->Count(); ++k) {
        TLevelAsked level;
        try {
            level = levels->Level(k);
        } catch (const std::exception& e) {  // a level without a man, or with two: told, and the others go on
            ReportFileError(file, "level " + std::to_string(levels->Number(k)) + ": " + e.what());
            // A time of 0 keeps the undrawable level in the summary's level count.
            tally.TimesMs.push_back(0);
            ++tally.Left;
            continue;
        }
        TSolveResult result = SolveLevel(level.Map, solve);
        // A level cut short by Ctrl-C is neither printed nor tallied.
        if (Interrupted()) break;
        CheckSolution(level, result);
        WriteOut(options.Json ? JsonLine(level, result) : PlainLine(level, result));
        tally.TimesMs.push_back(result.TimeMs);
        if (result.Verdict == TSolveVerdict::Solved) ++tally.Solved;
        else if (result.Verdict == TSolveVerdict::Unsolvable) ++tally.Unsolvable;
        else ++tally.Left;
    }
    // One level gets no summary unless the run was interrupted.
    if (levels->Count() > 1 || Interrupted()) WriteOut(SummaryText(tally, options.Json));
    if (Interrupted()) return kInterrupted;
    // Compared with the levels asked for: 11 solved out of 12 gives kSomeNotFound.
    return tally.Solved == levels->Count() ? kAllFound : kSomeNotFound;
}

}  // namespace kestrow::cli
