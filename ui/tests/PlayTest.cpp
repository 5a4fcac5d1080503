// Playing a level in the window: the arrow keys, a click that walks, a drag shown by the player
// and kept, each one step to undo; the counters, the solved message, copy and paste of the moves
// and a restart.

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>

#include <algorithm>

#include "FormFixture.h"
#include "ImportTesting.h"
#include "LevelPlay.h"
#include "LevelPlayer.h"
#include "LurdReplay.h"
#include "MapFile.h"
#include "PlayerBar.h"
#include "SearchStatusBar.h"
#include "TestLevels.h"
#include "XsbLevels.h"

namespace {

using kestrow::csOtherBox;
using kestrow::csRoad;
using kestrow::LoadMapFile;

using leveltest::kThreeBoxes;

// Solves it: 42 moves, 14 pushes.
constexpr char kSolution[] = "rdddllluuuuRRurDDDuRRlllddlUluRRRRluurrdDD";

class PlayTest : public StartedForm {
protected:
    void SetUp() override {
        StartedForm::SetUp();
        WriteBytes(PathOf("three.xsb"), kThreeBoxes);
        answers = {PathOf("three.xsb")};
        ui().bbOpen->click();
        WaitForWork();
        ASSERT_TRUE(errors.empty());
        opened = form->MapInfo();
        tool()->click();
        // Chosen by a click, the tool hands the keys to the grid.
        ASSERT_EQ(form->focusWidget(), ui().StringGrid1);
    }

    QToolButton* tool() const { return form->findChild<QToolButton*>("sbPlay"); }
    static std::vector<TPoint> SortedBoxes(const TMapData& map) {
        std::vector<TPoint> boxes = map.Level.OtherBoxes;
        std::sort(boxes.begin(), boxes.end(),
                  [](TPoint a, TPoint b) { return std::pair(a.X, a.Y) < std::pair(b.X, b.Y); });
        return boxes;
    }
    QAction* action(const char* name) const { return form->findChild<QAction*>(name); }
    std::string Lurd() const { return form->player().lurd().toStdString(); }
    // The moves and pushes played, as the status bar shows them.
    QString Counters() const {
        return ui().StatusBar1->panelText(SearchStatusBar::Moves) + " " + ui().StatusBar1->panelText(SearchStatusBar::Pushes);
    }
    QString Hint() const { return ui().StatusBarHits->currentMessage(); }
    void Key(Qt::Key key) { QTest::keyClick(ui().StringGrid1, key); }
    // A drag's search ended, its pushes played to the end and kept.
    void FinishDrag() {
        WaitForWork();
        form->results().player()->toEnd();
        QCoreApplication::processEvents();
    }
    void Undo() { form->menu().undo->trigger(); }

