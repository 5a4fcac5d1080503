// Save Map, Open Map and Save AS XSB through the dialog seam, and errors reaching the box.

#include <QSpinBox>

#include "BadMapFiles.h"
#include "FormatExample.h"
#include "FormFixture.h"
#include "MainMenu.h"
#include "SaveFaultForTests.h"

namespace {

using kestrow::TCellStates;
using kestrow::csBox;
using kestrow::csEnd;
using kestrow::csRoad;
using kestrow::csStart;
using kestrow::csWall;
// Expected bytes of a fresh save of the SetUp map. The save test compares the new file with it,
// and the interrupted-save test writes it as the old file that must survive.
const QByteArray kSmallMap = QByteArray::fromStdString(formatexample::kMapFile);
}

// An 8 x 8 window: a wall across the first four cells of row 1, the start at (0, 0), the end at (2, 0).
class MapCommandTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        // The settings are written before StartForm so the window opens at 8 x 8; the expected
        // files, widths and exported rows in these tests all assume that size.
        WriteBytes(SettingsFile(), "[Option]\r\nMapHeight=8\r\nMapWidth=8\r\n");
        StartForm();
        // Paint takes the row, then the column: row 1, columns 0 to 3 become walls.
        for (int c = 0; c < 4; ++c) Paint(ui().sbWall, 1, c);
        Paint(ui().sbSokoban, 0, 0);
        Paint(ui().sbTarget, 2, 0);
    }
};

TEST_F(MapCommandTest, SaveWritesTheNineKeysAndAddsTheExtension) {
    // answers feeds the file dialog one reply per request. This name has no extension, so the file
    // written is level.map.
    answers = {PathOf("level")};
    ui().bbSave->click();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(ReadBytes(PathOf("level.map")), kSmallMap);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].save);
    EXPECT_EQ(requests[0].filter, "Map Files (*.map)");
    // requests records each dialog call; the first save has no earlier name to offer.
    EXPECT_TRUE(requests[0].initialName.isEmpty());

    // The dialog opens on the name last chosen; a cancelled dialog does nothing.
    ui().bbSave->click();
    // answers is empty now, so this dialog counts as cancelled: a second request is recorded, but
    // nothing is written or reported.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].initialName, PathOf("level.map"));
}

TEST_F(MapCommandTest, SaveKeepsTheFilesOtherLines) {
    // An existing file with a comment line, an unknown key in [MapData] and a foreign section. The
    // save rewrites only its own keys, so MapWidth=9 becomes 8 while Extra=1 and [Other] stay
    // where they were.
    WriteBytes(PathOf("old.map"), "; notes\r\n[MapData]\r\nMapWidth=9\r\nExtra=1\r\n[Other]\r\nA=b\r\n");
    answers = {PathOf("old.map")};
    ui().bbSave->click();
    const QByteArray saved = ReadBytes(PathOf("old.map"));
    EXPECT_TRUE(saved.startsWith("; notes\r\n[MapData]\r\nMapWidth=8\r\nExtra=1\r\n"));
    EXPECT_TRUE(saved.endsWith("[Other]\r\nA=b\r\n"));
}

// Maps whose own lines mention "[Level]", or that hold a "[Level]" section of the user's own:
// each opens as the one-box map it is, exports no title, and saved over itself stays byte for byte.
TEST_F(MapCommandTest, AMapSavedOverItselfKeepsEveryLineOfTheUsers) {
    // Each fixture is copied into the test folder, opened, exported and saved over itself;
    // SCOPED_TRACE names the fixture in any failure.
    for (const char* name : {"notes-mention-level.map", "notes-goals-to-do.map", "notes-title.map", "own-level-section.map"}) {
        SCOPED_TRACE(name);
        QFile fixture(QStringLiteral(KESTROW_TEST_DATA "/map/") + QString::fromLatin1(name));
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
        const QByteArray original = fixture.readAll();
        const QString path = PathOf(name);
        WriteBytes(path, original);
        answers = {path};
        ui().bbOpen->click();
        // The checks come after WaitForWork so that the open has completed.
        WaitForWork();
        ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
        EXPECT_EQ(form->MapInfo().BoxPos, (TPoint{2, 2}));
        answers = {PathOf("export.xsb")};
        // Button5 is the XSB export; it must not pick up a title from the user's own lines.
        ui().Button5->click();
        EXPECT_FALSE(ReadBytes(PathOf("export.xsb")).contains("Title"));
        form->menu().save->trigger();  // over its own file, unasked
        EXPECT_EQ(ReadBytes(path), original);
    }
}

