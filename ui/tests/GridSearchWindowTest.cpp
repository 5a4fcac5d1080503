// The grid searches in the window: their place in the move list, the options row, the cost
// shown beside the steps, and the options kept in the settings file.

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <string>
#include <vector>

#include "FormFixture.h"
#include "GridOptionsRow.h"
#include "GridReference.h"
#include "RandomMaps.h"
#include "SearchStatusBar.h"

namespace {

class GridSearchWindowTest : public FormTest {
protected:
    GridOptionsRow* Row() const { return form->findChild<GridOptionsRow*>(QStringLiteral("GridOptions")); }
    QString Panel(int i) const { return ui().StatusBar1->panelText(i); }
    QString Memo() const { return ui().Memo1->toPlainText(); }

    /// Opens `map` as a grid benchmark map file and places its start and end with the paint tools.
    void Open(const TMapData& map) {
        QByteArray text = "type octile\nheight " + QByteArray::number(map.Height) + "\nwidth " +
                          QByteArray::number(map.Width) + "\nmap\n";
        for (const auto& row : map.Map) {
            for (int32_t value : row) text += value == 0 ? '@' : '.';
            text += '\n';
        }
        const QString path = PathOf("grid.map");
        WriteBytes(path, text);
        form->document().openAsking(path);
        WaitForWork();
        ASSERT_EQ(form->MapInfo().Width, map.Width);
        bool canSelect = true;
        ui().sbSokoban->click();
        form->StringGrid1SelectCell(map.SokoPos.Y, map.SokoPos.X, canSelect);
        ui().sbTarget->click();
        form->StringGrid1SelectCell(map.TargetPos.Y, map.TargetPos.X, canSelect);
    }
    void Choose(int entry) {
        ui().ComboBox1->setCurrentIndex(entry);
        emit ui().ComboBox1->activated(entry);
    }
};

TEST_F(GridSearchWindowTest, TheMoveListKeepsItsEntriesFirstAndShowsTheOptionsEachGridSearchReads) {
    StartForm();
    const struct {
        const char* caption;
        bool neighbourhood, estimate, weight;
    } entries[] = {
        {"(4 Dir) Breadth-First Search", false, false, false},
        {"(4 Dir) A* H=dx+dy", false, false, false},
        {"(8 Dir) Breadth-First Search", false, false, false},
        {"Grid: Breadth-First", true, false, false},
        {"Grid: Dijkstra", true, false, false},
        {"Grid: A*", true, true, true},
        {"Grid: Greedy Best-First", true, true, false},
        {"Grid: Bidirectional BFS", true, false, false},
        {"Grid: Bidirectional A*", true, true, true},
        {"Grid: Jump Point Search", false, false, false},
        {"Grid: Prepared (path only)", false, false, false},
    };
    ASSERT_EQ(ui().ComboBox1->count(), int(std::size(entries)));
    const int designedTop = ui().bbMoveSearch->y();
    for (int i = 0; i < int(std::size(entries)); ++i) {
        SCOPED_TRACE(entries[i].caption);
        Choose(i);
        EXPECT_EQ(ui().ComboBox1->itemText(i), entries[i].caption);
        const bool any = entries[i].neighbourhood || entries[i].estimate || entries[i].weight;
        EXPECT_EQ(Row()->isVisible(), any);
        EXPECT_EQ(Row()->neighbourhood()->isVisible(), entries[i].neighbourhood);
        EXPECT_EQ(Row()->estimate()->isVisible(), entries[i].estimate);
        EXPECT_EQ(Row()->weight()->isVisible(), entries[i].weight);
        // The row takes room of its own: the search button and everything under it move down.
        if (any) EXPECT_GT(ui().bbMoveSearch->y(), Row()->geometry().bottom());
        else EXPECT_EQ(ui().bbMoveSearch->y(), designedTop);
        EXPECT_LE(form->findChild<QPushButton*>(QStringLiteral("bbCompareAll"))->geometry().bottom(), ui().Panel3->height());
    }
}

// From (3,1) to (1,3) past two wall corners the benchmarks' rule costs 2 + sqrt(2); cutting
// the corners costs 2 sqrt(2), and four directions cost 4.
TEST_F(GridSearchWindowTest, AGridSearchShowsItsCostBesideTheStepsAndWhetherItIsExact) {
    StartForm();
    TMapData map = searchtest::RandomWalls(8, 8, 0, 1);
    map.Map[3][2] = 0;
    map.Map[2][3] = 0;
    map.SokoPos = {3, 1};
    map.TargetPos = {1, 3};
    Open(map);
    const struct {
        int entry;
        int neighbourhood;
        int estimate;
        double weight;
        const char* cost;
        bool exact;
    } runs[] = {
        {4, 1, 1, 1, "3.414", true},   // Dijkstra, 8 directions without corner cutting
        {4, 2, 1, 1, "2.828", true},   // cutting a corner beside one free cell
        {4, 0, 1, 1, "4.000", true},   // four directions
        {5, 1, 1, 1, "3.414", true},   // A* with the octile estimate
        {9, 1, 1, 1, "3.414", true},   // Jump Point Search
        {5, 1, 0, 1, "", false},       // the Manhattan estimate overrates a diagonal ...
        {5, 1, 1, 2.5, "", false},     // ... and a weight over 1 any step
        {6, 1, 1, 1, "", false},       // greedy best-first
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.entry * 1000 + run.neighbourhood * 100 + run.estimate * 10 + run.weight);
        Choose(run.entry);
        Row()->neighbourhood()->setCurrentIndex(run.neighbourhood);
        Row()->estimate()->setCurrentIndex(run.estimate);
        Row()->weight()->setValue(run.weight);
        ui().bbMoveSearch->click();
        WaitForWork();
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(Panel(SearchStatusBar::PushesCaption), "Cost");
        if (*run.cost) {
            EXPECT_EQ(Panel(SearchStatusBar::Pushes), run.cost);
        }
        const QStringList lines = Memo().split('\n');
        ASSERT_EQ(lines.size(), 2);
        EXPECT_TRUE(lines[1].startsWith("Steps " + Panel(SearchStatusBar::Moves) + "  Cost " +
                                        Panel(SearchStatusBar::Pushes)));
        EXPECT_EQ(lines[1].endsWith("(not exact)"), !run.exact) << lines[1].toStdString();
        // The search spread by its cost, and its layers say so.
        EXPECT_TRUE(form->findChild<QLabel*>("WavefrontCount")->text().startsWith("Cost ")) << run.entry;
    }
    // The manhattan estimate is exact on four directions, so nothing says otherwise there.
    Row()->neighbourhood()->setCurrentIndex(0);
    Row()->estimate()->setCurrentIndex(0);
    Row()->weight()->setValue(1);
    Choose(5);
    ui().bbMoveSearch->click();
    WaitForWork();
    EXPECT_FALSE(Memo().endsWith("(not exact)"));

