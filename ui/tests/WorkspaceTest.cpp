// Painting, the size controls, Clear All, Reset Map, Random, Random Wall and the cell
// information strip, driven through the real grid and controls.

#include <QLabel>
#include <QWheelEvent>
#include <QPainter>
#include <QSpinBox>
#include <QToolButton>

#include <functional>
#include <random>

#include "FormFixture.h"

using PaintTest = StartedForm;

TEST_F(PaintTest, WindowOpensOnAnEmptyMapWithTheWallTool) {
    EXPECT_EQ(form->MapInfo().Width, 60);
    EXPECT_EQ(form->MapInfo().Height, 50);
    EXPECT_EQ(ui().StringGrid1->columnCount(), 60);
    EXPECT_EQ(ui().StringGrid1->rowCount(), 50);
    EXPECT_EQ(ui().StringGrid1->cellSize(), 8);
    EXPECT_TRUE(ui().sbWall->isChecked());
    EXPECT_EQ(form->MapInfo().SokoPos, kUnsetPoint);
    EXPECT_EQ(form->Searched().Width, 0);
    ASSERT_EQ(form->Searched().Cells.size(), 50u);
    EXPECT_EQ(form->Searched().Cells[0].size(), 60u);
    // Map value 1 with csRoad is a free cell; the tests below use 0 with csWall for a wall.
    for (int r = 0; r < 50; ++r)
        for (int c = 0; c < 60; ++c) ASSERT_TRUE(MapValue(r, c) == 1 && State(r, c) == csRoad);
    EXPECT_TRUE(ui().PanelInfor->text().isEmpty());
    EXPECT_TRUE(errors.empty());
}

// Painting uses one tool at a cell given as row, column; each of start, box and end owns at most
// one cell.
TEST_F(PaintTest, EachToolPaintsItsCellAndPointsNeverShareOne) {
    Paint(ui().sbWall, 2, 3);
    EXPECT_EQ(MapValue(2, 3), 0);
    EXPECT_EQ(State(2, 3), csWall);

    // A point painted on a wall frees the cell.
    Paint(ui().sbSokoban, 2, 3);
    EXPECT_EQ(form->MapInfo().SokoPos, (TPoint{2, 3}));
    EXPECT_EQ(MapValue(2, 3), 1);
    EXPECT_EQ(State(2, 3), csStart);

    // The box painted on the start removes the start.
    Paint(ui().sbBox, 2, 3);
    EXPECT_EQ(form->MapInfo().BoxPos, (TPoint{2, 3}));
    EXPECT_EQ(form->MapInfo().SokoPos, kUnsetPoint);
    EXPECT_EQ(State(2, 3), csBox);

    // A point moved leaves a free cell behind; its own tool on it places it again.
    Paint(ui().sbTarget, 4, 4);
    Paint(ui().sbTarget, 5, 6);
    EXPECT_EQ(form->MapInfo().TargetPos, (TPoint{5, 6}));
    EXPECT_EQ(State(4, 4), csRoad);
    // ClickCell uses the tool still down, the end tool, on the end's own cell, which keeps the end
    // where it is.
    ClickCell(5, 6);
    EXPECT_EQ(form->MapInfo().TargetPos, (TPoint{5, 6}));
    EXPECT_EQ(State(5, 6), csEnd);

    // Road removes a point; Wall removes one and walls its cell.
    Paint(ui().sbClear, 2, 3);
    EXPECT_EQ(form->MapInfo().BoxPos, kUnsetPoint);
    EXPECT_EQ(State(2, 3), csRoad);
    Paint(ui().sbWall, 5, 6);
    EXPECT_EQ(form->MapInfo().TargetPos, kUnsetPoint);
    EXPECT_EQ(State(5, 6), csWall);
}

