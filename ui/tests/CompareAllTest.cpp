// Compare All: the table below the grid holds every search's figures as single runs give
// them, a chosen row shows its result as if it had just run, and the table copies and saves.

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QSpinBox>
#include <QTableWidget>

#include "FormFixture.h"
#include "GridOptionsRow.h"
#include "SearchComparison.h"

namespace {

using namespace kestrow;

// A 12 x 10 map: a wall the man walks round, the box to push down and right to the end point.
class CompareAllTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        WriteBytes(SettingsFile(), "[Option]\r\nMapHeight=10\r\nMapWidth=12\r\n");
        StartForm();
        ui().bbClear->click();
        for (int r = 0; r < 4; ++r) Paint(ui().sbWall, r, 4);
        Paint(ui().sbWall, 5, 7);
        Paint(ui().sbWall, 5, 8);
        Paint(ui().sbSokoban, 1, 1);
        Paint(ui().sbBox, 5, 4);
        Paint(ui().sbTarget, 8, 9);
    }

    template <class T>
    T* Find(const char* name) const {
        T* control = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QTableWidget* Table() const { return Find<QTableWidget>("GridCompare"); }
    void CompareAll() {
        Find<QPushButton>("bbCompareAll")->click();
        WaitForWork();
    }
    QString Cell(int row, int col) const { return Table()->item(row, col)->text(); }
    QString Panel(int index) const { return ui().StatusBar1->panelText(index); }
};

TEST_F(CompareAllTest, TheTableHoldsTheFiguresOfASingleRunOfEachSearch) {
    // The grid searches run with the options row's choice: four directions here.
    const TGridSearchOptions four{TNeighbourhood::Four, TStepCost::Unit, TEstimate::Manhattan, 1};
    Find<GridOptionsRow>("GridOptions")->setOptions(four);
    const TMapData map = form->MapInfo();
    CompareAll();
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    EXPECT_TRUE(Find<QWidget>("PanelCompare")->isVisible());
    // Every search of the catalog, as kestrow-cli bench lists them.
    const std::vector<TSearchReport> plan = ComparisonPlan(map, four);
    ASSERT_EQ(plan.size(), 15u);
    ASSERT_EQ(Table()->rowCount(), 15);
    for (int row = 0; row < 15; ++row) {
        const TSearchReport& planned = plan[size_t(row)];
        TSearchedMap result = FreshResult(map);
        const TSearchReport alone = RunTimed(planned.Search, map, result, planned.MovesFirst, planned.GridOptions);
        SCOPED_TRACE(planned.Search->Caption);
        ASSERT_TRUE(alone.Found);
        EXPECT_EQ(Cell(row, ccSearch).toStdString(), SearchLabel(*planned.Search, planned.MovesFirst));
        EXPECT_EQ(Cell(row, ccFound), "yes");
        EXPECT_EQ(Cell(row, ccNodes), QString::number(alone.Figures.SearchedNodes));
        EXPECT_EQ(Cell(row, ccMoves), QString::number(alone.Figures.MoveSteps));
        EXPECT_EQ(Cell(row, ccPushes), alone.Figures.PushSteps ? QString::number(*alone.Figures.PushSteps) : "");
    }
    // Each question has its fastest row and its fewest nodes marked, in bold: the move searches
    // counting steps, the push searches, the grid searches on four directions, and the jump point
    // and the prepared search on eight.
    for (const auto& [first, last] : {std::pair{0, 2}, std::pair{3, 6}, std::pair{7, 12}, std::pair{13, 14}}) {
        int fastest = 0, fewest = 0;
        for (int r = first; r <= last; ++r) {
            fastest += Cell(r, ccBest).contains("fastest");
            fewest += Cell(r, ccBest).contains("fewest nodes");
            EXPECT_EQ(Table()->item(r, ccTime)->font().bold(), Cell(r, ccBest).contains("fastest"));
        }
        EXPECT_GE(fastest, 1) << first;
        EXPECT_GE(fewest, 1) << first;
    }
    // The prepared search's preparation is told apart from its row's time.
    EXPECT_TRUE(ui().StatusBarHits->currentMessage().contains("preparation took"))
        << ui().StatusBarHits->currentMessage().toStdString();
    // The comparison changes nothing on the map or in the display.
    EXPECT_EQ(form->MapInfo().Map, map.Map);
    EXPECT_EQ(State(2, 2), csRoad);

    // Closed, the panel gives its room back to the grid; shown again, it takes it again. The
    // window keeps its size throughout.
    const QSize size = form->size();
    const int gridHigh = ui().StringGrid1->height();
    Find<QPushButton>("bbCompareClose")->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Find<QWidget>("PanelCompare")->isVisible());
    EXPECT_EQ(form->size(), size);
    EXPECT_GT(ui().StringGrid1->height(), gridHigh);
    CompareAll();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Find<QWidget>("PanelCompare")->isVisible());
    EXPECT_EQ(form->size(), size);
}

