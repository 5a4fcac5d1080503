// Each control reaches its command, one row of a table per control; the commands' rules are the
// workspace's own tests. And what the window adds around them: the paint tools' group, the grid's
// strokes and keys, typing into the size fields, the information strip and the cells' drawing.

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QWheelEvent>
#include <QSpinBox>
#include <QToolButton>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "FormFixture.h"

namespace {

using kestrow::csPath;
using kestrow::csRoad;
using kestrow::csWall;

// The draws a seeded window makes, in the order the commands make them.
struct Draws {
    // Seeds its own std::mt19937 with the seed the row gave seedRandom, so the check can replay
    // the draws; the row's expectations hold only if the window draws from a generator seeded and
    // ordered the same way.
    explicit Draws(uint32_t seed) : generator(seed) {}
    // A uniform integer from 0 to n - 1 inclusive, so Below(50) gives a row index of the 50-row
    // map and Below(60) a column; n must be at least 1.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(generator); }
    // Every Below call advances it, so a check must call Below in the same order as the command
    // draws.
    std::mt19937 generator;
};

// The push example: a ring of walls with two more, the man between the box and the end point;
// fewest pushes first and fewest moves first find different paths.
const std::vector<std::string> kPushRing = {"#######", "#.....#", "#.#.#.#", "#+@$..#", "#######"};

// Re-exports the fixture's protected members as public, because the row table's lambdas take a
// ControlTest& from outside the class and could not reach them otherwise.
class ControlTest : public StartedForm {
public:
    // The table's rows use the window as the fixture does.
    using FormTest::answers;
    using FormTest::form;
    using FormTest::MapValue;
    using FormTest::Paint;
    using FormTest::PathOf;
    using FormTest::ReadBytes;
    using FormTest::SettingsFile;
    using FormTest::State;
    using FormTest::ui;
    using FormTest::WaitForWork;

