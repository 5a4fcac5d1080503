// Open Map with other programs' formats: a grid benchmark map, a level of an XSB collection,
// a small map filled out, an oversized one refused, and the imported file never saved over.

#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QSignalSpy>
#include <QStatusTipEvent>

#include "FormFixture.h"
#include "GridBenchmarkMap.h"
#include "LevelChooser.h"
#include "LevelPlayer.h"
#include "LurdReplay.h"
#include "SearchStatusBar.h"
#include "TestLevels.h"
#include "XsbLevels.h"
#include "ImportTesting.h"

namespace {

using kestrow::csBox;
using kestrow::csOtherBox;
using kestrow::csRoad;

QString DataFile(const char* name) { return QStringLiteral(KESTROW_TEST_DATA "/") + QString::fromLatin1(name); }

std::string Local(const QString& name) { return QFile::encodeName(name).toStdString(); }

class OpenFormatsTest : public StartedForm {
protected:
    /// Copies a fixture into the test's folder, so that saving beside it stays in the folder.
    QString CopyOf(const char* fixture, const QString& name) {
        const QString copy = PathOf(name);
        EXPECT_TRUE(QFile::copy(DataFile(fixture), copy));
        return copy;
    }
    void Open(const QString& name) {
        answers = {name};
        ui().bbOpen->click();
        WaitForWork();
    }
    QString Hint() const { return ui().StatusBarHits->currentMessage(); }
};

TEST_F(OpenFormatsTest, GridBenchmarkMapOpensByItsContentAndTakesItsSize) {
    Open(CopyOf("scen/maps/rooms.map", "rooms.map"));
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].filter, "All supported files (*.map *.xsb *.sok *.txt *.scen);;Map Files (*.map);;"
                                  "XSB Levels (*.xsb *.sok *.txt);;Scenarios (*.scen);;All Files (*)");
    const TMapData expected = importtest::LoadGridBenchmarkMap(Local(DataFile("scen/maps/rooms.map")));
    EXPECT_EQ(form->MapInfo().Map, expected.Map);
    EXPECT_EQ(form->MapInfo().SokoPos, kUnsetPoint);
    EXPECT_EQ(ui().SEMapWidth->value(), 12);
    EXPECT_EQ(ui().SEMapHeight->value(), 9);
    EXPECT_EQ(ui().StringGrid1->columnCount(), 12);
    // The size is the one the next start takes, as for a ".map" file.
    EXPECT_TRUE(ReadBytes(SettingsFile()).contains("MapWidth=12"));
}

TEST_F(OpenFormatsTest, CollectionAsksForTheLevelAndTellsItsBoxesAndGoals) {
    const QString file = CopyOf("xsb/collection.sok", "collection.sok");
    const kestrow::TXsbCollection collection = importtest::LoadXsbFile(Local(file));

    levelAnswer = 0;
    Open(file);
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    ASSERT_EQ(levelLists.size(), 1u);
    EXPECT_EQ(levelLists[0], (QStringList{"1  Level One", "2  Runs", "3  Corridor"}));
    // Each level has its picture: the third's, one row of cells wider than high.
    ASSERT_EQ(levelPreviews.size(), 1u);
    EXPECT_GT(levelPreviews[0].width(), levelPreviews[0].height());
    const kestrow::TXsbMap first = kestrow::XsbLevelMap(collection, 1);
    EXPECT_EQ(form->MapInfo().Map, first.Map.Map);
    EXPECT_EQ(form->MapInfo().BoxPos, first.Map.BoxPos);
    EXPECT_EQ(form->MapInfo().TargetPos, first.Map.TargetPos);
    EXPECT_EQ(Hint(), "Level 1 of 3: Level One; Box 1 of 4, goal 1 of 4");
    // The note outlasts the hints of the controls the pointer crosses.
    for (const QString& tip : {QStringLiteral("Open a map file"), QString()}) {
        QStatusTipEvent hint(tip);
        QApplication::sendEvent(form.get(), &hint);
    }
    EXPECT_EQ(Hint(), "Level 1 of 3: Level One; Box 1 of 4, goal 1 of 4");

    // The paint tools move the box and the end point as on any map.
    Paint(ui().sbBox, 4, 2);
    EXPECT_EQ(form->MapInfo().BoxPos, (TPoint{4, 2}));
    EXPECT_EQ(State(first.Map.BoxPos.X, first.Map.BoxPos.Y), csRoad);

    // A level with one box and one goal says which level it is.
    levelAnswer = 2;
    Open(file);
    EXPECT_EQ(form->MapInfo().Map, kestrow::XsbLevelMap(collection, 3).Map.Map);
    EXPECT_EQ(Hint(), "Level 3 of 3: Corridor");

    // No level chosen: the map stays.
    const TMapData before = form->MapInfo();
    levelAnswer = -1;
    Open(file);
    EXPECT_EQ(levelLists.size(), 3u);
    EXPECT_EQ(form->MapInfo().Map, before.Map);
    EXPECT_TRUE(errors.empty());
}