TEST_F(PaintTest, ToolButtonsFormOneGroupWithOneDown) {
    ui().sbBox->click();
    EXPECT_TRUE(ui().sbBox->isChecked());
    EXPECT_FALSE(ui().sbWall->isChecked());
    // The tools behave as an exclusive group: a click on the checked tool cannot uncheck it.
    ui().sbBox->click();  // clicking the button that is down leaves it down
    EXPECT_TRUE(ui().sbBox->isChecked());
    int down = 0;
    for (QToolButton* tool : {ui().sbClear, ui().sbWall, ui().sbSokoban, ui().sbBox, ui().sbTarget})
        down += tool->isChecked();
    EXPECT_EQ(down, 1);
}

// Drag presses on the first cell, passes through the rest and releases on the last; each cell
// entered is painted.
TEST_F(PaintTest, DragPaintsEveryCellEnteredOnce) {
    Drag({{1, 1}, {1, 2}, {2, 2}, {2, 3}});
    for (auto [r, c] : std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 2}, {2, 3}}) EXPECT_EQ(State(r, c), csWall);
    EXPECT_EQ(State(1, 3), csRoad);

    // A stroke with the start tool drags the start along and leaves it on the last cell.
    Drag({{5, 1}, {5, 2}, {5, 3}});
    ui().sbSokoban->click();
    Drag({{5, 1}, {5, 2}, {5, 3}});
    EXPECT_EQ(form->MapInfo().SokoPos, (TPoint{5, 3}));
    EXPECT_EQ(State(5, 1), csRoad);
    EXPECT_EQ(State(5, 2), csRoad);
    EXPECT_EQ(MapValue(5, 2), 1);

    // Moving without the button paints nothing.
    ui().sbWall->click();
    // A plain move with the wall tool down leaves (7,7) a road.
    MovePointer(CellCentre(7, 7));
    EXPECT_EQ(State(7, 7), csRoad);
}

// ClickCell walls (3,3); each arrow then moves the current cell and walls only where it lands:
// Right to (3,4), Down to (4,4), Down to (5,4). End jumps to (5,59) without painting the cells it
// skips, such as (5,30).
TEST_F(PaintTest, KeyboardMovesPaintOnlyTheCellLandedOn) {
    ClickCell(3, 3);
    QTest::keyClick(ui().StringGrid1, Qt::Key_Right);
    QTest::keyClick(ui().StringGrid1, Qt::Key_Down);
    QTest::keyClick(ui().StringGrid1, Qt::Key_Down);
    EXPECT_EQ(State(3, 4), csWall);
    EXPECT_EQ(State(4, 4), csWall);
    EXPECT_EQ(State(5, 4), csWall);
    EXPECT_EQ(ui().StringGrid1->currentColumn(), 4);
    EXPECT_EQ(ui().StringGrid1->currentRow(), 5);
    QTest::keyClick(ui().StringGrid1, Qt::Key_End);
    EXPECT_EQ(State(5, 59), csWall);
    EXPECT_EQ(State(5, 30), csRoad);
    QTest::keyClick(ui().StringGrid1, Qt::Key_Right);  // at the edge: no move, no paint
    EXPECT_EQ(ui().StringGrid1->currentColumn(), 59);
}

using SizeTest = StartedForm;

// With the last row walled, width goes from 60 to 64 and height from 50 to 52; old walls stay and
// every new cell is free.
TEST_F(SizeTest, GrowingAddsFreeColumnsOnTheRightAndFreeRowsBelow) {
    for (int c = 0; c < 60; ++c) Paint(ui().sbWall, 49, c);
    ui().SEMapWidth->setValue(64);
    ui().SEMapHeight->setValue(52);
    EXPECT_EQ(MapValue(49, 59), 0);
    for (int c = 60; c < 64; ++c) EXPECT_TRUE(MapValue(49, c) == 1 && State(49, c) == csRoad) << c;
    for (int r = 50; r < 52; ++r)
        for (int c = 0; c < 64; ++c) ASSERT_TRUE(MapValue(r, c) == 1 && State(r, c) == csRoad);
    // Searched().Cells grows with the map, and its new cells start at {0, 0}.
    EXPECT_EQ(form->Searched().Cells[51][63], (TPoint{0, 0}));
}

