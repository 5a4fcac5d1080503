// The window as a desktop user expects it at any size: the tool column whole at the smallest
// size, a map of any size shown whole, the keys back on the grid after a list, the key list and
// the file dialogs, and the charts of Compare All and of a scenario run.

#include <QAbstractItemView>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QLabel>
#include <QLineSeries>
#include <QScrollBar>
#include <QTableWidget>

#include "ChartWindow.h"
#include "FormFixture.h"
#include "HelpDialogs.h"
#include "HintLine.h"
#include "MainMenu.h"
#include "MapOverview.h"
#include "ScenarioPanel.h"
#include "SearchRun.h"

namespace {

class WindowHabitsTest : public StartedForm {
protected:
    template <class T>
    T* Find(const char* name) const {
        return form->findChild<T*>(QString::fromLatin1(name));
    }
    void Open(const QString& name) {
        answers = {name};
        ui().bbOpen->click();
        WaitForWork();
    }
    // Every control of the tool column that shows lies whole inside the window and is at least as
    // wide as it asks to be.
    void ExpectToolColumnWhole() {
        for (QWidget* control : ui().Panel3->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!control->isVisible()) continue;
            SCOPED_TRACE(control->objectName().toStdString());
            const QRect place(control->mapTo(form.get(), QPoint(0, 0)), control->size());
            EXPECT_TRUE(form->rect().contains(place)) << place.x() << "," << place.y() << " " << place.width();
        }
        EXPECT_GE(ui().Panel1->width(), 196);
    }
};

TEST_F(WindowHabitsTest, TheSmallestWindowShowsTheWholeToolColumnAndFitsA800By600Screen) {
    for (bool compared : {false, true}) {
        SCOPED_TRACE(compared ? "with Compare All open" : "");
        if (compared) {
            ui().bbClear->click();
            Paint(ui().sbSokoban, 1, 1);
            Paint(ui().sbTarget, 8, 9);
            Find<QPushButton>("bbCompareAll")->click();
            WaitForWork();
            ASSERT_TRUE(Find<QWidget>("PanelCompare")->isVisible());
        }
        form->resize(1, 1);  // the window keeps to its smallest size
        QCoreApplication::processEvents();
        // Room is left for a window frame and a panel on a 800 x 600 screen.
        EXPECT_LE(form->width(), 790);
        EXPECT_LE(form->height(), 560);
        ExpectToolColumnWhole();
        // The options row shows its values whole: the longest estimate and a weight.
        for (const char* name : {"ComboEstimate", "ComboNeighbourhood"}) {
            auto* list = Find<QComboBox>(name);
            int widest = 0;
            for (int i = 0; i < list->count(); ++i) widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->itemText(i)));
            EXPECT_GE(list->width(), widest + 20) << name;
        }
        auto* weight = Find<QDoubleSpinBox>("SEWeight");
        EXPECT_GE(weight->width(), weight->minimumSizeHint().width());
        // The about panel below shows whole lines only: a label it cannot hold goes.
        for (QLabel* label : ui().Panel4->findChildren<QLabel*>())
            if (label->isVisible()) {
                EXPECT_LE(label->geometry().bottom(), ui().Panel4->contentsRect().bottom()) << label->objectName().toStdString();
            }
    }
}

// Every hint of a control or a menu entry, and the longest forms of the messages the window
// writes, show whole in the hint line at the window's first size (a 800 x 600 screen's here).
TEST_F(WindowHabitsTest, TheHintLineShowsTheLongestMessagesWhole) {
    QStringList messages;
    for (const QWidget* control : form->findChildren<QWidget*>())
        if (!control->statusTip().isEmpty()) messages << control->statusTip();
    for (const QAction* action : form->findChildren<QAction*>())
        if (!action->statusTip().isEmpty()) messages << action->statusTip();
    ASSERT_GT(messages.size(), 40);
    TMapData empty;
    messages << QStringLiteral("Nothing to compare: ") +
                    QString::fromStdString(kestrow::MissingPoints(empty, kestrow::TSearchKind::Push))
             << "Step 99999 ('R'): the box at (999, 998) cannot move to (999, 999), where another box stands"
             << "Step 99999 ('x'): 'x' is not a move (l, u, r, d) or a push (L, U, R, D)"
             << "Level 12345 of 60000: A title of thirty-two letters; Box 12 of 14, goal 12 of 14"
             << "The whole map: 125 x 125 cells a pixel; zoom in for cells";
    auto* line = form->findChild<HintLine*>(QStringLiteral("StatusBarHits"));
    ASSERT_TRUE(line);
    for (const QString& message : messages) {
        line->showHint(message);
        EXPECT_TRUE(line->toolTip().isEmpty()) << message.toStdString() << ": "
                                               << line->fontMetrics().horizontalAdvance(message) << " px on "
                                               << line->width();
    }
}

