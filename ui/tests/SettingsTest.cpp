// The settings file: first run, stored values at start-up, one write per change, and the
// user's configuration folder when the program's folder cannot be written.

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FormFixture.h"
#include "SaveFaultForTests.h"
#include "SettingsLocation.h"
#include "UnprivilegedUser.h"

namespace {
const QByteArray kFirstRun = "[Option]\r\nCBIndex1=0\r\nCBIndex2=0\r\nMapHeight=50\r\nMapWidth=60\r\nCellWidth=8\r\n";
}

using SettingsTest = FormTest;

TEST_F(SettingsTest, FirstRunWritesTheSixLinesAndOpensWithTheDefaults) {
    StartForm();
    EXPECT_EQ(ReadBytes(SettingsFile()), kFirstRun);
    EXPECT_EQ(form->Settings().path(), SettingsFile());
    EXPECT_EQ(ui().ComboBox1->currentIndex(), 0);
    EXPECT_EQ(ui().ComboBox1->currentText(), "(4 Dir) Breadth-First Search");
    EXPECT_EQ(ui().ComboBox2->currentIndex(), 0);
    EXPECT_EQ(ui().SECellWidth->value(), 8);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsTest, StoredValuesAreClampedAndTheClampedOnesWrittenBack) {
    WriteBytes(SettingsFile(), "[Option]\r\nCBIndex1=2\r\nCBIndex2=1\r\nMapHeight=3\r\nMapWidth=5000\r\nCellWidth=abc\r\n");
    StartForm();
    EXPECT_EQ(form->MapInfo().Width, 1000);
    EXPECT_EQ(form->MapInfo().Height, 8);
    EXPECT_EQ(ui().StringGrid1->columnCount(), 1000);
    EXPECT_EQ(form->MapInfo().Map[7].size(), 1000u);
    EXPECT_EQ(ui().SECellWidth->value(), 8);
    EXPECT_EQ(ui().ComboBox1->currentIndex(), 2);
    EXPECT_EQ(ui().ComboBox2->currentIndex(), 1);
    // The clamped sizes replace the stored ones; the unreadable cell size stays as it was.
    EXPECT_EQ(ReadBytes(SettingsFile()),
              "[Option]\r\nCBIndex1=2\r\nCBIndex2=1\r\nMapHeight=8\r\nMapWidth=1000\r\nCellWidth=abc\r\n");
}

TEST_F(SettingsTest, ANulByteAndAValueOutOfRangeLoseNothingOfTheFile) {
    // The lines end at the NUL: the recent files and the solved marks after it are never read.
    const QByteArray read = "[Option]\r\nCBIndex1=0\r\nCBIndex2=0\r\nMapHeight=999999999\r\nMapWidth=60\r\n"
                            "CellWidth=8\r\nNote=a";
    const QByteArray unread = QByteArray(1, '\0') + "b\r\n[RecentFiles]\r\nFile1=/maps/one.map\r\n"
                              "File2=/maps/two.map\r\n[SolvedLevels]\r\n/levels/set.xsb=1-3,5\r\n";
    WriteBytes(SettingsFile(), read + unread);
    StartForm();
    EXPECT_EQ(form->MapInfo().Height, 1000);
    // Start-up writes the clamped height back; all that follows the NUL stays as it was.
    QByteArray kept = read + "\r\n" + unread;
    kept.replace("MapHeight=999999999", "MapHeight=1000");
    EXPECT_EQ(ReadBytes(SettingsFile()), kept);
    // So does a change of the user's.
    ui().SECellWidth->setValue(12);
    kept.replace("CellWidth=8", "CellWidth=12");
    EXPECT_EQ(ReadBytes(SettingsFile()), kept);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsTest, APipeWhereTheSettingsFileShouldBeIsToldAndTheWindowStartsWithTheDefaults) {
    for (const bool throughALink : {false, true}) {
        SCOPED_TRACE(throughALink ? "a link to a pipe" : "a pipe");
        QFile::remove(SettingsFile());
        const QString pipe = throughALink ? PathOf("elsewhere") : SettingsFile();
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        if (throughALink) {
            ASSERT_TRUE(QFile::link(pipe, SettingsFile()));
        }
        errors.clear();
        StartForm();  // waits for no writer
        QCoreApplication::processEvents();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], "Cannot open file \"" + SettingsFile() + "\". It is a pipe, not a file");
        EXPECT_EQ(form->MapInfo().Width, 60);
        EXPECT_EQ(ui().SECellWidth->value(), 8);
        form.reset();
    }
}

