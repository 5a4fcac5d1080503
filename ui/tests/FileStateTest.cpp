// The map file and its changes: the title, the question before unsaved changes are set aside,
// the recent files, a dropped file and a file named at start.

#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QUndoStack>
#include <QUrl>

#include "FormFixture.h"

namespace {

// The fixed text every window title carries after the map name and its unsaved mark.
const char kCaption[] = " - Kestrow Ver 1.1  2004.06.02";

// Builds an 8 × 8 map file: width and height lines, then all 64 cells in one row-major string of
// '1', free, with the first cell set to firstCell; lines end in CR LF.
QByteArray SmallMapFile(char firstCell) {
    QByteArray cells(8 * 8, '1');
    cells[0] = firstCell;
    return "[MapData]\r\nMapWidth=8\r\nMapHeight=8\r\nMap=" + cells + "\r\n";
}

// Drives opening as a user does, through the file dialog's queued answers or a drop.
class FileStateTest : public StartedForm {
protected:
    // Queues path as the next file-dialog answer; if a save question comes first and is answered
    // Save, that save dialog takes this answer instead.
    void Open(const QString& path) {
        answers = {path};
        ui().bbOpen->click();
        WaitForWork();
    }
    // Sends a drag-enter and then a drop carrying the file's URL, both at the window's centre; the
    // drop is sent only after the window accepts the enter.
    void Drop(const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPointF at = form->rect().center();
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &drop);
        // Pending events run before waiting, so an opening the drop queued has started.
        QCoreApplication::processEvents();
        WaitForWork();
    }
    QString Title(const char* name) const { return QString::fromLatin1(name) + kCaption; }
};

TEST_F(FileStateTest, TheTitleNamesTheMapFileAndMarksUnsavedChanges) {
    EXPECT_EQ(form->windowTitle(), Title("untitled"));
    Paint(ui().sbWall, 1, 1);
    // One edit adds the unsaved mark; undoing it removes the mark again.
    EXPECT_EQ(form->windowTitle(), Title("untitled*"));
    form->menu().undo->trigger();
    EXPECT_EQ(form->windowTitle(), Title("untitled"));
    Paint(ui().sbWall, 1, 1);
    // Saved with no extension given; the title shows first.map, so .map is added.
    answers = {PathOf("first")};
    ui().bbSave->click();
    EXPECT_EQ(form->windowTitle(), Title("first.map"));
    ui().bbRandomWall->click();
    EXPECT_EQ(form->windowTitle(), Title("first.map*"));
    ui().bbMoveSearch->click();  // a search changes nothing to save
    WaitForWork();
    ui().bbReset->click();
    EXPECT_EQ(form->windowTitle(), Title("first.map*"));
    answers = {PathOf("level.xsb")};
    ui().Button5->click();  // an export is no save of the map
    EXPECT_EQ(form->windowTitle(), Title("first.map*"));
    WriteBytes(PathOf("second.map"), SmallMapFile('0'));
    // Opening second.map sets the first map aside together with its changes.
    Open(PathOf("second.map"));
    EXPECT_EQ(form->windowTitle(), Title("second.map"));
    // Undoing the opening brings back the map it set aside with that map's file: a save writes
    // there, never the other map over the file opened after it. Redo opens it again.
    form->menu().undo->trigger();
    // The first map comes back with its own file and its unsaved mark.
    EXPECT_EQ(form->windowTitle(), Title("first.map*"));
    form->menu().save->trigger();
    EXPECT_EQ(form->windowTitle(), Title("first.map"));
    // second.map keeps its bytes: the save went to first.map.
    EXPECT_EQ(ReadBytes(PathOf("second.map")), SmallMapFile('0'));
    form->menu().redo->trigger();
    // Redo opens second.map again, shown with the unsaved mark.
    EXPECT_EQ(form->windowTitle(), Title("second.map*"));
    form->menu().undo->trigger();
    // Undo then returns to first.map, now saved, so without the mark.
    EXPECT_EQ(form->windowTitle(), Title("first.map"));
}