TEST_F(OpenFormatsTest, AFileWithoutExtensionIsReadByItsContent) {
    // Chosen under "All Files": no ".map" is added to an existing name, and XSB text is a level.
    WriteBytes(PathOf("level"), "#######\n#@ $ .#\n#######\n");
    Open(PathOf("level"));
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    EXPECT_TRUE(levelLists.empty());  // one level: nothing to choose
    EXPECT_EQ(form->MapInfo().SokoPos, (TPoint{1, 1}));
    EXPECT_EQ(form->MapInfo().BoxPos, (TPoint{1, 3}));
    EXPECT_EQ(form->MapInfo().TargetPos, (TPoint{1, 5}));
}

TEST(LevelChooserTest, OnlyTheSelectedLevelIsDrawn) {
    std::vector<int> drawn;
    LevelChooser chooser(nullptr, {"1  One", "2  Two", "3  Three"}, [&](int index) {
        drawn.push_back(index);
        QImage picture(10 * (index + 1), 10, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        return picture;
    });
    EXPECT_EQ(drawn, (std::vector<int>{0}));
    chooser.list()->setCurrentRow(2);
    EXPECT_EQ(drawn, (std::vector<int>{0, 2}));
    EXPECT_EQ(chooser.previewLabel()->pixmap().width(), 30);
    EXPECT_EQ(chooser.currentIndex(), 2);
    // Opened again on the level open: that one is selected, and drawn alone.
    drawn.clear();
    LevelChooser again(nullptr, {"1  One", "2  Two", "3  Three"}, [&](int index) {
        drawn.push_back(index);
        return QImage();
    }, 1);
    EXPECT_EQ(again.currentIndex(), 1);
    EXPECT_EQ(drawn, (std::vector<int>{1}));
}

TEST_F(OpenFormatsTest, ALevelKeepsItsBoxesAndTheBoxToolChoosesAmongThem) {
    WriteBytes(PathOf("row.xsb"), leveltest::kTwoBoxesInARow);
    Open(PathOf("row.xsb"));
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    EXPECT_EQ(Hint(), "Box 2 of 3, goal 1 of 3");
    EXPECT_EQ(State(4, 3), csBox);
    EXPECT_EQ(State(4, 4), csOtherBox);
    EXPECT_EQ(State(2, 4), csOtherBox);

    Paint(ui().sbBox, 4, 4);
    EXPECT_EQ(Hint(), "Box 3 of 3, goal 1 of 3");
    EXPECT_EQ(form->MapInfo().BoxPos, (TPoint{4, 4}));
    EXPECT_EQ(State(4, 3), csOtherBox);
    EXPECT_EQ(State(4, 4), csBox);
    form->menu().undo->trigger();
    EXPECT_EQ(form->MapInfo().BoxPos, (TPoint{4, 3}));
    EXPECT_EQ(State(4, 4), csOtherBox);

    // Saved as a map and opened again, and exported: every box, goal and the title stay.
    answers = {PathOf("row.map")};
    ui().bbSave->click();
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    const TMapData saved = form->MapInfo();
    Open(PathOf("row.map"));
    EXPECT_EQ(Hint(), "Box 2 of 3, goal 1 of 3");
    EXPECT_EQ(form->MapInfo().BoxPos, saved.BoxPos);
    // The map file keeps the level's items; how the level file drew it is its own.
    EXPECT_EQ(form->MapInfo().Level.OtherBoxes, saved.Level.OtherBoxes);
    EXPECT_EQ(form->MapInfo().Level.Goals, saved.Level.Goals);
    EXPECT_EQ(form->MapInfo().Level.Title, saved.Level.Title);
    answers = {PathOf("again.xsb")};
    ui().Button5->click();
    const QByteArray xsb = ReadBytes(PathOf("again.xsb"));
    EXPECT_TRUE(xsb.contains("#  .* #")) << xsb.toStdString();
    EXPECT_TRUE(xsb.contains("# @$$ #")) << xsb.toStdString();
    EXPECT_TRUE(xsb.contains("Title: Two in a row")) << xsb.toStdString();
}

// The note on the level is worked out from the map after every edit, undo and redo. Level One's
// boxes by reading order: (2, 4) 1, (3, 3) 2, (3, 4) 3, (4, 5) 4; each keeps its number.
TEST_F(OpenFormatsTest, TheLevelNoteFollowsTheMapThroughEveryEditUndoAndRedo) {
    levelAnswer = 0;
    Open(CopyOf("xsb/collection.sok", "collection.sok"));
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    const QString first = "Level 1 of 3: Level One; Box 1 of 4, goal 1 of 4";
    const QString second = "Level 2 of 3: Runs; Box 1 of 2, goal 1 of 2";
    EXPECT_EQ(Hint(), first);
    form->menu().nextLevel->trigger();
    EXPECT_EQ(Hint(), second);
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(form->windowTitle().contains(" - Level 1 of 3: Level One")) << form->windowTitle().toStdString();
    EXPECT_EQ(Hint(), first);
    form->menu().redo->trigger();
    EXPECT_EQ(Hint(), second);
    form->menu().undo->trigger();

    const struct {
        QAbstractButton* tool;
        int row, col;
        const char* note;
    } steps[] = {
        {ui().sbBox, 4, 5, "Box 4 of 4, goal 1 of 4"},
        {nullptr, 0, 0, "Box 1 of 4, goal 1 of 4"},  // undone
        {ui().sbBox, 3, 3, "Box 2 of 4, goal 1 of 4"},
        {ui().sbBox, 1, 4, "Box 2 of 4, goal 1 of 4"},  // moved ahead of box 1 in reading order
        {ui().sbWall, 4, 5, "Box 2 of 3, goal 1 of 4"},
        {nullptr, 0, 0, "Box 2 of 4, goal 1 of 4"},
        {ui().sbTarget, 4, 2, "Box 2 of 4, goal 4 of 4"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.note);
        if (step.tool) Paint(step.tool, step.row, step.col);
        else form->menu().undo->trigger();
        EXPECT_EQ(Hint(), "Level 1 of 3: Level One; " + QString::fromLatin1(step.note));
    }
}

// A scenario opens the map it names (ScenarioPanelTest); copied away from that map it is refused.
TEST_F(OpenFormatsTest, AScenarioFileWithoutItsMapIsRefusedAndTheMapKept) {
    Paint(ui().sbSokoban, 3, 3);
    Open(CopyOf("scen/rooms.scen", "rooms.scen"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].contains("rooms.map")) << errors[0].toStdString();
    EXPECT_EQ(form->MapInfo().SokoPos, (TPoint{3, 3}));
}

TEST_F(OpenFormatsTest, ASmallMapIsFilledOutWithWallsToEight) {
    Open(CopyOf("scen/narrow.map", "narrow.map"));
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    ASSERT_EQ(form->MapInfo().Width, 8);
    ASSERT_EQ(form->MapInfo().Height, 8);
    // The file's 5 x 6 cells keep their places ('.' and 'G' free, '@' and 'T' walls).
    EXPECT_EQ(MapValue(0, 0), 1);
    EXPECT_EQ(MapValue(1, 1), 0);
    EXPECT_EQ(MapValue(2, 2), 1);
    EXPECT_EQ(MapValue(5, 4), 0);
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            if (r >= 6 || c >= 5) {
                EXPECT_EQ(MapValue(r, c), 0) << r << ", " << c;
            }
        }
    }
    EXPECT_EQ(ui().SEMapWidth->value(), 8);
}