    // Paints a picture into the top-left corner with the real tools: '#' wall, '@' start,
    // '$' box, '+' end, '.' free; cells outside it are left as they are.
    void Draw(const std::vector<std::string>& rows) {
        // Row by row, left to right, each character costs one tool click and one cell click
        // through Paint, so the picture's first character lands on cell (0, 0).
        for (int r = 0; r < int(rows.size()); ++r)
            for (int c = 0; c < int(rows[r].size()); ++c) {
                const char ch = rows[r][c];
                // '.' and any other character pick the clear tool, so a space also paints a free
                // cell.
                Paint(ch == '#' ? ui().sbWall : ch == '@' ? ui().sbSokoban : ch == '$' ? ui().sbBox
                      : ch == '+' ? ui().sbTarget : ui().sbClear, r, c);
            }
    }
    // Reports whether any shown cell carries a path mark, counting every state numerically at or
    // above csPath; a grid with no rows gives false.
    bool AnyPathState() const {
        for (const auto& row : ShownCells(*form))
            for (int32_t state : row)
                if (state >= csPath) return true;
        return false;
    }
};

// One row of the table; the name is used only in SCOPED_TRACE, so a failed check names its
// control.
struct ControlRow {
    const char* control;
    std::function<void(ControlTest&)> use;    // sets up what the command needs, then uses the control
    std::function<void(ControlTest&)> check;  // what the command did
};

// The rows run in array order on one window; each starts from a cleared map with both lists at
// index 0, but sizes, files and settings written by earlier rows carry over, so bbOpen depends on
// the saved.map that the bbSave row wrote just before it.
TEST_F(ControlTest, EachControlReachesItsCommand) {
    // In the two rows on kPushRing, capitals are pushes in the usual move notation: the
    // fewest-pushes answer has 12 moves with 2 pushes, the fewest-moves answer 10 moves with 4
    // pushes.
    const ControlRow rows[] = {
        {"sbClear", [](ControlTest& t) { t.Paint(t.ui().sbWall, 1, 1); t.Paint(t.ui().sbClear, 1, 1); },
         [](ControlTest& t) { EXPECT_EQ(t.MapValue(1, 1), 1); }},
        {"sbWall", [](ControlTest& t) { t.Paint(t.ui().sbWall, 1, 2); },
         [](ControlTest& t) { EXPECT_EQ(t.MapValue(1, 2), 0); EXPECT_EQ(t.State(1, 2), csWall); }},
        {"sbSokoban", [](ControlTest& t) { t.Paint(t.ui().sbSokoban, 2, 2); },
         [](ControlTest& t) { EXPECT_EQ(t.form->MapInfo().SokoPos, (TPoint{2, 2})); }},
        {"sbBox", [](ControlTest& t) { t.Paint(t.ui().sbBox, 2, 3); },
         [](ControlTest& t) { EXPECT_EQ(t.form->MapInfo().BoxPos, (TPoint{2, 3})); }},
        {"sbTarget", [](ControlTest& t) { t.Paint(t.ui().sbTarget, 2, 4); },
         [](ControlTest& t) { EXPECT_EQ(t.form->MapInfo().TargetPos, (TPoint{2, 4})); }},
        {"SEMapWidth", [](ControlTest& t) { t.ui().SEMapWidth->setValue(64); },
         [](ControlTest& t) {
             // The recorded width and the grid's column count must both follow a single setValue.
             EXPECT_EQ(t.form->MapInfo().Width, 64);
             EXPECT_EQ(t.ui().StringGrid1->columnCount(), 64);
             // Puts the width back to 60 for the later rows, which assume 60 columns, such as
             // bbRandom's Below(60) and bbRandomWall's scan.
             t.ui().SEMapWidth->setValue(60);
         }},
        {"SEMapHeight", [](ControlTest& t) { t.ui().SEMapHeight->setValue(52); },
         [](ControlTest& t) {
             EXPECT_EQ(t.form->MapInfo().Height, 52);
             EXPECT_EQ(t.ui().StringGrid1->rowCount(), 52);
             // Back to 50 rows, the count the bbRandom and bbRandomWall checks draw and scan.
             t.ui().SEMapHeight->setValue(50);
         }},
        {"bbClear", [](ControlTest& t) { t.Draw({"#@"}); t.ui().bbClear->click(); },
         [](ControlTest& t) {
             // The clear turned the wall drawn at (0, 0) back to 1, the free value, as the sbClear
             // row also expects.
             EXPECT_EQ(t.MapValue(0, 0), 1);
             // The start goes back to unset, (-1, -1).
             EXPECT_EQ(t.form->MapInfo().SokoPos, kUnsetPoint);
         }},
        {"bbRandom",
         [](ControlTest& t) {
             // Seeding right before the click makes the three positions a fixed function of the
             // seed.
             t.form->document().seedRandom(7);
             t.ui().bbRandom->click();
         },
         [](ControlTest& t) {
             Draws draws(7);
             // Start, box and end in that order each take two draws, a row below 50 and then a
             // column below 60: six draws in all, so the start is (first draw, second draw) and
             // the end point (fifth, sixth).
             for (TPoint point : {t.form->MapInfo().SokoPos, t.form->MapInfo().BoxPos, t.form->MapInfo().TargetPos}) {
                 const int row = draws.Below(50);
                 EXPECT_EQ(point, (TPoint{row, draws.Below(60)}));
             }
         }},
        {"bbRandomWall",
         [](ControlTest& t) {
             // Seed 99 fixes the wall pattern the check replays.
             t.form->document().seedRandom(99);
             t.ui().bbRandomWall->click();
         },
         [](ControlTest& t) {
             Draws draws(99);
             // Row-major order, one Below(100) per cell for all 50 × 60 = 3000 cells; a cell is a
             // wall, value 0, exactly when its draw is 0 to 9, about one cell in ten. ASSERT_EQ
             // stops at the first mismatch and prints its row and column.
             for (int r = 0; r < 50; ++r)
                 for (int c = 0; c < 60; ++c) ASSERT_EQ(t.MapValue(r, c) == 0, draws.Below(100) + 1 <= 10) << r << "," << c;
         }},
        {"bbMoveSearch", [](ControlTest& t) { t.Draw({"@..+"}); t.ui().bbMoveSearch->click(); t.WaitForWork(); },
         [](ControlTest& t) {
             // The start at (0, 0) and the end at (0, 3) are three cells apart on one free row, so
             // the path is three moves right, "rrr".
             EXPECT_EQ(t.form->Searched().PathText, "rrr");
             // The result view shows the same text as the stored result.
             EXPECT_EQ(t.ui().Memo1->toPlainText(), "rrr");
         }},
        {"bbReset", [](ControlTest& t) { t.Draw({"@..+"}); t.ui().bbMoveSearch->click(); t.WaitForWork(); t.ui().bbReset->click(); },
         [](ControlTest& t) {
             // Reset takes every path mark off the shown cells.
             EXPECT_FALSE(t.AnyPathState());
             EXPECT_EQ(t.form->Searched().PathText, "rrr");  // the result stays; only its display goes
         }},
        {"bbPushSearch", [](ControlTest& t) { t.Draw(kPushRing); t.ui().bbPushSearch->click(); t.WaitForWork(); },
         [](ControlTest& t) { EXPECT_EQ(t.form->Searched().PathText, "luurrrrddlLL"); }},  // fewest pushes
        {"BitBtn1", [](ControlTest& t) { t.Draw(kPushRing); t.ui().BitBtn1->click(); t.WaitForWork(); },
         [](ControlTest& t) { EXPECT_EQ(t.form->Searched().PathText, "RuurrddLLL"); }},  // fewest moves
        {"Button5", [](ControlTest& t) { t.answers = {t.PathOf("level.xsb")}; t.ui().Button5->click(); },
         [](ControlTest& t) { EXPECT_TRUE(ReadBytes(t.PathOf("level.xsb")).startsWith("##############")); }},
        {"bbSave", [](ControlTest& t) { t.Draw({"#"}); t.answers = {t.PathOf("saved.map")}; t.ui().bbSave->click(); },
         [](ControlTest& t) { EXPECT_TRUE(ReadBytes(t.PathOf("saved.map")).contains("Map=0111")); }},
        {"bbOpen", [](ControlTest& t) { t.answers = {t.PathOf("saved.map")}; t.ui().bbOpen->click(); t.WaitForWork(); },
         [](ControlTest& t) {
             // The bbSave row painted a wall at (0, 0) and saved it, so the opened map takes
             // saved.map as its file name and that cell reads 0.
             EXPECT_EQ(t.form->document().fileName(), t.PathOf("saved.map"));
             EXPECT_EQ(t.MapValue(0, 0), 0);
         }},
        {"ComboBox1", [](ControlTest& t) { t.ui().ComboBox1->setCurrentIndex(2); emit t.ui().ComboBox1->activated(2); },
         [](ControlTest& t) { EXPECT_TRUE(ReadBytes(t.SettingsFile()).contains("CBIndex1=2\r\n")); }},
        {"ComboBox2", [](ControlTest& t) { t.ui().ComboBox2->setCurrentIndex(1); emit t.ui().ComboBox2->activated(1); },
         [](ControlTest& t) { EXPECT_TRUE(ReadBytes(t.SettingsFile()).contains("CBIndex2=1\r\n")); }},
    };
    for (const ControlRow& row : rows) {
        SCOPED_TRACE(row.control);
        // Calls the clear handler directly rather than clicking, so each row's setup starts from
        // an empty map.
        form->bbClearClick();
        // Setting the index does not emit activated, which Qt sends only for a user's choice, so
        // the list rows emit it themselves after choosing a new index.
        for (QComboBox* list : {ui().ComboBox1, ui().ComboBox2}) list->setCurrentIndex(0);
        row.use(*this);
        row.check(*this);
    }
    // The streamed message is evaluated only when the expectation fails, so errors.front() is read
    // only when the list is not empty.
    EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
}

}  // namespace