TEST_F(WindowHabitsTest, FitShowsAThousandCellMapWholeAndTheOverviewMovesTheView) {
    ui().SEMapWidth->setValue(1000);
    ui().SEMapHeight->setValue(1000);
    ui().SECellWidth->setValue(2);
    CellGrid* grid = ui().StringGrid1;
    auto* overview = Find<MapOverview>("MapOverview");
    ASSERT_NE(overview, nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(overview->isVisible());  // 1000 cells of 3 pixels: larger than the view

    form->menu().fitMap->trigger();
    EXPECT_GE(grid->cellsPerPixel(), 2);
    EXPECT_TRUE(ui().StatusBarHits->currentMessage().contains(QStringLiteral("%1 x %1 cells a pixel").arg(grid->cellsPerPixel())))
        << ui().StatusBarHits->currentMessage().toStdString();
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(grid->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->cellRect(999, 999)));
    EXPECT_EQ(grid->visibleCells(), QRect(0, 0, 1000, 1000));
    EXPECT_FALSE(overview->isVisible());  // the whole map shows already
    // A cell's pixel names that cell's block.
    int row = -1, col = -1;
    ASSERT_TRUE(grid->cellAt(grid->cellRect(500, 700).topLeft(), row, col));
    EXPECT_EQ(row / grid->cellsPerPixel(), 500 / grid->cellsPerPixel());
    EXPECT_EQ(col / grid->cellsPerPixel(), 700 / grid->cellsPerPixel());

    // A step in is the smallest cell size again; the stored size stays the user's, and the note
    // on the whole map goes.
    form->menu().zoomIn->trigger();
    EXPECT_EQ(grid->cellsPerPixel(), 0);
    EXPECT_EQ(grid->cellSize(), 2);
    EXPECT_EQ(ui().StatusBarHits->currentMessage(), "");
    QCoreApplication::processEvents();
    ASSERT_TRUE(overview->isVisible());
    // A click near the overview's far corner brings that corner of the map into view.
    QTest::mouseClick(overview, Qt::LeftButton, {}, QPoint(overview->width() - 3, overview->height() - 3));
    EXPECT_TRUE(grid->visibleCells().contains(QPoint(980, 980))) << grid->visibleCells().x();
}

// A map a cell wider than the view is seen by a short scroll: no overview over it. One a third
// wider than the view gets it.
TEST_F(WindowHabitsTest, TheOverviewShowsOnlyForAMapClearlyLargerThanTheView) {
    CellGrid* grid = ui().StringGrid1;
    auto* overview = Find<MapOverview>("MapOverview");
    ui().SECellWidth->setValue(16);
    ui().SEMapHeight->setValue(8);
    const int pitch = grid->cellRect(0, 1).left() - grid->cellRect(0, 0).left();
    const int viewCells = grid->viewport()->width() / pitch;
    ASSERT_GT(viewCells, 20);
    for (const auto& [cells, shown] : {std::pair{viewCells + 1, false}, std::pair{viewCells * 4 / 3, true},
                                       std::pair{viewCells - 2, false}}) {
        SCOPED_TRACE(cells);
        ui().SEMapWidth->setValue(cells);
        QCoreApplication::processEvents();
        EXPECT_EQ(grid->horizontalScrollBar()->maximum() > 0, cells > viewCells);
        EXPECT_EQ(overview->isVisible(), shown);
    }
}

TEST_F(WindowHabitsTest, ASmallMapOpenedAtATinyCellSizeFillsTheViewWithoutChangingTheStoredSize) {
    ui().SECellWidth->setValue(2);
    ASSERT_TRUE(ReadBytes(SettingsFile()).contains("CellWidth=2\r\n"));
    QByteArray map = "type octile\nheight 10\nwidth 12\nmap\n";
    for (int r = 0; r < 10; ++r) map += QByteArray(12, '.') + "\n";
    WriteBytes(PathOf("small.map"), map);
    Open(PathOf("small.map"));
    CellGrid* grid = ui().StringGrid1;
    const QSize view = grid->viewport()->size();
    const QRect last = grid->cellRect(9, 11);
    EXPECT_GT(grid->cellSize(), 2);
    EXPECT_GE(4 * int64_t(last.right()) * last.bottom(), int64_t(view.width()) * view.height());
    EXPECT_TRUE(grid->viewport()->rect().contains(last));
    EXPECT_TRUE(ReadBytes(SettingsFile()).contains("CellWidth=2\r\n"));
}