TEST_F(SizeTest, TypingIntoTheFieldChangesTheMapOnlyWithValuesInRange) {
    QLineEdit* field = ui().SEMapWidth->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_End);
    // Appending '0' to "60" gives "600", inside 8..1000, and Enter applies it.
    QTest::keyClick(field, '0');
    QTest::keyClick(field, Qt::Key_Enter);
    EXPECT_EQ(form->MapInfo().Width, 600);
    QTest::keyClick(field, Qt::Key_End);  // Enter selected the whole text
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Enter);
    EXPECT_EQ(form->MapInfo().Width, 60);
    QTest::keyClick(field, Qt::Key_End);
    // After Enter the text reads "60" again; Backspace leaves "6", below the minimum of 8, so
    // neither the field's value nor the map changes.
    QTest::keyClick(field, Qt::Key_Backspace);  // "6" lies below the range: held back
    EXPECT_EQ(form->MapInfo().Width, 60);
    EXPECT_EQ(ui().SEMapWidth->value(), 60);
    // "65" lies in range, so Enter applies it and every map row is resized to 65 cells.
    QTest::keyClick(field, '5');  // "65"
    QTest::keyClick(field, Qt::Key_Enter);
    EXPECT_EQ(form->MapInfo().Width, 65);
    EXPECT_EQ(form->MapInfo().Map[0].size(), 65u);
}

// A typed size applies when the typing ends, so the map never passes through the sizes its
// digits spell: "100" typed over 60 would pass through 10 and lose every cell beyond it.
TEST_F(SizeTest, TypedSizesApplyWhenTheTypingEndsAndStepsAtOnce) {
    // These marks lie at columns 12 to 59, beyond width 10, so any pass through that size would
    // erase or unset them.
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
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.what);
        // Each ending starts from width 60; this setValue applies at once, like a step.
        ui().SEMapWidth->setValue(60);
        QLineEdit* field = ui().SEMapWidth->findChild<QLineEdit*>();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, "100");
        EXPECT_EQ(form->MapInfo().Width, 60);  // nothing yet, not even width 10
        // The settings file is written only when the typing ends; afterwards it holds
        // "MapWidth=100" ending in CR LF.
        EXPECT_FALSE(ReadBytes(SettingsFile()).contains("MapWidth=100"));
        ending.end(field);
        EXPECT_EQ(form->MapInfo().Width, 100);
        EXPECT_TRUE(ReadBytes(SettingsFile()).contains("MapWidth=100\r\n"));
        EXPECT_EQ(MapValue(0, 59), 0);
        EXPECT_EQ(MapValue(5, 30), 0);
        EXPECT_EQ(form->MapInfo().SokoPos, (TPoint{2, 40}));
        EXPECT_EQ(form->MapInfo().TargetPos, (TPoint{3, 12}));
    }
    // An arrow key or a wheel step is a change at once.
    QLineEdit* field = ui().SEMapWidth->findChild<QLineEdit*>();
    field->setFocus();
    // The Up arrow steps at once, 100 to 101; one wheel notch of 120 adds one more, giving 102.
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(form->MapInfo().Width, 101);
    QWheelEvent wheel(QPointF(5, 5), ui().SEMapWidth->mapToGlobal(QPointF(5, 5)), {}, {0, 120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(ui().SEMapWidth, &wheel);
    EXPECT_EQ(form->MapInfo().Width, 102);
    // The cell size likewise: "20" typed over 8 does not pass through size 2.
    field = ui().SECellWidth->findChild<QLineEdit*>();
    field->setFocus();
    field->selectAll();
    // "2" alone is in the cell-size range 2..60, yet the grid stays at 8 until Return ends the
    // typing of "20".
    QTest::keyClick(field, '2');
    EXPECT_EQ(ui().StringGrid1->cellSize(), 8);
    QTest::keyClick(field, '0');
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(ui().StringGrid1->cellSize(), 20);
    EXPECT_TRUE(errors.empty());
}

// The cell size changes only the grid's drawing: cells become 20 by 20 and the wall at (1,1)
// stays.
TEST_F(SizeTest, CellSizeChangesTheGridButNotTheMap) {
    Paint(ui().sbWall, 1, 1);
    ui().SECellWidth->setValue(20);
    EXPECT_EQ(ui().StringGrid1->cellSize(), 20);
    EXPECT_EQ(ui().StringGrid1->cellRect(1, 1).size(), QSize(20, 20));
    EXPECT_EQ(State(1, 1), csWall);
}

using CommandTest = StartedForm;

// The draws a seeded window makes, in the order the commands make them.
struct Draws {
    // Repeats the window's draws only if the document uses the same generator and the same 0..n-1
    // uniform draws in the same order; the expected points below depend on that.
    explicit Draws(uint32_t seed) : generator(seed) {}
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(generator); }
    std::mt19937 generator;
};

