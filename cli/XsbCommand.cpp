/*
 * Exports a map file as an XSB level for the xsb command. It refuses when the output names the map
 * file, then reads the map and saves it. A read or write failure is reported against the file it
 * came from, with the bad-input status.
 */
#include <exception>

#include "Commands.h"
#include "MapFile.h"
#include "MapRun.h"
#include "OutputFile.h"

namespace kestrow::cli {

TExitStatus RunXsb(const TCliOptions& options) {
    const std::string& mapFile = options.Files[0];
    const std::string& outFile = options.Files[1];
    // Writing the level over its own map file would lose the map.
    if (!InputWrittenOver(outFile, {mapFile}).empty()) {
        ReportFileError(outFile, "is the map file itself; the export would replace it");
        return kBadInput;
    }
    // Declared outside the try so the map read there is still in scope for the save below.
    TMapData map;
    try {
        map = OpenMapFile(mapFile);
    } catch (const std::exception& e) {
        ReportFileError(mapFile, e.what());
        return kBadInput;
    }
    try {
        SaveXsbFile(outFile, map);
    } catch (const std::exception& e) {
        ReportFileError(outFile, e.what());
        return kBadInput;
    }
    return kAllFound;
}

}  // namespace kestrow::cli