    // A search of the three first entries says nothing of a cost, and the panel its pushes.
    Choose(0);
    ui().bbMoveSearch->click();
    WaitForWork();
    EXPECT_EQ(Panel(SearchStatusBar::PushesCaption), "Push steps");
    EXPECT_EQ(Panel(SearchStatusBar::Pushes), "");
    EXPECT_FALSE(Memo().contains("Cost"));
    EXPECT_TRUE(form->findChild<QLabel*>("WavefrontCount")->text().startsWith("Moves "));
}

// The window's exact grid searches on random maps of every density give the reference's cost.
TEST_F(GridSearchWindowTest, ExactGridSearchesFromTheWindowGiveTheReferenceCost) {
    StartForm();
    for (uint32_t percent : {0u, 20u, 35u}) {
        TMapData map = searchtest::RandomWalls(30, 24, percent, 7 + percent);
        map.SokoPos = {1, 1};
        map.TargetPos = {22, 28};
        map.Map[1][1] = map.Map[22][28] = 1;
        Open(map);
        for (int neighbourhood : {0, 1, 2}) {
            TGridSearchOptions rule;
            rule.Neighbourhood = TNeighbourhood(neighbourhood);
            const double expected = searchtest::ReferenceCost(form->MapInfo(), rule);
            for (int entry : {4, 5, 8}) {  // Dijkstra, A*, bidirectional A*
                SCOPED_TRACE(testing::Message() << percent << "% walls, neighbourhood " << neighbourhood << ", entry " << entry);
                Choose(entry);
                Row()->neighbourhood()->setCurrentIndex(neighbourhood);
                Row()->estimate()->setCurrentIndex(1);
                Row()->weight()->setValue(1);
                ui().bbMoveSearch->click();
                WaitForWork();
                if (expected < 0) {
                    EXPECT_EQ(Memo(), "No path found");
                    continue;
                }
                EXPECT_EQ(Panel(SearchStatusBar::Pushes), SearchStatusBar::costText(expected));
                EXPECT_NEAR(form->Searched().Cost, expected, 1e-9);
            }
        }
    }
}

