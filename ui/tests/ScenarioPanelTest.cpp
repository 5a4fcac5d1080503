// A scenario file opened in the window: its map, the list of its problems, choosing and
// stepping through them, and "Run all" marking where a search's cost differs from the file.

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>

#include <set>

#include "FormFixture.h"
#include "WorkProgressBar.h"
#include "GridBenchmarkMap.h"
#include "GridReference.h"
#include "ImportTesting.h"
#include "RandomMaps.h"
#include "ScenarioPanel.h"
#include "ScenarioTableModel.h"

namespace {

using kestrow::csEnd;
using kestrow::csStart;
using kestrow::csWall;

using Column = ScenarioTableModel::Column;

class ScenarioPanelTest : public StartedForm {
protected:
    ScenarioPanel* Panel() const { return form->findChild<ScenarioPanel*>(QStringLiteral("ScenarioPanel")); }
    QModelIndex At(int row, int col) const { return Panel()->table()->model()->index(row, col); }
    QString Cell(int row, int col) const { return At(row, col).data().toString(); }
    bool Marked(int row, int col) const { return At(row, col).data(Qt::BackgroundRole).isValid(); }
    int Rows() const { return Panel()->table()->model()->rowCount(); }
    int CurrentRow() const { return Panel()->table()->currentIndex().row(); }
    /// Found, Diff and Verdict of a row.
    QStringList Judged(int row) const { return {Cell(row, Column::Found), Cell(row, Column::Difference), Cell(row, Column::Verdict)}; }