TEST_F(MapCommandTest, XsbExportWritesTheLevel) {
    answers = {PathOf("level")};
    ui().Button5->click();
    // The 8 x 8 map comes out framed by '#', so 10 rows of 10 characters ending in CRLF. Row 0
    // holds '@' at column 0; on row 1 the frame plus the four SetUp walls give '#####'; row 2
    // holds '.' at column 0.
    QByteArray expected = "##########\r\n#@       #\r\n#####    #\r\n#.       #\r\n";
    for (int i = 0; i < 5; ++i) expected += "#        #\r\n";
    expected += "##########\r\n";
    EXPECT_EQ(ReadBytes(PathOf("level.xsb")), expected);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].filter, "XSB File (*.xsb)");
    // The answer was "level" with no extension, and the file still lands in level.xsb.
    EXPECT_EQ(requests[0].defaultSuffix, "xsb");
}

TEST_F(MapCommandTest, SavedMapOpensAsItWas) {
    // A digit only a file can bring.
    QByteArray cells(8 * 8, '1');
    // Cells are stored row by row, 8 wide, so index 5 * 8 + 5 = 45 is row 5, column 5.
    cells[5 * 8 + 5] = '7';
    WriteBytes(PathOf("digit.map"), "[MapData]\r\nMapWidth=8\r\nMapHeight=8\r\nMap=" + cells + "\r\n");
    answers = {PathOf("digit.map")};
    ui().bbOpen->click();
    WaitForWork();
    // Read back through MapValue, the cell keeps the value 7 as the file gave it.
    ASSERT_EQ(MapValue(5, 5), 7);
    Paint(ui().sbBox, 4, 6);
    answers = {PathOf("round.map")};
    ui().bbSave->click();
    const TMapData saved = form->MapInfo();
    const TCellStates shown = ShownCells(*form);
    // Clearing and widening to 30 ensure that the values seen after reopening come from the file,
    // not from what was left in the window.
    ui().bbClear->click();
    ui().SEMapWidth->setValue(30);
    answers = {PathOf("round.map")};
    ui().bbOpen->click();
    WaitForWork();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(form->MapInfo().Width, 8);
    EXPECT_EQ(form->MapInfo().SokoPos, saved.SokoPos);
    EXPECT_EQ(form->MapInfo().BoxPos, saved.BoxPos);
    EXPECT_EQ(form->MapInfo().TargetPos, saved.TargetPos);
    EXPECT_EQ(form->MapInfo().Map, saved.Map);
    EXPECT_EQ(ShownCells(*form), shown);
    // The cell holding 7 is shown as road, while the value 7 itself survives the save and reopen
    // through Map.
    EXPECT_EQ(State(5, 5), csRoad);
}

