// The menu bar: its entries, the keys that reach their commands through the real window, and
// the view commands.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <functional>

#include "FormFixture.h"
#include "PanelStatusBar.h"

namespace {

// Window tests driven by real key presses. Each key case needs the window active and a widget with
// focus, which StartActive provides.
class MenuTest : public FormTest {
protected:
    /// Starts the window and gives the grid the keyboard, as after a click on it.
    void StartActive() {
        StartForm();
        form->activateWindow();
        // Key clicks reach the focused widget only once the window is active, so the test stops
        // here if it never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        ui().StringGrid1->setFocus();
    }
    void Press(QKeyCombination keys) {
        // Keys go to whichever widget has focus, or to the window itself when none has, so
        // shortcuts are reached the way a user's keys would reach them.
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
        QTest::keyClick(focus, keys.key(), keys.keyboardModifiers());
        // Handles the events the key queued before the case checks anything.
        QCoreApplication::processEvents();
    }
    /// Start, box and end placed for the searches.
    void PlacePoints() {
        Paint(ui().sbSokoban, 1, 1);
        Paint(ui().sbBox, 3, 3);
        Paint(ui().sbTarget, 3, 6);
        // Focus goes back to the grid so that the next key press lands there and not on the last
        // tool button used.
        ui().StringGrid1->setFocus();
    }
    // Separators are skipped, so a menu compares as its list of entry texts only.
    QStringList Entries(QMenu* menu) const {
        QStringList texts;
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) texts << action->text();
        return texts;
    }
};

TEST_F(MenuTest, TheMenuBarSitsAboveTheWindowWithTheUsualMenus) {
    StartForm();
    const MainMenu& menu = form->menu();
    ASSERT_NE(menu.bar, nullptr);
    EXPECT_TRUE(menu.bar->isVisible());
    // The bar's top is at 0 and its bottom is no lower than the splitter's top, so it sits above
    // the rest of the window.
    EXPECT_EQ(menu.bar->geometry().top(), 0);
    EXPECT_LE(menu.bar->geometry().bottom(), ui().Splitter1->geometry().top());
    QStringList titles;
    for (QAction* action : menu.bar->actions()) titles << action->text();
    EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&Search", "&View", "&Play", "&Help"}));
    EXPECT_EQ(Entries(menu.file), QStringList({"&Open...", "Open &Recent", "&Save", "Save &As...", "Save AS &XSB...", "Save &Picture...",
                                        "Save So&lution...", "&Next Level", "Pre&vious Level", "Choose &Level...", "&Quit"}));
    EXPECT_FALSE(menu.historyDropped->isVisible());  // until the history drops its oldest steps
    // The first three Edit entries are left out of the comparison; the rest must match in this
    // order.
    EXPECT_EQ(Entries(menu.edit).mid(3), QStringList({"&Clear All", "R&eset Map", "Ra&ndom", "Random &Wall",
                                                       "Paint &Road", "Paint &Wall", "Paint &Start Point",
                                                       "Paint &Box", "Paint &End Point"}));
    EXPECT_EQ(Entries(menu.search).size(), 4);  // the three searches and Compare All
    EXPECT_EQ(Entries(menu.help), QStringList({"&Keys...", "&Guide...", "&About Kestrow"}));
}