using PaintTest = StartedForm;

TEST_F(PaintTest, WindowOpensOnAnEmptyMapWithTheWallTool) {
    // Start-up state: a 60 by 50 map, cell size 8, the wall tool down, the start unset and no
    // search yet.
    EXPECT_EQ(form->MapInfo().Width, 60);
    EXPECT_EQ(form->MapInfo().Height, 50);
    EXPECT_EQ(ui().StringGrid1->columnCount(), 60);
    EXPECT_EQ(ui().StringGrid1->rowCount(), 50);
    EXPECT_EQ(ui().StringGrid1->cellSize(), 8);
    EXPECT_TRUE(ui().sbWall->isChecked());
    EXPECT_EQ(form->MapInfo().SokoPos, kUnsetPoint);
    // No search has run, so the result's Width is 0, yet its Cells already hold 50 rows of 60.
    EXPECT_EQ(form->Searched().Width, 0);
    ASSERT_EQ(form->Searched().Cells.size(), 50u);
    EXPECT_EQ(form->Searched().Cells[0].size(), 60u);
    for (int r = 0; r < 50; ++r)
        for (int c = 0; c < 60; ++c) ASSERT_TRUE(MapValue(r, c) == 1 && State(r, c) == csRoad);
    EXPECT_TRUE(ui().PanelInfor->text().isEmpty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(PaintTest, ToolButtonsFormOneGroupWithOneDown) {
    // Choosing the box tool releases the wall tool: the five paint tools act as one exclusive
    // group.
    ui().sbBox->click();
    EXPECT_TRUE(ui().sbBox->isChecked());
    EXPECT_FALSE(ui().sbWall->isChecked());
    ui().sbBox->click();  // clicking the button that is down leaves it down
    EXPECT_TRUE(ui().sbBox->isChecked());
    int down = 0;
    // Counting checked tools over all five shows exactly one is down; each bool adds as 0 or 1.
    for (QToolButton* tool : {ui().sbClear, ui().sbWall, ui().sbSokoban, ui().sbBox, ui().sbTarget})
        down += tool->isChecked();
    EXPECT_EQ(down, 1);
}

TEST_F(PaintTest, DragPaintsEveryCellEnteredOnce) {
    // A press on (1, 1), then moves over three more cells with the button held; each entered cell
    // becomes a wall.
    Drag({{1, 1}, {1, 2}, {2, 2}, {2, 3}});
    for (auto [r, c] : std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 2}, {2, 3}}) EXPECT_EQ(State(r, c), csWall);
    // A neighbour the stroke did not enter stays road.
    EXPECT_EQ(State(1, 3), csRoad);

    // A stroke with the start tool drags the start along and leaves it on the last cell.
    Drag({{5, 1}, {5, 2}, {5, 3}});
    ui().sbSokoban->click();
    Drag({{5, 1}, {5, 2}, {5, 3}});
    EXPECT_EQ(form->MapInfo().SokoPos, (TPoint{5, 3}));
    // The wall stroke just before made (5, 1) to (5, 3) walls; after the start tool's stroke over
    // them, the cells it passed read road and free, value 1, not walls.
    EXPECT_EQ(State(5, 1), csRoad);
    EXPECT_EQ(State(5, 2), csRoad);
    EXPECT_EQ(MapValue(5, 2), 1);

    // Moving without the button paints nothing.
    ui().sbWall->click();
    // A move with no button held, onto a cell not yet painted.
    MovePointer(CellCentre(7, 7));
    EXPECT_EQ(State(7, 7), csRoad);
}