TEST_F(MapCommandTest, OpenRebuildsTheWorkspaceAndRecordsTheSize) {
    // SokoPosX=8 and SokoPosY=11 end up at State(8, 11): X is taken as the row and Y as the
    // column, here the last of 9 rows and the last of 12 columns.
    QByteArray text = "[MapData]\r\nMapWidth=12\r\nMapHeight=9\r\nSokoPosX=8\r\nSokoPosY=11\r\n"
                      "BoxPosX=4\r\nBoxPosY=4\r\nTargetPosX=4\r\nTargetPosY=4\r\nMap=";
    QByteArray cells(12 * 9, '1');
    cells[0] = '0';
    // Index 12 * 3 + 2 = 38 is row 3, column 2 of the 12-wide map. Value 3 shows as road, while
    // the '0' at index 0 shows as a wall.
    cells[12 * 3 + 2] = '3';
    text += cells + "999\r\n";  // extra digits are ignored
    WriteBytes(PathOf("big.map"), text);
    Paint(ui().sbSokoban, 0, 2);
    Paint(ui().sbTarget, 0, 0);
    // A move search on the old 8 x 8 map from (0, 2) to (0, 0), so the test can see the open clear
    // the path text but keep the search cells.
    ui().bbMoveSearch->click();
    WaitForWork();
    ASSERT_FALSE(form->Searched().PathText.empty());
    // A search cell inside the area both sizes share. After the resize to 12 x 9 it must be
    // unchanged, while cells only the new size has, like [8][11], start at (0, 0).
    const TPoint kept = form->Searched().Cells[0][0];
    ASSERT_EQ(kept.X, 2);
    answers = {PathOf("big.map")};
    ui().bbOpen->click();
    WaitForWork();

    ASSERT_TRUE(errors.empty()) << errors[0].toStdString();
    EXPECT_EQ(form->MapInfo().Width, 12);
    EXPECT_EQ(form->MapInfo().Height, 9);
    EXPECT_EQ(ui().SEMapWidth->value(), 12);
    EXPECT_EQ(ui().SEMapHeight->value(), 9);
    EXPECT_EQ(ui().StringGrid1->columnCount(), 12);
    EXPECT_EQ(ui().StringGrid1->rowCount(), 9);
    EXPECT_EQ(form->Searched().Width, 12);
    EXPECT_EQ(form->Searched().Height, 9);
    EXPECT_TRUE(form->Searched().PathText.empty());
    EXPECT_EQ(form->Searched().Cells[0][0], kept);  // kept where the map remains
    EXPECT_EQ(form->Searched().Cells[8][11], (TPoint{0, 0}));
    EXPECT_EQ(MapValue(0, 0), 0);
    EXPECT_EQ(State(0, 0), csWall);
    EXPECT_EQ(MapValue(3, 2), 3);
    EXPECT_EQ(State(3, 2), csRoad);
    EXPECT_EQ(State(8, 11), csStart);
    EXPECT_EQ(State(4, 4), csBox);  // the box over the end
    EXPECT_EQ(State(2, 0), csRoad);  // the old points are gone
    // The size handlers ran: the map's size is the one the program starts with next time.
    const QByteArray settings = ReadBytes(SettingsFile());
    EXPECT_TRUE(settings.contains("MapWidth=12\r\n"));
    EXPECT_TRUE(settings.contains("MapHeight=9\r\n"));
}

TEST_F(MapCommandTest, ABadFileLeavesTheWorkspaceExactlyAsItWas) {
    Paint(ui().sbSokoban, 0, 2);
    Paint(ui().sbTarget, 0, 0);
    ui().bbMoveSearch->click();
    WaitForWork();
    // From column 2 to column 0 on row 0, the path is two steps left: "ll".
    ASSERT_EQ(form->Searched().PathText, "ll");
    const TMapData before = form->MapInfo();
    const TCellStates shownBefore = ShownCells(*form);
    const QByteArray settingsBefore = ReadBytes(SettingsFile());
    // Each bad case gives a name, a kind (a file to write or a folder to create under that name)
    // and a fragment its message must contain.
    for (const badmaps::TBadMapFile& bad : badmaps::BadMapFiles()) {
        if (bad.Kind == badmaps::TBadMapFile::kFile) WriteBytes(PathOf(bad.Name), QByteArray::fromStdString(bad.Text));
        if (bad.Kind == badmaps::TBadMapFile::kFolder) QDir(folder.path()).mkdir(bad.Name);
        answers = {PathOf(bad.Name)};
        // Cleared each round, so every bad input must produce exactly one message of its own.
        errors.clear();
        ui().bbOpen->click();
        WaitForWork();
        ASSERT_EQ(errors.size(), 1u) << bad.Name;
        EXPECT_FALSE(errors[0].isEmpty());
        EXPECT_TRUE(errors[0].contains(bad.Message)) << bad.Name << ": " << errors[0].toStdString();
        EXPECT_EQ(form->MapInfo().Width, before.Width);
        EXPECT_EQ(form->MapInfo().Height, before.Height);
        EXPECT_EQ(form->MapInfo().SokoPos, before.SokoPos);
        EXPECT_EQ(form->MapInfo().TargetPos, before.TargetPos);
        EXPECT_EQ(form->MapInfo().Map, before.Map);
        EXPECT_EQ(ShownCells(*form), shownBefore);
        EXPECT_EQ(ui().SEMapWidth->value(), 8);
        EXPECT_EQ(ui().StringGrid1->columnCount(), 8);
        EXPECT_EQ(form->Searched().PathText, "ll");
        // Even the settings file must stay byte-identical, so a failed open records no new size.
        EXPECT_EQ(ReadBytes(SettingsFile()), settingsBefore);
    }
}