TEST_F(WindowHabitsTest, AfterChoosingASearchTheKeysGoBackToTheGrid) {
    QComboBox* list = ui().ComboBox1;
    list->setFocus();
    list->setCurrentIndex(5);
    emit list->activated(5);
    const QString chosen = list->currentText();
    EXPECT_TRUE(ui().StringGrid1->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
    EXPECT_TRUE(ui().sbClear->isChecked());  // the Road tool's key
    EXPECT_EQ(list->currentText(), chosen);
}

TEST_F(WindowHabitsTest, TheKeyListHoldsEveryShortcutOfTheWindow) {
    form->menu().keys->trigger();
    auto* dialog = Find<QDialog>("KeysDialog");
    ASSERT_NE(dialog, nullptr);
    auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("KeyTable"));
    ASSERT_NE(table, nullptr);
    QStringList listed;
    for (int r = 0; r < table->rowCount(); ++r) listed << table->item(r, 1)->text() + " = " + table->item(r, 2)->text();
    int withKeys = 0;
    // Every action of the window with keys, whoever made it, is listed with each of its keys.
    for (QAction* action : form->actions()) {
        if (action->shortcuts().isEmpty()) continue;
        ++withKeys;
        const QVariant lasting = action->property(kKeyListName);
        const QString command = lasting.isValid() ? lasting.toString() : QString(action->text()).remove('&');
        const auto row = std::find_if(listed.begin(), listed.end(), [&](const QString& l) { return l.startsWith(command + " = "); });
        ASSERT_NE(row, listed.end()) << command.toStdString();
        for (const QKeySequence& key : action->shortcuts())
            EXPECT_TRUE(row->contains(key.toString(QKeySequence::NativeText))) << row->toStdString();
    }
    EXPECT_GE(withKeys, 25);
    EXPECT_TRUE(listed.join('\n').contains("Play and pause = Space"));
    EXPECT_TRUE(listed.contains("Undo = " + QKeySequence(Qt::CTRL | Qt::Key_Z).toString(QKeySequence::NativeText)));
    dialog->close();
}

TEST_F(WindowHabitsTest, RecentEntriesShowAsMuchOfAPathAsTellsFilesApart) {
    const struct {
        QStringList files;
        QStringList labels;
    } cases[] = {
        {{"/m/a.map", "/m/b.map"}, {"a.map", "b.map"}},
        {{"/x/rooms/a/level.map", "/y/rooms/b/level.map", "/z/c.map"}, {"level.map  (.../a)", "level.map  (.../b)", "c.map"}},
        {{"/a/level.map", "/b/level.map"}, {"level.map  (/a)", "level.map  (/b)"}},
        {{"/p/q/r/s.map", "/t/q/r/s.map"}, {"s.map  (/p/q/r)", "s.map  (/t/q/r)"}},
    };
    for (const auto& c : cases) EXPECT_EQ(recentLabels(c.files), c.labels);
}

TEST_F(WindowHabitsTest, FileDialogsStartBesideTheFileShown) {
    QDir(folder.path()).mkpath("maps/deep");
    answers = {PathOf("maps/deep/first.map")};
    ui().bbSave->click();
    ASSERT_TRUE(errors.empty());
    // Another dialog, never used before, starts in that folder.
    form->menu().saveXsb->trigger();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().initialName, PathOf("maps/deep"));
}

TEST_F(WindowHabitsTest, CompareAllChartsTimeAndNodesAndSavesThemAsPngAndSvg) {
    ui().bbClear->click();
    Paint(ui().sbSokoban, 1, 1);
    Paint(ui().sbBox, 4, 4);
    Paint(ui().sbTarget, 8, 9);
    Find<QPushButton>("bbCompareAll")->click();
    WaitForWork();
    const auto* table = Find<QTableWidget>("GridCompare");
    Find<QPushButton>("bbCompareChart")->click();
    auto* charts = Find<ChartWindow>("CompareChart");
    ASSERT_NE(charts, nullptr);
    ASSERT_EQ(charts->views().size(), 2u);
    for (QChartView* view : charts->views()) {
        auto* bars = qobject_cast<QHorizontalBarSeries*>(view->chart()->series().value(0));
        ASSERT_NE(bars, nullptr);
        EXPECT_EQ(bars->barSets().value(0)->count(), table->rowCount());  // every search found a path
    }
    // The top bar is the table's first row, the nodes as the table gives them.
    auto* nodes = qobject_cast<QHorizontalBarSeries*>(charts->views()[1]->chart()->series().value(0))->barSets().value(0);
    EXPECT_EQ(QString::number(nodes->at(nodes->count() - 1)), table->item(0, 2)->text());

    charts->saveTo(PathOf("chart.png"));
    charts->saveTo(PathOf("chart.svg"));
    EXPECT_TRUE(ReadBytes(PathOf("chart.png")).startsWith("\x89PNG"));
    EXPECT_TRUE(ReadBytes(PathOf("chart.svg")).contains("<svg"));
    answers = {PathOf("asked")};
    charts->findChild<QPushButton*>(QStringLiteral("ChartSave"))->click();
    EXPECT_EQ(requests.back().filter, "PNG Image (*.png);;SVG Drawing (*.svg)");
    EXPECT_TRUE(ReadBytes(PathOf("asked.png")).startsWith("\x89PNG"));
    EXPECT_TRUE(errors.empty());

    // However narrow the window, a chart keeps the width its names need: side by side where two
    // fit, else one above the other.
    charts->show();
    for (const auto& [width, columns] : {std::pair{760, 1}, std::pair{1000, 2}, std::pair{1400, 2}}) {
        SCOPED_TRACE(width);
        charts->resize(width, 480);
        QCoreApplication::processEvents();
        EXPECT_EQ(charts->columns(), columns);
        for (QChartView* view : charts->views()) EXPECT_GE(view->width(), ChartWindow::kChartWidth - 20);
        EXPECT_EQ(charts->views()[1]->y() > charts->views()[0]->y(), columns == 1);
    }
}