// At 800 x 600 and at the window's first size the panel fits: every one of its controls shows
// whole, none cut by the window's edge or the panel's, and the grid keeps room to work in.
TEST_F(CompareAllTest, ThePanelFitsTheWindowAt800By600) {
    for (const QSize size : {form->size(), QSize(800, 600)}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        form->resize(size);
        QCoreApplication::processEvents();
        CompareAll();
        QCoreApplication::processEvents();
        auto* panel = Find<QWidget>("PanelCompare");
        ASSERT_TRUE(panel->isVisible());
        const QRect placed(panel->mapTo(form.get(), QPoint(0, 0)), panel->size());
        EXPECT_TRUE(form->rect().contains(placed)) << placed.right() << " " << placed.bottom();
        for (QWidget* control : panel->findChildren<QWidget*>()) {
            if (!control->isVisible() || !(qobject_cast<QPushButton*>(control) || qobject_cast<QSpinBox*>(control))) continue;
            SCOPED_TRACE(control->objectName().toStdString());
            EXPECT_EQ(control->visibleRegion().boundingRect(), control->rect());
        }
        EXPECT_GE(ui().StringGrid1->width(), 300);
        EXPECT_GE(ui().StringGrid1->height(), 100);
        EXPECT_GE(Table()->viewport()->height(), 3 * Table()->verticalHeader()->defaultSectionSize());
        Find<QPushButton>("bbCompareClose")->click();
    }
}

TEST_F(CompareAllTest, ChoosingARowShowsItsResultAsIfItsSearchHadJustRun) {
    // The push search's own command, breadth-first in mode BM, as the oracle.
    ui().ComboBox2->setCurrentIndex(0);
    ui().BitBtn1->click();
    WaitForWork();
    const TCellStates shown = ShownCells(*form);
    const TSearchedMap searched = form->Searched();
    const QString nodes = Panel(1), moves = Panel(3), pushes = Panel(5), path = ui().Memo1->toPlainText();
    ui().bbReset->click();
    ui().Memo1->clear();

    CompareAll();
    Table()->selectRow(4);  // "Breadth-First Search (BM)"
    EXPECT_EQ(Cell(4, ccSearch), "Breadth-First Search (BM)");
    EXPECT_EQ(ShownCells(*form), shown);
    EXPECT_EQ(form->Searched().PathText, searched.PathText);
    EXPECT_EQ(Panel(1), nodes);
    EXPECT_EQ(Panel(3), moves);
    EXPECT_EQ(Panel(5), pushes);
    EXPECT_TRUE(Panel(7).endsWith(" ms"));
    EXPECT_EQ(ui().Memo1->toPlainText(), path);

    // A move search's row: no push steps.
    Table()->selectRow(2);
    EXPECT_EQ(Panel(1), Cell(2, ccNodes));
    EXPECT_EQ(Panel(5), "");

    // Once the map has changed, a row no longer fits it: the table says so and shows nothing.
    Paint(ui().sbWall, 0, 11);
    const TCellStates afterEdit = ShownCells(*form);
    EXPECT_FALSE(Table()->isEnabled());
    EXPECT_EQ(Find<QLabel>("LabelCompareTitle")->text(), "Compare All: the map has changed since");
    form->findChild<ComparisonPanel*>()->showRow(0);
    EXPECT_EQ(ShownCells(*form), afterEdit);
    EXPECT_TRUE(ui().StatusBarHits->currentMessage().contains("compare again"));
    // A new comparison fits the map again.
    CompareAll();
    EXPECT_TRUE(Table()->isEnabled());
    EXPECT_EQ(Find<QLabel>("LabelCompareTitle")->text(), "Compare All");
}

