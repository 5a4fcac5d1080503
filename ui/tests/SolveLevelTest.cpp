// The level solver in the window: Solve Level keeps a solution as pasted moves are kept (and
// Save Solution writes it), a level that cannot be solved is told so, a push into a deadlock is
// named in the hint line, and the dead squares are marked on the grid.

#include <QAction>
#include <QSignalSpy>

#include <string>

#include "FormFixture.h"
#include "ImportTesting.h"
#include "LevelPlay.h"
#include "LevelPlayer.h"
#include "LevelSolving.h"
#include "WorkProgressBar.h"
#include "LurdReplay.h"
#include "TestLevels.h"
#include "XsbLevels.h"

namespace {

using leveltest::kThreeBoxes;

// The box against the left wall, whose column has no goal: it can never leave it.
constexpr char kStuckBox[] =
    "######\n"
    "#    #\n"
    "#$ @ #\n"
    "#   .#\n"
    "######\n";

// One box and one goal in a room: a push left takes the box onto the wall's column, where no goal is.
constexpr char kRoom[] =
    "######\n"
    "#    #\n"
    "# $@ #\n"
    "#   .#\n"
    "######\n";

// Forty boxes scattered over a room to a block of goals in its corner: the solver takes far
// longer over it than the limits the tests give it.
constexpr char kLongSolve[] =
    "##############################\n"
    "#........                    #\n"
    "#........                    #\n"
    "#........   #           $    #\n"
    "#........                    #\n"
    "#........                 $  #\n"
    "#              $      $  $$  #\n"
    "#             #   #      #   #\n"
    "#           # $         # $  #\n"
    "#                   $    $   #\n"
    "#        #       $           #\n"
    "#            $        $ #    #\n"
    "#    #         $ # $         #\n"
    "#           $       #    $   #\n"
    "#                $           #\n"
    "#                     #      #\n"
    "#               $  $    $    #\n"
    "#   $    #               #   #\n"
    "#      #  $  $  #  #    $    #\n"
    "#     $$    @    $  $        #\n"
    "#      $        #            #\n"
    "#           # # $      $     #\n"
    "#   $ #  #   #          #$   #\n"
    "#              $#$    #      #\n"
    "#                    #       #\n"
    "#        $  $     $     $    #\n"
    "#         #     #      #     #\n"
    "#                            #\n"
    "#                            #\n"
    "##############################\n";

class SolveLevelTest : public StartedForm {
protected:
    void Open(const char* name, const char* text) {
        WriteBytes(PathOf(name), text);
        answers = {PathOf(name)};
        ui().bbOpen->click();
        WaitForWork();
        ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
        opened = form->MapInfo();
    }
    QAction* action(const char* name) const { return form->findChild<QAction*>(name); }
    std::string Lurd() const { return form->player().lurd().toStdString(); }
    QString Hint() const { return ui().StatusBarHits->currentMessage(); }
    void PlayTool() { form->findChild<QToolButton*>("sbPlay")->click(); }
    void Key(Qt::Key key) { QTest::keyClick(ui().StringGrid1, key); }

    TMapData opened;
};

TEST_F(SolveLevelTest, ASolutionFoundIsKeptAsTheMovesAndSaved) {
    Open("three.xsb", kThreeBoxes);
    // Begun by hand: the solver goes on from where the level stands.
    PlayTool();
    Key(Qt::Key_Right);
    ASSERT_EQ(Lurd(), "r");
    ASSERT_TRUE(action("actSolveLevel")->isEnabled());
    QString hintUnderBox;
    showingMessage = [&] { hintUnderBox = Hint(); };
    action("actSolveLevel")->trigger();
    WaitForWork();
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    ASSERT_TRUE(kestrow::LevelSolved(form->MapInfo()));
    EXPECT_EQ(Lurd().substr(0, 1), "r");
    // The line under the level-solved box already tells the solver's result.
    EXPECT_TRUE(hintUnderBox.startsWith("Solved by the solver")) << hintUnderBox.toStdString();
    // As pasted moves are: the level solved message, the moves replayed from the level opened.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains("Level solved in")) << messages[0].toStdString();
    EXPECT_TRUE(Hint().startsWith("Solved by the solver from where the level stood: ")) << Hint().toStdString();
    const kestrow::TLurdReplay replay = kestrow::ReplayLurd(opened, Lurd());
    EXPECT_TRUE(replay.Legal) << replay.Why;
    EXPECT_TRUE(replay.Solved);

    // One step to undo, as a paste.
    form->menu().undo->trigger();
    EXPECT_EQ(Lurd(), "r");
    form->menu().redo->trigger();
    ASSERT_TRUE(kestrow::LevelSolved(form->MapInfo()));

    // Save Solution writes the level where the moves began and the whole of them.
    answers = {PathOf("solved.xsb")};
    form->menu().saveSolution->trigger();
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    const kestrow::TXsbCollection saved = importtest::LoadXsbFile(PathOf("solved.xsb").toStdString());
    ASSERT_EQ(saved.Levels.size(), 1u);
    EXPECT_EQ(saved.Levels[0].Solution, Lurd());

    // Solved already: nothing runs.
    action("actSolveLevel")->trigger();
    EXPECT_FALSE(form->runner().busy());
    EXPECT_EQ(Hint(), "Every box stands on a goal already");
}

TEST_F(SolveLevelTest, ALevelThatCannotBeSolvedIsToldSo) {
    Open("stuck.xsb", kStuckBox);
    action("actSolveLevel")->trigger();
    WaitForWork();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains("This level cannot be solved")) << messages[0].toStdString();
    EXPECT_TRUE(Hint().startsWith("Cannot be solved (proven)")) << Hint().toStdString();
    EXPECT_EQ(Lurd(), "");
    EXPECT_EQ(form->MapInfo().SokoPos, opened.SokoPos);