TEST_F(PaintTest, KeyboardMovesPaintOnlyTheCellLandedOn) {
    // The click paints (3, 3) with the wall tool that is down and makes it the current cell.
    ClickCell(3, 3);
    // Right, then Down twice, land on (3, 4), (4, 4) and (5, 4), and each is painted.
    QTest::keyClick(ui().StringGrid1, Qt::Key_Right);
    QTest::keyClick(ui().StringGrid1, Qt::Key_Down);
    QTest::keyClick(ui().StringGrid1, Qt::Key_Down);
    EXPECT_EQ(State(3, 4), csWall);
    EXPECT_EQ(State(4, 4), csWall);
    EXPECT_EQ(State(5, 4), csWall);
    EXPECT_EQ(ui().StringGrid1->currentColumn(), 4);
    EXPECT_EQ(ui().StringGrid1->currentRow(), 5);
    // End jumps to the last column, 59, in the same row; only the landing cell is painted, so (5,
    // 30) between stays road.
    QTest::keyClick(ui().StringGrid1, Qt::Key_End);
    EXPECT_EQ(State(5, 59), csWall);
    EXPECT_EQ(State(5, 30), csRoad);
    QTest::keyClick(ui().StringGrid1, Qt::Key_Right);  // at the edge: no move, no paint
    EXPECT_EQ(ui().StringGrid1->currentColumn(), 59);
}

