#include <exception>

#include "Commands.h"
#include "MapRun.h"
#include "OutputFile.h"
#include "OutputFormat.h"
#include "ResultPicture.h"
#include "SearchRun.h"

namespace kestrow::cli {

namespace {

TExitStatus SolveOne(const std::string& file, const TSearchEntry& search, const TCliOptions& options) {
    const TMapData map = OpenMapFile(file, options.Choice);
    if (const std::string missing = MissingPoints(map, search.Kind); !missing.empty()) {
        ReportFileError(file, missing);
        return kBadInput;
    }
    const TSearchOutcome run = RunRepeated(map, search, options.MovesFirst, options.Repeat);
    const TRunReport report{file, map, run};
    if (options.Json) {
        WriteOut(JsonLine(report, options.Cells));
    } else {
        WriteOut(PlainLine(report));
        if (options.Cells && run.Report.Found) WriteOut(PlainCells(run.Result));
    }
    if (!options.Png.empty()) {
        // A picture that cannot be saved is told with its own name, not the map's.
        try {
            WriteResultPicture(options.Png, map, run.Report.Found ? &run.Result : nullptr, options.PngCell);
        } catch (const std::exception& e) {
            ReportFileError(options.Png, e.what());
            return kBadInput;
        }
    }
    return run.Report.Found ? kAllFound : kSomeNotFound;
}

}  // namespace

TExitStatus RunSolve(const TCliOptions& options) {
    const TSearchEntry& search = *FindSearch(options.Algo);  // checked by the parser
    // The picture over the map file would lose it: refused before anything is read.
    if (!options.Png.empty()) {
        if (const std::string input = InputWrittenOver(options.Png, options.Files); !input.empty()) {
            ReportFileError(options.Png, "is the map file \"" + input + "\" itself; the picture would replace it");
            return kBadInput;
        }
    }
    TExitStatus status = kAllFound;
    // A bad file is reported and the remaining maps are still solved.
    for (const std::string& file : options.Files) {
        try {
            status = Worse(status, SolveOne(file, search, options));
        } catch (const std::exception& e) {
            ReportFileError(file, e.what());
            status = kBadInput;
        }
    }
    return status;
}

}  // namespace kestrow::cli
