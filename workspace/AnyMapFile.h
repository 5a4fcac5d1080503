#pragma once
// Opening a map file of any format the program reads, for the window: a Kestrow map, a grid
// benchmark map or a level of an XSB file, told apart by the file's content.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "MapFileKind.h"
#include "XsbLevels.h"

namespace kestrow {

/// A map read from a file, with what the file held beyond the map.
struct TOpenedMap {
    TMapData Map;
    TMapFileKind Kind = TMapFileKind::KestrowMap;
    int32_t Level = 0;       ///< the XSB level opened, from 1; 0 for the other formats
    std::string LevelTitle;  ///< its title, "" when the file gives none
    int32_t BoxCount = 0;    ///< the boxes and goals the XSB level had; Map.Level keeps them
    int32_t GoalCount = 0;
    std::string Solution;    ///< the moves of the XSB level's solution in the file, "" for none
    std::string SolutionWarning;  ///< why a solution after the level was ignored, "" when none was

    /// True when a file of another program's format was read: it is never saved over as a ".map" file.
    bool Imported() const { return Kind != TMapFileKind::KestrowMap; }
};

/// Asked when the file holds XSB levels: the number of the level to open (from 1), or nullopt to
/// open none.
using TLevelChooser = std::function<std::optional<int32_t>(const TXsbCollection& collection)>;

/// The format of a file as its content shows it. A file without a key-file section and without
/// the ".map" extension is an XSB text, whatever its name (a file chosen under "All Files").
TMapFileKind MapFileKindByContent(const std::string& fileName, std::string_view text, TStopFlag stop = nullptr);

/// A map file's text and the format it shows, read once for telling the format and opening it.
struct TMapFileText {
    std::string Name;
    std::string Text;
    TMapFileKind Kind = TMapFileKind::KestrowMap;
};

/// Reads the named file once, a file or a pipe, within the limit of the format its content shows
/// (kMapFileRead for a Kestrow map, kGridMapFileRead for a grid benchmark map, kCollectionFileRead
/// for levels and scenarios). Throws EFOpenError
/// naming the file, a missing one included.
/// Throws EReadStopped when `stop` is set while it reads.
TMapFileText ReadMapFileText(const std::string& fileName, TStopFlag stop = nullptr);

/// Reads the file as a whole map record. A Kestrow map's missing size keys default to the
/// current size; an XSB level keeps the box and the goal chosen, else its first of each; with no
/// chooser the first level opens. Smaller maps of other formats are filled out with walls to 8 a
/// side. Nothing (nullopt) when the chooser opens no level. Throws EFOpenError, EMapFileError (a
/// scenario file, a side over 1000 (4096 for a grid benchmark map), a malformed file, a level, box or goal that is not there).
std::optional<TOpenedMap> OpenAnyMapFile(const std::string& fileName, int32_t currentWidth,
                                         int32_t currentHeight, const TLevelChooser& chooseLevel,
                                         const TXsbChoice& boxAndGoal = {});

/// The same on a file already read, for a caller that looks at its format first.
std::optional<TOpenedMap> OpenAnyMapFile(const TMapFileText& file, int32_t currentWidth, int32_t currentHeight,
                                         const TLevelChooser& chooseLevel, const TXsbChoice& boxAndGoal = {});

/// A map file parsed, before a level is chosen: the map of a map file, or the levels of an XSB
/// text, one of which becomes the map (OpenXsbLevel). The long part of opening, which needs
/// nobody to answer anything, and so may run away from the window.
struct TParsedMapFile {
    std::optional<TOpenedMap> Opened;          ///< a Kestrow map or a grid benchmark map
    std::optional<TXsbCollection> Collection;  ///< XSB levels
};

/// The file name's extension in lower case, with its dot (".map"), or "".
std::string LowerExtension(const std::string& fileName);

/// The file's map or levels, with the errors OpenAnyMapFile throws for the file itself.
/// Throws EReadStopped when `stop` is set while it parses levels.
TParsedMapFile ParseAnyMapFile(const TMapFileText& file, int32_t currentWidth, int32_t currentHeight,
                               TStopFlag stop = nullptr);

/// Level `number` (from 1) of a collection as an opened map; throws as XsbLevelMap does.
TOpenedMap OpenXsbLevel(const TXsbCollection& collection, int32_t number, const TXsbChoice& boxAndGoal = {});

}  // namespace kestrow