TEST_F(WindowHabitsTest, RunAllChartsEachSearchAgainstTheOptimalLength) {
    QDir(folder.path()).mkdir("maps");
    QByteArray map = "type octile\nheight 12\nwidth 16\nmap\n";
    for (int r = 0; r < 12; ++r) map += QByteArray(16, '.') + "\n";
    WriteBytes(PathOf("maps/open.map"), map);
    // Optima under eight directions without corner cutting, a diagonal the square root of 2.
    WriteBytes(PathOf("open.scen"), "version 1\n"
                                    "0\tmaps/open.map\t16\t12\t0\t0\t3\t0\t3\n"
                                    "1\tmaps/open.map\t16\t12\t0\t0\t3\t3\t4.24264069\n"
                                    "2\tmaps/open.map\t16\t12\t0\t0\t15\t11\t19.55634919\n");
    form->document().openAsking(PathOf("open.scen"));
    WaitForWork();
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    auto* panel = Find<ScenarioPanel>("ScenarioPanel");
    auto* chart = Find<QPushButton>("bbScenarioChart");
    EXPECT_FALSE(chart->isEnabled());
    // An exact grid search, then breadth-first search in four directions, which is off the optimum.
    for (int index : {9, 0}) {
        ui().ComboBox1->setCurrentIndex(index);
        panel->runAll();
        WaitForWork();
    }
    ASSERT_EQ(panel->curves().size(), 2u);
    EXPECT_FALSE(panel->curves()[0].offOptimum);
    EXPECT_TRUE(panel->curves()[1].offOptimum);
    chart->click();
    auto* charts = Find<ChartWindow>("ScenarioChart");
    ASSERT_NE(charts, nullptr);
    ASSERT_EQ(charts->views().size(), 2u);
    const QList<QAbstractSeries*> time = charts->views()[0]->chart()->series();
    ASSERT_EQ(time.size(), 2);
    // Bands of 4 lengths, each at its middle: 3, 4.24 and 19.56 lie in the first, second and fifth.
    const QList<QPointF> points = qobject_cast<QLineSeries*>(time[0])->points();
    ASSERT_EQ(points.size(), 3);
    EXPECT_DOUBLE_EQ(points[0].x(), 2);
    EXPECT_DOUBLE_EQ(points[1].x(), 6);
    EXPECT_DOUBLE_EQ(points[2].x(), 18);
    // Only the search off the optimum is on the suboptimality chart.
    const QList<QAbstractSeries*> ratio = charts->views()[1]->chart()->series();
    ASSERT_EQ(ratio.size(), 1);
    EXPECT_EQ(ratio[0]->name(), ui().ComboBox1->itemText(0));
    for (const QPointF& p : qobject_cast<QLineSeries*>(ratio[0])->points()) EXPECT_GE(p.y(), 1.0);
    // The names are in the window's key, whole, each search in its lines' colour on both charts.
    const QString key = charts->keyText();
    for (const ScenarioCurves& curves : panel->curves()) {
        SCOPED_TRACE(curves.search.toStdString());
        EXPECT_TRUE(key.contains(QString(curves.search).replace(' ', "&nbsp;"))) << key.toStdString();
        for (QChartView* view : charts->views())
            for (QAbstractSeries* series : view->chart()->series())
                if (series->name() == curves.search) {
                    const QString colour = qobject_cast<QLineSeries*>(series)->color().name();
                    EXPECT_TRUE(key.contains(QStringLiteral("color:%1\">&#9632;</span>&nbsp;%2").arg(colour, QString(curves.search).replace(' ', "&nbsp;"))))
                        << key.toStdString();
                }
    }
    EXPECT_FALSE(charts->views()[0]->chart()->legend()->isVisible());
}

}  // namespace