using SizeTest = StartedForm;

TEST_F(SizeTest, TypingIntoTheFieldChangesTheMapOnlyWithValuesInRange) {
    // The spin box is typed into through its line edit child.
    QLineEdit* field = ui().SEMapWidth->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_End);
    // Appending '0' to "60" gives "600", which Enter applies, so the range reaches at least 600.
    QTest::keyClick(field, '0');
    QTest::keyClick(field, Qt::Key_Enter);
    EXPECT_EQ(form->MapInfo().Width, 600);
    QTest::keyClick(field, Qt::Key_End);  // Enter selected the whole text
    // Backspace on "600" leaves "60", which Enter applies.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Enter);
    EXPECT_EQ(form->MapInfo().Width, 60);
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Backspace);  // "6" lies below the range: held back
    // Neither the map nor the spin box's value follows the out-of-range text.
    EXPECT_EQ(form->MapInfo().Width, 60);
    EXPECT_EQ(ui().SEMapWidth->value(), 60);
    QTest::keyClick(field, '5');  // "65"
    QTest::keyClick(field, Qt::Key_Enter);
    EXPECT_EQ(form->MapInfo().Width, 65);
    // The map's rows are resized too, not only the recorded width.
    EXPECT_EQ(form->MapInfo().Map[0].size(), 65u);
}

