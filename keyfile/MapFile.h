#pragma once
// The ".map" file (a key file, section "MapData", nine keys) and the ".xsb" export.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "MapFileError.h"
#include "MapRecords.h"  // also the sides a map may have, kMinMapSide to kMaxMapSide

namespace kestrow {

class TMyIniFile;

/// The nine keys of section "MapData" as they stand in the file.
struct TMapFileKeys {
    int32_t Width = 0;
    int32_t Height = 0;
    TPoint SokoPos{-1, -1};
    TPoint BoxPos{-1, -1};
    TPoint TargetPos{-1, -1};
    std::string MapText;
};

/// Step one of opening: the nine keys, the size keys defaulting to the current size.
TMapFileKeys ReadMapKeys(const TMyIniFile& file, int32_t currentWidth, int32_t currentHeight);

/// Step two: checks the keys and decodes the map text cell by cell into a whole map record.
/// Points outside the map become unset; digits 2 to 9 are kept. Throws EMapFileError.
TMapData DecodeMapKeys(const TMapFileKeys& keys);

/// Both steps on a map file's text, read once by the caller, and the "Level" section when it has
/// one; fileName is for messages. Throws
/// EFOpenError for more lines than a key file holds, EMapFileError.
TMapData DecodeMapFileText(const std::string& fileName, std::string_view text, int32_t currentWidth,
                           int32_t currentHeight);

/// Reads the file once (kMapFileRead: a file or a pipe) and decodes it. Throws EFOpenError (a
/// missing file included) or EMapFileError; changes nothing.
TMapData LoadMapFile(const std::string& fileName, int32_t currentWidth, int32_t currentHeight);

/// Writes the nine keys in their order into section "MapData", and a level's other boxes, goals
/// and title into section "Level" (LevelSection.h; a map without them takes those keys out, and
/// the section's header unless lines of the user's stand under it), then saves once, so that a failed
/// save leaves the old keys whole rather than new ones beside an old map text.
/// Throws EMapFileError for a record a file cannot hold, before anything changes; EFCreateError.
void WriteMapKeys(TMyIniFile& file, const TMapData& map);

/// Saves a map over (or into a new) ".map" file, keeping the file's other lines. Throws EFOpenError
/// when an existing file cannot be read (its other lines could not be kept), EFCreateError, EMapFileError.
void SaveMapFile(const std::string& fileName, const TMapData& map);

/// The XSB level, without line ends. A map drawn here: Height + 2 lines of Width + 2 characters,
/// inside a frame of walls. A level (a map with a level's items or shape) as its file gave it, at
/// its own size and without a frame: its outside blank (TLevelShape, else the walls that touch no
/// other cell and reach the edge through walls), each row ending at its last cell that is not
/// blank, no blank rows around it; written, read and written again it is the same. Shared cells:
/// box on the end point "*", man on the end point "+", man and box "$", all three "*". A level's
/// other boxes show as boxes; when it has goals they are written in place of the end point; its
/// title follows as a "Title: " line.
/// Throws EMapFileError for a record whose Map lacks its shape.
std::vector<std::string> XsbLines(const TMapData& map);

/// Writes the XSB lines, CR LF after each, replacing the file whole (WriteFileText). Throws EFCreateError.
void SaveXsbFile(const std::string& fileName, const TMapData& map);

}  // namespace kestrow
