#pragma once
// The six commands; each returns the exit status.

#include "CliOptions.h"
#include "Console.h"

namespace kestrow::cli {

/// One search on every map file, one line (or JSON object) per map.
TExitStatus RunSolve(const TCliOptions& options);

/// Every search, the push searches in both modes, on every map file: a table or JSON lines.
TExitStatus RunBench(const TCliOptions& options);

/// The XSB export of Files[0] into Files[1].
TExitStatus RunXsb(const TCliOptions& options);

/// Every problem of the scenario files (Files, and those under ScenDir; the first Limit of each)
/// with the chosen move searches: of one file a line per problem and search and a summary per
/// search, of several a summary line per map and search and per search for the set.
TExitStatus RunScen(const TCliOptions& options);

/// A solution (Lurd, or the text of LurdFile) played on the level Files[0]: whether each step
/// was legal and whether the level ends solved; kAllFound only when both.
TExitStatus RunReplay(const TCliOptions& options);

/// Every box onto a goal, on the chosen level (or every level) of Files[0]: one line (or JSON
/// object) per level, each solution replayed before it is printed, and a summary for several;
/// kAllFound only when every level was solved.
TExitStatus RunSolveLevel(const TCliOptions& options);

}  // namespace kestrow::cli