TEST_F(SettingsTest, StartUpRemovesTheSettingsTemporaryFilesThatAKilledRunLeft) {
    WriteBytes(SettingsFile(), kFirstRun);
    const pid_t gone = ::fork();  // a process id that no process has any more
    if (gone == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const QString stale = PathOf(QStringLiteral("kestrow.ini.tmp-%1-k3z8q1").arg(gone));
    const QString live = PathOf(QStringLiteral("kestrow.ini.tmp-1-k3z8q1"));  // the first process lives
    WriteBytes(stale, "[Option]\r\n");
    WriteBytes(live, "[Option]\r\n");
    StartForm();
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(QFile::exists(live));
    EXPECT_EQ(ReadBytes(SettingsFile()), kFirstRun);  // nothing was saved
}

TEST_F(SettingsTest, AnIndexOutsideTheListLeavesNoEntrySelected) {
    WriteBytes(SettingsFile(), "[Option]\r\nCBIndex1=70\r\nCBIndex2=-1\r\n");
    StartForm();
    EXPECT_EQ(ui().ComboBox1->currentIndex(), -1);
    EXPECT_EQ(TForm1::comboItemIndex(ui().ComboBox1), -1);
    EXPECT_EQ(TForm1::comboItemIndex(ui().ComboBox2), -1);
    EXPECT_EQ(ReadBytes(SettingsFile()), "[Option]\r\nCBIndex1=70\r\nCBIndex2=-1\r\n");  // nothing written
}

// "CBIndex1" chooses among the list's three move searches alone; a grid search comes from its
// own section, and only under -1, so a number past the three (a file of the version that stored
// the grid searches there too) opens with none selected.
TEST_F(SettingsTest, OnlyTheMoveSearchesAreChosenByIndexAndAGridSearchByItsName) {
    const struct {
        const char* stored;
        const char* shown;  // "" for none selected
    } cases[] = {
        {"CBIndex1=3\r\n", ""},
        {"CBIndex1=7\r\n", ""},
        {"CBIndex1=10\r\n", ""},
        {"CBIndex1=2\r\n[GridSearch]\r\nSearch=jps\r\n", "(8 Dir) Breadth-First Search"},
        {"CBIndex1=-1\r\n[GridSearch]\r\nSearch=jps\r\n", "Grid: Jump Point Search"},
        {"CBIndex1=7\r\n[GridSearch]\r\nSearch=jps\r\n", ""},
        {"CBIndex1=-1\r\n[GridSearch]\r\nSearch=bfs4\r\n", ""},
        {"CBIndex1=-1\r\n[GridSearch]\r\nSearch=\r\n", ""},
        // A line that only mentions the section is not its header.
        {"CBIndex1=-1\r\n[RecentFiles]\r\nFile1=/maps/[GridSearch]/a.map\r\nSearch=jps\r\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        form.reset();
        const QByteArray file = QByteArray("[Option]\r\n") + c.stored;
        WriteBytes(SettingsFile(), file);
        StartForm();
        EXPECT_EQ(ui().ComboBox1->currentText(), c.shown);
        EXPECT_EQ(ui().ComboBox1->currentIndex(), *c.shown ? ui().ComboBox1->findText(c.shown) : -1);
        EXPECT_EQ(ReadBytes(SettingsFile()), file);  // nothing written
    }
}

using SettingsChangeTest = StartedForm;

TEST_F(SettingsChangeTest, EachChangeWritesItsKeyAtOnce) {
    auto fileHolds = [&](const char* line) { return ReadBytes(SettingsFile()).contains(QByteArray(line) + "\r\n"); };
    ui().SECellWidth->setValue(12);
    EXPECT_TRUE(fileHolds("CellWidth=12"));
    ui().SEMapHeight->setValue(80);
    EXPECT_TRUE(fileHolds("MapHeight=80"));

    // One save when the typing of a value in range ends.
    QLineEdit* field = ui().SEMapWidth->findChild<QLineEdit*>();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, '0');
    EXPECT_TRUE(fileHolds("MapWidth=60"));
    QTest::keyClick(field, Qt::Key_Enter);
    EXPECT_TRUE(fileHolds("MapWidth=600"));
    QTest::keyClick(field, Qt::Key_End);  // Enter selected the whole text
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Enter);
    EXPECT_TRUE(fileHolds("MapWidth=60"));

    // A pick from the list, and an edit of the list's text.
    ui().ComboBox1->setCurrentIndex(1);
    emit ui().ComboBox1->activated(1);
    EXPECT_TRUE(fileHolds("CBIndex1=1"));
    QLineEdit* edit = ui().ComboBox2->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "Dijkstra");
    EXPECT_TRUE(fileHolds("CBIndex2=-1"));
    EXPECT_EQ(ReadBytes(SettingsFile()).count("\r\n"), 6);  // still six lines
}

