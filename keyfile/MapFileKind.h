#pragma once
// Which reader a file chosen to open needs.

#include <string>
#include <string_view>

namespace kestrow {

enum class TMapFileKind {
    KestrowMap,        // ".map" key file: LoadMapFile
    GridBenchmarkMap,  // octile map: ParseGridBenchmarkMap
    Scenario,          // ".scen": ParseScenario
    XsbLevels,         // ".xsb", ".sok", ".txt": ParseXsb
};

/// A text with a "[MapData]" line is a Kestrow map file, whatever its name. Else by the name's
/// extension (any case): ".scen", ".xsb", ".sok", ".txt"; a ".map" file or any other is a Kestrow
/// map file unless its text starts with a "type" line (IsGridBenchmarkMap).
TMapFileKind MapFileKindOf(const std::string& fileName, std::string_view text);

}  // namespace kestrow
