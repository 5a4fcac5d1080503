// Undo and redo of every kind of edit against the map as it was, and what is not an edit.

#include <QAction>
#include <QUndoStack>

#include <functional>

#include "FormFixture.h"
#include "MapHistory.h"
#include "PanelStatusBar.h"

namespace {

using kestrow::TCellStates;
using kestrow::csBox;

/// What an edit may change: the map record and what the cells show.
struct Snapshot {
    int32_t width = 0, height = 0;
    TPoint soko, box, target;
    std::vector<std::vector<int32_t>> map;
    TCellStates states;

    explicit Snapshot(const TForm1& form)
        : width(form.MapInfo().Width), height(form.MapInfo().Height), soko(form.MapInfo().SokoPos),
          box(form.MapInfo().BoxPos), target(form.MapInfo().TargetPos), map(form.MapInfo().Map),
          states(ShownCells(form)) {}
    bool operator==(const Snapshot&) const = default;
};

// A 12 x 10 window with a few walls, the start, the box and the end.
class HistoryTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        WriteBytes(SettingsFile(), "[Option]\r\nMapHeight=10\r\nMapWidth=12\r\n");
        StartForm();
        form->document().seedRandom(7);
        for (int c = 2; c < 7; ++c) Paint(ui().sbWall, 4, c);
        Paint(ui().sbSokoban, 1, 1);
        Paint(ui().sbBox, 2, 3);
        Paint(ui().sbTarget, 8, 9);
    }
    void Undo() { form->menu().undo->trigger(); }
    void Redo() { form->menu().redo->trigger(); }
    int Steps() const { return form->document().history().index(); }
};

TEST_F(HistoryTest, EveryKindOfEditUndoesToTheMapAsItWasAndRedoesToTheMapItMade) {
    // A map file of another size for "Open Map".
    QByteArray cells(9 * 8, '1');
    cells[3] = '0';
    WriteBytes(PathOf("other.map"), "[MapData]\r\nMapWidth=9\r\nMapHeight=8\r\nSokoPosX=0\r\nSokoPosY=0\r\nMap=" +
                                        cells + "\r\n");
    const struct {
        const char* what;
        std::function<void()> edit;
    } edits[] = {
        {"a painted cell", [&] { Paint(ui().sbWall, 6, 6); }},
        {"a moved point", [&] { Paint(ui().sbSokoban, 7, 2); }},
        {"a painted point over a wall", [&] { Paint(ui().sbTarget, 4, 3); }},
        {"a stroke of cells", [&] {
             ui().sbWall->click();
             Drag({{1, 5}, {1, 6}, {1, 7}, {2, 7}, {3, 7}});
         }},
        {"Random", [&] { ui().bbRandom->click(); }},
        {"Random Wall", [&] { ui().bbRandomWall->click(); }},
        {"a lower map, its last rows cut off", [&] { ui().SEMapHeight->setValue(8); }},
        {"a wider map", [&] { ui().SEMapWidth->setValue(20); }},
        {"Clear All", [&] { ui().bbClear->click(); }},
        {"Open Map", [&] {
             answers = {PathOf("other.map")};
             ui().bbOpen->click();
             WaitForWork();
         }},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.what);
        const Snapshot before(*form);
        const int steps = Steps();
        edit.edit();
        const Snapshot after(*form);
        ASSERT_FALSE(after == before);
        EXPECT_EQ(Steps(), steps + 1);  // one step per edit
        Undo();
        EXPECT_TRUE(Snapshot(*form) == before);
        // The fields and the grid show the size undone to, and the settings keep it.
        EXPECT_EQ(ui().SEMapWidth->value(), before.width);
        EXPECT_EQ(ui().SEMapHeight->value(), before.height);
        EXPECT_EQ(ui().StringGrid1->columnCount(), before.width);
        EXPECT_EQ(ui().StringGrid1->rowCount(), before.height);
        EXPECT_TRUE(ReadBytes(SettingsFile()).contains("MapWidth=" + QByteArray::number(before.width) + "\r\n"));
        EXPECT_TRUE(ReadBytes(SettingsFile()).contains("MapHeight=" + QByteArray::number(before.height) + "\r\n"));
        Redo();
        EXPECT_TRUE(Snapshot(*form) == after);
        EXPECT_EQ(ui().SEMapWidth->value(), after.width);
        EXPECT_EQ(ui().SEMapHeight->value(), after.height);
        // Neither made a step of its own.
        EXPECT_EQ(Steps(), steps + 1);
        EXPECT_FALSE(form->document().history().canRedo());
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(HistoryTest, TheWholeHistoryUndoesToTheFirstMapAndRedoesToTheLast) {
    const Snapshot last(*form);
    while (form->document().history().canUndo()) Undo();
    EXPECT_EQ(Steps(), 0);
    EXPECT_TRUE(Snapshot(*form).map == std::vector<std::vector<int32_t>>(10, std::vector<int32_t>(12, 1)));
    while (form->document().history().canRedo()) Redo();
    EXPECT_TRUE(Snapshot(*form) == last);
}

TEST_F(HistoryTest, CellsPaintedAgainWithTheirOwnValueMakeNoStep) {
    const int steps = Steps();
    Paint(ui().sbWall, 4, 2);   // a wall already
    Paint(ui().sbClear, 0, 0);  // free already
    EXPECT_EQ(Steps(), steps);
}

TEST_F(HistoryTest, TypedDigitsOfOneSizeFieldAreOneStep) {
    QLineEdit* field = ui().SEMapWidth->findChild<QLineEdit*>();
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, "300");
    QTest::keyClick(field, Qt::Key_Enter);
    ASSERT_EQ(form->MapInfo().Width, 300);
    const int steps = Steps();
    Undo();
    EXPECT_EQ(form->MapInfo().Width, 12);
    EXPECT_EQ(ui().SEMapWidth->value(), 12);
    EXPECT_EQ(Steps(), steps - 1);
    // Another field, or another edit between, starts a step of its own.
    ui().SEMapHeight->setValue(20);
    ui().SEMapWidth->setValue(15);
    ui().SEMapWidth->setValue(16);
    Undo();
    EXPECT_EQ(form->MapInfo().Width, 12);
    EXPECT_EQ(form->MapInfo().Height, 20);
}

