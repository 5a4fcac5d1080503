#include "MapFileKind.h"

#include <cctype>
#include <filesystem>

#include "GridBenchmarkMap.h"

namespace kestrow {

TMapFileKind MapFileKindOf(const std::string& fileName, std::string_view text) {
    std::string extension = std::filesystem::path(fileName).extension().string();
    for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".scen") return TMapFileKind::Scenario;
    if (extension == ".xsb" || extension == ".sok" || extension == ".txt") return TMapFileKind::XsbLevels;
    return IsGridBenchmarkMap(text) ? TMapFileKind::GridBenchmarkMap : TMapFileKind::KestrowMap;
}

}  // namespace kestrow
