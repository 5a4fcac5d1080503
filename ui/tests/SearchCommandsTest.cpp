// The two search commands run from the window: panels, memo and cell states.

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <string>
#include <vector>

#include "FormFixture.h"
#include "PanelStatusBar.h"
#include "SearchTimeText.h"

namespace {

using kestrow::csBox;
using kestrow::csEnd;
using kestrow::csPath;
using kestrow::csRoad;
using kestrow::csSearched;
using kestrow::csStart;
using kestrow::csWall;

// Test fixture whose helpers work the form only through its own controls and grid clicks, the same
// way a user would, and read results back from the status panels and the memo.
class SearchCommandTest : public StartedForm {
protected:
    /// Sizes the map and paints a picture into its top-left corner through the real paint
    /// tools: '#' wall, '.' free, '@' start, '$' box, '+' end; `fill` paints the rest.
    void Draw(int width, int height, const std::vector<std::string>& rows, char fill = '.') {
        // The size is set before the clear so that the clear and the painting below act on a grid
        // of the new size.
        ui().SEMapWidth->setValue(width);
        ui().SEMapHeight->setValue(height);
        form->bbClearClick();
        bool canSelect = true;
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c) {
                // Cells beyond the given rows, or past the end of a short row, take `fill`; for
                // example, Draw(8, 8, {}) paints all 64 cells free.
                const char ch = r < int(rows.size()) && c < int(rows[r].size()) ? rows[r][c] : fill;
                // Any character other than '#', '@', '$' and '+' selects the clear tool, so it
                // paints a free cell.
                QToolButton* tool = ch == '#' ? ui().sbWall : ch == '@' ? ui().sbSokoban : ch == '$' ? ui().sbBox
                                  : ch == '+' ? ui().sbTarget : ui().sbClear;
                tool->click();
                // The grid call takes the column first and the row second.
                form->StringGrid1SelectCell(c, r, canSelect);
            }
    }
    // Here a point's X is the row and its Y is the column, which is why the two are swapped in the
    // column-first grid calls below.
    void PlacePoints(TPoint start, TPoint end) {
        bool canSelect = true;
        ui().sbSokoban->click();
        form->StringGrid1SelectCell(start.Y, start.X, canSelect);
        ui().sbTarget->click();
        form->StringGrid1SelectCell(end.Y, end.X, canSelect);
    }
    QString Panel(int i) const { return ui().StatusBar1->panelText(i); }
    QString Memo() const { return ui().Memo1->toPlainText(); }
    // Writes one marker into the four figure panels and the memo, so a test can tell whether a
    // command overwrote them.
    void SetPanels(const QString& text) {
        for (int i : {1, 3, 5, 7}) ui().StatusBar1->setPanelText(i, text);
        ui().Memo1->setPlainText(text);
    }
};

// One move-search case: `entry` picks the algorithm, `side` sets both the width and the height,
// and the cell lists give cells whose state is checked after the run.
struct MoveExample {
    int entry;  // of ComboBox1
    int side;
    TPoint start, end;
    const char* pathText;
    const char* nodes;
    const char* moves;
    std::vector<TPoint> pathCells;      // csPath
    std::vector<TPoint> searchedCells;  // csSearched
};

// Each case paints an empty square map, places the two points and runs a move search. Panel 5, the
// push count, stays empty, and panel 7 holds the time.
TEST_F(SearchCommandTest, MoveSearchesShowTheirResult) {
    const MoveExample examples[] = {
        {0, 10, {5, 5}, {6, 6}, "rd", "12", "2", {{5, 6}}, {{4, 5}, {5, 4}, {6, 5}}},
        {1, 8, {0, 0}, {1, 1}, "dr", "6", "2", {{1, 0}}, {{0, 1}, {2, 0}}},
        {2, 10, {5, 5}, {7, 6}, "d(3)", "18", "2", {{6, 5}}, {{4, 4}, {6, 6}}},
        {2, 10, {5, 5}, {6, 6}, "(3)", "8", "1", {}, {{4, 4}, {5, 6}}},  // one move: no path cell
    };
    for (const MoveExample& ex : examples) {
        SCOPED_TRACE(ex.pathText);
        Draw(ex.side, ex.side, {});
        PlacePoints(ex.start, ex.end);
        ui().ComboBox1->setCurrentIndex(ex.entry);
        ui().bbMoveSearch->click();
        WaitForWork();
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(Panel(1), ex.nodes);
        EXPECT_EQ(Panel(3), ex.moves);
        EXPECT_EQ(Panel(5), "");
        EXPECT_TRUE(Panel(7).endsWith(" ms"));
        EXPECT_EQ(Memo(), ex.pathText);
        EXPECT_EQ(State(ex.start.X, ex.start.Y), csStart);
        EXPECT_EQ(State(ex.end.X, ex.end.Y), csEnd);
        for (TPoint p : ex.pathCells) EXPECT_EQ(State(p.X, p.Y), csPath) << p.X << "," << p.Y;
        for (TPoint p : ex.searchedCells) EXPECT_EQ(State(p.X, p.Y), csSearched) << p.X << "," << p.Y;
        // The stored search result keeps the width of the map it was run on.
        EXPECT_EQ(form->Searched().Width, ex.side);
    }
}

