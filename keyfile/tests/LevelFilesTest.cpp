// A level's every box, goal and title: which box and goal an opened level starts with, and the
// level kept whole through the XSB export and the ".map" file's own section.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "FormatExample.h"
#include "ImportTesting.h"
#include "LevelSection.h"
#include "MapFile.h"
#include "TempFolder.h"
#include "TestLevels.h"
#include "TextLines.h"
#include "XsbLevels.h"

namespace {

using kestrow::DecodeMapFileText;
using kestrow::LoadMapFile;
using kestrow::SaveMapFile;
using kestrow::XsbLines;

using importtest::ErrorOf;
using Points = std::vector<TPoint>;

TLevelItems WithoutShape(TLevelItems level) {
    level.Shape.reset();
    return level;
}

TMapData LevelOf(const std::string& text, const kestrow::TXsbChoice& choice = {}) {
    return kestrow::XsbLevelMap(kestrow::ParseXsb(text, "level.xsb"), 1, choice).Map;
}

TEST(LevelFilesTest, AnOpenedLevelChoosesABoxToPushAndAGoalWithoutABox) {
    struct Case {
        const char* name;
        std::string text;
        TPoint box, goal;
        Points otherBoxes;
    };
    const Case cases[] = {
        // The first box already stands on the first goal: the next box, and the free goal.
        {"first box on a goal", "#######\n#@*$. #\n#######\n", {1, 3}, {1, 4}, {{1, 2}}},
        {"first box free", "#######\n#@$*. #\n#######\n", {1, 2}, {1, 4}, {{1, 3}}},
        // Every box home: the first box and the first goal.
        {"every box on a goal", "#####\n#@**#\n#####\n", {1, 2}, {1, 2}, {{1, 3}}},
        {"one box, no goal", "######\n#@$  #\n######\n", {1, 2}, {-1, -1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TMapData map = LevelOf(c.text);
        EXPECT_EQ(map.BoxPos, c.box);
        EXPECT_EQ(map.TargetPos, c.goal);
        EXPECT_EQ(map.Level.OtherBoxes, c.otherBoxes);
    }
}

TEST(LevelFilesTest, AnOpenedLevelKeepsEveryBoxGoalAndTheTitle) {
    const std::string text =
        "Boxworld 5\n"
        "########\n"
        "#@ $ . #\n"
        "# $*.  #\n"
        "#  $ . #\n"
        "########\n";
    const TMapData map = LevelOf(text, {TPoint{3, 3}, TPoint{2, 4}});
    EXPECT_EQ(map.SokoPos, (TPoint{1, 1}));
    EXPECT_EQ(map.BoxPos, (TPoint{3, 3}));
    EXPECT_EQ(map.TargetPos, (TPoint{2, 4}));
    EXPECT_EQ(map.Level.OtherBoxes, (Points{{1, 3}, {2, 2}, {2, 3}}));
    EXPECT_EQ(map.Level.Goals, (Points{{1, 5}, {2, 3}, {2, 4}, {3, 5}}));
    EXPECT_EQ(map.Level.Title, "Boxworld 5");
    // A man on a goal: the map holds him once.
    EXPECT_EQ(LevelOf("#####\n#+$ #\n#####\n").Level.Goals, (Points{{1, 1}}));
}

TEST(LevelFilesTest, TheXsbExportOfALevelReadsBackAsTheSameLevel) {
    const TMapData level = LevelOf(leveltest::kTwoBoxesInARow);
    std::string exported;
    for (const std::string& line : XsbLines(level)) exported += line + "\n";
    // Written without a frame: everything stands where it stood.
    const TMapData back = LevelOf(exported);
    EXPECT_EQ(back.SokoPos, level.SokoPos);
    EXPECT_EQ(back.BoxPos, level.BoxPos);
    EXPECT_EQ(back.TargetPos, level.TargetPos);
    EXPECT_EQ(WithoutShape(back.Level), WithoutShape(level.Level));
    EXPECT_EQ(back.Level.Title, "Two in a row");

    // The end point moved onto a plain cell is no goal of the level: the export keeps the goals.
    TMapData moved = level;
    moved.TargetPos = {1, 1};
    EXPECT_EQ(XsbLines(moved), XsbLines(level));
}

// A level is written as its file gave it: at its own size, each row as it was, its outside
// blank, with no frame around it; so written, read and written again, it stays the same. Each
// level here is in the form a write gives, so the first write is the file itself.
TEST(LevelFilesTest, ALevelIsWrittenAtItsOwnSizeAndStaysTheSameWrittenAgain) {
    const struct {
        const char* name;
        std::vector<std::string> rows;
        bool everyWallTouchesACell;  // so a map file's copy, without the shape, writes the same too
    } cases[] = {
        {"8 x 6, rows of their own lengths, blank outside",
         {"  ####", "###  ###", "#  $ . #", "# @$.  #", "#    ###", "######"}, true},
        {"thick walls stay walls", {"########", "##@$ .##", "########"}, false},
        {"blank outside between walls", {"#####  ####", "#@ $#  #. #", "#   ####  #", "#         #", "###########"}, true},
        {"a title after the rows", {" #####", "##@$.#", "######", "Title: Small"}, false},
        // Rows without a wall would not read as rows: joined run-length to a row with walls.
        {"a blank row and a row of a goal alone, after the walls", {"######", "#@$ .#", "######||.", "###"}, false},
        {"a first row of goals alone", {"..|#-#", "#@$ #", "#####"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        for (const std::string& row : c.rows) text += row + "\n";
        const TMapData level = LevelOf(text);
        const std::vector<std::string> written = XsbLines(level);
        EXPECT_EQ(written, c.rows);
        const TMapData again = LevelOf(kestrow::JoinLinesCrLf(written));
        EXPECT_EQ(again.Map, level.Map);
        EXPECT_EQ(XsbLines(again), written);
        // A level kept in a map file has no shape: its blank is the walls that touch no cell.
        TMapData kept = level;
        kept.Level.Shape.reset();
        if (c.everyWallTouchesACell) {
            EXPECT_EQ(XsbLines(kept), c.rows);
        }
        const std::vector<std::string> keptOnce = XsbLines(kept);
        EXPECT_EQ(XsbLines(LevelOf(kestrow::JoinLinesCrLf(keptOnce))), keptOnce);
    }
}

// Random levels of ragged rows, blanks inside and outside, boxes and goals anywhere: the first
// write may tidy a level (a floor past the walls' end), every write after it is the same text.
TEST(LevelFilesTest, AnyLevelWrittenReadAndWrittenAgainIsTheSameText) {
    std::mt19937 random(35);
    const auto below = [&](int n) { return int(random() % uint32_t(n)); };
    for (int round = 0; round < 500; ++round) {
        std::string text;
        const int rows = 1 + below(9);
        const int man = below(rows);
        for (int r = 0; r < rows; ++r) {
            std::string row(size_t(1 + below(11)), ' ');
            for (char& cell : row) cell = "#### $.*"[below(8)];
            row[size_t(below(int(row.size())))] = '#';  // a level row holds a wall
            if (r == man) row.insert(size_t(below(int(row.size()) + 1)), 1, '@');
            text += row + "\n";
        }
        SCOPED_TRACE(text);
        const TMapData level = LevelOf(text);
        const std::vector<std::string> once = XsbLines(level);
        const TMapData back = LevelOf(kestrow::JoinLinesCrLf(once));
        EXPECT_LE(back.Width, level.Width);
        EXPECT_LE(back.Height, level.Height);
        EXPECT_EQ(XsbLines(back), once);
    }
}

class LevelMapFileTest : public TempFolderTest {};

TEST_F(LevelMapFileTest, ALevelSurvivesTheMapFileAndAPlainMapIsSavedAsEver) {
    TMapData level = LevelOf("Title: Three\n########\n#@$$ . #\n#  *.  #\n########\n");
    level.TargetPos = {1, 5};
    const std::string path = PathOf("level.map");
    SaveMapFile(path, level);

    const TMapData back = LoadMapFile(path, 8, 8);
    EXPECT_EQ(back.Map, level.Map);
    EXPECT_EQ(back.BoxPos, level.BoxPos);
    EXPECT_EQ(back.TargetPos, level.TargetPos);
    EXPECT_EQ(back.Level, WithoutShape(level.Level));  // a map file keeps the items, not the file's shape
    EXPECT_EQ(back.Level.Title, "Three");
    // The nine keys stand as a reader of them alone expects, the level in its own section after them.
    const std::string bytes = ReadBytes(path);
    EXPECT_NE(bytes.find("BoxPosX=1\r\nTargetPosX=1\r\nSokoPosY=1\r\nBoxPosY=2\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n[Level]\r\nTitle=Three\r\nOtherBoxes=1,3;2,3\r\nGoals=1,5;2,3;2,4\r\n"),
              std::string::npos);

    // A plain map saved over it is the plain map, byte for byte: the level's section goes.
    TMapData plain = LevelOf("########\n#@  . #\n########\n");
    plain.Level = {};
    SaveMapFile(path, plain);
    EXPECT_EQ(ReadBytes(path).find("[Level]"), std::string::npos);
}

// Lines of the user's that mention "[Level]", and a "[Level]" section of the user's own: none is
// read as the level, and every one of them survives a save, of the map and of a level over it.
TEST_F(LevelMapFileTest, OnlyTheLevelSectionsOwnHeaderOpensItAndSavesKeepTheUsersLines) {
    for (const char* name : {"notes-mention-level.map", "notes-goals-to-do.map", "notes-title.map", "own-level-section.map"}) {
        SCOPED_TRACE(name);
        const std::string original = ReadBytes(importtest::DataFile(std::string("map/") + name));
        ASSERT_FALSE(original.empty());
        const std::string path = PathOf(name);
        WriteBytes(path, original);

        const TMapData map = LoadMapFile(path, 8, 8);
        EXPECT_TRUE(map.Level.Empty());
        EXPECT_EQ(XsbLines(map).size(), 10u);  // no "Title:" line
        SaveMapFile(path, map);
        EXPECT_EQ(ReadBytes(path), original);

        // A level saved over it adds its keys under the one real header, and a plain map saved
        // after it takes them out again.
        TMapData level = map;
        level.Level.OtherBoxes = {{6, 6}};
        level.Level.Goals = {{5, 5}, {6, 1}};
        level.Level.Title = "Mine";
        SaveMapFile(path, level);
        const std::string withLevel = ReadBytes(path);
        size_t at = 0;
        for (const std::string& line : kestrow::SplitLines(original))
            EXPECT_NE(at = withLevel.find(line + "\r\n", at), std::string::npos) << line;
        EXPECT_EQ(LoadMapFile(path, 8, 8).Level, level.Level);
        SaveMapFile(path, map);
        EXPECT_EQ(ReadBytes(path), original);
    }
}

TEST_F(LevelMapFileTest, TheFormatExampleStillSavesAsItsTenLines) {
    TMapData map;
    map.Width = map.Height = 8;
    map.Map.assign(8, std::vector<int32_t>(8, 1));
    for (int c = 0; c < 4; ++c) map.Map[1][size_t(c)] = 0;
    map.SokoPos = {0, 0};
    map.TargetPos = {2, 0};
    const std::string path = PathOf("example.map");
    // Over a file that held a level: its section goes with the level.
    TMapData level = map;
    level.BoxPos = {5, 5};
    level.Level.OtherBoxes = {{6, 6}};
    SaveMapFile(path, level);
    SaveMapFile(path, map);
    EXPECT_EQ(ReadBytes(path), formatexample::kMapFile);
}

TEST_F(LevelMapFileTest, ABadLevelSectionIsRefusedNamingWhatIsWrong) {
    const std::string head = std::string(formatexample::kMapFile) + "[Level]\r\n";
    const struct {
        std::string section;
        std::string error;
    } cases[] = {
        {"OtherBoxes=3;4\r\n", "OtherBoxes holds \"3\" where a cell \"row,column\" belongs"},
        {"Goals=1,x\r\n", "Goals holds \"1,x\""},
        {"OtherBoxes=8,0\r\n", "The box at row 8, column 0 is off the map of 8 rows of 8 columns"},
        {"Goals=2,2;2,2\r\n", "Two goals stand at row 2, column 2"},
        {"Goals=" + std::string(64, ';') + "\r\n", "Goals lists 65 cells; the map has 64"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        EXPECT_NE(ErrorOf([&] { DecodeMapFileText("bad.map", head + c.section, 8, 8); }).find(c.error), std::string::npos);
    }
    TMapData level = LevelOf("########\n#@$$ . #\n########\n");
    level.Level.OtherBoxes.push_back(level.BoxPos);
    EXPECT_EQ(ErrorOf([&] { SaveMapFile(PathOf("two.map"), level); }), "Two boxes stand at row 1, column 2");
}

}  // namespace