TEST_F(SettingsChangeTest, SelectingFromTheProgramWritesNothing) {
    const QByteArray before = ReadBytes(SettingsFile());
    ui().ComboBox1->setCurrentIndex(2);
    EXPECT_EQ(ReadBytes(SettingsFile()), before);
}

// A program folder that cannot hold files: settings go to the user's configuration folder.
class InstalledCopyTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        oldConfigHome = qgetenv("XDG_CONFIG_HOME");
        hadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", PathOf("config").toLocal8Bit());
    }
    void TearDown() override {
        if (hadConfigHome) qputenv("XDG_CONFIG_HOME", oldConfigHome);
        else qunsetenv("XDG_CONFIG_HOME");
    }
    QString ProgramFolder() const override { return PathOf("no-such-folder/bin"); }

    QByteArray oldConfigHome;
    bool hadConfigHome = false;
};

TEST_F(InstalledCopyTest, SettingsLiveInTheUsersConfigurationFolder) {
    StartForm();
    const QString userFile = PathOf("config/kestrow/kestrow.ini");
    EXPECT_EQ(userSettingsPath(), userFile);
    EXPECT_EQ(form->Settings().path(), userFile);
    EXPECT_EQ(ReadBytes(userFile), kFirstRun);
    ui().SEMapWidth->setValue(70);
    EXPECT_TRUE(ReadBytes(userFile).contains("MapWidth=70\r\n"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(InstalledCopyTest, WithNoWritablePlaceTheWindowComesUpAndTellsOnce) {
    WriteBytes(PathOf("config"), "a file where the folder should be");
    StartForm();
    QCoreApplication::processEvents();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].startsWith("Cannot create file")) << errors[0].toStdString();
    EXPECT_EQ(form->MapInfo().Width, 60);
    // The controls still work, without a message for each unsaved change.
    ui().SEMapWidth->setValue(70);
    EXPECT_EQ(form->MapInfo().Width, 70);
    EXPECT_EQ(errors.size(), 1u);
}

// A settings file the user may read but not write, next to the program, with a writable
// configuration folder at hand that must stay unused.
class ReadOnlySettingsTest : public FormTest, public ::testing::WithParamInterface<mode_t> {
protected:
    void SetUp() override {
        FormTest::SetUp();
        if (!testuser::CanActUnprivileged()) GTEST_SKIP() << "root, and no unprivileged user to become";
        oldConfigHome = qgetenv("XDG_CONFIG_HOME");
        hadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        SetMode(configHome.path(), 0777);
        qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    }
    void TearDown() override {
        SetMode(folder.path(), 0700);
        if (hadConfigHome) qputenv("XDG_CONFIG_HOME", oldConfigHome);
        else qunsetenv("XDG_CONFIG_HOME");
    }
    static void SetMode(const QString& path, mode_t mode) { testuser::SetMode(QFile::encodeName(path).toStdString(), mode); }

    QTemporaryDir configHome;
    QByteArray oldConfigHome;
    bool hadConfigHome = false;
};

TEST_P(ReadOnlySettingsTest, AreReadAndTheFailedWriteIsToldOnce) {
    const QByteArray stored = "[Option]\r\nMapHeight=80\r\nMapWidth=100\r\n";
    WriteBytes(SettingsFile(), stored);
    SetMode(SettingsFile(), 0444);
    SetMode(folder.path(), GetParam());
    {
        const testuser::TAsUnprivilegedUser plain;
        StartForm();
        QCoreApplication::processEvents();
        EXPECT_EQ(form->Settings().path(), SettingsFile());
        EXPECT_EQ(form->MapInfo().Width, 100);
        EXPECT_EQ(form->MapInfo().Height, 80);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], "Cannot create file \"" + SettingsFile() + "\". Permission denied");
        // Later changes still act on the map, without a message each.
        ui().SEMapWidth->setValue(70);
        EXPECT_EQ(form->MapInfo().Width, 70);
        EXPECT_EQ(errors.size(), 1u);
    }
    EXPECT_EQ(ReadBytes(SettingsFile()), stored);
    EXPECT_TRUE(QDir(configHome.path()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(InAReadOnlyAndInAWritableFolder, ReadOnlySettingsTest, ::testing::Values(0555, 0777));

// An installed program's folder holds no marker: even a writable one gets no settings file.
class UnmarkedProgramFolderTest : public InstalledCopyTest {
protected:
    void SetUp() override {
        InstalledCopyTest::SetUp();
        QDir().mkpath(ProgramFolder());
    }
    QString ProgramFolder() const override { return PathOf("usr/bin"); }
};

TEST_F(UnmarkedProgramFolderTest, KeepsTheSettingsInTheUsersConfigurationFolder) {
    StartForm();
    EXPECT_EQ(form->Settings().path(), PathOf("config/kestrow/kestrow.ini"));
    EXPECT_EQ(ReadBytes(PathOf("config/kestrow/kestrow.ini")), kFirstRun);
    EXPECT_TRUE(QDir(ProgramFolder()).isEmpty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(InstalledCopyTest, SettingsAlreadyInTheConfigurationFolderAreRead) {
    const QString userFile = PathOf("config/kestrow/kestrow.ini");
    QDir().mkpath(PathOf("config/kestrow"));
    WriteBytes(userFile, "[Option]\r\nMapWidth=70\r\nCellWidth=5\r\n");
    StartForm();
    EXPECT_EQ(form->Settings().path(), userFile);
    EXPECT_EQ(form->MapInfo().Width, 70);
    EXPECT_EQ(ui().SECellWidth->value(), 5);
    EXPECT_TRUE(errors.empty());
}

TEST(SettingsLocationTest, WritableFolderIsTakenAndProbesLeaveNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(MarkAsBuildTree(dir.path()));
    EXPECT_EQ(chooseSettingsPath(dir.path()), dir.path() + "/kestrow.ini");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{kestrow::kSettingsHereMarker});
    EXPECT_FALSE(canReadFile(dir.path()));  // a folder is no file
    EXPECT_FALSE(canMakeFileIn(dir.filePath("missing")));
}

// Every file in the program folder but the ones named: temporary files left behind show here.
static QStringList OtherFiles(const QString& folderPath, const QStringList& expected) {
    QStringList others = QDir(folderPath).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : expected) others.removeAll(name);
    others.removeAll(kestrow::kSettingsHereMarker);
    return others;
}

TEST_F(SettingsChangeTest, AnInterruptedSettingsSaveKeepsTheOldFileAndStopsTheHandler) {
    const QByteArray before = ReadBytes(SettingsFile());
    {
        const kestrow::test_seam::TScopedSaveHook failing(kestrow::test_seam::FailSavesAfter(0, ENOSPC));
        ui().SECellWidth->setValue(20);
    }
    QCoreApplication::processEvents();  // a spin box's error shows once its input is over
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].startsWith("Cannot create file \"" + SettingsFile() + "\"")) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains("No space left on device"));
    EXPECT_EQ(ReadBytes(SettingsFile()), before);
    EXPECT_EQ(ui().StringGrid1->cellSize(), 8);  // the change is not applied
    EXPECT_EQ(OtherFiles(folder.path(), {"kestrow.ini"}), QStringList());
}