TEST_F(HistoryTest, ASearchIsNoStepAndUndoingAnEditDropsTheStaleResult) {
    const int steps = Steps();
    ui().bbMoveSearch->click();
    WaitForWork();
    ui().bbPushSearch->click();
    WaitForWork();
    ASSERT_FALSE(form->Searched().PathText.empty());
    EXPECT_EQ(Steps(), steps);

    Paint(ui().sbWall, 6, 6);
    ui().bbMoveSearch->click();
    WaitForWork();
    ASSERT_FALSE(ui().Memo1->toPlainText().isEmpty());
    Undo();
    // The map as it was before the wall: no marks of a search on another map.
    for (const auto& row : ShownCells(*form))
        for (int32_t state : row) EXPECT_LE(state, int32_t(csBox));
    EXPECT_TRUE(form->Searched().PathText.empty());
    EXPECT_TRUE(ui().Memo1->toPlainText().isEmpty());
    for (int panel : {1, 3, 5, 7}) EXPECT_TRUE(ui().StatusBar1->panelText(panel).isEmpty()) << panel;
    EXPECT_EQ(MapValue(6, 6), 1);
}

TEST_F(HistoryTest, UndoAndRedoAreOnlyOfferedWhenThereIsAStep) {
    EXPECT_TRUE(form->menu().undo->isEnabled());
    EXPECT_FALSE(form->menu().redo->isEnabled());
    EXPECT_EQ(form->menu().undo->text(), "&Undo Paint");
    while (form->document().history().canUndo()) Undo();
    EXPECT_FALSE(form->menu().undo->isEnabled());
    EXPECT_TRUE(form->menu().redo->isEnabled());
    Undo();  // nothing left: nothing happens
    EXPECT_TRUE(errors.empty());
}

// The history keeps what changed, not whole maps: a painted cell costs the same on any map.
TEST_F(FormTest, APaintedCellCostsTheHistoryAFewBytesOnABigMap) {
    WriteBytes(SettingsFile(), "[Option]\r\nMapHeight=400\r\nMapWidth=400\r\nCellWidth=2\r\n");
    StartForm();
    ASSERT_EQ(form->MapInfo().Width, 400);
    bool canSelect = true;
    form->StringGrid1SelectCell(5, 5, canSelect);
    EXPECT_EQ(form->document().history().count(), 1);
    EXPECT_LT(form->document().history().bytes(), 1000u);
}

