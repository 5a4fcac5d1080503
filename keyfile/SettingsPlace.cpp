#include "SettingsPlace.h"

#include <system_error>

namespace kestrow {

bool KeepSettingsBesideProgram(const std::filesystem::path& programFolder) {
    std::error_code error;  // an unreadable folder counts as unmarked
    return std::filesystem::is_regular_file(programFolder / kSettingsHereMarker, error);
}

}  // namespace kestrow
