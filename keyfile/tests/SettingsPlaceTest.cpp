// The marker that keeps the settings file next to the program.

#include <gtest/gtest.h>

#include <filesystem>

#include "SettingsPlace.h"
#include "TempFolder.h"

namespace {

using SettingsPlaceTest = TempFolderTest;
using kestrow::KeepSettingsBesideProgram;
using kestrow::kSettingsHereMarker;

TEST_F(SettingsPlaceTest, OnlyAMarkerFileKeepsTheSettingsBesideTheProgram) {
    EXPECT_FALSE(KeepSettingsBesideProgram(folder));
    EXPECT_FALSE(KeepSettingsBesideProgram(folder / "no-such-folder"));
    EXPECT_FALSE(KeepSettingsBesideProgram(""));

    std::filesystem::create_directory(PathOf(kSettingsHereMarker));  // a folder of that name is no marker
    EXPECT_FALSE(KeepSettingsBesideProgram(folder));
    std::filesystem::remove(PathOf(kSettingsHereMarker));

    WriteBytes(PathOf(kSettingsHereMarker), "");
    EXPECT_TRUE(KeepSettingsBesideProgram(folder));
    EXPECT_TRUE(KeepSettingsBesideProgram(folder.string() + "/"));  // as a folder path with its separator
}

// The build writes the marker beside the programs it builds; the install test checks that it
// stays behind.
TEST(SettingsPlaceBuildTest, TheBuildTreeKeepsTheSettingsBesideItsPrograms) {
    EXPECT_TRUE(KeepSettingsBesideProgram(KESTROW_PROGRAM_FOLDER));
}

}  // namespace