// Random draws start, box and end in that order, each as a row below 50 and then a column below
// 60: six draws in all.
TEST_F(CommandTest, RandomPlacesStartBoxAndEndWithSixDrawsInOrder) {
    Paint(ui().sbSokoban, 1, 1);
    for (uint32_t seed : {1u, 7u, 2024u}) {
        form->document().seedRandom(seed);
        Draws draws(seed);
        TPoint expected[3];
        for (TPoint& p : expected) {
            // X is the row and Y the column, as MapValue(p.X, p.Y) and Paint(..., X, Y) read them.
            p.X = draws.Below(50);
            p.Y = draws.Below(60);
        }
        // Walling the start's predicted cell first shows that Random frees walled cells; the
        // document is then reseeded so the click's draws begin where `draws` began.
        Paint(ui().sbWall, expected[0].X, expected[0].Y);  // walled cells become free
        form->document().seedRandom(seed);
        const TPoint oldStart = form->MapInfo().SokoPos;
        ui().bbRandom->click();
        EXPECT_EQ(form->MapInfo().SokoPos, expected[0]);
        EXPECT_EQ(form->MapInfo().BoxPos, expected[1]);
        EXPECT_EQ(form->MapInfo().TargetPos, expected[2]);
        for (const TPoint& p : expected) EXPECT_EQ(MapValue(p.X, p.Y), 1);
        EXPECT_EQ(State(expected[1].X, expected[1].Y), csBox);
        // The old start's cell turns road only when none of the three new points landed on it.
        const bool oldStartReused = oldStart == expected[0] || oldStart == expected[1] || oldStart == expected[2];
        if (IsSetForTest(oldStart) && !oldStartReused) {
            EXPECT_EQ(State(oldStart.X, oldStart.Y), csRoad);
        }
    }
}

// On an 8 by 8 map two given points share a cell with chance 1 in 64, so seeds below 4000 find
// both overlaps. A shared cell shows the box over the start and the start over the end.
TEST_F(CommandTest, RandomOnOneCellShowsTheBoxOverTheStartOverTheEnd) {
    ui().SECellWidth->setValue(8);
    ui().SEMapWidth->setValue(8);
    ui().SEMapHeight->setValue(8);
    // Find seeds whose draws share cells, then check what the shared cell shows.
    bool sawBoxOnStart = false, sawStartOnEnd = false;
    for (uint32_t seed = 0; seed < 4000 && !(sawBoxOnStart && sawStartOnEnd); ++seed) {
        Draws draws(seed);
        TPoint p[3];
        for (TPoint& q : p) q = {draws.Below(8), draws.Below(8)};
        const bool boxOnStart = p[0] == p[1];
        const bool startOnEnd = p[0] == p[2] && !(p[1] == p[2]);
        // Skips seeds that would show only an overlap already seen.
        if (!(boxOnStart && !sawBoxOnStart) && !(startOnEnd && !sawStartOnEnd)) continue;
        form->document().seedRandom(seed);
        ui().bbRandom->click();
        if (boxOnStart) {
            EXPECT_EQ(State(p[0].X, p[0].Y), csBox);
            sawBoxOnStart = true;
        } else {
            EXPECT_EQ(State(p[0].X, p[0].Y), csStart);
            sawStartOnEnd = true;
        }
    }
    EXPECT_TRUE(sawBoxOnStart && sawStartOnEnd);
}