    /// judged.map (24 x 20, random walls) and judged.map.scen: twelve problems whose optima come
    /// from the reference search, the fifth written one too long, then `extra` problems' lines.
    /// Returns the map.
    TMapData WriteJudgedScenario(const QByteArray& extra = {}) {
        TMapData map = searchtest::RandomWalls(24, 20, 30, 7);
        std::vector<std::pair<TPoint, TPoint>> problems;
        for (int32_t i = 0; i < 12; ++i) problems.push_back({{i % 20, (3 * i) % 24}, {19 - (5 * i) % 20, 23 - i}});
        for (const auto& [start, goal] : problems) map.Map[size_t(start.X)][size_t(start.Y)] = map.Map[size_t(goal.X)][size_t(goal.Y)] = 1;
        QByteArray mapText = "type octile\nheight 20\nwidth 24\nmap\n";
        for (const auto& row : map.Map) {
            for (int32_t value : row) mapText += value == 0 ? '@' : '.';
            mapText += '\n';
        }
        WriteBytes(PathOf("judged.map"), mapText);
        QByteArray scen = "version 1\n";
        for (size_t i = 0; i < problems.size(); ++i) {
            TMapData placed = map;
            placed.SokoPos = problems[i].first;
            placed.TargetPos = problems[i].second;
            // One optimum written too long: an exact search differs there, an inexact one may not.
            const double optimum = searchtest::ReferenceCost(placed, TGridSearchOptions{}) + (i == 4 ? 1 : 0);
            scen += "0\tjudged.map\t24\t20\t" + QByteArray::number(problems[i].first.Y) + "\t" +
                    QByteArray::number(problems[i].first.X) + "\t" + QByteArray::number(problems[i].second.Y) + "\t" +
                    QByteArray::number(problems[i].second.X) + "\t" + QByteArray::number(optimum, 'f', 8) + "\n";
        }
        WriteBytes(PathOf("judged.map.scen"), scen + extra);
        return map;
    }
};

TEST_F(ScenarioPanelTest, ProblemsAreListedChosenAndRunAllMarksEveryDifference) {
    // A 24 x 20 map with walls, and problems whose optimum comes from the reference search;
    // the third one's is written wrong.
    TMapData map = searchtest::RandomWalls(24, 20, 25, 3);
    QByteArray mapText = "type octile\nheight 20\nwidth 24\nmap\n";
    for (const auto& row : map.Map) {
        for (int32_t value : row) mapText += value == 0 ? '@' : '.';
        mapText += '\n';
    }
    QDir(folder.path()).mkdir("maps");
    WriteBytes(PathOf("maps/small.map"), mapText);
    QByteArray scen = "version 1\n";
    std::vector<std::pair<TPoint, TPoint>> problems = {{{1, 1}, {18, 22}}, {{0, 5}, {19, 3}}, {{10, 2}, {4, 20}}};
    std::vector<double> optimum;
    for (auto& [start, goal] : problems) {
        map.Map[size_t(start.X)][size_t(start.Y)] = map.Map[size_t(goal.X)][size_t(goal.Y)] = 1;
    }
    for (auto& [start, goal] : problems) {
        TMapData placed = map;
        placed.SokoPos = start;
        placed.TargetPos = goal;
        optimum.push_back(searchtest::ReferenceCost(placed, TGridSearchOptions{}));
    }
    // The map file again with the problems' cells free.
    mapText = "type octile\nheight 20\nwidth 24\nmap\n";
    for (const auto& row : map.Map) {
        for (int32_t value : row) mapText += value == 0 ? '@' : '.';
        mapText += '\n';
    }
    WriteBytes(PathOf("maps/small.map"), mapText);
    for (size_t i = 0; i < problems.size(); ++i) {
        const double written = i == 2 ? optimum[i] + 1 : optimum[i];
        scen += QByteArray::number(int(i)) + "\tmaps/small.map\t24\t20\t" + QByteArray::number(problems[i].first.Y) + "\t" +
                QByteArray::number(problems[i].first.X) + "\t" + QByteArray::number(problems[i].second.Y) + "\t" +
                QByteArray::number(problems[i].second.X) + "\t" + QByteArray::number(written, 'f', 8) + "\n";
    }
    // A problem on another map is not listed.
    scen += "9\tother.map\t24\t20\t1\t1\t2\t2\t1\n";
    WriteBytes(PathOf("small.map.scen"), scen);

    // Opening by the path written (beside the .scen no file of that name is found).
    form->document().openAsking(PathOf("small.map.scen"));
    WaitForWork();
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    ASSERT_TRUE(Panel()->isVisible());
    EXPECT_EQ(form->MapInfo().Width, 24);
    ASSERT_EQ(Rows(), 3);
    EXPECT_EQ(Cell(1, Column::Number), "2");
    EXPECT_EQ(Cell(1, Column::Bucket), "1");
    EXPECT_EQ(Cell(1, Column::Start), "0,5");
    EXPECT_EQ(Cell(1, Column::Goal), "19,3");

    // Choosing a row places it and runs the chosen search; F8 steps to the next.
    ui().ComboBox1->setCurrentIndex(9);  // Jump Point Search
    Panel()->table()->setCurrentIndex(At(0, 0));
    WaitForWork();
    EXPECT_EQ(form->MapInfo().SokoPos, problems[0].first);
    EXPECT_EQ(form->MapInfo().TargetPos, problems[0].second);
    EXPECT_NEAR(form->Searched().Cost, optimum[0], 1e-9);
    Panel()->step(1);
    WaitForWork();
    EXPECT_EQ(CurrentRow(), 1);
    EXPECT_EQ(form->MapInfo().SokoPos, problems[1].first);
    EXPECT_NEAR(form->Searched().Cost, optimum[1], 1e-9);
    Panel()->step(-5);
    WaitForWork();
    EXPECT_EQ(CurrentRow(), 0);

    // Run all: on a worker thread, then every row's cost, and the wrong optimum marked.
    Panel()->runAllButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Panel()->running(); }, 10000));
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const bool marked = Marked(row, Column::Found);
        EXPECT_EQ(Cell(row, Column::Found), QString::number(optimum[size_t(row)], 'f', 3));
        EXPECT_EQ(marked, row == 2);
        EXPECT_EQ(Cell(row, Column::Difference), row == 2 ? "-1.000" : "0");
    }
    EXPECT_FALSE(Panel()->statusText().contains(QStringLiteral("prepared"))) << Panel()->statusText().toStdString();
    // The header says the cells are row, column; the summary names the search with its options.
    EXPECT_EQ(Panel()->table()->model()->headerData(Column::Start, Qt::Horizontal).toString(), "Start r,c");
    ui().ComboBox1->setCurrentIndex(ui().ComboBox1->findText(QStringLiteral("Grid: A*")));
    Panel()->runAllButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Panel()->running(); }, 10000));
    EXPECT_TRUE(Panel()->statusText().startsWith("Grid: A* (8 Dir, Octile, w1.00): 3 of 3 run"))
        << Panel()->statusText().toStdString();
    EXPECT_EQ(Cell(0, Column::Found), QString::number(optimum[0], 'f', 3));

    // Another search chosen: the figures were not its own, and go.
    const int prepared = ui().ComboBox1->findText(QStringLiteral("Grid: Prepared (path only)"));
    ASSERT_GE(prepared, 0);
    ui().ComboBox1->setCurrentIndex(prepared);
    EXPECT_EQ(Cell(0, Column::Found), "");
    EXPECT_EQ(Cell(0, Column::Difference), "");
    EXPECT_TRUE(Panel()->statusText().contains("changed")) << Panel()->statusText().toStdString();

    // A search that answers from a preparation says what the map's took.
    Panel()->runAllButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Panel()->running(); }, 10000));
    EXPECT_TRUE(Panel()->statusText().contains(QRegularExpression(QStringLiteral(": 3 of 3 run, .*; map prepared in \\d[\\d,]* ms, \\d+\\.\\d MB$"))))
        << Panel()->statusText().toStdString();

    // The list closes by its button and comes back with its file.
    form->findChild<QPushButton*>(QStringLiteral("bbScenarioClose"))->click();
    EXPECT_FALSE(Panel()->isVisible());
    form->document().openAsking(PathOf("small.map.scen"));
    WaitForWork();
    EXPECT_TRUE(Panel()->isVisible());

    // Another map closes the list.
    form->document().openAsking(PathOf("maps/small.map"));
    WaitForWork();
    EXPECT_FALSE(Panel()->isVisible());
}

