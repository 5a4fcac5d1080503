/*
 * Replays a LURD move string on one level and prints whether it is legal and whether it solves the
 * level, as a plain line or a JSON object. The moves come from --lurd, or are read from
 * --lurd-file into the same string, or, when neither is given, come from the solution the level
 * file holds after the level. A missing or unreadable solution file, an unopenable level, or a
 * level without its own solution when one is needed all end as bad input. Only a legal replay that
 * solves the level exits as all found.
 */
#include <exception>

#include "Commands.h"
#include "FileIO.h"
#include "JsonText.h"
#include "LurdReplay.h"
#include "MapRun.h"

namespace kestrow::cli {

namespace {

// A solution file: as large as a level collection, far beyond the longest solution of a
// 1000 x 1000 level anyone would write.
constexpr TReadRule kSolutionFileRead{64 * kMiB, true, "a solution file"};

std::string PlainLine(const std::string& file, const TLurdReplay& play) {
    std::string line = "file=" + file + " legal=" + (play.Legal ? "yes" : "no");
    // The illegal step and its reason appear only for an illegal replay.
    if (!play.Legal) line += " illegal_step=" + std::to_string(play.IllegalStep) + " why=\"" + play.Why + "\"";
    line += std::string(" solved=") + (play.Solved ? "yes" : "no");
    line += " moves=" + std::to_string(play.Moves) + " pushes=" + std::to_string(play.Pushes);
    return line + "\n";
}

std::string JsonLine(const std::string& file, const TLurdReplay& play) {
    TJson fields;
    fields["legal"] = play.Legal;
    // Null values keep the keys present in every object, legal or not.
    fields["illegal_step"] = play.Legal ? TJson() : TJson(play.IllegalStep);
    fields["why"] = play.Legal ? TJson() : TJson(play.Why);
    fields["solved"] = play.Solved;
    fields["moves"] = play.Moves;
    fields["pushes"] = play.Pushes;
    // Dropping the opening brace of the dumped object lets "file" go in front as the first key.
    return "{\"file\":" + JsonFileName(file) + "," + fields.dump().substr(1) + "\n";
}

}  // namespace

TExitStatus RunReplay(const TCliOptions& options) {
    const std::string& levelFile = options.Files[0];
    std::string lurd = options.Lurd;
    if (!options.LurdFile.empty()) {
        try {
            // A false return means the file is absent; any other read failure throws and is
            // reported the same way.
            if (!ReadFileText(options.LurdFile, lurd, kSolutionFileRead)) {
                ReportFileError(options.LurdFile, "No such file");
                return kBadInput;
            }
        } catch (const std::exception& e) {
            ReportFileError(options.LurdFile, e.what());
            return kBadInput;
        }
    }
    TMapData level;
    std::string ownSolution;
    try {
        level = OpenMapFile(levelFile, options.Choice, &ownSolution);
    } catch (const std::exception& e) {
        ReportFileError(levelFile, e.what());
        return kBadInput;
    }
    // Without --lurd or --lurd-file, the solution the file gives after the level.
    if (options.Lurd.empty() && options.LurdFile.empty()) {
        if (ownSolution.empty()) {
            // When no level was chosen, the message names level 1.
            ReportFileError(levelFile, "level " + std::to_string(options.Choice.Level.value_or(1)) +
                                           " has no solution in the file; give one with --lurd or --lurd-file");
            return kBadInput;
        }
        lurd = std::move(ownSolution);
    }
    const TLurdReplay play = ReplayLurd(level, lurd);
    WriteOut(options.Json ? JsonLine(levelFile, play) : PlainLine(levelFile, play));
    return play.Legal && play.Solved ? kAllFound : kSomeNotFound;
}

}  // namespace kestrow::cli