// Random Wall draws once per cell, row by row, and walls a cell when draw + 1 <= 10, one chance in
// ten; 3000 cells give about 300 walls, inside the 150..450 bounds.
TEST_F(CommandTest, RandomWallDrawsOncePerCellRowByRowAndSparesNoPoint) {
    Paint(ui().sbWall, 0, 0);
    Paint(ui().sbSokoban, 3, 3);
    const uint32_t seed = 99;
    Draws draws(seed);
    std::vector<std::vector<bool>> walled(50, std::vector<bool>(60));
    int count = 0;
    for (int r = 0; r < 50; ++r)
        for (int c = 0; c < 60; ++c) count += walled[r][c] = draws.Below(100) + 1 <= 10;
    // Random Wall only adds walls here: the hand-walled (0,0) stays walled whatever its draw.
    walled[0][0] = true;
    form->document().seedRandom(seed);
    ui().bbRandomWall->click();
    for (int r = 0; r < 50; ++r)
        for (int c = 0; c < 60; ++c) {
            // The start's cell keeps the csStart mark when its draw did not wall it, so that cell
            // is skipped then.
            if (r == 3 && c == 3 && !walled[r][c]) continue;  // the start's mark
            ASSERT_EQ(MapValue(r, c) == 0, walled[r][c]) << r << "," << c;
            ASSERT_EQ(State(r, c) == csWall, walled[r][c]) << r << "," << c;
        }
    EXPECT_GT(count, 150);  // about one cell in ten
    EXPECT_LT(count, 450);
    EXPECT_EQ(form->MapInfo().SokoPos, (TPoint{3, 3}));
}

TEST_F(CommandTest, RandomWallCanWallTheStartWhichStaysSet) {
    Paint(ui().sbSokoban, 0, 0);
    // Seeds are tried until the first draw, the one for cell (0,0), walls that cell; the start
    // there stays set in SokoPos while its cell shows a wall.
    for (uint32_t seed = 0;; ++seed) {
        Draws draws(seed);
        if (draws.Below(100) + 1 > 10) continue;  // the first draw is the start's cell
        form->document().seedRandom(seed);
        break;
    }
    ui().bbRandomWall->click();
    EXPECT_EQ(form->MapInfo().SokoPos, (TPoint{0, 0}));
    EXPECT_EQ(MapValue(0, 0), 0);
    EXPECT_EQ(State(0, 0), csWall);
}

using InfoStripTest = StartedForm;

// A move search from (4,1) to (4,9) fills Searched().Cells, where (4,7) is six moves from the
// start. The strip's second figure is read from Cells[4][7].Y, so the push count is not fixed by
// the test.
TEST_F(InfoStripTest, ShowsThePositionAndTheMarkOfTheCellUnderThePointer) {
    Paint(ui().sbSokoban, 4, 1);
    Paint(ui().sbTarget, 4, 9);
    ui().bbMoveSearch->click();
    ASSERT_EQ(form->Searched().Cells[4][7].X, 6);  // six moves from the start
    MovePointer(CellCentre(4, 7));
    EXPECT_EQ(ui().PanelInfor->text(),
              QString::fromUtf8("  当前位置: 4,7          移动(推动): 6,%1").arg(form->Searched().Cells[4][7].Y));
    EXPECT_EQ(ui().PanelInfor->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);

    // Marks stay after Clear All.
    ui().bbClear->click();
    MovePointer(CellCentre(4, 7));
    EXPECT_TRUE(ui().PanelInfor->text().endsWith(QString::fromUtf8("移动(推动): 6,%1").arg(form->Searched().Cells[4][7].Y)));
}