TEST_F(MenuTest, EachKeyReachesItsCommand) {
    // Each case names itself and gives the key, an optional set-up run before the press, and the
    // check run after it.
    const struct {
        const char* what;
        QKeyCombination keys;
        std::function<void()> before;
        std::function<void()> check;
    } cases[] = {
        {"undo", Qt::ControlModifier | Qt::Key_Z, [&] { Paint(ui().sbWall, 3, 3); ui().StringGrid1->setFocus(); },
         [&] { EXPECT_EQ(MapValue(3, 3), 1); }},
        {"redo", Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z,
         [&] { Paint(ui().sbWall, 3, 3); form->menu().undo->trigger(); ui().StringGrid1->setFocus(); },
         [&] { EXPECT_EQ(MapValue(3, 3), 0); }},
        {"redo, other key", Qt::ControlModifier | Qt::Key_Y,
         [&] { Paint(ui().sbWall, 3, 3); form->menu().undo->trigger(); ui().StringGrid1->setFocus(); },
         [&] { EXPECT_EQ(MapValue(3, 3), 0); }},
        {"road tool", QKeyCombination(Qt::Key_1), {}, [&] { EXPECT_TRUE(ui().sbClear->isChecked()); }},
        {"wall tool", QKeyCombination(Qt::Key_2), [&] { ui().sbBox->click(); }, [&] { EXPECT_TRUE(ui().sbWall->isChecked()); }},
        {"start tool", QKeyCombination(Qt::Key_3), {}, [&] { EXPECT_TRUE(ui().sbSokoban->isChecked()); }},
        {"box tool", QKeyCombination(Qt::Key_4), {}, [&] { EXPECT_TRUE(ui().sbBox->isChecked()); }},
        {"end tool", QKeyCombination(Qt::Key_5), {}, [&] { EXPECT_TRUE(ui().sbTarget->isChecked()); }},
        {"play tool", QKeyCombination(Qt::Key_P), {}, [&] {
             // The play tool button is looked up by object name; after P it is checked and the
             // wall tool is not.
             EXPECT_TRUE(form->findChild<QToolButton*>("sbPlay")->isChecked());
             EXPECT_FALSE(ui().sbWall->isChecked());
         }},
        {"move search", QKeyCombination(Qt::Key_F5), [&] { PlacePoints(); },
         [&] { EXPECT_FALSE(ui().StatusBar1->panelText(3).isEmpty()); EXPECT_TRUE(ui().StatusBar1->panelText(5).isEmpty()); }},
        {"push search BP", QKeyCombination(Qt::Key_F6), [&] { PlacePoints(); },
         [&] { EXPECT_EQ(ui().StatusBar1->panelText(5), "3"); }},
        {"push search BM", QKeyCombination(Qt::Key_F7), [&] { PlacePoints(); },
         [&] { EXPECT_EQ(ui().StatusBar1->panelText(5), "3"); }},
        {"zoom in", Qt::ControlModifier | Qt::Key_Equal, {}, [&] {
             // One step up from the first-run cell size gives 10. The size shows in both the field
             // and the grid, and it is written to the settings at once.
             EXPECT_EQ(ui().SECellWidth->value(), 10);
             EXPECT_EQ(ui().StringGrid1->cellSize(), 10);
             EXPECT_TRUE(ReadBytes(SettingsFile()).contains("CellWidth=10\r\n"));
         }},
        {"zoom out", Qt::ControlModifier | Qt::Key_Minus, {}, [&] { EXPECT_EQ(ui().SECellWidth->value(), 6); }},
        {"open", Qt::ControlModifier | Qt::Key_O, {}, [&] {
             // Ctrl+O shows an open dialog whose filter begins with all supported types; with no
             // answer queued, the dialog is cancelled.
             ASSERT_EQ(requests.size(), 1u);
             EXPECT_FALSE(requests[0].save);
             EXPECT_TRUE(requests[0].filter.startsWith("All supported files (*.map *.xsb *.sok *.txt *.scen)"));
         }},
        {"save without a file asks a name", Qt::ControlModifier | Qt::Key_S, [&] { answers = {PathOf("s.map")}; },
         [&] { ASSERT_EQ(requests.size(), 1u); EXPECT_TRUE(QFile::exists(PathOf("s.map"))); }},
        {"save as", Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_S, {}, [&] {
             // Save As asks through the dialog with the map filter.
             ASSERT_EQ(requests.size(), 1u);
             EXPECT_EQ(requests[0].filter, "Map Files (*.map)");
         }},
        {"quit", Qt::ControlModifier | Qt::Key_Q, {}, [&] { EXPECT_FALSE(form->isVisible()); }},
    };
    // Each case gets a fresh window: requests are cleared, the settings are removed, and the
    // window is started. form.reset at the end destroys it, so no state carries into the next
    // case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        requests.clear();
        QFile::remove(SettingsFile());  // each case starts as a first run
        StartActive();
        if (c.before) c.before();
        Press(c.keys);
        WaitForWork();
        c.check();
        // A key that reaches its command must raise no error box; errors is cleared for the next
        // case.
        EXPECT_TRUE(errors.empty());
        errors.clear();
        form.reset();
    }
}

