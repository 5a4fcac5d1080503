// Opening a file of any format: each file read once, pipes too, the format told by the content,
// each format held to its own size limit; and the hint after opening a level.

#include "AnyMapFile.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

#include "FormatExample.h"
#include "LevelBoxes.h"
#include "TempFolder.h"
#include "myIniFiles.h"

namespace {

using namespace kestrow;
using AnyMapFileReadTest = TempFolderTest;

TEST_F(AnyMapFileReadTest, APipeIsReadOnceAndOpensAsItsContentShows) {
    // As a shell passes "<(cat example.map)": a pipe that cannot be read a second time.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string text = formatexample::kMapFile;
    ASSERT_EQ(::write(ends[1], text.data(), text.size()), ssize_t(text.size()));
    ::close(ends[1]);
    const std::optional<TOpenedMap> opened = OpenAnyMapFile("/dev/fd/" + std::to_string(ends[0]), 60, 50, {});
    ::close(ends[0]);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->Kind, TMapFileKind::KestrowMap);
    EXPECT_EQ(opened->Map.Width, 8);
    EXPECT_EQ(opened->Map.TargetPos, (TPoint{2, 0}));
}

TEST_F(AnyMapFileReadTest, AMapIsHeldToTheMapFilesLimitThoughACollectionMayBeLarger) {
    // A grid benchmark map may be 4096 a side, so its limit is larger.
    const struct {
        std::string start;
        size_t limit;
        const char* message;
    } cases[] = {
        {formatexample::kMapFile, 8 << 20, "It is larger than 8 MiB, the limit for a map file"},
        {"type octile\nheight 8\nwidth 8\nmap\n", 24 << 20, "It is larger than 24 MiB, the limit for a grid benchmark map"},
    };
    const std::string big = PathOf("big.map");
    for (const auto& c : cases) {
        std::ofstream(big, std::ios::binary) << c.start << std::string(c.limit + 1 - c.start.size(), '\n');
        try {
            OpenAnyMapFile(big, 60, 50, {});
            ADD_FAILURE() << "opened";
        } catch (const EFOpenError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + big + "\". " + c.message);
        }
    }
}

TEST_F(AnyMapFileReadTest, AKestrowMapOpensWhateverItsName) {
    const std::string named = PathOf("a1.txt");
    std::ofstream(named, std::ios::binary) << formatexample::kMapFile;
    const std::optional<TOpenedMap> opened = OpenAnyMapFile(named, 60, 50, {});
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->Kind, TMapFileKind::KestrowMap);
    EXPECT_FALSE(opened->Imported());
}

TEST(AnyMapFileTest, TheNoteNamesTheBoxAndGoalChosenOnALevelWithMoreThanOne) {
    const struct {
        const char* level;
        const char* note;
    } cases[] = {
        {"#####\n#@$.#\n#####\n", ""},
        // The first box stands on a goal: the second is chosen, with the goal that has no box.
        {"#######\n#@*$. #\n#######\n", "Box 2 of 2, goal 2 of 2"},
        {"#######\n#@$...#\n#######\n", "Box 1 of 1, goal 1 of 3"},
        {"######\n#@ ..#\n######\n", "No box, goal 1 of 2"},
        {"######\n#@$$ #\n######\n", "Box 1 of 2, no goal"},
    };
    for (const auto& c : cases) {
        const std::optional<TOpenedMap> opened =
            OpenAnyMapFile(TMapFileText{"level.xsb", c.level, TMapFileKind::XsbLevels}, 8, 8, {});
        ASSERT_TRUE(opened);
        EXPECT_EQ(LevelItemsNote(opened->Map), c.note) << c.level;
    }
}

}  // namespace
