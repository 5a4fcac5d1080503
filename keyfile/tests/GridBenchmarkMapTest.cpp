// The grid benchmark (octile) map: the fixture maps, telling it from a Kestrow map file, the
// filling out of small maps, and the messages of malformed files.

#include <gtest/gtest.h>

#include "GridBenchmarkMap.h"
#include "ImportTesting.h"
#include "MapFile.h"
#include "MapFileKind.h"

namespace {

using kestrow::EMapFileError;

using kestrow::DecodeMapFileText;

using importtest::CellPicture;
using importtest::DataFile;
using importtest::ErrorOf;
using kestrow::IsGridBenchmarkMap;
using kestrow::ParseGridBenchmarkMap;

TEST(GridBenchmarkMapTest, ReadsTheFixtureRowByRowWithNoPointsPlaced) {
    const TMapData map = importtest::LoadGridBenchmarkMap(DataFile("scen/maps/rooms.map"));
    EXPECT_EQ(map.Width, 12);
    EXPECT_EQ(map.Height, 9);
    // '.', 'G' and 'S' are free; '@', 'T', 'W' and 'O' are walls.
    const std::vector<std::string> expected = {
        "############", "#....#.....#", "#.##.#.....#", "#....#.....#", "##.#####.###",
        "#..........#", "#....###...#", "#....#.#...#", "############",
    };
    EXPECT_EQ(CellPicture(map), expected);
    for (const TPoint p : {map.SokoPos, map.BoxPos, map.TargetPos}) EXPECT_EQ(p, (TPoint{-1, -1}));
}

// Benchmark sets hold maps past the 1000 a side of a map drawn here; such a map keeps its size,
// while a Kestrow map file of that size is still refused.
TEST(GridBenchmarkMapTest, AMapUpTo4096ASideIsReadWhole) {
    std::string text = "type octile\nheight 9\nwidth 4096\nmap\n";
    for (int r = 0; r < 9; ++r) text += std::string(4095, '.') + (r == 8 ? "." : "@") + "\n";
    const TMapData map = ParseGridBenchmarkMap(text, "wide.map");
    EXPECT_EQ(map.Width, 4096);
    EXPECT_EQ(map.Height, 9);
    EXPECT_EQ(map.Map[7][4095], 0);
    EXPECT_EQ(map.Map[8][4095], 1);
    EXPECT_EQ(map.Map[8][0], 1);
    EXPECT_EQ(ErrorOf([] { DecodeMapFileText("wide.map", "[MapData]\nMapWidth=1001\nMapHeight=8\n", 60, 50); }),
              "Map width 1001 is outside the range 8 to 1000");
}

TEST(GridBenchmarkMapTest, AMapFiveWideIsFilledOutWithWallsToEightASide) {
    // The fixture has CR LF line ends, 5 columns and 6 rows.
    const TMapData map = importtest::LoadGridBenchmarkMap(DataFile("scen/narrow.map"));
    EXPECT_EQ(map.Width, 8);
    EXPECT_EQ(map.Height, 8);
    const std::vector<std::string> expected = {
        ".....###", ".###.###", ".#...###", ".###.###", ".....###", "########", "########", "########",
    };
    EXPECT_EQ(CellPicture(map), expected);
}

TEST(GridBenchmarkMapTest, TellsAGridBenchmarkMapFromAKestrowMapByItsFirstLine) {
    struct Case {
        std::string text;
        bool grid;
    };
    const Case cases[] = {
        {"type octile\nheight 1\n", true},
        {"\xEF\xBB\xBFtype octile\r\n", true},   // a byte order mark before it
        {"  type\toctile  \r\n", true},
        {"type tile\n", true},                    // a grid benchmark map of a type not read: an error later
        {"[MapData]\r\nMapWidth=8\r\n", false},
        {"typeoctile\n", false},
        {"type\n", false},
        {"\ntype octile\n", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsGridBenchmarkMap(c.text), c.grid) << c.text;
}

TEST(GridBenchmarkMapTest, TheNameAndTheFirstLineChooseTheReader) {
    using kestrow::TMapFileKind;
    struct Case {
        std::string name;
        std::string text;
        TMapFileKind kind;
    };
    const Case cases[] = {
        {"a.map", "[MapData]\r\n", TMapFileKind::KestrowMap},
        {"a.MAP", "type octile\n", TMapFileKind::GridBenchmarkMap},
        {"maps/a.scen", "version 1\n", TMapFileKind::Scenario},
        {"a.xsb", "type octile\n", TMapFileKind::XsbLevels},
        {"a.Sok", "", TMapFileKind::XsbLevels},
        {"a.txt", "", TMapFileKind::XsbLevels},
        {"no-extension", "type octile\n", TMapFileKind::GridBenchmarkMap},
        {"no-extension", "", TMapFileKind::KestrowMap},
        // A "[MapData]" line makes a Kestrow map file of any name; a line that only holds it does not.
        {"a1.txt", "[MapData]\r\nMapWidth=8\r\n", TMapFileKind::KestrowMap},
        {"a.xsb", "; notes\r\n  [MapData] \r\n", TMapFileKind::KestrowMap},
        {"a.txt", "; see [MapData]\n####\n#@.#\n####\n", TMapFileKind::XsbLevels},
    };
    for (const Case& c : cases) EXPECT_EQ(kestrow::MapFileKindOf(c.name, c.text), c.kind) << c.name;
}

TEST(GridBenchmarkMapTest, AcceptsWhatEditorsAndOtherWritersLeave) {
    // Width before height, a blank header line, CR line ends, blanks after a row, words after the map.
    std::string text = "type octile\rwidth 8\r\rheight 8\rmap\rS......G  \r";
    for (int row = 1; row < 8; ++row) text += "........\r";
    text += "trailing words\r";
    const TMapData map = ParseGridBenchmarkMap(text, "ok.map");
    EXPECT_EQ(CellPicture(map), std::vector<std::string>(8, "........"));
}

TEST(GridBenchmarkMapTest, MalformedFilesNameTheFileAndTheLine) {
    const std::string header = "type octile\nheight 2\nwidth 3\nmap\n";
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"", "Line 1 of \"bad.map\": a grid benchmark map starts with \"type octile\""},
        {"type tile\nheight 2\nwidth 3\nmap\n...\n...\n", "Line 1 of \"bad.map\": map type \"tile\" is not supported"},
        {"type octile\nheight 2\nwidth 3\n", "Line 3 of \"bad.map\": the file ends before the line \"map\""},
        {"type octile\nheight 2\nmap\n...\n...\n", "Line 3 of \"bad.map\": the header gives no \"width\""},
        {"type octile\nheight two\nwidth 3\nmap\n", "Line 2 of \"bad.map\": \"two\" is not a whole number"},
        {"type octile\nheight 2\nwidth 3\ndepth 4\nmap\n", "Line 4 of \"bad.map\": expected \"height H\""},
        {header + "...\n..\n", "Line 6 of \"bad.map\": a row of 2 cells; the map is 3 wide"},
        {header + "...\n....\n", "Line 6 of \"bad.map\": a row of 4 cells"},
        {header + "...\n", "Line 5 of \"bad.map\": the map ends after 1 of its 2 rows"},
        {"type octile\nheight 8\nwidth 4097\nmap\n", "Map width 4097 is outside the range 8 to 4096"},
        {"type octile\nheight 5000\nwidth 8\nmap\n", "Map height 5000 is outside the range 8 to 4096"},
        {"type octile\nheight 0\nwidth 8\nmap\n", "Map height 0 is outside the range 8 to 4096"},
    };
    for (const Case& c : cases) {
        const std::string message = ErrorOf([&] { ParseGridBenchmarkMap(c.text, "bad.map"); });
        EXPECT_NE(message.find(c.message), std::string::npos) << c.text << "\ngave: " << message;
    }
}

TEST(GridBenchmarkMapTest, ErrorsAreMapFileErrorsAndAMissingFileCannotBeOpened) {
    EXPECT_THROW(ParseGridBenchmarkMap("type octile\nheight 8\nwidth 5000\nmap\n", "big.map"), EMapFileError);
    EXPECT_EQ(ErrorOf([] { importtest::LoadGridBenchmarkMap("/nonexistent/lost.map"); }),
              "Cannot open file \"/nonexistent/lost.map\". No such file or directory");
}

}  // namespace