TEST_F(OpenFormatsTest, ASideOver4096IsRefusedAndTheMapKept) {
    const struct {
        int width, height;
        const char* message;
    } cases[] = {
        {4097, 8, "Map width 4097 is outside the range 8 to 4096"},
        {9, 5000, "Map height 5000 is outside the range 8 to 4096"},
    };
    Paint(ui().sbSokoban, 3, 3);
    const TMapData before = form->MapInfo();
    for (const auto& c : cases) {
        QByteArray text = "type octile\nheight " + QByteArray::number(c.height) + "\nwidth " +
                          QByteArray::number(c.width) + "\nmap\n";
        for (int r = 0; r < c.height; ++r) text += QByteArray(c.width, '.') + "\n";
        WriteBytes(PathOf("big.map"), text);
        errors.clear();
        Open(PathOf("big.map"));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(errors[0].contains(c.message)) << errors[0].toStdString();
        EXPECT_TRUE(errors[0].contains(PathOf("big.map"))) << errors[0].toStdString();  // which file
        EXPECT_EQ(form->MapInfo().Width, before.Width);
        EXPECT_EQ(form->MapInfo().Map, before.Map);
        EXPECT_EQ(form->MapInfo().SokoPos, before.SokoPos);
        EXPECT_EQ(ui().SEMapWidth->value(), 60);
    }
}