TEST_F(MenuTest, SaveWritesToTheMapFileWithoutAskingOnceThereIsOne) {
    StartActive();
    answers = {PathOf("first.map")};
    // The first Ctrl+S has no file yet, so it asks for a name and writes first.map.
    Press(Qt::ControlModifier | Qt::Key_S);
    Paint(ui().sbWall, 2, 2);
    ui().StringGrid1->setFocus();
    Press(Qt::ControlModifier | Qt::Key_S);
    // The second Ctrl+S writes to first.map directly, so there is still only one request.
    EXPECT_EQ(requests.size(), 1u);
    // Map data is stored row by row over the 60-wide map: rows 0 and 1 give 120 '1's, row 2 gives
    // two more, then comes the wall painted at (2, 2) as '0'.
    EXPECT_TRUE(ReadBytes(PathOf("first.map")).contains("Map=" + QByteArray(60 * 2, '1') + "11" + "0"));
    // Saving marks the undo history clean.
    EXPECT_TRUE(form->document().history().isClean());
}

TEST_F(MenuTest, MenuEntriesDoWhatTheirButtonsDo) {
    StartForm();
    // A fixed seed makes the random fills repeatable.
    form->document().seedRandom(3);
    form->menu().randomWall->trigger();
    int walls = 0;
    // 0 is a wall in the map data, and Random Wall must place at least one.
    for (const auto& row : form->MapInfo().Map) walls += int(std::count(row.begin(), row.end(), 0));
    EXPECT_GT(walls, 0);
    form->menu().random->trigger();
    // Random places a start inside the map; Clear All then removes every wall and unsets the
    // start.
    EXPECT_GE(form->MapInfo().SokoPos.X, 0);
    form->menu().clearAll->trigger();
    for (const auto& row : form->MapInfo().Map) EXPECT_EQ(std::count(row.begin(), row.end(), 0), 0);
    EXPECT_EQ(form->MapInfo().SokoPos, kUnsetPoint);
    // The tool buttons and the tool entries show the same tool, whichever was used.
    ui().sbBox->click();
    // tools follows the order of the Edit menu's paint entries, so index 3 is Box and index 0 is
    // Road, matching sbBox and sbClear.
    EXPECT_TRUE(form->menu().tools[3]->isChecked());
    form->menu().tools[0]->trigger();
    EXPECT_TRUE(ui().sbClear->isChecked());
}