    // A solvable level made unsolvable by hand is told from where it stands.
    Open("room.xsb", kRoom);
    PlayTool();
    Key(Qt::Key_Left);
    ASSERT_EQ(Lurd(), "L");
    action("actSolveLevel")->trigger();
    WaitForWork();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[1].contains("The level, from where it stands, cannot be solved")) << messages[1].toStdString();
    EXPECT_EQ(Lurd(), "L");
}

TEST_F(SolveLevelTest, TheTimeLimitAndEscAreToldApartFromNoSolution) {
    Open("long.xsb", kLongSolve);
    ASSERT_EQ(form->solving().timeLimit(), 60);
    form->solving().setTimeLimit(0.5);
    action("actSolveLevel")->trigger();
    ASSERT_TRUE(form->runner().busy());
    // Greyed as the other commands that start work are, and refused meanwhile.
    EXPECT_FALSE(action("actSolveLevel")->isEnabled());
    EXPECT_FALSE(action("actPasteMoves")->isEnabled());
    WaitForWork();
    EXPECT_TRUE(action("actSolveLevel")->isEnabled());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains("Not solved within the time limit of 0.5 s")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("may still have a solution")) << messages[0].toStdString();
    EXPECT_TRUE(Hint().startsWith("Not solved within the time limit")) << Hint().toStdString();
    EXPECT_EQ(Lurd(), "");

    // Its progress shows in the status bar; Esc stops it, and the hint line says so.
    form->solving().setTimeLimit(30);
    action("actSolveLevel")->trigger();
    ASSERT_TRUE(form->runner().busy());
    QTest::qWait(500);
    const QString progress = form->runner().progressBar()->text();
    EXPECT_TRUE(progress.startsWith("Solving the level: ")) << progress.toStdString();
    EXPECT_TRUE(progress.contains(" states, ")) << progress.toStdString();
    EXPECT_TRUE(progress.contains(" MB, ")) << progress.toStdString();
    EXPECT_TRUE(progress.contains(" s of 30 s")) << progress.toStdString();
    // Stopped by Esc, not by the 30 s limit: the hint names the stop, not the limit. (How soon
    // the solver stops is measured in the benchmarks, not here: sanitizers slow it.)
    QTest::keyClick(form.get(), Qt::Key_Escape);
    WaitForWork();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(Hint().startsWith("Solving stopped after ")) << Hint().toStdString();
    EXPECT_EQ(Lurd(), "");
}

