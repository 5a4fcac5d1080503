// Searches on a worker thread: while one runs the window stays usable but its map cannot
// change, its progress shows in the status bar, Esc stops it leaving the result as it was, and
// closing the window stops it at once.

#include <QAction>
#include <QTableWidget>

#include <algorithm>

#include "FormFixture.h"
#include "SearchComparison.h"
#include "SearchStatusBar.h"
#include "WorkProgressBar.h"

namespace {

using namespace kestrow;

// An open 1000 x 1000 map with the box to push from one corner to the other: the push search
// in BM mode takes up millions of states, far longer than the window waits for a search.
class LongSearchTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        WriteBytes(SettingsFile(), "[Option]\r\nMapHeight=1000\r\nMapWidth=1000\r\n");
        StartForm();
        form->document().paint(0, 0, TPaintTool::Start, -1);
        form->document().paint(1, 1, TPaintTool::Box, -1);
        form->document().paint(998, 998, TPaintTool::End, -1);
        ui().ComboBox2->setCurrentIndex(0);  // breadth-first: it takes up every state it reaches
        ui().ComboBox2->setEditText(ui().ComboBox2->itemText(0));
    }

    bool Busy() const { return form->runner().busy(); }
    WorkProgressBar* Progress() const { return form->runner().progressBar(); }
    /// Lets events run until `ready` holds or 20 s pass.
    template <class Ready>
    bool WaitUntil(Ready ready) {
        QElapsedTimer clock;
        clock.start();
        while (!ready() && clock.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return ready();
    }
    void PressEsc() { QTest::keyClick(form.get(), Qt::Key_Escape); }
    QTableWidget* Table() const { return form->findChild<QTableWidget*>(QStringLiteral("GridCompare")); }
};

TEST_F(LongSearchTest, WhileASearchRunsTheMapCannotChangeAndEscLeavesTheResultAsItWas) {
    // A result to keep: the move search's.
    ui().bbMoveSearch->click();
    WaitForWork();
    const QString memo = ui().Memo1->toPlainText();
    ASSERT_FALSE(memo.isEmpty());
    const TSearchedMap before = form->Searched();
    const uint64_t revision = form->document().workspace().Revision();
    const bool undoWas = form->menu().undo->isEnabled();

    ui().sbWall->click();
    ui().BitBtn1->click();
    ASSERT_TRUE(Busy());
    // The commands that change the map or start a search are greyed; saving is not.
    for (QWidget* locked : std::initializer_list<QWidget*>{ui().bbRandomWall, ui().bbClear, ui().bbOpen,
                                                            ui().SEMapWidth, ui().sbWall, ui().bbMoveSearch})
        EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
    for (QAction* locked : {form->menu().undo, form->menu().randomWall, form->menu().compareAll})
        EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
    EXPECT_TRUE(ui().bbSave->isEnabled());
    EXPECT_TRUE(form->menu().save->isEnabled());
    // A click on the grid paints nothing and says why; a search asked for directly does not start.
    const int road = MapValue(3, 3);
    ClickCell(3, 3);
    EXPECT_EQ(MapValue(3, 3), road);
    EXPECT_TRUE(ui().StatusBarHits->currentMessage().startsWith("Searching: Esc stops it"));
    form->results().search(TSearchKind::Move, 0, false);
    EXPECT_EQ(form->document().workspace().Revision(), revision);

    // The progress shows which search runs and its states so far.
    ASSERT_TRUE(WaitUntil([&] { return Progress()->isVisible(); }));
    EXPECT_TRUE(Progress()->text().startsWith("Searching: ")) << Progress()->text().toStdString();
    EXPECT_TRUE(Progress()->text().endsWith(" states"));
    EXPECT_FALSE(ui().StatusBar1->panel(1)->isVisible());

    PressEsc();
    WaitForWork();
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(Progress()->isVisible());
    EXPECT_TRUE(ui().StatusBar1->panel(1)->isVisible());
    // The result stays: its cells and its path text, with the cancel below it. The status bar
    // says it where the figures are read, and the old figures go.
    EXPECT_EQ(form->Searched().Cells, before.Cells);
    EXPECT_EQ(ui().StatusBar1->panelText(SearchStatusBar::TimeCaption), "Cancelled after");
    EXPECT_TRUE(ui().StatusBar1->panelText(SearchStatusBar::Time).endsWith(" ms"));
    EXPECT_EQ(ui().StatusBar1->panelText(SearchStatusBar::Nodes), "");
    const QString shown = ui().Memo1->toPlainText();
    EXPECT_TRUE(shown.startsWith(memo + "\nCancelled after ")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(" ms"));
    // Each command as it was.
    EXPECT_TRUE(ui().bbRandomWall->isEnabled());
    EXPECT_TRUE(ui().sbWall->isEnabled());
    EXPECT_EQ(form->menu().undo->isEnabled(), undoWas);
    ClickCell(3, 3);
    EXPECT_NE(MapValue(3, 3), road);
    // The next search's time has its own caption again.
    ui().bbMoveSearch->click();
    WaitForWork();
    EXPECT_EQ(ui().StatusBar1->panelText(SearchStatusBar::TimeCaption), "Search time");
}

TEST_F(LongSearchTest, ACancelledComparisonKeepsTheRowsThatEnded) {
    form->findChild<QSpinBox*>(QStringLiteral("SECompareRuns"))->setValue(3);
    form->findChild<QPushButton*>(QStringLiteral("bbCompareAll"))->click();
    ASSERT_TRUE(Busy());
    // Cancelled once the first search has ended.
    ASSERT_TRUE(WaitUntil([&] { return Progress()->isVisible() && !Progress()->text().startsWith("Comparing 1 "); }))
        << Progress()->text().toStdString();
    EXPECT_TRUE(Progress()->text().contains(", run ")) << Progress()->text().toStdString();
    PressEsc();
    WaitForWork();
    EXPECT_TRUE(errors.empty());
    const size_t ended = form->findChild<ComparisonPanel*>()->rows().size();
    EXPECT_GE(ended, 1u);
    const int planned = int(ComparisonPlan(form->MapInfo()).size());
    EXPECT_LT(ended, size_t(planned));
    ASSERT_EQ(Table()->rowCount(), planned);
    for (int r = 0; r < planned; ++r) {
        SCOPED_TRACE(r);
        EXPECT_FALSE(Table()->item(r, ccSearch)->text().isEmpty());
        EXPECT_EQ(Table()->item(r, ccFound)->text(), size_t(r) < ended ? "yes" : "cancelled");
    }
    // A row that ended alone of the rows answering its question is best of nothing.
    const auto& rows = form->findChild<ComparisonPanel*>()->rows();
    const auto pushRows = std::count_if(rows.begin(), rows.end(), [](const TSearchOutcome& row) {
        return row.Report.Search->Kind == TSearchKind::Push;
    });
    for (int r = 0; r < int(ended); ++r) {
        if (ended == 1 || (pushRows == 1 && rows[size_t(r)].Report.Search->Kind == TSearchKind::Push)) {
            EXPECT_EQ(Table()->item(r, ccBest)->text(), "") << r;
        }
    }
    EXPECT_TRUE(ui().StatusBarHits->currentMessage().startsWith("Cancelled: "));
}

TEST_F(LongSearchTest, ClosingDuringASearchStopsItAndCloses) {
    ui().BitBtn1->click();
    ASSERT_TRUE(Busy());
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(Busy());
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(errors.empty());
}

}  // namespace