TEST_F(MenuTest, CtrlWithTheWheelOverTheGridStepsTheCellSizeWithinItsRange) {
    StartForm();
    // Sends a wheel event of 120 units per notch to the centre of the grid's viewport, with the
    // given modifiers.
    auto wheel = [&](int notches, Qt::KeyboardModifiers modifiers) {
        const QPointF at = ui().StringGrid1->viewport()->rect().center();
        QWheelEvent event(at, ui().StringGrid1->viewport()->mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(ui().StringGrid1->viewport(), &event);
    };
    wheel(1, Qt::ControlModifier);
    EXPECT_EQ(ui().SECellWidth->value(), 10);
    EXPECT_TRUE(ReadBytes(SettingsFile()).contains("CellWidth=10\r\n"));
    // From 10, three notches down give 5; ten more stop at 2 and thirty up stop at 60, so Ctrl
    // with the wheel keeps the size within 2 to 60.
    wheel(-3, Qt::ControlModifier);
    EXPECT_EQ(ui().SECellWidth->value(), 5);
    wheel(-10, Qt::ControlModifier);
    EXPECT_EQ(ui().SECellWidth->value(), 2);
    wheel(30, Qt::ControlModifier);
    EXPECT_EQ(ui().SECellWidth->value(), 60);
    wheel(-1, Qt::NoModifier);  // without Ctrl the wheel scrolls
    EXPECT_EQ(ui().SECellWidth->value(), 60);
    // Without Ctrl the cell size stays the same, and one notch down moves the vertical scroll bar
    // off 0.
    EXPECT_GT(ui().StringGrid1->verticalScrollBar()->value(), 0);
}

TEST_F(MenuTest, ZoomingWithTheWheelKeepsTheCellUnderThePointer) {
    // A 400 x 400 map at size 8 scrolls both ways, so which cell lies under (120, 90) depends on
    // the scroll offsets set below.
    WriteBytes(SettingsFile(), "[Option]\r\nMapHeight=400\r\nMapWidth=400\r\nCellWidth=8\r\n");
    StartForm();
    CellGrid* grid = ui().StringGrid1;
    grid->horizontalScrollBar()->setValue(1000);
    grid->verticalScrollBar()->setValue(700);
    const QPoint at(120, 90);
    int col = 0, row = 0;
    ASSERT_TRUE(grid->cellAt(at, row, col));
    // After each zoom (in by one, in by two, out by four) the same cell must still lie under the
    // pointer, so the scroll bars have to move along with the size.
    for (int notches : {1, 2, -4}) {
        QWheelEvent event(at, grid->viewport()->mapToGlobal(QPointF(at)), {}, {0, 120 * notches}, Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &event);
        int c = 0, r = 0;
        ASSERT_TRUE(grid->cellAt(at, r, c));
        EXPECT_EQ(c, col) << notches;
        EXPECT_EQ(r, row) << notches;
    }
}

TEST_F(MenuTest, FitMapShowsTheWholeMapAtTheLargestSizeThatFits) {
    WriteBytes(SettingsFile(), "[Option]\r\nMapHeight=20\r\nMapWidth=30\r\nCellWidth=2\r\n");
    StartForm();
    form->menu().fitMap->trigger();
    const int size = ui().SECellWidth->value();
    const QSize room = ui().StringGrid1->viewport()->size();
    // The 30 columns and 20 rows fit the viewport at size + 1 pixels each. At size + 2 at least
    // one side no longer fits, so the chosen size is the largest that does.
    EXPECT_LE(30 * (size + 1), room.width());
    EXPECT_LE(20 * (size + 1), room.height());
    EXPECT_TRUE(30 * (size + 2) > room.width() || 20 * (size + 2) > room.height());
    // Once the whole map fits, no horizontal scroll range remains.
    EXPECT_EQ(ui().StringGrid1->horizontalScrollBar()->maximum(), 0);
}

TEST_F(MenuTest, ShowingAPointScrollsItIntoView) {
    WriteBytes(SettingsFile(), "[Option]\r\nMapHeight=400\r\nMapWidth=400\r\nCellWidth=8\r\n");
    StartForm();
    bool canSelect = true;
    ui().sbTarget->click();
    form->StringGrid1SelectCell(390, 380, canSelect);  // the end at row 380, column 390
    // The view is scrolled back to the origin so that the end cell at row 380, column 390 is out
    // of sight before Show End.
    ui().StringGrid1->horizontalScrollBar()->setValue(0);
    ui().StringGrid1->verticalScrollBar()->setValue(0);
    // Emitting aboutToShow makes the View menu update its entries: Show End is enabled because an
    // end is set, and Show Start is not because no start is.
    form->menu().view->aboutToShow();
    EXPECT_TRUE(form->menu().showEnd->isEnabled());
    EXPECT_FALSE(form->menu().showStart->isEnabled());
    form->menu().showEnd->trigger();
    // cellRect takes the row, then the column; after the command the end's cell must lie inside
    // the viewport.
    EXPECT_TRUE(ui().StringGrid1->viewport()->rect().contains(ui().StringGrid1->cellRect(380, 390)));
}

TEST_F(MenuTest, TheLegendShowsBesideTheGridOnRequest) {
    StartForm();
    QWidget* legend = form->findChild<QWidget*>("Legend");
    ASSERT_NE(legend, nullptr);
    // The legend starts hidden, and the legend entry toggles it on and off.
    EXPECT_FALSE(legend->isVisible());
    form->menu().legend->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(legend->isVisible());
    // In window coordinates, the legend's left edge is at or to the right of the grid's right
    // edge.
    EXPECT_GE(legend->mapTo(form.get(), QPoint(0, 0)).x(),
              ui().StringGrid1->mapTo(form.get(), QPoint(ui().StringGrid1->width(), 0)).x());
    QStringList names;
    // Labels without text are skipped, so only the named entries are compared, in the order the
    // children are found.
    for (QLabel* label : legend->findChildren<QLabel*>())
        if (!label->text().isEmpty()) names << label->text();
    EXPECT_EQ(names, QStringList({"Road", "Wall", "Start", "Box", "End", "Other box", "Goal", "Searched", "Path",
                                  "Path crossed again", "Walked (player)", "Pushed (player)"}));
    form->menu().legend->trigger();
    EXPECT_FALSE(legend->isVisible());
}

TEST_F(MenuTest, AboutShowsTheProgramsNameAndVersion) {
    StartForm();
    form->menu().about->trigger();
    // aboutBoxes records the text of each About box; its first line is the title.
    ASSERT_EQ(aboutBoxes.size(), 1u);
    EXPECT_TRUE(aboutBoxes[0].startsWith("About Kestrow\n"));
    EXPECT_TRUE(aboutBoxes[0].contains("1.1.0"));
}

}  // namespace