// The window and kestrow-cli scen judge one file alike: for an exact search, a search that need
// not be exact and one under another rule, the window's verdicts count what the command line's
// summary counts, and the window calls a search's answer wrong exactly when the command line exits 1.
TEST_F(ScenarioPanelTest, TheWindowsVerdictsAreTheCommandLines) {
    WriteJudgedScenario();
    form->document().openAsking(PathOf("judged.map.scen"));
    WaitForWork();
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    ASSERT_EQ(Rows(), 12);

    for (const auto& [caption, cliName] : {std::pair{"Grid: Dijkstra", "dijkstra"}, std::pair{"Grid: Greedy Best-First", "greedy"},
                                          std::pair{"(8 Dir) Breadth-First Search", "bfs8"}}) {
        SCOPED_TRACE(cliName);
        ui().ComboBox1->setCurrentIndex(ui().ComboBox1->findText(QString::fromLatin1(caption)));
        Panel()->runAllButton()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Panel()->running(); }, 10000));
        std::map<QString, int> verdicts;
        for (int row = 0; row < Rows(); ++row) ++verdicts[Cell(row, Column::Verdict)];

        QProcess cli;
        cli.start(QStringLiteral(KESTROW_CLI_PATH), {"scen", "--json", "--quiet", "--algo", cliName, PathOf("judged.map.scen")});
        ASSERT_TRUE(cli.waitForFinished(20000));
        const QList<QByteArray> lines = cli.readAllStandardOutput().trimmed().split('\n');
        const QJsonObject summary = QJsonDocument::fromJson(lines.back()).object();
        ASSERT_TRUE(summary.value("summary").toBool()) << lines.back().toStdString();
        EXPECT_EQ(verdicts["optimal"], summary.value("optimal").toInt(0));
        const int wrong = verdicts["differs"] + verdicts["not found"];
        if (summary.value("exact").toBool()) {
            EXPECT_EQ(wrong, summary.value("differing").toInt());
        }
        EXPECT_EQ(wrong > 0, cli.exitCode() == 1) << cli.exitCode();
        // Each kind of search has the answers only it gives.
        if (std::string(cliName) == "dijkstra") {
            EXPECT_EQ(wrong, 1);
        }
        if (std::string(cliName) == "greedy") {
            EXPECT_GE(verdicts["within promise"], 1);
        }
        if (std::string(cliName) == "bfs8") {
            EXPECT_EQ(verdicts["another question"], 12);
        }
    }
}