TEST_F(MapCommandTest, AnInterruptedMapSaveKeepsTheOldFileAndLeavesNothingBehind) {
    const QString mapFile = PathOf("kept.map");
    WriteBytes(mapFile, kSmallMap);
    Paint(ui().sbWall, 5, 5);
    answers = {mapFile};
    {
        // The hook makes saves fail with EIO only while this block lives. It is gone before the
        // checks, so the file reads below work normally.
        const kestrow::test_seam::TScopedSaveHook failing(kestrow::test_seam::FailSavesAfter(0, EIO));
        ui().bbSave->click();
    }
    ASSERT_EQ(errors.size(), 1u);
    // The message names the target path, and the old bytes are still in the file.
    EXPECT_TRUE(errors[0].startsWith("Cannot create file \"" + mapFile + "\"")) << errors[0].toStdString();
    EXPECT_EQ(ReadBytes(mapFile), kSmallMap);
    // Hidden files are listed too, so a file left behind by the failed save would show. Besides
    // kept.map, only the settings file and its marker are expected.
    QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    files.removeAll("kestrow.ini");
    files.removeAll(kestrow::kSettingsHereMarker);
    EXPECT_EQ(files, QStringList{"kept.map"});
}

TEST_F(MapCommandTest, PointsOutsideTheMapOpenUnset) {
    // On an 8 x 8 map the coordinates run from 0 to 7. SokoPosX=8 and BoxPosX=-3 fall outside and
    // are read as unset without an error, while the target at (7, 7) is kept.
    WriteBytes(PathOf("points.map"),
               "[MapData]\r\nMapWidth=8\r\nMapHeight=8\r\nSokoPosX=8\r\nSokoPosY=0\r\nBoxPosX=-3\r\nBoxPosY=2\r\n"
               "TargetPosX=7\r\nTargetPosY=7\r\nMap=" + QByteArray(64, '1') + "\r\n");
    answers = {PathOf("points.map")};
    ui().bbOpen->click();
    WaitForWork();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(form->MapInfo().SokoPos, kUnsetPoint);
    EXPECT_EQ(form->MapInfo().BoxPos, kUnsetPoint);
    EXPECT_EQ(form->MapInfo().TargetPos, (TPoint{7, 7}));
    EXPECT_EQ(State(7, 7), csEnd);
}

TEST_F(MapCommandTest, AnErrorInAHandlerReachesTheBoxAndTheWindowGoesOn) {
    // The folder does not exist, so the save fails inside its handler; the message must reach
    // errors and leave the window usable.
    answers = {PathOf("missing-folder/level.map")};
    ui().bbSave->click();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].startsWith("Cannot create file")) << errors[0].toStdString();
    answers = {PathOf("missing.map")};
    ui().bbOpen->click();
    WaitForWork();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_TRUE(errors[1].startsWith("Cannot open file")) << errors[1].toStdString();
    // The window works on.
    Paint(ui().sbWall, 6, 6);
    EXPECT_EQ(State(6, 6), csWall);
    // The SetUp wall at row 1, column 0 is still there after both failures.
    EXPECT_EQ(State(1, 0), csWall);
}

TEST_F(MapCommandTest, AHandlerThatThrowsAnythingIsCaughtByTheGuard) {
    // runGuarded reports a std::exception by its what() text and anything else as "Unknown error",
    // and in both cases it returns normally.
    form->runGuarded([] { throw std::runtime_error("boom"); });
    form->runGuarded([] { throw 42; });
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "boom");
    EXPECT_EQ(errors[1], "Unknown error");
}

TEST_F(MapCommandTest, CancelledDialogsDoNothing) {
    // With answers empty every dialog is cancelled: open, save and export each make one request,
    // and no .map or .xsb file is created.
    const TMapData before = form->MapInfo();
    ui().bbOpen->click();
    WaitForWork();
    ui().bbSave->click();
    ui().Button5->click();
    EXPECT_EQ(requests.size(), 3u);
    // The first request comes from Open, so it is an open dialog, not a save.
    EXPECT_FALSE(requests[0].save);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(form->MapInfo().Map, before.Map);
    EXPECT_TRUE(QDir(folder.path()).entryList({"*.map", "*.xsb"}).isEmpty());
}