// A typed size applies when the typing ends, so the map never passes through the sizes its
// digits spell: "100" typed over 60 would pass through 10 and lose every cell beyond it.
TEST_F(SizeTest, TypedSizesApplyWhenTheTypingEndsAndStepsAtOnce) {
    // All four marks lie at column 12 or beyond, so a pass through width 10 would drop every one
    // of them; the checks below look for each.
    Paint(ui().sbWall, 0, 59);
    Paint(ui().sbWall, 5, 30);
    Paint(ui().sbSokoban, 2, 40);
    Paint(ui().sbTarget, 3, 12);
    const struct {
        const char* what;
        std::function<void(QLineEdit*)> end;  // ends the typing of "100"
    } endings[] = {
        {"Enter", [](QLineEdit* field) { QTest::keyClick(field, Qt::Key_Return); }},
        {"the field losing the focus", [&](QLineEdit*) { ui().StringGrid1->setFocus(); }},
    };
    // Each ending starts again from width 60; setValue applies at once, and (0, 59) still fits at
    // that width.
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.what);
        ui().SEMapWidth->setValue(60);
        QLineEdit* field = ui().SEMapWidth->findChild<QLineEdit*>();
        field->setFocus();
        // Selecting all makes the typed digits replace "60" rather than append to it.
        field->selectAll();
        QTest::keyClicks(field, "100");
        EXPECT_EQ(form->MapInfo().Width, 60);  // nothing yet, not even width 10
        // The settings are written only when the width applies.
        EXPECT_FALSE(ReadBytes(SettingsFile()).contains("MapWidth=100"));
        ending.end(field);
        EXPECT_EQ(form->MapInfo().Width, 100);
        // Lines in the settings file end in CR LF.
        EXPECT_TRUE(ReadBytes(SettingsFile()).contains("MapWidth=100\r\n"));
        EXPECT_EQ(MapValue(0, 59), 0);
        EXPECT_EQ(MapValue(5, 30), 0);
        EXPECT_EQ(form->MapInfo().SokoPos, (TPoint{2, 40}));
        EXPECT_EQ(form->MapInfo().TargetPos, (TPoint{3, 12}));
    }
    // An arrow key or a wheel step is a change at once.
    QLineEdit* field = ui().SEMapWidth->findChild<QLineEdit*>();
    field->setFocus();
    // Up steps 100 to 101 at once, with no Enter.
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(form->MapInfo().Width, 101);
    // An angle delta of 120 is one standard wheel notch, one step up: 101 to 102.
    QWheelEvent wheel(QPointF(5, 5), ui().SEMapWidth->mapToGlobal(QPointF(5, 5)), {}, {0, 120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(ui().SEMapWidth, &wheel);
    EXPECT_EQ(form->MapInfo().Width, 102);
    // The cell size likewise: "20" typed over 8 does not pass through size 2.
    field = ui().SECellWidth->findChild<QLineEdit*>();
    field->setFocus();
    field->selectAll();
    // "2" alone would be cell size 2; it must not apply yet.
    QTest::keyClick(field, '2');
    EXPECT_EQ(ui().StringGrid1->cellSize(), 8);
    QTest::keyClick(field, '0');
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(ui().StringGrid1->cellSize(), 20);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SizeTest, CellSizeChangesTheGridButNotTheMap) {
    Paint(ui().sbWall, 1, 1);
    ui().SECellWidth->setValue(20);
    EXPECT_EQ(ui().StringGrid1->cellSize(), 20);
    // Each cell's rectangle follows the new size, 20 × 20.
    EXPECT_EQ(ui().StringGrid1->cellRect(1, 1).size(), QSize(20, 20));
    // The wall stays: the cell size changes only the drawing.
    EXPECT_EQ(State(1, 1), csWall);
}

using InfoStripTest = StartedForm;

TEST_F(InfoStripTest, ShowsThePositionAndTheMarkOfTheCellUnderThePointer) {
    Paint(ui().sbSokoban, 4, 1);
    Paint(ui().sbTarget, 4, 9);
    ui().bbMoveSearch->click();
    WaitForWork();
    // Start at column 1 and end at column 9 on row 4: cell (4, 7) lies six cells right of the
    // start, so six moves.
    ASSERT_EQ(form->Searched().Cells[4][7].X, 6);  // six moves from the start
    MovePointer(CellCentre(4, 7));
    // The text holds the row and column, then the cell's two marks; the second is read from the
    // result rather than fixed.
    EXPECT_EQ(ui().PanelInfor->text(),
              QString::fromUtf8("  当前位置: 4,7          移动(推动): 6,%1").arg(form->Searched().Cells[4][7].Y));
    EXPECT_EQ(ui().PanelInfor->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);

    // Marks stay after Clear All.
    ui().bbClear->click();
    MovePointer(CellCentre(4, 7));
    EXPECT_TRUE(ui().PanelInfor->text().endsWith(QString::fromUtf8("移动(推动): 6,%1").arg(form->Searched().Cells[4][7].Y)));
}

// A search that finds no path writes no marks: the strip still shows the last search's.
TEST_F(InfoStripTest, AFailedSearchLeavesTheMarksOfTheLastOne) {
    ui().SEMapWidth->setValue(8);
    ui().SEMapHeight->setValue(8);
    // On the 8 × 8 map, walls at (1, 0) to (1, 3) make the path from (0, 0) to (2, 0) go round
    // through column 4; (0, 1) is one move from the start.
    for (int c = 0; c <= 3; ++c) Paint(ui().sbWall, 1, c);
    Paint(ui().sbSokoban, 0, 0);
    Paint(ui().sbTarget, 2, 0);
    ui().bbMoveSearch->click();
    WaitForWork();
    MovePointer(CellCentre(0, 1));
    const QString marked = QString::fromUtf8("  当前位置: 0,1          移动(推动): 1,1");
    EXPECT_EQ(ui().PanelInfor->text(), marked);

    // Walls at (2, 1) and (3, 0), with (1, 0) already a wall and column 0 at the edge, shut the
    // end cell in, so the second search fails.
    Paint(ui().sbWall, 2, 1);
    Paint(ui().sbWall, 3, 0);
    ui().bbMoveSearch->click();
    WaitForWork();
    EXPECT_EQ(ui().Memo1->toPlainText(), "No path found");
    // Moving to another cell and back makes the strip show (0, 1) afresh after the failed search.
    MovePointer(CellCentre(0, 2));
    MovePointer(CellCentre(0, 1));
    EXPECT_EQ(ui().PanelInfor->text(), marked);
}

TEST_F(InfoStripTest, KeepsItsTextBeyondTheLastCell) {
    ui().SEMapWidth->setValue(8);
    ui().SEMapHeight->setValue(8);
    MovePointer(CellCentre(1, 1));
    const QString before = ui().PanelInfor->text();
    // At cell size 8 each cell takes 9 pixels with its line, so eight columns span about 72
    // pixels; 300 pixels right of (1, 1) lies beyond the last column.
    MovePointer(CellCentre(1, 1) + QPoint(300, 0));
    EXPECT_EQ(ui().PanelInfor->text(), before);
    // Likewise 300 pixels down lies below the last row.
    MovePointer(CellCentre(1, 1) + QPoint(0, 300));
    EXPECT_EQ(ui().PanelInfor->text(), before);
}

using GridPaintTest = StartedForm;

TEST_F(GridPaintTest, DrawsEachCellInItsStatesColour) {
    Paint(ui().sbWall, 0, 0);
    Paint(ui().sbSokoban, 0, 1);
    // repaint draws at once, so the grab right after shows the new cells.
    ui().StringGrid1->viewport()->repaint();
    QImage image = ui().StringGrid1->viewport()->grab().toImage();
    // CellCentre gives viewport coordinates, the frame the image from the viewport's grab uses.
    auto colourAt = [&](int row, int col) { return image.pixelColor(CellCentre(row, col)); };
    // Wall black, start green, free white.
    EXPECT_EQ(colourAt(0, 0), QColor(0, 0, 0));
    EXPECT_EQ(colourAt(0, 1), QColor(0, 255, 0));
    EXPECT_EQ(colourAt(0, 3), QColor(255, 255, 255));
    // A path through (0, 2).
    Paint(ui().sbTarget, 0, 3);
    // With the start at (0, 1) and the end at (0, 3), the shortest path passes (0, 2).
    ui().bbMoveSearch->click();
    WaitForWork();
    ASSERT_EQ(State(0, 2), csPath);
    ui().StringGrid1->viewport()->repaint();
    image = ui().StringGrid1->viewport()->grab().toImage();
    EXPECT_EQ(colourAt(0, 2), QColor(255, 209, 87));
    // One-pixel lines between cells.
    const QRect cell = ui().StringGrid1->cellRect(0, 0);
    // The pixel just right of the wall cell is the line, not the wall's black.
    EXPECT_NE(image.pixelColor(cell.right() + 1, cell.center().y()), QColor(0, 0, 0));
    // The next cell starts two pixels past this one's right edge, leaving a one-pixel line: the
    // pitch is the cell size plus one.
    EXPECT_EQ(ui().StringGrid1->cellRect(0, 1).left(), cell.right() + 2);
}

TEST_F(GridPaintTest, ABigMapPaintsOnlyTheCellsItShows) {
    // Cell size 2 on a 1000 × 1000 map: a million cells, of which the view shows a small part.
    ui().SECellWidth->setValue(2);
    ui().SEMapWidth->setValue(1000);
    ui().SEMapHeight->setValue(1000);
    int drawn = 0;
    // The handler replaces the cell drawing and only counts its calls.
    ui().StringGrid1->setDrawCellHandler([&](CellCanvas&, int, int, const QRect&) { ++drawn; });
    ui().StringGrid1->viewport()->repaint();
    const QSize view = ui().StringGrid1->viewport()->size();
    EXPECT_GT(drawn, 0);
    // With a pitch of 3 pixels, 2 plus the line, at most width/3 + 2 columns and height/3 + 2 rows
    // show, the extra two for part cells at both edges; a 300 × 200 view allows at most 102 × 68 =
    // 6936 calls.
    EXPECT_LE(drawn, (view.width() / 3 + 2) * (view.height() / 3 + 2));
}
