/*
 * Reads and writes the program's own map file: a key file with a "MapData" section of nine keys
 * and an optional [Level] section. Loading reads the text, ReadMapKeys takes the raw keys,
 * DecodeMapKeys turns them into a checked map, and ReadLevelKeys adds the level items checked
 * against that map. Saving runs every check in WriteMapKeys before any key is written. The cells
 * are stored as one run of digits, row after row.
 */
#include "MapFile.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "FileIO.h"
#include "LevelSection.h"
#include "MapChecks.h"
#include "myIniFiles.h"

namespace kestrow {

namespace {

const std::string kSection = "MapData";

// Too short a map text calls this with "", giving "'' is not a valid integer value".
[[noreturn]] void ThrowBadCharacter(const std::string& character) {
    throw EMapFileError("'" + character + "' is not a valid integer value");
}

// A cell is written as one digit, so only 0 to 9 keep the map text's layout.
void CheckCellsAreDigits(const TMapData& map) {
    for (int32_t r = 0; r < map.Height; ++r)
        for (int32_t c = 0; c < map.Width; ++c) {
            const int32_t value = map.Map[size_t(r)][size_t(c)];
            if (value < 0 || value > 9)
                throw EMapFileError("Map cell at row " + std::to_string(r) + ", column " + std::to_string(c) +
                                    " holds " + std::to_string(value) + "; a map file holds only the digits 0 to 9");
        }
}

// Row-major: rows [1,0] and [0,1] give "1001", so cell r, c lands at r * Width + c, where
// DecodeMapKeys looks for it.
std::string MapText(const TMapData& map) {
    std::string text;
    text.reserve(size_t(map.Width) * size_t(map.Height));
    for (int32_t r = 0; r < map.Height; ++r)
        for (int32_t c = 0; c < map.Width; ++c) text += char('0' + map.Map[size_t(r)][size_t(c)]);
    return text;
}

}  // namespace

TMapFileKeys ReadMapKeys(const TMyIniFile& file, int32_t currentWidth, int32_t currentHeight) {
    TMapFileKeys keys;
    // Missing size keys fall back to the current size, and missing positions fall back to -1, the
    // unset point.
    keys.Width = file.ReadInteger(kSection, "MapWidth", currentWidth);
    keys.Height = file.ReadInteger(kSection, "MapHeight", currentHeight);
    keys.SokoPos.X = file.ReadInteger(kSection, "SokoPosX", -1);
    keys.BoxPos.X = file.ReadInteger(kSection, "BoxPosX", -1);
    keys.TargetPos.X = file.ReadInteger(kSection, "TargetPosX", -1);
    keys.SokoPos.Y = file.ReadInteger(kSection, "SokoPosY", -1);
    keys.BoxPos.Y = file.ReadInteger(kSection, "BoxPosY", -1);
    keys.TargetPos.Y = file.ReadInteger(kSection, "TargetPosY", -1);
    keys.MapText = file.ReadString(kSection, "Map", "");
    return keys;
}

TMapData DecodeMapKeys(const TMapFileKeys& keys) {
    // The size is checked before the rows are allocated, so an out-of-range width or height
    // allocates nothing.
    kestrow::CheckMapSize(keys.Width, keys.Height);
    TMapData map;
    map.Width = keys.Width;
    map.Height = keys.Height;
    map.Map.assign(size_t(keys.Height), std::vector<int32_t>(size_t(keys.Width)));
    const std::string& text = keys.MapText;
    size_t k = 0;  // cell r, c is character r * Width + c; characters beyond the map are ignored
    for (auto& row : map.Map)
        for (int32_t& cell : row) {
            // A text shorter than Width * Height cells throws here with an empty character.
            if (k >= text.size()) ThrowBadCharacter("");
            const char character = text[k++];
            if (character < '0' || character > '9') ThrowBadCharacter(std::string(1, character));
            cell = character - '0';
        }
    // A position off the map becomes unset rather than being refused.
    map.SokoPos = kestrow::OnMapOrUnset(keys.SokoPos, map.Width, map.Height);
    map.BoxPos = kestrow::OnMapOrUnset(keys.BoxPos, map.Width, map.Height);
    map.TargetPos = kestrow::OnMapOrUnset(keys.TargetPos, map.Width, map.Height);
    return map;
}

TMapData DecodeMapFileText(const std::string& fileName, std::string_view text, int32_t currentWidth,
                           int32_t currentHeight) {
    const TMyIniFile file(fileName, text);
    TMapData map = DecodeMapKeys(ReadMapKeys(file, currentWidth, currentHeight));
    // The level is read after decoding, so its points are checked against the decoded size and
    // BoxPos.
    map.Level = kestrow::ReadLevelKeys(file, map);
    return map;
}

TMapData LoadMapFile(const std::string& fileName, int32_t currentWidth, int32_t currentHeight) {
    std::string text;
    // A missing file gets the same message as ReadImportFile's. Other read failures are thrown by
    // ReadFileText itself.
    if (!kestrow::ReadFileText(fileName, text, kestrow::kMapFileRead))
        throw EFOpenError("Cannot open file \"" + fileName + "\". " + std::strerror(ENOENT));
    return DecodeMapFileText(fileName, text, currentWidth, currentHeight);
}

void WriteMapKeys(TMyIniFile& file, const TMapData& map) {
    // All four checks pass before WriteSections is called, so a bad record writes no key.
    kestrow::CheckMapSize(map.Width, map.Height);
    kestrow::CheckMapShape(map);
    CheckCellsAreDigits(map);
    kestrow::CheckLevelItems(map);
    const auto number = [](int32_t value) { return std::to_string(value); };
    std::vector<TMyIniFile::TSectionKeys> sections;
    // The nine keys in the order they are written.
    sections.push_back({kSection, {
                                    {"MapWidth", number(map.Width)},
                                    {"MapHeight", number(map.Height)},
                                    {"SokoPosX", number(map.SokoPos.X)},
                                    {"BoxPosX", number(map.BoxPos.X)},
                                    {"TargetPosX", number(map.TargetPos.X)},
                                    {"SokoPosY", number(map.SokoPos.Y)},
                                    {"BoxPosY", number(map.BoxPos.Y)},
                                    {"TargetPosY", number(map.TargetPos.Y)},
                                    {"Map", MapText(map)},
                                }});
    // A map without a level's items is saved as a map always was: the level keys it had go, and
    // their section with them unless it holds lines of the user's.
    if (map.Level.Empty()) file.WriteSections(sections, {{kestrow::kLevelSection, kestrow::LevelKeyNames()}});
    else {
        // With level items, the [Level] section is written with its three keys beside MapData.
        sections.push_back({kestrow::kLevelSection, kestrow::LevelKeys(map.Level)});
        file.WriteSections(sections);
    }
}

// Saving goes through WriteMapKeys, so a record it refuses leaves the file unwritten.
void SaveMapFile(const std::string& fileName, const TMapData& map) {
    TMyIniFile file(fileName);
    WriteMapKeys(file, map);
}

}  // namespace kestrow