    TMapData opened;
};

TEST_F(PlayTest, ArrowKeysWalkAndPushEachOneStepToUndo) {
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    EXPECT_EQ(Lurd(), "rR");
    EXPECT_EQ(form->MapInfo().SokoPos, (TPoint{3, 5}));
    EXPECT_EQ(State(3, 6), csOtherBox);
    EXPECT_EQ(Counters(), "2 1");

    // Into the wall above: refused, and said why.
    Key(Qt::Key_Up);
    EXPECT_EQ(Lurd(), "rR");
    EXPECT_TRUE(Hint().contains("wall")) << Hint().toStdString();
    // The map was not painted: keys and clicks belong to the play tool.
    EXPECT_EQ(MapValue(3, 5), 1);

    Undo();
    EXPECT_EQ(Lurd(), "r");
    EXPECT_EQ(State(3, 5), csOtherBox);
    EXPECT_EQ(Counters(), "1 0");
    form->menu().redo->trigger();
    EXPECT_EQ(Lurd(), "rR");

    // A click on another box chooses it, and the moves stay.
    ClickCell(4, 2);
    EXPECT_EQ(form->MapInfo().BoxPos, (TPoint{4, 2}));
    EXPECT_EQ(Hint(), "Box 3 of 3, goal 1 of 3");
    EXPECT_EQ(Lurd(), "rR");
}

TEST_F(PlayTest, AClickWalksAndADragPushesAlongTheBestPathUntilUndone) {
    ClickCell(6, 1);
    WaitForWork();
    EXPECT_EQ(form->MapInfo().SokoPos, (TPoint{6, 1}));
    EXPECT_EQ(Lurd().size(), 5u);  // the fewest moves round the boxes
    EXPECT_EQ(MapValue(6, 1), 1);

    // The chosen box dragged onto the goal below: played through the player, then kept.
    Drag({{2, 2}, {5, 4}});
    WaitForWork();
    EXPECT_FALSE(Hint().startsWith("Let go")) << Hint().toStdString();  // the box is no longer held
    EXPECT_TRUE(form->results().player()->isVisible());
    EXPECT_EQ(form->MapInfo().BoxPos, (TPoint{2, 2}));  // not kept before the playback's end
    FinishDrag();
    EXPECT_FALSE(form->results().player()->isVisible());
    EXPECT_EQ(form->MapInfo().BoxPos, (TPoint{5, 4}));
    EXPECT_TRUE(ui().StatusBar1->panelText(SearchStatusBar::Time).endsWith(" ms"));
    const kestrow::TLurdReplay replay = kestrow::ReplayLurd(opened, Lurd());
    EXPECT_TRUE(replay.Legal) << replay.Why;
    EXPECT_EQ(replay.Man, form->MapInfo().SokoPos);

    // A drag the box cannot make says so and changes nothing.
    const std::string before = Lurd();
    Drag({{5, 4}, {2, 5}});
    WaitForWork();
    EXPECT_EQ(Hint(), "The box at (5, 4) cannot be pushed to (2, 5)");
    EXPECT_EQ(Lurd(), before);

    Undo();
    EXPECT_EQ(form->MapInfo().BoxPos, (TPoint{2, 2}));
    EXPECT_EQ(Lurd().size(), 5u);
    EXPECT_EQ(State(5, 4), csRoad);
}

TEST_F(PlayTest, PastedSolutionSolvesCopiesBackAndRestartIsUndone) {
    QSignalSpy solved(&form->player(), &LevelPlayer::levelSolved);
    QGuiApplication::clipboard()->setText(QStringLiteral("%1\n").arg(kSolution));
    action("actPasteMoves")->trigger();
    EXPECT_EQ(Lurd(), kSolution);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].endsWith("Level solved in 42 moves and 14 pushes.")) << messages[0].toStdString();
    ASSERT_EQ(solved.count(), 1);
    EXPECT_EQ(solved[0], (QList<QVariant>{42, 14}));
    EXPECT_EQ(Counters(), "42 14");
    // A walk on the solved level tells nothing more.
    Key(Qt::Key_Up);
    EXPECT_EQ(Lurd(), std::string(kSolution) + "u");
    EXPECT_EQ(messages.size(), 1u);
    Undo();

    QGuiApplication::clipboard()->clear();
    action("actCopyMoves")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), kSolution);

    action("actRestart")->trigger();
    EXPECT_EQ(Lurd(), "");
    EXPECT_EQ(form->MapInfo().SokoPos, opened.SokoPos);
    EXPECT_EQ(form->MapInfo().BoxPos, opened.BoxPos);
    EXPECT_EQ(form->MapInfo().Level, opened.Level);
    Undo();
    EXPECT_EQ(Lurd(), kSolution);

    // An illegal step is named, and nothing changes.
    Undo();
    QGuiApplication::clipboard()->setText("rdd U");
    action("actPasteMoves")->trigger();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[1].contains("Step 4 ('U')")) << messages[1].toStdString();
    EXPECT_EQ(Lurd(), "");
}

