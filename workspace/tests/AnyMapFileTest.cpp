// Opening a file of any format: each file read once, pipes too, the format told by the content,
// each format held to its own size limit; and the hint after opening a level.

#include "AnyMapFile.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

#include "FormatExample.h"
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
    const std::string big = PathOf("big.map");
    std::ofstream(big, std::ios::binary) << formatexample::kMapFile << std::string((8 << 20) + 1, ';');
    try {
        OpenAnyMapFile(big, 60, 50, {});
        ADD_FAILURE() << "opened";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + big + "\". It is larger than 8 MiB, the limit for a map file");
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

TEST(AnyMapFileTest, TheNoteNamesTheBoxesAndGoalsOfALevelWithMoreThanOne) {
    const struct {
        TMapFileKind kind;
        int32_t boxes, goals;
        const char* note;
    } cases[] = {
        {TMapFileKind::XsbLevels, 1, 1, ""},
        {TMapFileKind::XsbLevels, 4, 4, "Uses box 1 of 4, goal 1 of 4"},
        {TMapFileKind::XsbLevels, 1, 3, "Uses box 1 of 1, goal 1 of 3"},
        {TMapFileKind::XsbLevels, 0, 2, "Uses no box, goal 1 of 2"},
        {TMapFileKind::GridBenchmarkMap, 0, 0, ""},
    };
    for (const auto& c : cases) {
        TOpenedMap opened;
        opened.Kind = c.kind;
        opened.BoxCount = c.boxes;
        opened.GoalCount = c.goals;
        EXPECT_EQ(OpenedMapNote(opened), c.note) << c.boxes << " boxes, " << c.goals << " goals";
    }
}

}  // namespace