TEST_F(GridSearchWindowTest, TheOptionsAreKeptInASectionOfTheirOwn) {
    StartForm();
    Choose(5);
    Row()->neighbourhood()->setCurrentIndex(2);
    emit Row()->neighbourhood()->activated(2);
    Row()->estimate()->setCurrentIndex(2);
    emit Row()->estimate()->activated(2);
    Row()->weight()->setValue(1.25);
    // "CBIndex1" keeps its three entries' meaning: -1, as for any entry beyond them.
    const QByteArray file = ReadBytes(SettingsFile());
    EXPECT_EQ(file, "[Option]\r\nCBIndex1=-1\r\nCBIndex2=0\r\nMapHeight=50\r\nMapWidth=60\r\nCellWidth=8\r\n"
                    "[GridSearch]\r\nSearch=astar\r\nNeighbourhood=2\r\nEstimate=2\r\nWeight=1.25\r\n");

    form.reset();
    StartForm();
    EXPECT_EQ(ui().ComboBox1->currentText(), "Grid: A*");
    EXPECT_TRUE(Row()->isVisible());
    EXPECT_EQ(Row()->options().Neighbourhood, TNeighbourhood::EightOneSideFree);
    EXPECT_EQ(Row()->options().Estimate, TEstimate::Euclidean);
    EXPECT_EQ(Row()->options().Weight, 1.25);

    // A move search chosen again is kept as ever, and chosen at the next start.
    Choose(2);
    EXPECT_TRUE(ReadBytes(SettingsFile()).contains("[Option]\r\nCBIndex1=2\r\n"));
    form.reset();
    StartForm();
    EXPECT_EQ(ui().ComboBox1->currentText(), "(8 Dir) Breadth-First Search");

    // Values outside their ranges give the defaults.
    for (const char* bad : {"Neighbourhood=3\r\nEstimate=-1\r\nWeight=1001\r\n", "Neighbourhood=x\r\nEstimate=9\r\nWeight=1,5\r\n"}) {
        SCOPED_TRACE(bad);
        form.reset();
        WriteBytes(SettingsFile(), QByteArray("[Option]\r\nCBIndex1=-1\r\n[GridSearch]\r\nSearch=astar\r\n") + bad);
        StartForm();
        const TGridSearchOptions shown = Row()->options(), defaults;
        EXPECT_EQ(shown.Neighbourhood, defaults.Neighbourhood);
        EXPECT_EQ(shown.Estimate, defaults.Estimate);
        EXPECT_EQ(shown.Weight, defaults.Weight);
        EXPECT_TRUE(errors.empty());
    }
}

}  // namespace