// The history holds steps within its limit: the oldest go first, what stays undoes and redoes to
// the very maps it made, and the Edit menu says that steps were dropped.
TEST_F(FormTest, TheHistoryKeepsWithinItsLimitByDroppingTheOldestSteps) {
    WriteBytes(SettingsFile(), "[Option]\r\nMapHeight=200\r\nMapWidth=200\r\nCellWidth=2\r\n");
    StartForm();
    MapHistory& history = form->document().history();
    const size_t limit = 100 * 1024;
    history.setLimit(limit);
    form->document().seedRandom(5);
    std::vector<Snapshot> maps = {Snapshot(*form)};
    answers = {PathOf("saved.map")};
    for (int step = 0; step < 40; ++step) {
        if (step % 2 == 0) ui().bbRandomWall->click();
        else ui().bbClear->click();
        maps.emplace_back(*form);
        if (step == 1) ui().bbSave->click();  // a saved state the history will drop
        ASSERT_LE(history.bytes(), limit) << step;
    }
    ASSERT_GT(history.droppedSteps(), 0);
    EXPECT_EQ(history.count() + history.droppedSteps(), 40);
    EXPECT_EQ(history.index(), history.count());
    // The meter agrees with the steps' own count.
    size_t held = 0;
    for (int i = 0; i < history.count(); ++i) held += dynamic_cast<const MapEditCommand*>(history.command(i))->bytes();
    EXPECT_EQ(history.bytes(), held);
    EXPECT_TRUE(form->menu().historyDropped->isVisible());
    EXPECT_FALSE(form->menu().historyDropped->isEnabled());
    EXPECT_TRUE(form->menu().historyDropped->text().contains(QString::number(history.droppedSteps())));

    // Every step that stays undoes to the map before it; the first map kept is the last one undone
    // to, and the saved map, dropped with its step, is not claimed by the title.
    for (int k = 40; history.canUndo(); --k) {
        form->document().undo();
        ASSERT_TRUE(Snapshot(*form) == maps[size_t(k - 1)]) << k;
    }
    EXPECT_TRUE(Snapshot(*form) == maps[size_t(history.droppedSteps())]);
    EXPECT_TRUE(form->windowTitle().startsWith("saved.map*"));
    while (history.canRedo()) form->document().redo();
    EXPECT_TRUE(Snapshot(*form) == maps.back());

    // A single step larger than the limit stays, as the only one.
    history.setLimit(100);
    ui().bbRandomWall->click();
    EXPECT_EQ(history.count(), 1);
    form->document().undo();
    EXPECT_TRUE(Snapshot(*form) == maps.back());
    EXPECT_TRUE(errors.empty());
}

// Dropping steps keeps the saved state where it was, and a stroke goes on across the drop.
TEST_F(FormTest, DroppingStepsKeepsTheSavedStateAndTheStrokeBeingPainted) {
    WriteBytes(SettingsFile(), "[Option]\r\nMapHeight=100\r\nMapWidth=100\r\nCellWidth=2\r\n");
    StartForm();
    MapHistory& history = form->document().history();
    form->document().seedRandom(9);
    for (int step = 0; step < 10; ++step) ui().bbRandomWall->click();
    answers = {PathOf("saved.map")};
    ui().bbSave->click();
    const Snapshot saved(*form);
    // A stroke on the saved map, which grows beyond the limit while it is painted: its first cell
    // is a step of its own, and the next cells join it across the drop.
    history.setLimit(history.bytes() + 1);
    ui().sbClear->click();
    std::vector<std::pair<int, int>> stroke;
    for (int c = 1; c < 100; ++c) stroke.emplace_back(1, c);
    Drag(stroke);
    ASSERT_EQ(history.command(history.count() - 1)->text(), "Paint");
    const int droppedWhilePainting = history.droppedSteps();
    ASSERT_GT(droppedWhilePainting, 0);
    history.setLimit(history.bytes() - 1);  // the next step drops the oldest
    ui().bbRandomWall->click();
    ASSERT_GT(history.droppedSteps(), droppedWhilePainting);
    form->document().undo();  // the Random Wall
    form->document().undo();  // the whole stroke, one step
    EXPECT_TRUE(Snapshot(*form) == saved);
    EXPECT_EQ(form->windowTitle().left(10), "saved.map ");  // clean again
}

}  // namespace