TEST_F(SettingsTest, SolvedLevelsAreKeptAsRangesOneKeyACollectionFile) {
    {
        ProgramSettings settings;
        settings.open(ProgramFolder(), [this](const QString& message) { errors.push_back(message); });
        const QString file = QStringLiteral("/levels/my set=1.xsb");
        settings.writeSolvedLevels(file, {1, 2, 3, 5, 7, 8});
        EXPECT_TRUE(ReadBytes(SettingsFile()).contains("[SolvedLevels]\r\n/levels/my%20set%3D1.xsb=1-3,5,7-8\r\n"));
        EXPECT_EQ(settings.solvedLevels(file), (std::set<int32_t>{1, 2, 3, 5, 7, 8}));
        EXPECT_TRUE(settings.solvedLevels(QStringLiteral("/levels/other.xsb")).empty());
    }
    // Written by hand: what is not a rising list of levels is left out.
    WriteBytes(SettingsFile(), kFirstRun + "[SolvedLevels]\r\n/a.xsb=3-1,x,5,4,1-2-3,100001,7-9\r\n");
    ProgramSettings settings;
    settings.open(ProgramFolder(), [this](const QString& message) { errors.push_back(message); });
    EXPECT_EQ(settings.solvedLevels(QStringLiteral("/a.xsb")), (std::set<int32_t>{5, 7, 8, 9}));
    EXPECT_TRUE(errors.empty());
}
