/*
 * Reads a map file, settles its kind from its name and content, and opens either its map or one
 * level of an XSB collection. ReadMapFileText reads the text and checks its kind with
 * MapFileKindByContent. ParseAnyMapFile then decodes a map, parses a collection, or refuses a
 * scenario. OpenAnyMapFile runs these steps, asks the chooser for a level of a collection, and
 * builds the result with OpenXsbLevel.
 */
#include "AnyMapFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "FileIO.h"
#include "GridBenchmarkMap.h"
#include "MapFile.h"
#include "myIniFiles.h"

namespace kestrow {

// The result keeps the dot: "A.MAP" gives ".map", and a name without an extension gives "". The
// unsigned char cast keeps tolower defined for bytes above 127.
std::string LowerExtension(const std::string& fileName) {
    std::string extension = std::filesystem::path(fileName).extension().string();
    for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

namespace {

// A key file has at least one "[Section]" line; an XSB level has none.
bool HasSectionLine(std::string_view text, TStopFlag stop) {
    size_t start = 0;
    for (uint32_t lines = 1; start < text.size(); ++lines) {
        if ((lines & 4095) == 0 && StopAsked(stop)) throw EReadStopped();
        // A last line without a newline ends at the text's end, since find gives npos there.
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        const size_t first = line.find_first_not_of(" \t");
        if (first != std::string_view::npos && line[first] == '[') return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

TMapFileKind MapFileKindByContent(const std::string& fileName, std::string_view text, TStopFlag stop) {
    const TMapFileKind kind = MapFileKindOf(fileName, text);
    // Only a KestrowMap guess on a file not named ".map" is checked again. For example,
    // "levels.txt" with no "[...]" line becomes XsbLevels.
    if (kind != TMapFileKind::KestrowMap || LowerExtension(fileName) == ".map") return kind;
    return HasSectionLine(text, stop) ? TMapFileKind::KestrowMap : TMapFileKind::XsbLevels;
}

TMapFileText ReadMapFileText(const std::string& fileName, TStopFlag stop) {
    // Read under the largest limit of any format, then held to the limit of the one it shows.
    TMapFileText file{fileName, {}, TMapFileKind::KestrowMap};
    if (!ReadFileText(fileName, file.Text, kCollectionFileRead, stop))
        throw EFOpenError("Cannot open file \"" + fileName + "\". " + std::strerror(ENOENT));
    file.Kind = MapFileKindByContent(fileName, file.Text, stop);
    // XSB and scenario texts stay under the larger collection limit used for the read.
    if (file.Kind == TMapFileKind::KestrowMap) CheckReadLimit(fileName, file.Text.size(), kMapFileRead);
    if (file.Kind == TMapFileKind::GridBenchmarkMap) CheckReadLimit(fileName, file.Text.size(), kGridMapFileRead);
    return file;
}

std::optional<TOpenedMap> OpenAnyMapFile(const std::string& fileName, int32_t currentWidth,
                                         int32_t currentHeight, const TLevelChooser& chooseLevel,
                                         const TXsbChoice& boxAndGoal) {
    // This overload reads and parses without a stop flag, so it cannot be stopped part way.
    return OpenAnyMapFile(ReadMapFileText(fileName), currentWidth, currentHeight, chooseLevel, boxAndGoal);
}

TParsedMapFile ParseAnyMapFile(const TMapFileText& file, int32_t currentWidth, int32_t currentHeight,
                               TStopFlag stop) {
    const std::string& fileName = file.Name;
    const std::string& text = file.Text;
    TParsedMapFile parsed;
    switch (file.Kind) {
        case TMapFileKind::KestrowMap:
        case TMapFileKind::GridBenchmarkMap: {
            TOpenedMap& opened = parsed.Opened.emplace();
            opened.Kind = file.Kind;
            // Only a Kestrow map uses the current width and height; a grid benchmark map is parsed
            // from its text alone.
            opened.Map = file.Kind == TMapFileKind::KestrowMap
                             ? DecodeMapFileText(fileName, text, currentWidth, currentHeight)
                             : ParseGridBenchmarkMap(text, fileName);
            break;
        }
        case TMapFileKind::Scenario:
            // A scenario is refused with an error instead of opening as an empty map.
            throw EMapFileError(fileName + " is a scenario file: it lists problems on a map, and holds no map itself");
        case TMapFileKind::XsbLevels:
            parsed.Collection = ParseXsb(text, fileName, stop);
            break;
    }
    return parsed;
}

// number counts from 1, since each lookup of the level's details uses index number - 1.
TOpenedMap OpenXsbLevel(const TXsbCollection& collection, int32_t number, const TXsbChoice& boxAndGoal) {
    TXsbMap level = XsbLevelMap(collection, number, boxAndGoal);
    TOpenedMap opened;
    opened.Kind = TMapFileKind::XsbLevels;
    opened.Map = std::move(level.Map);
    opened.Level = number;
    opened.LevelTitle = collection.Levels[size_t(number - 1)].Title;
    opened.Solution = collection.Levels[size_t(number - 1)].Solution;
    opened.SolutionWarning = collection.Levels[size_t(number - 1)].SolutionWarning;
    opened.BoxCount = level.BoxCount;
    opened.GoalCount = level.GoalCount;
    return opened;
}

std::optional<TOpenedMap> OpenAnyMapFile(const TMapFileText& file, int32_t currentWidth, int32_t currentHeight,
                                         const TLevelChooser& chooseLevel, const TXsbChoice& boxAndGoal) {
    TParsedMapFile parsed = ParseAnyMapFile(file, currentWidth, currentHeight);
    // A map file opens at once. Otherwise the file was an XSB collection, and Collection is set.
    if (parsed.Opened) return std::move(parsed.Opened);
    // Without a chooser, level 1 opens. A chooser that returns no number opens nothing.
    int32_t number = 1;
    if (chooseLevel) {
        const std::optional<int32_t> chosen = chooseLevel(*parsed.Collection);
        if (!chosen) return std::nullopt;
        number = *chosen;
    }
    return OpenXsbLevel(*parsed.Collection, number, boxAndGoal);
}

}  // namespace kestrow