TEST_F(SolveLevelTest, APushIntoADeadlockIsNamedInTheHintLine) {
    Open("room.xsb", kRoom);
    PlayTool();
    // The check runs on a thread of its own and tells its end.
    QSignalSpy checked(&form->solving(), &LevelSolving::pushChecked);
    // A walk and a harmless push say nothing of deadlocks.
    Key(Qt::Key_Up);
    Key(Qt::Key_Left);
    Key(Qt::Key_Down);
    ASSERT_EQ(Lurd(), "ulD");
    ASSERT_TRUE(checked.wait(10000));
    EXPECT_EQ(checked.takeFirst().at(0).toString(), "");
    EXPECT_FALSE(Hint().startsWith("Deadlock")) << Hint().toStdString();
    form->menu().undo->trigger();
    form->menu().undo->trigger();
    form->menu().undo->trigger();
    ASSERT_EQ(Lurd(), "");

    // Pushed left onto the wall's column: named, and the player may go on or undo.
    Key(Qt::Key_Left);
    ASSERT_EQ(Lurd(), "L");
    ASSERT_TRUE(checked.wait(10000));
    EXPECT_EQ(Hint(), "Deadlock: the box stands where it can never reach a goal. Play on, or undo the push (Ctrl+Z)");
    // The next step takes the note away; so does the undo of the push.
    Key(Qt::Key_Up);
    EXPECT_EQ(Lurd(), "Lu");
    EXPECT_FALSE(Hint().startsWith("Deadlock")) << Hint().toStdString();
    form->menu().undo->trigger();
    form->menu().undo->trigger();
    EXPECT_EQ(Lurd(), "");
    EXPECT_FALSE(Hint().startsWith("Deadlock")) << Hint().toStdString();
    EXPECT_EQ(form->MapInfo().BoxPos, opened.BoxPos);

    // A push taken back before its check ends is not told; the push after it is checked.
    checked.clear();
    Key(Qt::Key_Left);
    form->menu().undo->trigger();
    Key(Qt::Key_Up);
    Key(Qt::Key_Left);
    Key(Qt::Key_Down);
    ASSERT_EQ(Lurd(), "ulD");
    ASSERT_TRUE(checked.wait(10000));
    EXPECT_EQ(checked.takeFirst().at(0).toString(), "");
    EXPECT_FALSE(Hint().startsWith("Deadlock")) << Hint().toStdString();

    // A level whose floor cells times goals pass the check's bound: said once, not checked.
    QByteArray large;
    for (int row = 0; row < 100; ++row) {
        QByteArray line(100, ' ');
        line[0] = line[99] = '#';
        if (row == 0 || row == 99) line.fill('#');
        if (row >= 1 && row <= 30) line[1] = '.';
        if (row == 50) line[4] = '$', line[6] = '@';
        if (row >= 1 && row <= 28 && row != 50) line[10] = '$';
        large += line + '\n';
    }
    WriteBytes(PathOf("large.xsb"), large);
    answers = {PathOf("large.xsb")};
    ui().bbOpen->click();
    WaitForWork();
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    PlayTool();
    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    ASSERT_EQ(Lurd(), "lL");
    EXPECT_TRUE(Hint().startsWith("Deadlocks are not checked on a level this large")) << Hint().toStdString();
    ui().StatusBarHits->showMessage("elsewhere");
    Key(Qt::Key_Left);
    ASSERT_EQ(Lurd(), "lLL");
    EXPECT_EQ(Hint(), "elsewhere") << "told once";
}

TEST_F(SolveLevelTest, TheToggleMarksADeadCorner) {
    Open("room.xsb", kRoom);
    QAction* toggle = action("actDeadSquares");
    ASSERT_TRUE(toggle->isCheckable());
    CellGrid* grid = ui().StringGrid1;
    EXPECT_FALSE(grid->cellMarked(1, 1));
    toggle->trigger();
    ASSERT_TRUE(toggle->isChecked());
    // The corners and the wall runs without a goal; not the goal, nor the middle, nor the box's cell.
    EXPECT_TRUE(grid->cellMarked(1, 1));
    EXPECT_TRUE(grid->cellMarked(1, 4));
    EXPECT_TRUE(grid->cellMarked(3, 1));
    EXPECT_TRUE(grid->cellMarked(2, 1));
    EXPECT_FALSE(grid->cellMarked(3, 4));
    EXPECT_FALSE(grid->cellMarked(2, 2));
    EXPECT_FALSE(grid->cellMarked(0, 0));  // a wall
    EXPECT_TRUE(Hint().startsWith("Dead squares: ")) << Hint().toStdString();

    // Drawn over the corner cell by the grid.
    grid->viewport()->repaint();
    const QImage shown = grid->viewport()->grab().toImage();
    const auto markIn = [&](int row, int col) {
        const QRect cell = grid->cellRect(row, col);
        const qreal ratio = shown.devicePixelRatio();
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (shown.pixelColor(int(x * ratio), int(y * ratio)) == CellGrid::markColour()) return true;
        return false;
    };
    EXPECT_TRUE(markIn(1, 1));
    EXPECT_FALSE(markIn(2, 2));

    // The wall beside (2, 1) opened: the man gets behind a box there and pushes it out. The
    // marks follow the edit once the painting pauses; the corners stay dead.
    form->document().paint(2, 0, kestrow::TPaintTool::Road, -1);
    EXPECT_TRUE(grid->cellMarked(2, 1));
    QTest::qWait(400);
    EXPECT_FALSE(grid->cellMarked(2, 1));
    EXPECT_TRUE(grid->cellMarked(1, 1));
    EXPECT_TRUE(grid->cellMarked(3, 1));

    toggle->trigger();
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FALSE(grid->cellMarked(1, 4));
}

}  // namespace