// A grid benchmark map over 1000 a side opens to be viewed and searched, not resized: the size
// fields show its size read-only, the next start keeps the last size a map may be made at, and a
// map within 1000 makes the fields editable again, up to 1000.
TEST_F(OpenFormatsTest, AMapOverOneThousandASideIsSearchedWithItsSizeFieldsReadOnly) {
    // A wall across row 4 with one gap at column 1400: from (0, 0) to (8, 0) the path goes
    // through the gap straight, 2 * (1397 + 3 sqrt 2) + 2.
    QByteArray text = "type octile\nheight 9\nwidth 1500\nmap\n";
    for (int r = 0; r < 9; ++r) text += (r == 4 ? QByteArray(1400, '@') + "." + QByteArray(99, '@') : QByteArray(1500, '.')) + "\n";
    WriteBytes(PathOf("wide.map"), text);
    Open(PathOf("wide.map"));
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    EXPECT_EQ(form->MapInfo().Width, 1500);
    EXPECT_EQ(ui().StringGrid1->columnCount(), 1500);
    for (QSpinBox* field : {ui().SEMapWidth, ui().SEMapHeight}) EXPECT_TRUE(field->isReadOnly());
    EXPECT_EQ(ui().SEMapWidth->value(), 1500);
    EXPECT_EQ(ui().SEMapHeight->value(), 9);
    EXPECT_FALSE(ReadBytes(SettingsFile()).contains("MapWidth=1500"));

    bool canSelect = true;
    ui().sbSokoban->click();
    form->StringGrid1SelectCell(0, 0, canSelect);
    ui().sbTarget->click();
    form->StringGrid1SelectCell(0, 8, canSelect);
    ui().ComboBox1->setCurrentIndex(10);  // the prepared search
    emit ui().ComboBox1->activated(10);
    ui().bbMoveSearch->click();
    WaitForWork();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(ui().StatusBar1->panelText(SearchStatusBar::Pushes), "2804.485");
    EXPECT_EQ(form->MapInfo().Width, 1500);
    // A Kestrow map file is 1000 a side at most: no file is written that could not be opened.
    answers = {PathOf("wide-copy.map")};
    ui().bbSave->click();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].contains("Map width 1500 is outside the range 8 to 1000")) << errors[0].toStdString();
    EXPECT_FALSE(QFile::exists(PathOf("wide-copy.map")));
    errors.clear();

    Open(CopyOf("scen/maps/rooms.map", "rooms.map"));
    for (QSpinBox* field : {ui().SEMapWidth, ui().SEMapHeight}) {
        EXPECT_FALSE(field->isReadOnly());
        EXPECT_EQ(field->maximum(), kMaxMapSide);
    }
    EXPECT_EQ(ui().SEMapWidth->value(), 12);
}

