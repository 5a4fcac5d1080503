#include "MapFileKind.h"

#include <cctype>
#include <filesystem>

#include "GridBenchmarkMap.h"
#include "TextLines.h"

namespace kestrow {

namespace {

// The section every map file of the program's own has, on a line of its own.
bool HasMapDataSection(std::string_view text) {
    TLineReader lines(text);
    std::string_view line;
    while (lines.Next(line))
        if (TrimText(line) == "[MapData]") return true;
    return false;
}

}  // namespace

TMapFileKind MapFileKindOf(const std::string& fileName, std::string_view text) {
    if (HasMapDataSection(text)) return TMapFileKind::KestrowMap;
    std::string extension = std::filesystem::path(fileName).extension().string();
    for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".scen") return TMapFileKind::Scenario;
    if (extension == ".xsb" || extension == ".sok" || extension == ".txt") return TMapFileKind::XsbLevels;
    return IsGridBenchmarkMap(text) ? TMapFileKind::GridBenchmarkMap : TMapFileKind::KestrowMap;
}

}  // namespace kestrow