// On a large level the view shows the man once it opens, and follows him as he walks out of it.
TEST_F(PlayTest, TheViewFindsAndFollowsTheManOnALargeLevel) {
    QByteArray level;
    for (int row = 0; row < 300; ++row) {
        QByteArray line(300, ' ');
        line[0] = line[299] = '#';
        if (row == 0 || row == 299) line.fill('#');
        if (row == 250) line[260] = '@', line[100] = '$';
        if (row == 5) line[5] = '.';
        level += line + '\n';
    }
    WriteBytes(PathOf("large.xsb"), level);
    answers = {PathOf("large.xsb")};
    ui().bbOpen->click();
    WaitForWork();
    ASSERT_EQ(form->MapInfo().SokoPos, (TPoint{250, 260}));
    const QRect view = ui().StringGrid1->viewport()->rect();
    EXPECT_TRUE(view.contains(ui().StringGrid1->cellRect(250, 260)));

    tool()->click();
    ui().StringGrid1->setFocus();
    for (int i = 0; i < 200; ++i) Key(Qt::Key_Up);
    EXPECT_EQ(form->MapInfo().SokoPos, (TPoint{50, 260}));
    EXPECT_TRUE(view.contains(ui().StringGrid1->cellRect(50, 260)));
}

// Playing is no edit of the map's file: the moves mark nothing unsaved and a save writes the
// level where they began; paint-tool edits are edits, and the title follows undo back to the
// file. Leaving a level the moves did not solve asks once whether to keep them.
TEST_F(PlayTest, MovesAreNoEditOfTheFileAndLeavingThemUnsolvedAsksOnce) {
    const auto unsaved = [&] { return form->windowTitle().section(" - ", 0, 0).endsWith('*'); };
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    ASSERT_EQ(Lurd(), "rR");
    EXPECT_FALSE(unsaved());
    Paint(ui().sbWall, 6, 8);
    EXPECT_TRUE(unsaved());
    Undo();
    EXPECT_FALSE(unsaved());
    EXPECT_EQ(Lurd(), "rR");
    Undo();
    EXPECT_FALSE(unsaved());
    form->menu().redo->trigger();
    EXPECT_FALSE(unsaved());

    // Saved as a map, the level is written as it stood before the moves.
    answers = {PathOf("three.map")};
    ui().bbSave->click();
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    const TMapData saved = LoadMapFile(PathOf("three.map").toStdString(), 60, 50);
    EXPECT_EQ(saved.SokoPos, opened.SokoPos);
    EXPECT_EQ(saved.BoxPos, opened.BoxPos);
    EXPECT_EQ(SortedBoxes(saved), SortedBoxes(opened));
    EXPECT_FALSE(unsaved());
    EXPECT_EQ(Lurd(), "rR");

    // Leaving: Cancel stays; Save Solution writes the moves, then the file opens.
    WriteBytes(PathOf("other.xsb"), "#######\n#@ $ .#\n#######\n");
    keepMovesAnswers = {SaveChangesAnswer::Cancel};
    form->document().openAsking(PathOf("other.xsb"));
    WaitForWork();
    EXPECT_EQ(keepMovesQuestions, (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_EQ(Lurd(), "rR");
    keepMovesAnswers = {SaveChangesAnswer::Save};
    answers = {PathOf("moves.xsb"), PathOf("other.xsb")};
    ui().bbOpen->click();
    WaitForWork();
    EXPECT_EQ(keepMovesQuestions.size(), 2u);
    EXPECT_TRUE(saveQuestions.empty());
    const kestrow::TXsbCollection kept = importtest::LoadXsbFile(PathOf("moves.xsb").toStdString());
    ASSERT_EQ(kept.Levels.size(), 1u);
    EXPECT_EQ(kept.Levels[0].Solution, "rR");
    EXPECT_EQ(form->windowTitle().section(" - ", 0, 0), "other.xsb");

    // A level solved asks nothing.
    form->player().replayLurd("rRR");
    ASSERT_TRUE(kestrow::LevelSolved(form->MapInfo()));
    form->document().openAsking(PathOf("three.xsb"));
    WaitForWork();
    EXPECT_EQ(keepMovesQuestions.size(), 2u);
    EXPECT_TRUE(saveQuestions.empty());
    EXPECT_TRUE(errors.empty());
}

// Copy Moves with no moves leaves the clipboard as it was.
TEST_F(PlayTest, CopyMovesWithNoMovesLeavesTheClipboardAlone) {
    QGuiApplication::clipboard()->setText("the user's own");
    action("actCopyMoves")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "the user's own");
    EXPECT_EQ(Hint(), "No moves made yet: nothing to copy");
}

}  // namespace