TEST_F(OpenFormatsTest, SaveOfAnImportedMapOffersANewMapNameAndNeverOverwritesIt) {
    const QString file = CopyOf("xsb/collection.sok", "collection.sok");
    const QByteArray original = ReadBytes(file);
    levelAnswer = 1;
    Open(file);

    // The dialog offers the level's name as a ".map" file beside it, numbered as no other level
    // of the collection is; the file itself is refused.
    answers = {file};
    ui().bbSave->click();
    EXPECT_EQ(requests.back().initialName, PathOf("collection-level-2.map"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].contains("is not saved over")) << errors[0].toStdString();
    EXPECT_EQ(ReadBytes(file), original);
    // So is the XSB export over it.
    answers = {file};
    ui().Button5->click();
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(ReadBytes(file), original);
    // The File menu's Save, which writes a ".map" file without asking, asks here too.
    const size_t asked = requests.size();
    form->menu().save->trigger();
    ASSERT_EQ(requests.size(), asked + 1);
    EXPECT_EQ(requests.back().initialName, PathOf("collection-level-2.map"));
    EXPECT_EQ(ReadBytes(file), original);

    answers = {PathOf("collection.map")};
    ui().bbSave->click();
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_TRUE(ReadBytes(PathOf("collection.map")).startsWith("[MapData]"));
    // From now on the map is that ".map" file's, which may be saved over as usual.
    answers = {PathOf("collection.map")};
    ui().bbSave->click();
    EXPECT_EQ(requests.back().initialName, PathOf("collection.map"));
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(OpenFormatsTest, AnImportedMapFileIsNotOfferedAsItsOwnSaveName) {
    // A grid benchmark map has the ".map" extension already: no name is offered.
    const QString file = CopyOf("scen/maps/rooms.map", "rooms.map");
    const QByteArray original = ReadBytes(file);
    Open(file);
    answers = {file};
    ui().bbSave->click();
    EXPECT_EQ(requests.back().initialName, QFileInfo(file).absolutePath());  // its folder, no name
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(ReadBytes(file), original);
}

// Three small levels; the second carries its solution.
constexpr const char* kThreeLevels =
    "One\n"
    "#######\n#@ $ .#\n#######\n\n"
    "Two\n"
    "#######\n#@$  .#\n#######\n"
    "Solution (moves 4, pushes 3)\n"
    "RRR\n\n"
    "Three\n"
    "########\n#@ $  .#\n########\n";

class CollectionTest : public OpenFormatsTest {
protected:
    void SetUp() override {
        OpenFormatsTest::SetUp();
        WriteBytes(PathOf("three.xsb"), kThreeLevels);
    }
    QString WindowTitle() const { return form->windowTitle().section(QStringLiteral(" - Kestrow"), 0, 0); }
    MapDocument& Document() const { return form->document(); }
    TPoint Box() const { return form->MapInfo().BoxPos; }
};

TEST_F(CollectionTest, NextAndPreviousLevelsOpenFromTheCollectionKeptAndOfferASolution) {
    const MainMenu& menu = form->menu();
    EXPECT_FALSE(menu.nextLevel->isEnabled());
    EXPECT_FALSE(menu.previousLevel->isEnabled());
    QSignalSpy offered(&Document(), &MapDocument::solutionOffered);

    levelAnswer = 0;
    Open(PathOf("three.xsb"));
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    EXPECT_EQ(WindowTitle(), "three.xsb - Level 1 of 3: One");
    EXPECT_TRUE(menu.nextLevel->isEnabled());
    EXPECT_FALSE(menu.previousLevel->isEnabled());
    EXPECT_TRUE(questions.empty());

    // The file is not read again: the collection parsed on opening is kept.
    WriteBytes(PathOf("three.xsb"), "changed on disk\n");
    // Its solution, accepted, is played on the level: the box pushed onto the goal, the level
    // solved, and the moves one step of undo.
    yesNoAnswers = {true};
    QTest::keyClick(form.get(), Qt::Key_PageDown, Qt::ControlModifier);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "The file gives a solution for this level (3 moves, 3 pushes).\n\nReplay it?");
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered[0][0].toString(), "RRR");
    EXPECT_EQ(Box(), (TPoint{1, 5}));
    // Moves are no edit of the file.
    EXPECT_EQ(WindowTitle(), "three.xsb - Level 2 of 3: Two (solved)");
    EXPECT_EQ(form->player().lurd(), "RRR");
    EXPECT_TRUE(menu.previousLevel->isEnabled());
    form->document().undo();
    EXPECT_EQ(Box(), (TPoint{1, 2}));
    EXPECT_EQ(WindowTitle(), "three.xsb - Level 2 of 3: Two (solved)");

    menu.nextLevel->trigger();
    EXPECT_EQ(WindowTitle(), "three.xsb - Level 3 of 3: Three");
    EXPECT_FALSE(menu.nextLevel->isEnabled());
    menu.nextLevel->trigger();  // the shortcut of a greyed entry does nothing; neither does this
    EXPECT_EQ(WindowTitle(), "three.xsb - Level 3 of 3: Three");

    // Unsaved changes are asked about first; Cancel keeps the level.
    Paint(ui().sbWall, 1, 4);
    saveAnswers = {SaveChangesAnswer::Cancel};
    QTest::keyClick(form.get(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(saveQuestions, (std::vector<QString>{"three.xsb"}));
    EXPECT_EQ(WindowTitle(), "three.xsb* - Level 3 of 3: Three");
    // Declined, the solution is offered and not replayed.
    QTest::keyClick(form.get(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(WindowTitle(), "three.xsb - Level 2 of 3: Two (solved)");
    EXPECT_EQ(Box(), (TPoint{1, 2}));
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_EQ(offered.size(), 1);
    // One undo step each: undo goes back to the level before, with its number and its edit
    // unsaved, and redo to this one.
    form->menu().undo->trigger();
    EXPECT_EQ(WindowTitle(), "three.xsb* - Level 3 of 3: Three");
    EXPECT_FALSE(menu.nextLevel->isEnabled());
    EXPECT_TRUE(menu.previousLevel->isEnabled());
    form->menu().redo->trigger();
    EXPECT_EQ(WindowTitle(), "three.xsb - Level 2 of 3: Two (solved)");
    EXPECT_TRUE(menu.nextLevel->isEnabled());

    // Any level from the chooser over the collection kept, the solved one marked; the chooser
    // closed without a choice changes nothing.
    ASSERT_TRUE(menu.chooseLevel->isEnabled());
    levelAnswer = 2;
    menu.chooseLevel->trigger();
    ASSERT_FALSE(levelLists.empty());
    EXPECT_EQ(levelLists.back(), (QStringList{"1  One", "2  Two  (solved)", "3  Three"}));
    EXPECT_EQ(levelsSelected.back(), 1);  // the level open, selected first
    EXPECT_EQ(WindowTitle(), "three.xsb - Level 3 of 3: Three");
    levelAnswer = -1;
    menu.chooseLevel->trigger();
    EXPECT_EQ(WindowTitle(), "three.xsb - Level 3 of 3: Three");

    // Another file takes the collection's place.
    WriteBytes(PathOf("one.xsb"), "#######\n#@ $ .#\n#######\n");
    Open(PathOf("one.xsb"));
    EXPECT_EQ(WindowTitle(), "one.xsb");
    EXPECT_FALSE(menu.nextLevel->isEnabled());
    EXPECT_FALSE(menu.previousLevel->isEnabled());
    EXPECT_FALSE(menu.chooseLevel->isEnabled());
    EXPECT_TRUE(errors.empty());
}

TEST_F(CollectionTest, ASolutionThatCannotBeReadIsNamedInTheHintLineAndTheLevelsOpen) {
    WriteBytes(PathOf("bad.xsb"), QByteArray(kThreeLevels) + "Solution: 1r2R\nR (moves 3)\n");
    levelAnswer = 2;
    Open(PathOf("bad.xsb"));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(WindowTitle(), "bad.xsb - Level 3 of 3: Three");
    EXPECT_EQ(Hint(), "Level 3, line 18: solution ignored: \"R (moves 3)\" cannot be read; Level 3 of 3: Three");
    EXPECT_TRUE(questions.empty());  // no solution offered
    form->menu().previousLevel->trigger();
    EXPECT_EQ(Hint(), "Level 2 of 3: Two");
}

TEST_F(CollectionTest, SolvedLevelsAreMarkedInTheTitleAndTheChooserAndKeptInTheSettings) {
    levelAnswer = 1;
    Open(PathOf("three.xsb"));
    Document().levels().markLevelSolved();
    EXPECT_EQ(WindowTitle(), "three.xsb - Level 2 of 3: Two (solved)");
    form->menu().nextLevel->trigger();
    form->menu().nextLevel->trigger();  // the last level: nothing more
    Document().levels().markLevelSolved();

    Open(PathOf("three.xsb"));
    ASSERT_EQ(levelLists.size(), 2u);
    EXPECT_EQ(levelLists[1], (QStringList{"1  One", "2  Two  (solved)", "3  Three  (solved)"}));

    // The next start reads them from the settings, keyed by the collection's file.
    form.reset();
    StartForm();
    Open(PathOf("three.xsb"));
    ASSERT_EQ(levelLists.size(), 3u);
    EXPECT_EQ(levelLists[2], (QStringList{"1  One", "2  Two  (solved)", "3  Three  (solved)"}));
    EXPECT_TRUE(ReadBytes(SettingsFile()).contains("[SolvedLevels]"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(CollectionTest, SaveSolutionWritesTheLevelAsItWasAndTheMovesMadeSoFar) {
    levelAnswer = 0;
    Open(PathOf("three.xsb"));

    // No moves yet: said, and nothing saved.
    const size_t asked = requests.size();
    form->menu().saveSolution->trigger();
    EXPECT_EQ(Hint(), "No moves made yet: there is no solution to save");
    EXPECT_EQ(requests.size(), asked);

    // Played to the goal, the level is marked solved, and its solution saved from where the
    // moves began: the box two cells right of the man (one, once played).
    form->player().replayLurd("rRR");
    EXPECT_TRUE(Document().levels().isLevelSolved(1));
    answers = {PathOf("solved.xsb")};
    form->menu().saveSolution->trigger();
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    const kestrow::TXsbCollection back = importtest::LoadXsbFile(Local(PathOf("solved.xsb")));
    ASSERT_EQ(back.Levels.size(), 1u);
    EXPECT_EQ(back.Levels[0].Solution, "rRR");
    EXPECT_EQ(back.Levels[0].Title, "One");
    const TMapData level = kestrow::XsbLevelMap(back, 1).Map;
    EXPECT_EQ(level.BoxPos.X, level.SokoPos.X);
    EXPECT_EQ(level.BoxPos.Y, level.SokoPos.Y + 2);
    const kestrow::TLurdReplay replay = kestrow::ReplayLurd(level, back.Levels[0].Solution);
    EXPECT_TRUE(replay.Legal && replay.Solved);
}

// Save Solution offers the level's file and number beside the collection, and writes the level
// as the file gave it: the same rows, however often it is read and saved again.
TEST_F(CollectionTest, SaveSolutionOffersTheLevelsNameAndWritesTheLevelAsTheFileGaveIt) {
    const QByteArray rows = "  ####\r\n###  ###\r\n#  $ . #\r\n# @$.  #\r\n#    ###\r\n######\r\n";
    WriteBytes(PathOf("box_world_100.xsb"), QByteArray(kThreeLevels) + "\nEight by six\n" + QByteArray(rows).replace("\r", ""));
    levelAnswer = 3;
    Open(PathOf("box_world_100.xsb"));
    ASSERT_EQ(WindowTitle(), "box_world_100.xsb - Level 4 of 4: Eight by six");
    form->player().replayLurd("l");
    const QString offered = PathOf("box_world_100-level-4.xsb");
    answers = {offered};
    form->menu().saveSolution->trigger();
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    EXPECT_EQ(requests.back().initialName, offered);
    const QByteArray saved = ReadBytes(offered);
    EXPECT_EQ(saved, rows + "Title: Eight by six\r\nSolution\r\nl\r\n");

    // The saved level, opened, exported and saved again: the same rows.
    Open(offered);
    answers = {PathOf("export.xsb")};
    ui().Button5->click();
    EXPECT_EQ(ReadBytes(PathOf("export.xsb")), rows + "Title: Eight by six\r\n");
    form->player().replayLurd("l");
    answers = {PathOf("again.xsb")};
    form->menu().saveSolution->trigger();
    EXPECT_EQ(requests.back().initialName, PathOf("box_world_100-level-4-level-1.xsb"));
    EXPECT_EQ(ReadBytes(PathOf("again.xsb")), saved);
    EXPECT_TRUE(errors.empty());
}

// A solution the file gives is played before it is offered: one that cannot be says at which
// step, and nothing is offered or played.
TEST_F(CollectionTest, ASolutionThatCannotBePlayedIsNamedAndNotOffered) {
    WriteBytes(PathOf("wrong.xsb"), "#######\n#@$  .#\n#######\nSolution\nLLLL\n");
    Open(PathOf("wrong.xsb"));
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    EXPECT_TRUE(questions.empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains("cannot be played: Step 1 ('L')")) << messages[0].toStdString();
    EXPECT_EQ(form->player().lurd(), "");
}

// Each level of a collection is offered a map name of its own, so that saving one never goes
// over another.
TEST_F(CollectionTest, ALevelSavedAsAMapIsOfferedANameOfItsOwn) {
    levelAnswer = 1;
    Open(PathOf("three.xsb"));
    answers = {PathOf("level two.map")};
    ui().bbSave->click();
    EXPECT_EQ(requests.back().initialName, PathOf("three-level-2.map"));
    form->document().openAsking(PathOf("three.xsb"));
    WaitForWork();
    form->menu().nextLevel->trigger();
    ui().bbSave->click();
    EXPECT_EQ(requests.back().initialName, PathOf("three-level-3.map"));
    EXPECT_TRUE(errors.empty());
}

}  // namespace
