#pragma once
// Opening a map file of any format, with the points the command line chooses.

#include <cstdint>
#include <optional>
#include <string>

#include "GraphSearch.h"

namespace kestrow::cli {

/// What the command line chooses on top of what a map file holds. Positions are X = row,
/// Y = column, from 0; an XSB level's are its own rows and columns.
struct TMapChoice {
    std::optional<TPoint> From;   // the man, over any map's own
    std::optional<TPoint> To;     // the end point, over any map's own
    std::optional<TPoint> Box;    // which box of an XSB level
    std::optional<TPoint> Goal;   // which goal of an XSB level
    std::optional<int32_t> Level; // which level of an XSB collection, from 1
};

/// Reads a Kestrow map (as the window opens it), a grid benchmark map or a level of an XSB file,
/// with the points the choice places; `solution`, when given, takes the moves of the level's
/// solution in the file ("" for none). A solution of the level that cannot be read is left out
/// and named on standard error ("kestrow-cli: FILE: level N, line L: ..."). Throws the readers'
/// errors (EReadStopped when Ctrl+C comes while a pipe is waited for or read, within a
/// TInterruptScope), and EMapFileError for a scenario file, an XSB choice on another format and
/// a point off the map.
TMapData OpenMapFile(const std::string& fileName, const TMapChoice& choice = {}, std::string* solution = nullptr);

}  // namespace kestrow::cli
