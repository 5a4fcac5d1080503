#pragma once
// Where the program keeps its settings file. The build writes a marker file next to the programs
// it builds and never installs it, so a copy run from the build tree keeps kestrow.ini next to
// itself, and an installed copy, whoever runs it, uses the user's configuration folder.

#include <filesystem>

namespace kestrow {

/// The marker's name, in the folder of the program it marks.
inline constexpr char kSettingsHereMarker[] = "kestrow-settings-here";

/// True when programFolder holds the marker: keep the settings file there. False for an
/// installed program, and for a folder that cannot be read.
bool KeepSettingsBesideProgram(const std::filesystem::path& programFolder);

}  // namespace kestrow
