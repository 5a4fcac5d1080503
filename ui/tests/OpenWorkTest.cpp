// Opening a file on the worker: while a collection is read the map's commands are greyed and the
// progress names the file; Esc leaves the map as it was; read to the end, the level is chosen and
// the map replaced. The file is a pipe the test writes into, so the read lasts exactly as long as
// the test wants, whatever the machine's speed. A pipe nobody writes to is stopped by Esc,
// Cancel and closing the window alike.

#include <QAction>
#include <QPushButton>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "FormFixture.h"
#include "WorkProgressBar.h"

namespace {

// A collection of plain levels, numbered in their titles; level n has n floor cells.
QByteArray Collection(int levels) {
    QByteArray text;
    for (int n = 1; n <= levels; ++n) {
        text += QByteArray(n % 40 + 5, '#') + "\n";
        text += "#@$" + QByteArray(n % 40, ' ') + ".#\n";
        text += QByteArray(n % 40 + 5, '#') + "\n";
        text += "Title: Level " + QByteArray::number(n) + "\n\n";
    }
    return text;
}

class OpenWorkTest : public StartedForm {
protected:
    void SetUp() override {
        StartedForm::SetUp();
        ASSERT_EQ(::mkfifo(Local(PathOf("levels.xsb")).c_str(), 0600), 0);
        // Held open for reading and writing, so that the window's read waits for the text
        // instead of for a writer; closing it ends the read, also when a test stops early.
        pipe_ = ::open(Local(PathOf("levels.xsb")).c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(pipe_, 0);
    }
    void TearDown() override { ClosePipe(); }

    static std::string Local(const QString& name) { return QFile::encodeName(name).toStdString(); }
    void ClosePipe() {
        if (pipe_ >= 0) ::close(pipe_);
        pipe_ = -1;
    }
    /// Writes the whole text into the pipe, while the worker reads it, and ends it.
    void WriteAndClose(const QByteArray& text) {
        for (qsizetype done = 0; done < text.size();) {
            const ssize_t n = ::write(pipe_, text.constData() + done, size_t(text.size() - done));
            ASSERT_GT(n, 0);
            done += n;
        }
        ClosePipe();
    }
    WorkProgressBar* Progress() const { return form->runner().progressBar(); }
    bool WaitUntil(const std::function<bool()>& ready) {
        QElapsedTimer clock;
        clock.start();
        while (!ready() && clock.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return ready();
    }
    /// Opens the pipe as "Open Map" does and waits until the progress shows.
    void StartOpening() {
        answers = {PathOf("levels.xsb")};
        ui().bbOpen->click();
        ASSERT_TRUE(form->runner().busy());
        ASSERT_TRUE(WaitUntil([&] { return Progress()->isVisible(); }));
        EXPECT_EQ(Progress()->text(), "Opening levels.xsb");
        for (QWidget* locked : std::initializer_list<QWidget*>{ui().bbOpen, ui().bbRandomWall, ui().bbClear,
                                                                ui().SEMapWidth, ui().bbMoveSearch})
            EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
        for (QAction* locked : {form->menu().randomWall, form->menu().compareAll})
            EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
    }

    int pipe_ = -1;
};

TEST_F(OpenWorkTest, EscWhileACollectionIsReadLeavesTheMapAsItWas) {
    Paint(ui().sbWall, 2, 3);
    const TMapData before = form->MapInfo();
    StartOpening();
    // A click on the grid paints nothing and says why.
    ClickCell(4, 4);
    EXPECT_EQ(form->MapInfo().Map, before.Map);
    EXPECT_EQ(ui().StatusBarHits->currentMessage(), "Opening levels.xsb: Esc stops it");

    // Part of the text, then the writer stays and writes no more: Esc ends the wait all the same.
    const QByteArray text = Collection(2000);
    ASSERT_EQ(::write(pipe_, text.constData(), 4096), 4096);
    QTest::keyClick(form.get(), Qt::Key_Escape);
    WaitForWork();
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(levelLists.empty());  // nothing is asked of a file not opened
    EXPECT_EQ(form->MapInfo().Map, before.Map);
    EXPECT_EQ(form->document().fileName(), "");
    EXPECT_EQ(form->windowTitle().left(9), "untitled*");
    EXPECT_FALSE(Progress()->isVisible());
    EXPECT_TRUE(ui().bbRandomWall->isEnabled());
    EXPECT_EQ(ui().StatusBarHits->currentMessage(), "Opening stopped: the map is as it was");
}

TEST_F(OpenWorkTest, ACollectionReadToTheEndAsksForTheLevelAndOpensIt) {
    StartOpening();
    levelAnswer = 1499;
    WriteAndClose(Collection(2000));
    WaitForWork();
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    ASSERT_EQ(levelLists.size(), 1u);
    EXPECT_EQ(levelLists[0].size(), 2000);
    EXPECT_EQ(levelLists[0][1499], "1500  Level 1500");
    // Level 1500: 20 floor cells between the man with his box and the goal, walled round.
    EXPECT_EQ(form->MapInfo().Width, 25);
    EXPECT_EQ(form->MapInfo().Height, 8);  // filled out with walls to 8 a side
    EXPECT_EQ(form->document().fileName(), PathOf("levels.xsb"));
    EXPECT_FALSE(Progress()->isVisible());
    EXPECT_TRUE(ui().bbOpen->isEnabled());
}

// A pipe that no program ever writes to, opened as a map, as the map of a scenario, or as the
// scenario itself; then stopped in one of the ways a user stops work.
struct UnwrittenCase {
    const char* opened;
    const char* pipe;
    const char* stop;  // "Esc", "Cancel" or "Quit"
};

void PrintTo(const UnwrittenCase& c, std::ostream* os) { *os << c.opened << " (pipe " << c.pipe << "), " << c.stop; }

class UnwrittenPipeTest : public StartedForm, public ::testing::WithParamInterface<UnwrittenCase> {
protected:
    void SetUp() override {
        StartedForm::SetUp();
        pipePath_ = QFile::encodeName(PathOf(GetParam().pipe)).toStdString();
        ASSERT_EQ(::mkfifo(pipePath_.c_str(), 0600), 0);
        if (QString::fromLatin1(GetParam().opened) != QString::fromLatin1(GetParam().pipe))
            WriteBytes(PathOf(GetParam().opened), "version 1\n0\tf.map\t8\t8\t1\t1\t2\t2\t1\n");
        // Should a stop go unseen, a writer comes and goes after ten seconds, which ends the read:
        // the test then fails instead of waiting for ever.
        watchdog_ = std::thread([this] {
            for (int waited = 0; !done_; waited += 10) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                if (waited < 10000 || waited % 100 != 0) continue;
                const int fd = ::open(pipePath_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);  // fails with no reader
                if (fd >= 0) {
                    released_ = true;
                    ::close(fd);
                }
            }
        });
    }
    void TearDown() override {
        done_ = true;
        if (watchdog_.joinable()) watchdog_.join();
    }

    std::string pipePath_;
    std::thread watchdog_;
    std::atomic<bool> done_{false}, released_{false};
};

TEST_P(UnwrittenPipeTest, EndsAsSoonAsItIsStopped) {
    const UnwrittenCase& c = GetParam();
    const TMapData before = form->MapInfo();
    answers = {PathOf(c.opened)};
    ui().bbOpen->click();
    QElapsedTimer clock;
    clock.start();
    while (!form->runner().progressBar()->isVisible() && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(form->runner().busy());

    const std::string stop = c.stop;
    if (stop == "Esc") QTest::keyClick(form.get(), Qt::Key_Escape);
    if (stop == "Cancel") form->runner().progressBar()->findChild<QPushButton*>()->click();
    if (stop == "Quit") {
        form->menu().quit->trigger();  // Ctrl+Q
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(form->runner().busy());
    } else {
        WaitForWork();
        EXPECT_EQ(form->MapInfo().Map, before.Map);
        EXPECT_EQ(ui().StatusBarHits->currentMessage(), "Opening stopped: the map is as it was");
    }
    EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
    EXPECT_FALSE(released_) << "the read ended only when a writer came";
}

INSTANTIATE_TEST_SUITE_P(
    EscCancelAndQuit, UnwrittenPipeTest,
    ::testing::Values(UnwrittenCase{"f.map", "f.map", "Esc"}, UnwrittenCase{"f.map", "f.map", "Cancel"},
                      UnwrittenCase{"f.map", "f.map", "Quit"}, UnwrittenCase{"s.scen", "f.map", "Esc"},
                      UnwrittenCase{"s.scen", "f.map", "Quit"}, UnwrittenCase{"s.scen", "s.scen", "Cancel"}));

}  // namespace