// A problem chosen in the list runs the chosen search, and its row then says what Run all says
// for it: for an exact search, one that need not be exact and one under another rule, on
// problems optimal, written wrong and blocked by a wall. Rows chosen earlier keep theirs.
TEST_F(ScenarioPanelTest, AChosenProblemsRowShowsWhatRunAllShowsForIt) {
    const TMapData map = WriteJudgedScenario();
    TPoint wall = kUnsetPoint;
    for (int32_t row = 0; row < map.Height && wall == kUnsetPoint; ++row)
        for (int32_t col = 0; col < map.Width && wall == kUnsetPoint; ++col)
            if (map.Map[size_t(row)][size_t(col)] == 0) wall = {row, col};
    ASSERT_NE(wall, kUnsetPoint);
    WriteJudgedScenario("0\tjudged.map\t24\t20\t" + QByteArray::number(wall.Y) + "\t" + QByteArray::number(wall.X) +
                        "\t0\t0\t1\n");
    form->document().openAsking(PathOf("judged.map.scen"));
    WaitForWork();
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    ASSERT_EQ(Rows(), 13);

    std::set<QString> verdicts;
    for (const char* caption : {"Grid: Dijkstra", "Grid: Greedy Best-First", "(8 Dir) Breadth-First Search"}) {
        SCOPED_TRACE(caption);
        ui().ComboBox1->setCurrentIndex(ui().ComboBox1->findText(QString::fromLatin1(caption)));
        Panel()->table()->selectionModel()->clearCurrentIndex();
        std::vector<QStringList> chosen;
        for (int row = 0; row < Rows(); ++row) {
            Panel()->table()->setCurrentIndex(At(row, 0));
            WaitForWork();
            chosen.push_back(Judged(row));
            EXPECT_FALSE(chosen.back()[2].isEmpty()) << row;
            verdicts.insert(chosen.back()[2]);
        }
        Panel()->runAllButton()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Panel()->running(); }, 10000));
        for (int row = 0; row < Rows(); ++row) EXPECT_EQ(Judged(row), chosen[size_t(row)]) << row;
    }
    EXPECT_EQ(verdicts, (std::set<QString>{"optimal", "differs", "within promise", "another question", "blocked"}));

    // Other options: the rows chosen before are not the search's as it now stands.
    Panel()->table()->setCurrentIndex(At(0, 0));
    WaitForWork();
    ASSERT_FALSE(Cell(0, Column::Verdict).isEmpty());
    ui().ComboBox1->setCurrentIndex(ui().ComboBox1->findText(QStringLiteral("Grid: Dijkstra")));
    EXPECT_EQ(Judged(0), (QStringList{"", "", ""}));
    EXPECT_EQ(Judged(1), (QStringList{"", "", ""}));
}

// The columns a person reads first (the problem's number to its verdict) show without a sideways
// scroll, the longest verdict among them, at the window's default size and at 800 x 600; the
// grid keeps room beside the list.
TEST_F(ScenarioPanelTest, TheColumnsReadFirstShowWithoutScrollingAtTheDefaultSizeAndAt800By600) {
    WriteJudgedScenario();
    form->document().openAsking(PathOf("judged.map.scen"));
    WaitForWork();
    ui().ComboBox1->setCurrentIndex(ui().ComboBox1->findText(QStringLiteral("(8 Dir) Breadth-First Search")));
    Panel()->runAllButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Panel()->running(); }, 10000));
    ASSERT_EQ(Cell(0, Column::Verdict), "another question");
    QTableView* table = Panel()->table();
    for (const QSize size : {form->size(), QSize(800, 600)}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        form->resize(size);
        QCoreApplication::processEvents();
        EXPECT_EQ(table->horizontalScrollBar()->value(), 0);
        EXPECT_LE(table->columnViewportPosition(Column::Verdict) + table->columnWidth(Column::Verdict), table->viewport()->width());
        EXPECT_GE(table->columnWidth(Column::Verdict), table->fontMetrics().horizontalAdvance(Cell(0, Column::Verdict)));
        const QRect panel(Panel()->mapTo(form.get(), QPoint(0, 0)), Panel()->size());
        EXPECT_TRUE(form->rect().contains(panel)) << panel.right();
        EXPECT_GE(ui().StringGrid1->width(), 120);
    }
}

// The list is closed and shown again from the View menu as well as by its Close button; the
// entry is checked while the list shows, and greyed once the map is not the scenario's.
TEST_F(ScenarioPanelTest, TheViewMenuShowsAndClosesTheList) {
    QAction* entry = form->menu().scenarioList;
    EXPECT_FALSE(entry->isEnabled());
    WriteJudgedScenario();
    form->document().openAsking(PathOf("judged.map.scen"));
    WaitForWork();
    EXPECT_TRUE(entry->isEnabled());
    EXPECT_TRUE(entry->isChecked());

    entry->trigger();
    EXPECT_FALSE(Panel()->isVisible());
    EXPECT_FALSE(entry->isChecked());
    entry->trigger();
    EXPECT_TRUE(Panel()->isVisible());
    EXPECT_TRUE(entry->isChecked());
    EXPECT_EQ(Rows(), 12);
    form->findChild<QPushButton*>(QStringLiteral("bbScenarioClose"))->click();
    EXPECT_FALSE(entry->isChecked());
    EXPECT_TRUE(entry->isEnabled());

    form->document().openAsking(PathOf("judged.map"));
    WaitForWork();
    EXPECT_FALSE(entry->isEnabled());
    entry->trigger();
    EXPECT_FALSE(Panel()->isVisible());
}