TEST_F(SearchCommandTest, AMoveSearchWithoutABoxTreatsNoCellAsTheBox) {
    // Row 1 is walled from column 0 to 5, so the path must run six cells right to column 6, two
    // down, and six back left: 14 moves.
    Draw(8, 8, {"@.......", "######..", "+......."});
    ui().bbMoveSearch->click();
    WaitForWork();
    EXPECT_EQ(Memo(), "rrrrrrddllllll");
    // State takes the row first, then the column.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) ASSERT_NE(State(r, c), csBox);
}

// The push example: a ring of walls with two more, the man between the box and the end point.
const std::vector<std::string> kPushExample = {
    "#######",
    "#.....#",
    "#.#.#.#",
    "#+@$..#",
    "#######",
};

// Both push buttons run against the same ring map under each ComboBox2 entry. They give different
// paths, and they differ in the state they leave on cell (3,4).
TEST_F(SearchCommandTest, PushSearchesShowTheirResultInBothModes) {
    struct Case {
        int entry;
        // A pointer to a member, so one table can name which button each case clicks.
        QPushButton* FormControls::*button;
        const char* pathText;
        const char* nodes;  // empty: not checked
        const char* moves;
        const char* pushes;
        int stateOf34;  // BP: the box stood there after a push; BM: it is on the box's path
    };
    // Upper-case letters count as pushes: "luurrrrddlLL" has 12 moves and 2 pushes, and
    // "RuurrddLLL" has 10 moves and 4 pushes, matching panels 3 and 5.
    const Case cases[] = {
        {0, &FormControls::bbPushSearch, "luurrrrddlLL", "4", "12", "2", csSearched},
        {0, &FormControls::BitBtn1, "RuurrddLLL", "7", "10", "4", csPath},
        {1, &FormControls::bbPushSearch, "luurrrrddlLL", "", "12", "2", csSearched},
        {1, &FormControls::BitBtn1, "RuurrddLLL", "", "10", "4", csPath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pathText);
        Draw(8, 8, kPushExample, '#');
        ui().ComboBox2->setCurrentIndex(c.entry);
        (ui().*c.button)->click();
        WaitForWork();
        EXPECT_TRUE(errors.empty());
        // An empty node string skips the check, which is used for ComboBox2 entry 1.
        if (*c.nodes) {
            EXPECT_EQ(Panel(1), c.nodes);
        }
        EXPECT_EQ(Panel(3), c.moves);
        EXPECT_EQ(Panel(5), c.pushes);
        EXPECT_EQ(Memo(), c.pathText);
        EXPECT_EQ(State(3, 1), csEnd);
        EXPECT_EQ(State(3, 2), csStart);
        EXPECT_EQ(State(3, 3), csBox);
        EXPECT_EQ(State(3, 4), c.stateOf34);
        EXPECT_EQ(State(1, 1), csRoad);      // the box never stood there
        EXPECT_EQ(State(0, 0), csWall);
    }
}

// After a good push search, the end point is erased. Every search button must then only set the
// hint and leave the cell states, panels, memo and stored result untouched.
TEST_F(SearchCommandTest, AMissingPointDoesNothingAtAll) {
    Draw(8, 8, kPushExample, '#');
    ui().bbPushSearch->click();
    WaitForWork();
    ASSERT_EQ(State(3, 4), csSearched);
    SetPanels("before");
    const TSearchedMap before = form->Searched();

    ui().sbClear->click();
    bool canSelect = true;
    // Column 1, row 3 is where the '+' was painted.
    form->StringGrid1SelectCell(1, 3, canSelect);  // the end point is gone
    for (QPushButton* b : {ui().bbMoveSearch, ui().bbPushSearch, ui().BitBtn1}) {
        ui().StatusBarHits->clearMessage();
        b->click();
        WaitForWork();
        // The hint line says what is missing.
        EXPECT_EQ(ui().StatusBarHits->currentMessage(), "Place the end point first") << b->text().toStdString();
    }
    EXPECT_EQ(State(3, 4), csSearched);  // not even reset
    for (int i : {1, 3, 5, 7}) EXPECT_EQ(Panel(i), "before");
    EXPECT_EQ(Memo(), "before");
    EXPECT_EQ(form->Searched().PathText, before.PathText);
    // With every point missing, the longest hint still fits the narrow hint line.
    ui().bbClear->click();
    ui().bbPushSearch->click();
    WaitForWork();
    const QString hint = ui().StatusBarHits->currentMessage();
    EXPECT_EQ(hint, "Place start, box and end first");
    // Leaves at least 8 pixels spare inside the hint line's contents.
    EXPECT_LE(ui().StatusBarHits->fontMetrics().horizontalAdvance(hint), ui().StatusBarHits->contentsRect().width() - 8);
}