// On an 8 by 8 map a pointer 300 pixels right of or below (1,1) lies past the last cell, and the
// strip keeps its text.
TEST_F(InfoStripTest, KeepsItsTextBeyondTheLastCell) {
    ui().SEMapWidth->setValue(8);
    ui().SEMapHeight->setValue(8);
    MovePointer(CellCentre(1, 1));
    const QString before = ui().PanelInfor->text();
    MovePointer(CellCentre(1, 1) + QPoint(300, 0));
    EXPECT_EQ(ui().PanelInfor->text(), before);
    MovePointer(CellCentre(1, 1) + QPoint(0, 300));
    EXPECT_EQ(ui().PanelInfor->text(), before);
}

using GridPaintTest = StartedForm;

TEST_F(GridPaintTest, DrawsEachCellInItsStatesColour) {
    Paint(ui().sbWall, 0, 0);
    Paint(ui().sbSokoban, 0, 1);
    ui().StringGrid1->viewport()->repaint();
    QImage image = ui().StringGrid1->viewport()->grab().toImage();
    auto colourAt = [&](int row, int col) { return image.pixelColor(CellCentre(row, col)); };
    // Each cell is filled with its state's colour: a wall (0, 0, 0), the start (0, 255, 0), a free
    // cell (255, 255, 255).
    EXPECT_EQ(colourAt(0, 0), QColor(0, 0, 0));
    EXPECT_EQ(colourAt(0, 1), QColor(0, 255, 0));
    EXPECT_EQ(colourAt(0, 3), QColor(255, 255, 255));
    // A path through (0, 2).
    Paint(ui().sbTarget, 0, 3);
    // With the start at (0,1) and the end at (0,3), the move path runs through (0,2), which takes
    // the path colour.
    ui().bbMoveSearch->click();
    ASSERT_EQ(State(0, 2), csPath);
    ui().StringGrid1->viewport()->repaint();
    image = ui().StringGrid1->viewport()->grab().toImage();
    EXPECT_EQ(colourAt(0, 2), QColor(255, 209, 87));
    // One-pixel lines between cells.
    const QRect cell = ui().StringGrid1->cellRect(0, 0);
    // The pixel just right of cell (0,0) is line, not cell colour, and the next cell starts two
    // pixels past its right edge: a cell spanning 0..7 has its line at 8 and the next cell from 9.
    EXPECT_NE(image.pixelColor(cell.right() + 1, cell.center().y()), QColor(0, 0, 0));
    EXPECT_EQ(ui().StringGrid1->cellRect(0, 1).left(), cell.right() + 2);
}

// At cell size 2 a 1000 by 1000 map holds a million cells. Each cell with its line takes 3 pixels,
// so at most (width/3 + 2) by (height/3 + 2) cells can be in view, cut cells at both edges
// included.
TEST_F(GridPaintTest, ABigMapPaintsOnlyTheCellsItShows) {
    ui().SECellWidth->setValue(2);
    ui().SEMapWidth->setValue(1000);
    ui().SEMapHeight->setValue(1000);
    int drawn = 0;
    // The replacing handler paints nothing and only counts calls, one per cell drawn.
    ui().StringGrid1->setDrawCellHandler([&](CellCanvas&, int, int, const QRect&) { ++drawn; });
    ui().StringGrid1->viewport()->repaint();
    const QSize view = ui().StringGrid1->viewport()->size();
    EXPECT_GT(drawn, 0);
    EXPECT_LE(drawn, (view.width() / 3 + 2) * (view.height() / 3 + 2));
}
