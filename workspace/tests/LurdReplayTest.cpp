// Playing LURD text on a level of several boxes: against a plain step-by-step replay written here
// on random levels and random texts, and the reasons a step is refused; a level saved with its
// solution and read back still solves.

#include <gtest/gtest.h>

#include <random>

#include "AnyMapFile.h"
#include "LurdReplay.h"
#include "MapFile.h"
#include "RandomMaps.h"
#include "TempFolder.h"
#include "TextLines.h"
#include "TestLevels.h"
#include "XsbLevels.h"
#include "XsbSolution.h"
#include "ImportTesting.h"

namespace {

using namespace kestrow;

// The level as rows of characters: '#' wall, '$' box, ' ' floor; the man apart.
struct TPlain {
    // Indexed as rows[row][column]: a TPoint's X is the row and its Y the column, as the man's
    // position shows. Only walls, boxes and floor are drawn, so goals play no part in this replay.
    std::vector<std::string> rows;
    // illegalStep is the 1-based place of the refused letter in the text, or 0 when every letter
    // was played.
    int32_t manRow = 0, manCol = 0;
    // moves counts every letter played, pushes included; pushes counts only the upper-case ones.
    int32_t moves = 0, pushes = 0, illegalStep = 0;
};

// Builds the board from the level, then plays letters until the first refused one. On a refusal it
// returns at once, with the counts and the man as they stood before that letter.
TPlain PlainReplay(const TMapData& level, const std::string& lurd) {
    TPlain plain;
    for (const auto& row : level.Map) {
        std::string line;
        // A map value of 0 is a wall and every other value is floor.
        for (const int32_t v : row) line += v == 0 ? '#' : ' ';
        plain.rows.push_back(line);
    }
    plain.rows[size_t(level.BoxPos.X)][size_t(level.BoxPos.Y)] = '$';
    for (const TPoint b : level.Level.OtherBoxes) plain.rows[size_t(b.X)][size_t(b.Y)] = '$';
    plain.manRow = level.SokoPos.X;
    plain.manCol = level.SokoPos.Y;
    // Cells outside the Height x Width grid read as wall. A step off the edge is then refused like
    // a walk into a wall, and the rows are never indexed out of range.
    const auto at = [&](int32_t r, int32_t c) {
        return r < 0 || c < 0 || r >= level.Height || c >= level.Width ? '#' : plain.rows[size_t(r)][size_t(c)];
    };
    int32_t step = 0;
    for (const char letter : lurd) {
        ++step;
        const char lower = char(std::tolower(letter));
        const int32_t dr = lower == 'u' ? -1 : lower == 'd' ? 1 : 0, dc = lower == 'l' ? -1 : lower == 'r' ? 1 : 0;
        const int32_t r = plain.manRow + dr, c = plain.manCol + dc;
        // The case carries the kind of step: lower case walks, upper case pushes.
        const bool push = letter != lower;
        // A push needs a box in the next cell and bare floor beyond it. For example, with the man
        // at (3, 1) and boxes at (3, 2) and (3, 3), 'R' is refused because the cell beyond holds a
        // box.
        const bool ok = push ? at(r, c) == '$' && at(r + dr, c + dc) == ' ' : at(r, c) == ' ';
        if (!ok) {
            plain.illegalStep = step;
            return plain;
        }
        // The box moves one cell on, and the man then takes the cell it left.
        if (push) {
            plain.rows[size_t(r)][size_t(c)] = ' ';
            plain.rows[size_t(r + dr)][size_t(c + dc)] = '$';
            ++plain.pushes;
        }
        plain.manRow = r;
        plain.manCol = c;
        ++plain.moves;
    }
    return plain;
}

TEST(LurdReplayTest, MatchesAPlainStepByStepReplay) {
    // The seed is fixed so every run builds the same levels. The generator is shared across seeds,
    // so each level also depends on the draws made for the ones before it.
    std::mt19937 rng(5);
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        TMapData level = searchtest::RandomWalls(8, 8, 15, seed);
        std::vector<TPoint> free = searchtest::CellsHolding(level, 1);
        std::shuffle(free.begin(), free.end(), rng);
        // The man and the boxes get distinct cells from the shuffled list. The widest draw takes
        // seven cells: the man, the first box and five others.
        level.SokoPos = free[0];
        level.BoxPos = free[1];
        level.Level.OtherBoxes.assign(free.begin() + 2, free.begin() + 2 + std::ptrdiff_t(rng() % 6));
        // Random letters, mostly in the case that the cell ahead asks for, so that texts run long.
        std::string lurd;
        // With an empty text this only builds the starting board, which the loop reads to see
        // whether a box lies ahead.
        TPlain plain = PlainReplay(level, "");
        for (int i = 0; i < 40; ++i) {
            const char letter = "lurd"[rng() % 4];
            const int32_t dr = letter == 'u' ? -1 : letter == 'd' ? 1 : 0, dc = letter == 'l' ? -1 : letter == 'r' ? 1 : 0;
            const int32_t r = plain.manRow + dr, c = plain.manCol + dc;
            // 8 is the level's size as RandomWalls was asked for it.
            const bool boxAhead = r >= 0 && c >= 0 && r < 8 && c < 8 && plain.rows[size_t(r)][size_t(c)] == '$';
            // The case follows the cell ahead: upper case when a box is there, lower case
            // otherwise. The != flips that choice one time in ten. For example, a box ahead and a
            // draw of 0 gives a lower-case walk into the box, which is refused.
            lurd += (boxAhead != (rng() % 10 == 0)) ? char(std::toupper(letter)) : letter;
            // The whole text is replayed after each letter. The loop stops at the first refusal,
            // so a refused letter is always the text's last.
            plain = PlainReplay(level, lurd);
            if (plain.illegalStep) break;
        }
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + lurd);
        const TLurdReplay play = ReplayLurd(level, lurd);
        EXPECT_EQ(play.Legal, plain.illegalStep == 0);
        EXPECT_EQ(play.IllegalStep, plain.illegalStep);
        EXPECT_EQ(play.Moves, plain.moves);
        EXPECT_EQ(play.Pushes, plain.pushes);
        EXPECT_EQ(play.Man, (TPoint{plain.manRow, plain.manCol}));
        // Each box ReplayLurd reports must stand where the plain replay left a box.
        for (const TPoint b : play.Boxes) EXPECT_EQ(plain.rows[size_t(b.X)][size_t(b.Y)], '$');
    }
}