// "Run all" on a 1000 x 1000 open map with many corner-to-corner problems: far longer than the
// window waits, so it runs on the worker while the map stays locked, and Esc stops it.
TEST_F(ScenarioPanelTest, RunAllLocksTheMapShowsItsProgressAndEscStopsIt) {
    QByteArray mapText = "type octile\nheight 1000\nwidth 1000\nmap\n";
    const QByteArray open(1000, '.');
    for (int row = 0; row < 1000; ++row) mapText += open + '\n';
    WriteBytes(PathOf("big.map"), mapText);
    QByteArray scen = "version 1\n";
    const int problems = 200;
    for (int i = 0; i < problems; ++i)  // column, row of the start; column, row of the goal
        scen += "0\tbig.map\t1000\t1000\t" + QByteArray::number(i) + "\t0\t" + QByteArray::number(999 - i) +
                "\t999\t1998\n";
    WriteBytes(PathOf("big.map.scen"), scen);
    form->document().openAsking(PathOf("big.map.scen"));
    WaitForWork();
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    ASSERT_EQ(Rows(), problems);
    ui().ComboBox1->setCurrentIndex(0);  // four-direction breadth-first: it takes up the whole map each time

    const uint64_t revision = form->document().workspace().Revision();
    Panel()->runAllButton()->click();
    ASSERT_TRUE(Panel()->running());
    for (QWidget* locked : std::initializer_list<QWidget*>{ui().bbRandomWall, ui().bbClear, ui().sbWall, ui().bbMoveSearch,
                                                            Panel()->runAllButton(), Panel()->table()})
        EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
    EXPECT_FALSE(form->menu().undo->isEnabled());
    // A grid click changes nothing and says why; stepping to another problem is refused too.
    const int road = MapValue(500, 500);
    ClickCell(5, Column::Difference);
    Panel()->step(1);
    EXPECT_EQ(MapValue(5, 5), road);
    EXPECT_EQ(form->document().workspace().Revision(), revision);
    EXPECT_TRUE(ui().StatusBarHits->currentMessage().startsWith("Running the problems: Esc stops it"))
        << ui().StatusBarHits->currentMessage().toStdString();

    // The progress line names it, and moves on past the first problem (after "preparing the map",
    // which a slow machine shows for a while).
    WorkProgressBar* progress = form->runner().progressBar();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return progress->isVisible() && progress->text().contains(" problem ") && !progress->text().contains(" problem 1 of"); }, 20000))
        << progress->text().toStdString();
    EXPECT_TRUE(progress->text().startsWith("Run all: ")) << progress->text().toStdString();
    EXPECT_TRUE(progress->text().endsWith(" of 200")) << progress->text().toStdString();

    QTest::keyClick(form.get(), Qt::Key_Escape);
    WaitForWork();
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(ui().bbRandomWall->isEnabled());
    EXPECT_TRUE(Panel()->runAllButton()->isEnabled());
    // The problems that ran show their cost; the rest stay empty and unmarked.
    int ran = 0;
    while (ran < problems && !Cell(ran, Column::Found).isEmpty()) ++ran;
    EXPECT_GE(ran, 1);
    EXPECT_LT(ran, problems);
    for (int row = ran; row < problems; ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(Cell(row, Column::Found).isEmpty());
        EXPECT_TRUE(Cell(row, Column::Difference).isEmpty());
        EXPECT_FALSE(Marked(row, Column::Found));
    }
    // Breadth-first over four directions counts moves: another question than the file's octile
    // costs, so its cost is not set against the optimum.
    EXPECT_EQ(Cell(0, Column::Found), "1998.000");
    EXPECT_EQ(Cell(0, Column::Difference), "");
    EXPECT_EQ(Cell(0, Column::Verdict), "another question");
    EXPECT_TRUE(Panel()->statusText().contains(QStringLiteral(": stopped, %1 of 200 run, ").arg(ran)))
        << Panel()->statusText().toStdString();
    EXPECT_EQ(form->document().workspace().Revision(), revision);
}