TEST_F(FileStateTest, ClosingWithUnsavedChangesAsksAndFollowsTheAnswer) {
    const struct {
        const char* what;
        std::deque<SaveChangesAnswer> answer;
        std::deque<QString> names;  // the save dialog's answers
        bool closes;
        bool saved;
    } cases[] = {
        {"save", {SaveChangesAnswer::Save}, {"kept.map"}, true, true},
        {"save, but the name is not given", {SaveChangesAnswer::Save}, {}, false, false},
        {"discard", {SaveChangesAnswer::Discard}, {}, true, false},
        {"cancel", {SaveChangesAnswer::Cancel}, {}, false, false},
    };
    // Each case removes kept.map and starts a fresh window with one wall at (2, 3).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(PathOf("kept.map"));
        StartForm();
        Paint(ui().sbWall, 2, 3);
        saveQuestions.clear();
        saveAnswers = c.answer;
        answers.clear();
        // An empty list makes the save dialog return an empty name, so the Save case without a
        // name neither saves nor closes.
        for (const QString& name : c.names) answers.push_back(PathOf(name));
        // close() returns whether the window closed.
        EXPECT_EQ(form->close(), c.closes);
        // Exactly one question, naming the untitled map.
        EXPECT_EQ(saveQuestions, std::vector<QString>{"untitled"});
        EXPECT_EQ(QFile::exists(PathOf("kept.map")), c.saved);
        if (c.saved) {
            // The wall at (2, 3) in a 60-wide map is cell 2 × 60 + 3 = 123 in row-major order, so
            // 123 '1's come before its '0'.
            EXPECT_TRUE(ReadBytes(PathOf("kept.map")).contains("Map=" + QByteArray(60 * 2 + 3, '1') + "0"));
        }
        if (!c.closes) {
            EXPECT_EQ(MapValue(2, 3), 0);  // the map stays as it was
        }
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(FileStateTest, ASavedMapAndEditsUndoneToItAskNothing) {
    // Nothing changed, so the window closes without a question.
    EXPECT_TRUE(form->close());  // nothing changed yet
    StartForm();
    Paint(ui().sbWall, 2, 3);
    Paint(ui().sbWall, 2, 4);
    // Two undos return the map to its state at start, so the close asks nothing.
    form->menu().undo->trigger();
    form->menu().undo->trigger();
    EXPECT_TRUE(form->close());
    StartForm();
    Paint(ui().sbWall, 2, 3);
    answers = {PathOf("a.map")};
    ui().bbSave->click();
    EXPECT_TRUE(form->close());
    // saveQuestions is not cleared in this test, so the check covers all three closes.
    EXPECT_TRUE(saveQuestions.empty());
}

TEST_F(FileStateTest, OpeningAnotherMapOverUnsavedChangesAsksFirst) {
    WriteBytes(PathOf("other.map"), SmallMapFile('0'));
    Paint(ui().sbWall, 2, 3);
    saveAnswers = {SaveChangesAnswer::Cancel};
    Open(PathOf("other.map"));
    // Cancel stops the opening before the file dialog: no request is made and the 60-wide map
    // stays.
    EXPECT_EQ(saveQuestions.size(), 1u);
    EXPECT_TRUE(requests.empty());  // no open dialog after Cancel
    EXPECT_EQ(form->MapInfo().Width, 60);

    saveAnswers = {SaveChangesAnswer::Save};
    // The answers are taken in turn: the save dialog gets mine.map first, then the open dialog
    // gets other.map.
    answers = {PathOf("mine.map"), PathOf("other.map")};
    ui().bbOpen->click();
    WaitForWork();
    // mine.map holds the 60-wide map, and the 8-wide one is now open.
    EXPECT_TRUE(ReadBytes(PathOf("mine.map")).contains("MapWidth=60"));
    EXPECT_EQ(form->MapInfo().Width, 8);
    EXPECT_EQ(form->document().fileName(), PathOf("other.map"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(FileStateTest, RecentFilesKeepTheLastEightNewestFirstInTheSettings) {
    for (int i = 1; i <= 9; ++i) {
        const QString name = PathOf(QString("m%1.map").arg(i));
        WriteBytes(name, SmallMapFile('1'));
        Open(name);
    }
    Open(PathOf("m3.map"));  // again: to the front, once
    // After nine opens the list runs m9 down to m2, m1 dropped; reopening m3 moves it to the
    // front, giving m3, m9, m8, m7, m6, m5, m4, m2.
    QStringList expected = {PathOf("m3.map")};
    for (int i = 9; i >= 2; --i)
        if (i != 3) expected << PathOf(QString("m%1.map").arg(i));
    EXPECT_EQ(form->document().recentFiles(), expected);
    const QByteArray settings = ReadBytes(SettingsFile());
    // QFile::encodeName gives the path in the local 8-bit encoding the settings file holds.
    EXPECT_TRUE(settings.contains("[RecentFiles]\r\nFile1=" + QFile::encodeName(PathOf("m3.map")) + "\r\n"));
    EXPECT_TRUE(settings.contains("File8=" + QFile::encodeName(PathOf("m2.map")) + "\r\n"));
    EXPECT_TRUE(settings.contains("[Option]"));

    // The next start offers the same list, in the menu too.
    StartForm();
    // A new window reads the list back from the settings.
    EXPECT_EQ(form->document().recentFiles(), expected);
    const QList<QAction*> entries = form->menu().recent->actions();
    ASSERT_EQ(entries.size(), 8);
    // '&' makes the number a keyboard mnemonic; the entry shows the file name and keeps the full
    // path as its tip.
    EXPECT_EQ(entries[0]->text(), "&1 m3.map");
    EXPECT_EQ(entries[0]->statusTip(), PathOf("m3.map"));
}

TEST_F(FileStateTest, ARecentFileOpensAndAMissingOneLeavesTheListWithAMessage) {
    WriteBytes(PathOf("a.map"), SmallMapFile('0'));
    WriteBytes(PathOf("b.map"), SmallMapFile('1'));
    Open(PathOf("a.map"));
    Open(PathOf("b.map"));
    // After a then b the newest-first list is b, a, so entry 1 is a.
    ASSERT_EQ(form->document().recentFiles().size(), 2);
    form->menu().recent->actions()[1]->trigger();
    WaitForWork();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->document().fileName(), PathOf("a.map"));
    EXPECT_EQ(MapValue(0, 0), 0);
    EXPECT_EQ(form->document().recentFiles().front(), PathOf("a.map"));

    QFile::remove(PathOf("b.map"));
    // Now the list is a, b, and entry 1 is b, whose file was just removed.
    form->menu().recent->actions()[1]->trigger();
    WaitForWork();
    QCoreApplication::processEvents();
    // One error, naming b.map; b leaves the list and the settings, and a stays open.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].contains("b.map"));
    EXPECT_EQ(form->document().recentFiles(), QStringList{PathOf("a.map")});
    EXPECT_FALSE(ReadBytes(SettingsFile()).contains("b.map"));
    EXPECT_EQ(form->document().fileName(), PathOf("a.map"));
}

TEST_F(FileStateTest, ADroppedMapFileOpensAndABadOneTellsWhatOpenMapTells) {
    WriteBytes(PathOf("dropped.map"), SmallMapFile('0'));
    Paint(ui().sbWall, 2, 3);
    saveAnswers = {SaveChangesAnswer::Discard};
    Drop(PathOf("dropped.map"));
    EXPECT_EQ(saveQuestions.size(), 1u);
    EXPECT_EQ(form->MapInfo().Width, 8);
    EXPECT_EQ(form->document().fileName(), PathOf("dropped.map"));
    EXPECT_EQ(form->windowTitle(), Title("dropped.map"));

    // Map=11x falls short of 64 cells and holds a character other than 0 or 1.
    WriteBytes(PathOf("bad.map"), "[MapData]\r\nMapWidth=8\r\nMapHeight=8\r\nMap=11x\r\n");
    Drop(PathOf("bad.map"));
    Open(PathOf("bad.map"));
    ASSERT_EQ(errors.size(), 2u);
    // Drop and Open give the same message, and the dropped map stays open.
    EXPECT_EQ(errors[0], errors[1]);
    EXPECT_EQ(form->document().fileName(), PathOf("dropped.map"));
}

TEST_F(FileStateTest, AFileNamedAtStartOpensAsOpenMapDoes) {
    WriteBytes(PathOf("start.map"), SmallMapFile('0'));
    StartForm();
    // Opens a path as a file named at start would; the fresh window has no changes, so no question
    // is asked.
    form->document().openAsking(PathOf("start.map"));
    WaitForWork();
    EXPECT_TRUE(saveQuestions.empty());
    EXPECT_EQ(MapValue(0, 0), 0);
    EXPECT_EQ(form->windowTitle(), Title("start.map"));
    form->document().openAsking(PathOf("missing.map"));
    WaitForWork();
    Open(PathOf("missing.map"));
    ASSERT_EQ(errors.size(), 2u);
    // The missing file gives the same error through openAsking as through the open button.
    EXPECT_EQ(errors[0], errors[1]);
}

}  // namespace