TEST(LurdReplayTest, TellsTheFirstIllegalStepAndWhyAndWhetherTheLevelIsSolved) {
    const TMapData level = XsbLevelMap(ParseXsb(leveltest::kTwoBoxesInARow, "row.xsb"), 1).Map;
    // Each case gives a text, whether it is legal, the 1-based refused step (0 when none), the
    // reason text, and whether all goals end up covered.
    const struct {
        const char* lurd;
        bool legal;
        int32_t step;
        const char* why;
        bool solved;
    } cases[] = {
        {"urrDullddrRlUU", true, 0, "", true},
        {"urr Dull\nddrRlU", true, 0, "", false},
        {"R", false, 1, "the box at (4, 3) cannot move to (4, 4), where another box stands", false},
        {"r", false, 1, "a walk into the box at (4, 3); a push is written in upper case", false},
        {"U", false, 1, "a push, but no box stands at (3, 2)", false},
        {"ulll", false, 3, "the man would walk into the wall at (3, 0)", false},
        {"ux", false, 2, "'x' is not a move (l, u, r, d) or a push (L, U, R, D)", false},
        // A byte that is not ASCII, or a control character, is shown by its code: no broken character.
        {"u\xE9", false, 2, "'\\xE9' is not a move (l, u, r, d) or a push (L, U, R, D)", false},
        {"u\x01", false, 2, "'\\x01' is not a move (l, u, r, d) or a push (L, U, R, D)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lurd);
        const TLurdReplay play = ReplayLurd(level, c.lurd);
        EXPECT_EQ(play.Legal, c.legal);
        EXPECT_EQ(play.IllegalStep, c.step);
        // Why is compared word for word, and it is empty when the text is legal.
        EXPECT_EQ(play.Why, c.why);
        EXPECT_EQ(play.Solved, c.solved);
    }
}

using SolutionFileTest = TempFolderTest;

TEST_F(SolutionFileTest, ALevelSavedWithItsSolutionReadsBackAndTheSolutionStillSolvesIt) {
    const TMapData level = XsbLevelMap(ParseXsb(leveltest::kTwoBoxesInARow, "row.xsb"), 1).Map;
    // Long enough to be wrapped: walks there and back before the solution proper.
    std::string lurd;
    // Eighty letters that walk left and right bring the man back to where he started, so the
    // solution still solves. They also push the text past one line, so saving must wrap it.
    for (int i = 0; i < 40; ++i) lurd += "lr";
    lurd += "urrD ullddrR\nlUU";
    // The ASSERT stops the test before saving if the text does not solve the level.
    ASSERT_TRUE(ReplayLurd(level, lurd).Solved);

    SaveXsbSolutionFile(PathOf("solved.xsb"), level, lurd);
    const std::string text = ReadBytes(PathOf("solved.xsb"));
    // The title line is followed at once by the Solution line, with CRLF line ends.
    EXPECT_NE(text.find("Title: Two in a row\r\nSolution\r\n"), std::string::npos);
    for (const std::string& line : kestrow::SplitLines(text)) EXPECT_LE(line.size(), kSolutionLineWidth);

    const TOpenedMap back = OpenXsbLevel(importtest::LoadXsbFile(PathOf("solved.xsb")), 1);
    std::string moves = lurd;
    // The solution read back is expected to be the text with its spaces and line breaks removed.
    std::erase_if(moves, [](char c) { return c == ' ' || c == '\n'; });
    EXPECT_EQ(back.Solution, moves);
    EXPECT_EQ(back.LevelTitle, "Two in a row");
    EXPECT_EQ(back.BoxCount, 3);
    EXPECT_EQ(back.GoalCount, 3);
    // The level is written as its file gave it: everything where it stood.
    EXPECT_EQ(back.Map.Map, level.Map);
    EXPECT_EQ(back.Map.SokoPos, level.SokoPos);
    EXPECT_EQ(back.Map.Level.Goals, level.Level.Goals);
    const TLurdReplay play = ReplayLurd(back.Map, back.Solution);
    EXPECT_TRUE(play.Legal);
    EXPECT_TRUE(play.Solved);
    // The four pushes are the D, R, U and U of the solution proper; the "lr" walks push nothing.
    EXPECT_EQ(play.Pushes, 4);

    // A collection where one level of two carries a solution: each keeps its own.
    SaveXsbFile(PathOf("plain.xsb"), level);
    // The plain level comes first, joined to the solved file's text by one CRLF.
    WriteBytes(PathOf("both.xsb"), ReadBytes(PathOf("plain.xsb")) + "\r\n" + text);
    const TXsbCollection both = importtest::LoadXsbFile(PathOf("both.xsb"));
    ASSERT_EQ(both.Levels.size(), 2u);
    EXPECT_EQ(both.Levels[0].Solution, "");
    EXPECT_EQ(both.Levels[1].Solution, moves);
    EXPECT_EQ(both.Levels[1].Title, "Two in a row");

    // '3' is neither a move nor a push, so the save throws EMapFileError.
    EXPECT_THROW(SaveXsbSolutionFile(PathOf("bad.xsb"), level, "ur3D"), EMapFileError);
}

}  // namespace
