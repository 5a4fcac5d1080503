// XSB levels: the fixture collection level by level, the reading rules as a table of small
// texts, the titles, the choice of box and goal, the errors, and the export read back.

#include <gtest/gtest.h>

#include <random>

#include "ImportTesting.h"
#include "MapFile.h"
#include "XsbLevels.h"
#include "XsbSolution.h"

namespace {

using kestrow::EMapFileError;

using kestrow::XsbLines;

using importtest::CellPicture;
using importtest::DataFile;
using importtest::ErrorOf;
using kestrow::ParseXsb;
using kestrow::XsbLevelMap;

using Points = std::vector<TPoint>;

TEST(XsbLevelsTest, ReadsEveryLevelOfTheFixtureCollection) {
    const kestrow::TXsbCollection file = importtest::LoadXsbFile(DataFile("xsb/collection.sok"));
    ASSERT_EQ(file.Levels.size(), 3u);

    // Spaces outside the walls became walls, short rows were filled out with walls;
    // '+' is the man and a goal, '*' a box and a goal.
    const kestrow::TXsbLevel& one = file.Levels[0];
    EXPECT_EQ(one.Number, 1);
    EXPECT_EQ(one.Line, 6);
    EXPECT_EQ(one.Title, "Level One");
    // Levels are numbered from 1. Points are {row, column} and listed in row-major order: '+' at
    // row 2, column 3 counts as both the man and a goal, and '*' at (3, 4) counts as both a box
    // and a goal.
    const kestrow::TXsbLevelCells oneCells = kestrow::XsbLevelCells(file, 1);
    EXPECT_EQ(oneCells.Rows, (std::vector<std::string>{"#########", "###    ##", "# .+$  ##", "#  $*  ##",
                                                        "# .  $ ##", "#########"}));
    EXPECT_EQ(oneCells.Men, (Points{{2, 3}}));
    EXPECT_EQ(oneCells.Boxes, (Points{{2, 4}, {3, 3}, {3, 4}, {4, 5}}));
    EXPECT_EQ(oneCells.Goals, (Points{{2, 2}, {2, 3}, {3, 4}, {4, 2}}));

    // Run-length coded, '|' row breaks, '-' and '_' floors.
    const kestrow::TXsbLevel& two = file.Levels[1];
    EXPECT_EQ(two.Line, 15);
    EXPECT_EQ(two.Title, "Runs");
    const kestrow::TXsbLevelCells twoCells = kestrow::XsbLevelCells(file, 2);
    // The two rows joined by '|' and written as counts end up as full rows of the same width as
    // the others.
    EXPECT_EQ(twoCells.Rows, (std::vector<std::string>{"########", "# @ $.##", "# $ .  #", "########"}));
    EXPECT_EQ(twoCells.Boxes, (Points{{1, 4}, {2, 2}}));
    EXPECT_EQ(twoCells.Goals, (Points{{1, 5}, {2, 4}}));

    const kestrow::TXsbLevel& three = file.Levels[2];
    EXPECT_EQ(three.Line, 19);
    EXPECT_EQ(three.Title, "Corridor");
    // These are the level's own sizes, before any filling out.
    EXPECT_EQ(three.Width, 10);
    EXPECT_EQ(three.Height, 3);
}

TEST(XsbLevelsTest, ALevelBecomesAMapWithTheFirstBoxAndGoalFilledOutToEightASide) {
    const kestrow::TXsbCollection file = importtest::LoadXsbFile(DataFile("xsb/collection.sok"));
    const kestrow::TXsbMap one = XsbLevelMap(file, 1);
    EXPECT_EQ(one.BoxCount, 4);
    EXPECT_EQ(one.GoalCount, 4);
    // Level 1 has 6 rows of 9 columns. The width already reaches 8 and is kept, while 2 rows of
    // wall are added at the bottom to reach a height of 8.
    EXPECT_EQ(one.Map.Width, 9);
    EXPECT_EQ(one.Map.Height, 8);
    EXPECT_EQ(one.Map.SokoPos, (TPoint{2, 3}));
    // The first box and the first goal in row-major order, (2, 4) and (2, 2), are the ones used.
    EXPECT_EQ(one.Map.BoxPos, (TPoint{2, 4}));
    EXPECT_EQ(one.Map.TargetPos, (TPoint{2, 2}));
    // The other boxes and goals are floor.
    EXPECT_EQ(CellPicture(one.Map), (std::vector<std::string>{"#########", "###....##", "#......##", "#......##",
                                                               "#......##", "#########", "#########", "#########"}));

    const kestrow::TXsbMap three = XsbLevelMap(file, 3);
    // Level 3, at 10 by 3, is filled out to 10 by 8 in the same way.
    EXPECT_EQ(three.Map.Width, 10);
    EXPECT_EQ(three.Map.Height, 8);
    EXPECT_EQ(three.BoxCount, 1);
    EXPECT_EQ(three.Map.TargetPos, (TPoint{1, 6}));
}

TEST(XsbLevelsTest, ABoxAndAGoalMayBeChosenByPosition) {
    const kestrow::TXsbCollection file = importtest::LoadXsbFile(DataFile("xsb/collection.sok"));
    // A `TXsbChoice` gives the box and the goal as optional points; one left empty falls back to
    // the first in row-major order.
    const kestrow::TXsbMap chosen = XsbLevelMap(file, 1, {TPoint{3, 4}, TPoint{4, 2}});
    EXPECT_EQ(chosen.Map.BoxPos, (TPoint{3, 4}));
    EXPECT_EQ(chosen.Map.TargetPos, (TPoint{4, 2}));
    // A box on a goal may serve as either.
    EXPECT_EQ(XsbLevelMap(file, 1, {std::nullopt, TPoint{3, 4}}).Map.TargetPos, (TPoint{3, 4}));

    const std::string level = "level 1 of \"" + file.FileName + "\"";
    struct Case {
        kestrow::TXsbChoice choice;
        std::string message;
    };
    // (2, 2) is a goal and not a box, and (2, 4) is a box and not a goal. Row 6 is out because the
    // bounds come from the level's own 6 rows, not the 8 of the filled-out map.
    const Case cases[] = {
        {{TPoint{2, 2}, {}}, "There is no box at row 2, column 2 of " + level},
        {{{}, TPoint{2, 4}}, "There is no goal at row 2, column 4 of " + level},
        {{TPoint{6, 0}, {}}, "The box at row 6, column 0 is off " + level + ", which has 6 rows of 9 columns"},
        {{{}, TPoint{0, -1}}, "The goal at row 0, column -1 is off " + level},
    };
    for (const Case& c : cases) {
        const std::string message = ErrorOf([&] { XsbLevelMap(file, 1, c.choice); });
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
    const std::string file3 = "\"" + file.FileName + "\"; it holds 3 levels";
    // Only levels 1 to 3 exist, so both 4 and 0 are refused with the same count in the message.
    EXPECT_EQ(ErrorOf([&] { XsbLevelMap(file, 4); }), "There is no level 4 in " + file3);
    EXPECT_EQ(ErrorOf([&] { XsbLevelMap(file, 0); }), "There is no level 0 in " + file3);
    EXPECT_THROW(XsbLevelMap(file, 1, {TPoint{2, 2}, {}}), EMapFileError);
}

TEST(XsbLevelsTest, ReadingRules) {
    struct Case {
        const char* rule;
        std::string text;
        std::vector<std::string> rows;  // of the only level
    };
    const Case cases[] = {
        {"counts of several digits", "12#|#@9 #|12#", {"############", "#@         #", "############"}},
        {"a count before each cell, 0 for none", "3#|#1@0$#|3#", {"###", "#@#", "###"}},
        {"'-' and '_' are floor", "#####|#@-_#|#####", {"#####", "#@  #", "#####"}},
        {"a CR LF file", "####\r\n#@.#\r\n####\r\n", {"####", "#@.#", "####"}},
        {"floor the outside reaches through a gap becomes wall; a goal there stays",
         "#####   .\n#@$.# # #\n##### ###",
         {"########.", "#@$.#####", "#########"}},
        {"blanks before and after the walls", "  ###  \n  #@#\n  ###", {"#######", "###@###", "#######"}},
        {"an empty row between '|' breaks is all wall", "###||#@#", {"###", "###", "#@#"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        const kestrow::TXsbCollection file = ParseXsb(c.text, "rules.xsb");
        ASSERT_EQ(file.Levels.size(), 1u);
        EXPECT_EQ(kestrow::XsbLevelCells(file, 1).Rows, c.rows);
    }
}

TEST(XsbLevelsTest, LinesThatAreNotLevelRowsSeparateLevels) {
    const std::string level = "####\n#@ #\n####\n";
    // A title of digits, words, floor without walls, a count with nothing to repeat, a tab.
    for (const std::string separator : {"12", "Level 12", "----", "#3", "#\t#", "", "; comment"}) {
        const kestrow::TXsbCollection file = ParseXsb(level + separator + "\n" + level, "two.xsb");
        EXPECT_EQ(file.Levels.size(), 2u) << "separator \"" << separator << "\"";
    }
}

TEST(XsbLevelsTest, Titles) {
    const std::string level = "#####\n#@$.#\n#####\n";
    struct Case {
        const char* rule;
        std::string text;
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {"a \"Title:\" line before the only level", "Title: Alone\n" + level, {"Alone"}},
        {"a \"Title:\" line after the rows wins over the line before", "Plain\n" + level + "Title: Tagged\n", {"Tagged"}},
        {"the last plain line before each level", "Set\n1\n" + level + "\n2\n" + level, {"1", "2"}},
        {"a collection title, then titles after each level",
         "Title: The set\n\n" + level + "Title: A\n\n" + level + "title:  B \n", {"A", "B"}},
        {"comments, keys and comment blocks are no titles",
         "; Old name\nAuthor: Me\n" + level + "Comment:\nNot a title\nComment-End:\n" + level, {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        std::vector<std::string> titles;
        for (const kestrow::TXsbLevel& l : ParseXsb(c.text, "titles.xsb").Levels) titles.push_back(l.Title);
        EXPECT_EQ(titles, c.titles);
    }

    // A long title is cut after at most 80 bytes, never inside a character, and reads back
    // the same from an export.
    const std::string longTitle = std::string(77, 'a') + "\xC3\xA9\xC3\xA9" + std::string(40, 'b');
    const TMapData map = XsbLevelMap(ParseXsb("Title: " + longTitle + "\n" + level, "long.xsb"), 1).Map;
    EXPECT_EQ(map.Level.Title, std::string(77, 'a') + "\xC3\xA9...");
    std::string exported;
    for (const std::string& line : XsbLines(map)) exported += line + "\n";
    EXPECT_EQ(ParseXsb(exported, "export.xsb").Levels.at(0).Title, map.Level.Title);
}

TEST(XsbLevelsTest, Errors) {
    struct Case {
        std::string text;
        std::string message;
    };
    const std::string tall = [] {
        std::string rows;
        for (int i = 0; i < 1001; ++i) rows += "#@#\n";
        // 1001 rows of "#@#" pass the height limit by one.
        return rows;
    }();
    // "1001#" is one row of 1001 walls. The overflowing count is reported as 2147483647, the
    // largest 32-bit value. Levels narrower than 8, such as "#@#", are read elsewhere in these
    // tests, yet rows of no cells at all are refused as width 0.
    const Case cases[] = {
        {"", "No level found in \"bad.xsb\""},
        {"Title: Nothing\n; here\n----\n", "No level found in \"bad.xsb\""},
        {"1001#\n", "Map width 1001 is outside the range 8 to 1000"},
        {"999#|#@99999999999#\n", "Map width 2147483647 is outside the range 8 to 1000"},
        {tall, "Map height 1001 is outside the range 8 to 1000"},
        {"0#|00#\n", "Map width 0 is outside the range 8 to 1000"},  // rows of no cells at all
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf([&] { ParseXsb(c.text, "bad.xsb"); }), c.message);
    EXPECT_THROW(ParseXsb("1001#\n", "bad.xsb"), EMapFileError);
    EXPECT_EQ(ErrorOf([] { importtest::LoadXsbFile("/nonexistent/lost.xsb"); }),
              "Cannot open file \"/nonexistent/lost.xsb\". No such file or directory");

    // A level's men are checked when it is turned into a map, so the other levels still open.
    const kestrow::TXsbCollection men = ParseXsb("####\n#$.#\n####\n\n####\n#@@#\n####\n\n###\n#@#\n###\n", "men.xsb");
    EXPECT_EQ(ErrorOf([&] { XsbLevelMap(men, 1); }), "Level 1 of \"men.xsb\" has no man; a level has one");
    EXPECT_EQ(ErrorOf([&] { XsbLevelMap(men, 2); }), "Level 2 of \"men.xsb\" has 2 men; a level has one");
    const kestrow::TXsbMap bare = XsbLevelMap(men, 3);
    EXPECT_EQ(bare.Map.BoxPos, (TPoint{-1, -1}));  // no box and no goal: both unset
    EXPECT_EQ(bare.Map.TargetPos, (TPoint{-1, -1}));
    EXPECT_EQ(bare.BoxCount, 0);
}

// The export of a map, read back: the same cells and points inside the export's frame of walls.
void ExpectExportReadsBack(const TMapData& map) {
    std::string text;
    // CR LF line ends are used so the reader's handling of them is part of the round trip.
    for (const std::string& line : XsbLines(map)) text += line + "\r\n";
    const kestrow::TXsbMap back = XsbLevelMap(ParseXsb(text, "export.xsb"), 1);
    // The export adds a frame of wall one cell wide, so each point moves down one row and right
    // one column. Unset points, with a negative `X`, stay {-1, -1}.
    const TPoint shift{1, 1};
    const auto shifted = [&](TPoint p) { return p.X < 0 ? p : TPoint{p.X + shift.X, p.Y + shift.Y}; };
    // The random maps are 8 to 20 cells a side, so the framed map needs no further filling out.
    ASSERT_EQ(back.Map.Width, map.Width + 2);
    ASSERT_EQ(back.Map.Height, map.Height + 2);
    EXPECT_EQ(back.Map.SokoPos, shifted(map.SokoPos));
    EXPECT_EQ(back.Map.BoxPos, shifted(map.BoxPos));
    EXPECT_EQ(back.Map.TargetPos, shifted(map.TargetPos));
    for (int32_t r = 0; r < back.Map.Height; ++r)
        for (int32_t c = 0; c < back.Map.Width; ++c) {
            const bool frame = r == 0 || c == 0 || r == back.Map.Height - 1 || c == back.Map.Width - 1;
            // The frame reads back as 0, and every inner cell keeps the value it had in the
            // original map.
            const int32_t expected = frame ? 0 : map.Map[r - 1][c - 1];
            ASSERT_EQ(back.Map.Map[r][c], expected) << "row " << r << ", column " << c;
        }
}

TEST(XsbLevelsTest, TheXsbExportReadsBackToTheSameMapAndPoints) {
    // A fixed seed makes every round repeat the same map.
    std::mt19937 random(16);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TMapData map;
        map.Width = 8 + int32_t(random() % 13);
        map.Height = 8 + int32_t(random() % 13);
        map.Map.assign(size_t(map.Height), std::vector<int32_t>(size_t(map.Width)));
        for (auto& row : map.Map)
            for (int32_t& cell : row) cell = random() % 3 == 0 ? 0 : 1;
        const auto freeCell = [&] {
            for (;;) {
                // `X` is the row and `Y` the column. The loop keeps drawing until it lands on
                // floor.
                const TPoint p{int32_t(random() % map.Height), int32_t(random() % map.Width)};
                if (map.Map[p.X][p.Y] == 1) return p;
            }
        };
        // The man on a cell of his own; the box and the end point anywhere free, on each other
        // or the end point under the man, or left out.
        map.SokoPos = freeCell();
        do map.BoxPos = freeCell();
        while (map.BoxPos == map.SokoPos);
        // Rounds are mixed. In round 35, for example, the end point is first set on the box, and
        // then the box is unset by the multiple-of-7 rule.
        map.TargetPos = round % 5 == 0 ? map.BoxPos : round % 5 == 1 ? map.SokoPos : freeCell();
        if (round % 7 == 0) map.BoxPos = {-1, -1};
        if (round % 11 == 0) map.TargetPos = {-1, -1};
        ExpectExportReadsBack(map);
    }
}

}  // namespace

TEST(XsbLevelsTest, ASolutionAfterALevelStaysWithIt) {
    const std::string level = "#####\n#@$.#\n#####\n";
    struct Case {
        const char* rule;
        std::string text;
        std::vector<std::string> solutions;  // of each level
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {"a \"Solution\" line, the moves over lines with blanks", level + "Solution\nrR\n lL rR \n", {"rRlLrR"}, {""}},
        {"any case, a colon, the moves on the same line", level + "SOLUTION: R r\n", {"Rr"}, {""}},
        {"a note after the word", level + "Solution (moves 1, pushes 1)\nR\n", {"R"}, {""}},
        {"a colon and a note", level + "Solution: found by hand\nR\n", {"R"}, {""}},
        {"only some levels carry one, and titles stay",
         "A\n" + level + "Solution\nR\n\nB\n" + level + "C\n" + level + "Title: C2\nsolution:\nR\n",
         {"R", "", "R"},
         {"A", "B", "C2"}},
        {"a blank line, a comment or a key ends the moves; the plain line after is the next title",
         level + "Solution\nR\n\nNext\n" + level + "Solution\nR\n; done\n" + level + "Solution\nR\nAuthor: Me\n",
         {"R", "R", "R"},
         {"", "Next", ""}},
        {"the first of two solutions", level + "Solution\nR\nSolution (longer)\nlrR\n", {"R"}, {""}},
        {"a level row ends the moves", level + "Solution\nR\n" + level, {"R", ""}, {"", ""}},
        {"\"Solutions\" is a plain line", level + "Solutions\n" + level, {"", ""}, {"", "Solutions"}},
        {"before the first level it is a plain line", "Solution\n" + level, {""}, {"Solution"}},
        {"inside a comment block it is no solution", level + "Comment:\nSolution\nR\nComment-End:\n", {""}, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        std::vector<std::string> solutions, titles;
        for (const kestrow::TXsbLevel& l : ParseXsb(c.text, "solved.xsb").Levels) {
            solutions.push_back(l.Solution);
            titles.push_back(l.Title);
        }
        EXPECT_EQ(solutions, c.solutions);
        EXPECT_EQ(titles, c.titles);
    }
}

TEST(XsbLevelsTest, ASolutionThatCannotBeReadIsIgnoredWithAWarningAndTheLevelsOpen) {
    const std::string level = "#######\n#@ $ .#\n#######\n";  // rows on lines 1 to 3 (after "T", 2 to 4)
    struct Case {
        const char* rule;
        std::string text;
        std::vector<std::string> solutions;  // of each level
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"run length, as level sites publish it", level + "Solution\n1r2R\n" + level + "Solution: r2(R)\n",
         {"rRR", "rRR"}, {"", ""}},
        {"a note after the moves spoils the whole solution, not the next level",
         "T\n" + level + "Solution\nrR\nR (moves 3)\n\n" + level + "Solution\nrRR\n",
         {"", "rRR"},
         {"level 1, line 7: solution ignored: \"R (moves 3)\" cannot be read", ""}},
        {"the same on the Solution line itself, the lines after it passed over",
         level + "Solution: rRR (moves 3)\nR\n" + level,
         {"", ""},
         {"level 1, line 4: solution ignored: \"rRR (moves 3)\" cannot be read", ""}},
        {"a byte that is not ASCII is shown as its code", level + "Solution: r\xE9R\n",
         {""},
         {"level 1, line 4: solution ignored: \"r\\xE9R\" cannot be read"}},
        {"a bad second solution warns and leaves the first", level + "Solution\nrRR\nSolution\nr3\n",
         {"rRR"},
         {"level 1, line 7: solution ignored: \"r3\" cannot be read"}},
        {"a bad first solution gives way to a second", level + "Solution\nSolved by me\nSolution\nrRR\n",
         {"rRR"},
         {"level 1, line 5: solution ignored: \"Solved by me\" cannot be read"}},
        {"a count past the bound of one solution",
         level + "Solution\n" + std::to_string(kestrow::kMaxSolutionMoves + 1) + "r\n",
         {""},
         {"level 1, line 5: solution ignored: over 16777216 moves"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        std::vector<std::string> solutions, warnings;
        for (const kestrow::TXsbLevel& l : ParseXsb(c.text, "solved.xsb").Levels) {
            solutions.push_back(l.Solution);
            warnings.push_back(l.SolutionWarning);
        }
        EXPECT_EQ(solutions, c.solutions);
        EXPECT_EQ(warnings, c.warnings);
    }
}

TEST(XsbLevelsTest, RunLengthMovesExpandWithinTheirBound) {
    using kestrow::TMovesError;
    const struct {
        const char* text;
        TMovesError error;
        std::string moves;  // after "ud"
    } cases[] = {
        {"3r2U l", TMovesError::None, "udrrrUUl"},
        {"2(lU)R", TMovesError::None, "udlUlUR"},
        {"2(r2(D))", TMovesError::None, "udrDDrDD"},
        {"()", TMovesError::None, "ud"},
        {"", TMovesError::None, "ud"},
        {"0r", TMovesError::NotMoves, "ud"},
        {"3", TMovesError::NotMoves, "ud"},
        {"3 r", TMovesError::NotMoves, "ud"},
        {"(r", TMovesError::NotMoves, "ud"},
        {"r)", TMovesError::NotMoves, "ud"},
        {"(r3)", TMovesError::NotMoves, "ud"},
        {"rx", TMovesError::NotMoves, "ud"},
        {"9r", TMovesError::TooMany, "ud"},
        {"2(4r)", TMovesError::TooMany, "ud"},
        {"99999999999999999999999r", TMovesError::TooMany, "ud"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string moves = "ud";
        // The bound of 9 counts the "ud" already present: "2(4r)" adds 8 moves for 10 in all,
        // whereas "2(r2(D))" adds 6 for 8. "9r" likewise reaches 11.
        EXPECT_EQ(kestrow::AppendMoves(c.text, moves, 9), c.error);
        EXPECT_EQ(moves, c.moves);  // unchanged on an error
    }
}

TEST(XsbLevelsTest, TheSolutionsOfACollectionStayWithinTheirBoundTogether) {
    // Four solutions of the most moves one may hold fill the collection's bound: the fifth is ignored.
    const std::string level = "###\n#@#\n###\n";
    std::string text;
    for (int i = 0; i < 5; ++i) text += level + "Solution: " + std::to_string(kestrow::kMaxSolutionMoves) + "r\n";
    const kestrow::TXsbCollection file = ParseXsb(text, "big.xsb");
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(file.Levels[i].Solution.size(), kestrow::kMaxSolutionMoves);
    EXPECT_EQ(file.Levels[4].Solution, "");
    // Four solutions of 16777216 moves each make 67108864, the collection's bound, so the fifth
    // finds no room left.
    EXPECT_EQ(file.Levels[4].SolutionWarning,
              "level 5, line 20: solution ignored: the file's solutions pass 67108864 moves");
}

TEST(XsbLevelsTest, AStopFlagEndsTheParseWithinAFewThousandLines) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "###\n#@#\n###\n\n";
    std::atomic<bool> stop{false};
    // 5000 levels of 4 lines each are 20000 lines, all read while the flag is clear.
    EXPECT_EQ(ParseXsb(text, "many.xsb", &stop).Levels.size(), 5000u);
    stop = true;
    // The flag is set before the parse starts, so `EReadStopped` is expected well before the end.
    EXPECT_THROW(ParseXsb(text, "many.xsb", &stop), kestrow::EReadStopped);
    // A text shorter than the lines between two looks is parsed whole.
    EXPECT_EQ(ParseXsb("###\n#@#\n###\n", "one.xsb", &stop).Levels.size(), 1u);
}