// Choosing, stepping onto or running a problem never changes a cell of the map: a problem whose
// start or goal is a wall or off the map shows where it stands, says it is blocked and runs no
// search, and placing a problem is no edit of the map's file. The recent files keep the
// scenario file the user opened.
TEST_F(ScenarioPanelTest, AProblemNeverChangesTheMapAndOneOnAWallIsBlocked) {
    // 16 x 12, a row of trees across column 3 from row 3 to row 7.
    QByteArray mapText = "type octile\nheight 12\nwidth 16\nmap\n";
    for (int row = 0; row < 12; ++row) mapText += row >= 3 && row <= 7 ? "...T............\n" : "................\n";
    WriteBytes(PathOf("forest.map"), mapText);
    TMapData around = importtest::LoadGridBenchmarkMap(PathOf("forest.map").toStdString());
    around.SokoPos = {5, 1};
    around.TargetPos = {5, 5};
    const double aroundCost = searchtest::ReferenceCost(around, TGridSearchOptions{});
    // The start of the first is a tree; the second's way is round the trees, not through them.
    const QByteArray aroundOptimum = QByteArray::number(aroundCost, 'f', 8);
    WriteBytes(PathOf("forest.map.scen"), "version 1\n"
                                          "0\tforest.map\t16\t12\t3\t5\t0\t0\t0\n"
                                          "0\tforest.map\t16\t12\t1\t5\t5\t5\t" + aroundOptimum + "\n"
                                          "0\tforest.map\t16\t12\t1\t1\t14\t1\t13\n");
    form->document().openAsking(PathOf("forest.map.scen"));
    WaitForWork();
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    ASSERT_EQ(Rows(), 3);
    EXPECT_EQ(form->document().recentFiles().value(0), PathOf("forest.map.scen"));
    const auto cells = form->MapInfo().Map;
    const auto untitled = [&] { return !form->windowTitle().section(" - ", 0, 0).contains('*'); };
    ui().ComboBox1->setCurrentIndex(9);  // Jump Point Search

    Panel()->table()->setCurrentIndex(At(0, 0));
    const QString blocked = "Blocked: the start 5,3 is a wall; no search runs";
    EXPECT_FALSE(form->runner().busy());
    EXPECT_EQ(form->MapInfo().Map, cells);
    EXPECT_EQ(form->MapInfo().SokoPos, (TPoint{5, 3}));
    EXPECT_EQ(form->MapInfo().TargetPos, (TPoint{0, 0}));
    EXPECT_EQ(State(5, 3), csStart);  // its cells marked
    EXPECT_EQ(State(0, 0), csEnd);
    EXPECT_EQ(Panel()->statusText(), blocked);
    EXPECT_EQ(ui().Memo1->toPlainText(), blocked);
    EXPECT_TRUE(untitled());

    Panel()->step(1);  // F8
    WaitForWork();
    EXPECT_EQ(form->MapInfo().Map, cells);
    EXPECT_EQ(State(5, 3), csWall);
    EXPECT_NEAR(form->Searched().Cost, aroundCost, 1e-9);
    EXPECT_EQ(Panel()->statusText(), "Choose a problem, or run them all");
    Panel()->runAllButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Panel()->running(); }, 10000));
    EXPECT_TRUE(Panel()->statusText().endsWith(": 3 of 3 run, 2 optimal, 0 differ, 1 blocked"))
        << Panel()->statusText().toStdString();
    EXPECT_EQ(form->MapInfo().Map, cells);
    EXPECT_TRUE(untitled());

    // Undo takes the points back, and nothing else; nothing is asked on leaving.
    form->document().undo();
    EXPECT_EQ(form->MapInfo().SokoPos, (TPoint{5, 3}));
    EXPECT_EQ(form->MapInfo().Map, cells);
    EXPECT_TRUE(untitled());
    form->document().openAsking(PathOf("forest.map"));
    WaitForWork();
    EXPECT_TRUE(saveQuestions.empty());
    EXPECT_FALSE(Panel()->isVisible());

    // The scenario again from the recent files; a problem off the map is blocked too.
    form->document().openRecent(PathOf("forest.map.scen"));
    WaitForWork();
    EXPECT_EQ(Rows(), 3);
    WriteBytes(PathOf("off.scen"), "version 1\n0\tforest.map\t16\t12\t20\t2\t1\t1\t0\n");
    form->document().openAsking(PathOf("off.scen"));
    WaitForWork();
    Panel()->table()->setCurrentIndex(At(0, 0));
    EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
    EXPECT_EQ(Panel()->statusText(), "Blocked: the start 2,20 is off the map; no search runs");
    EXPECT_EQ(form->MapInfo().SokoPos, kUnsetPoint);
    EXPECT_EQ(form->MapInfo().TargetPos, (TPoint{1, 1}));
    EXPECT_FALSE(form->runner().busy());
}

}  // namespace