TEST_F(CompareAllTest, WithoutTheBoxOnlyTheMoveAndGridSearchesRunAndWithoutTheStartNone) {
    Paint(ui().sbClear, 5, 4);
    CompareAll();
    const int moveRows = int(3 + GridSearchCatalog().size());
    EXPECT_EQ(Table()->rowCount(), moveRows);

    Paint(ui().sbClear, 1, 1);
    CompareAll();
    EXPECT_EQ(Table()->rowCount(), moveRows);  // the last comparison stays
    EXPECT_EQ(ui().StatusBarHits->currentMessage(), "Nothing to compare: the start point is not placed");
    EXPECT_TRUE(errors.empty());
}

TEST_F(CompareAllTest, CtrlF5RunsTheComparison) {
    QAction* action = Find<QAction>("actCompareAll");
    EXPECT_TRUE(form->actions().contains(action));
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F5));
    EXPECT_EQ(action->shortcutContext(), Qt::WindowShortcut);
    form->activateWindow();
    QApplication::setActiveWindow(form.get());
    QTest::keyClick(form.get(), Qt::Key_F5, Qt::ControlModifier);
    WaitForWork();
    EXPECT_EQ(Table()->rowCount(), 15);
}

TEST_F(CompareAllTest, TheTableCopiesAsTabSeparatedTextAndSavesAsCsv) {
    Find<QSpinBox>("SECompareRuns")->setValue(3);
    CompareAll();
    // The texts are built from the rows the table shows.
    QStringList shown;
    for (int r = 0; r < Table()->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < Table()->columnCount(); ++c) cells << Cell(r, c);
        shown << cells.join('\t');
    }

    Find<QPushButton>("bbCompareCopy")->click();
    const QStringList copied = QGuiApplication::clipboard()->text().split('\n');
    ASSERT_EQ(copied.size(), 17);  // the header, fifteen rows, and the empty text after the last line end
    EXPECT_EQ(copied[0], "Search\tFound\tSearched nodes\tMove steps\tPush steps\tTime (ms, median of 3)\tBest");
    EXPECT_EQ(Table()->horizontalHeaderItem(ccTime)->text(), "Time (ms, median of 3)");
    EXPECT_EQ(copied.mid(1, 15), shown);

    answers = {PathOf("table")};
    Find<QPushButton>("bbCompareSave")->click();
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    EXPECT_EQ(requests.back().filter, "CSV Files (*.csv)");
    const QList<QByteArray> lines = ReadBytes(PathOf("table.csv")).split('\n');
    ASSERT_EQ(lines.size(), 17);
    // The map and the runs come first, so that the file says what it measured.
    EXPECT_EQ(lines[0], "Map,Runs,Search,Found,Searched nodes,Move steps,Push steps,\"Time (ms, median of 3)\",Best\r");
    EXPECT_TRUE(lines[1].startsWith("untitled,3,(4 Dir) Breadth-First Search,yes," + Cell(0, ccNodes).toUtf8() + ","));
}

}  // namespace