// A successful push search fills the figures first. Each failing picture must then blank panels 1,
// 3 and 5, put "No path found" in the memo and write a new time over the "before" marker.
TEST_F(SearchCommandTest, NoPathClearsTheFiguresAndSaysSoBesideTheNewTime) {
    struct Case {
        const char* what;
        std::vector<std::string> picture;
        QPushButton* FormControls::*button;
    };
    const Case cases[] = {
        {"move search, end walled off", {"@.#.+...", "..#.....", "###....."}, &FormControls::bbMoveSearch},
        {"push search, box stuck in a corner", {"$@....+.", "........"}, &FormControls::bbPushSearch},
        {"push search in BM, end walled off", {"@$.#+...", "...#....", "####...."}, &FormControls::BitBtn1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A search that finds its path first, so that there are figures to clear.
        Draw(8, 8, {"@$....+."});
        ui().bbPushSearch->click();
        WaitForWork();
        // Guards the premise: without figures, the clearing checks below would prove nothing.
        ASSERT_FALSE(Panel(1).isEmpty());
        ui().StatusBar1->setPanelText(7, "before");

        Draw(8, 8, c.picture);
        (ui().*c.button)->click();
        WaitForWork();
        for (int i : {1, 3, 5}) EXPECT_EQ(Panel(i), QString()) << i;
        EXPECT_EQ(Memo(), QString("No path found"));
        EXPECT_TRUE(Panel(7).endsWith(" ms"));
        EXPECT_NE(Panel(7), "before");
    }
}

// Typed letters and a backspace in the memo must leave the search result as it is.
TEST_F(SearchCommandTest, TheMemoShowsTheResultAndTakesNoTyping) {
    Draw(8, 8, {"@......+"});
    ui().bbMoveSearch->click();
    WaitForWork();
    ASSERT_EQ(Memo(), "rrrrrrr");
    ui().Memo1->setFocus();
    QTest::keyClicks(ui().Memo1, "lu");
    QTest::keyClick(ui().Memo1, Qt::Key_Backspace);
    EXPECT_EQ(Memo(), "rrrrrrr");
}

TEST_F(SearchCommandTest, NoSelectedAlgorithmRunsNothing) {
    Draw(8, 8, {"@......+"});
    ui().bbMoveSearch->click();
    WaitForWork();
    ASSERT_EQ(form->Searched().PathText, "rrrrrrr");
    // Edit text that names no entry in the list, so the search command should not run.
    ui().ComboBox1->setEditText("not a search");
    SetPanels("before");
    ui().bbMoveSearch->click();
    WaitForWork();
    EXPECT_EQ(form->Searched().PathText, "rrrrrrr");
    EXPECT_EQ(Memo(), "before");
    // The time panel is still rewritten even though no search ran.
    EXPECT_TRUE(Panel(7).endsWith(" ms"));
    // Choosing a real entry again runs the search and refills the memo.
    ui().ComboBox1->setCurrentIndex(0);
    ui().bbMoveSearch->click();
    WaitForWork();
    EXPECT_EQ(Memo(), "rrrrrrr");
}

// Seven significant digits, trailing zeros dropped. Exponent form appears only for very small or
// large values: 12345678 becomes 1.234568E+07, while 0.00001 stays plain.
TEST(searchTimeText, GeneralFormatWithSevenDigits) {
    struct Case {
        double ms;
        const char* text;
    };
    const Case cases[] = {
        {12.3456789, "12.34568 ms"}, {0.25, "0.25 ms"},        {0, "0 ms"},
        {100, "100 ms"},             {9.99999999, "10 ms"},    {1234567.4, "1234567 ms"},
        {0.00001, "0.00001 ms"},     {0.0000012345, "1.2345E-06 ms"}, {12345678, "1.234568E+07 ms"},
        {0.000123456789, "0.0001234568 ms"},
    };
    for (const Case& c : cases) EXPECT_EQ(searchTimeText(c.ms, "."), c.text) << c.ms;
    // The second argument is the decimal separator used in the text.
    EXPECT_EQ(searchTimeText(12.3456789, ","), "12,34568 ms");
}

}  // namespace
