// The two search commands: the workspace runs the search chosen in the list; the window shows
// its figures in the status bar and its path in the memo.

#include <QComboBox>
#include <QLocale>
#include <QPlainTextEdit>

#include "BusyCursor.h"
#include "PanelStatusBar.h"
#include "SearchTimeText.h"
#include "UnitMain.h"

namespace {
// The panels the search commands fill.
constexpr int kNodesPanel = 1, kMovesPanel = 3, kPushesPanel = 5, kTimePanel = 7;
}  // namespace

void TForm1::bbMoveSearchClick() { RunSearchCommand(kestrow::TSearchKind::Move, ComboBox1, false); }

void TForm1::bbPushSearchClick(QObject* Sender) {
    const bool movesFirst = Sender && Sender->property("tag").toInt() != 0;
    RunSearchCommand(kestrow::TSearchKind::Push, ComboBox2, movesFirst);
}

void TForm1::RunSearchCommand(kestrow::TSearchKind kind, const QComboBox* list, bool movesFirst) {
    if (!kestrow::PointsPlaced(MapInfo(), kind)) return;
    BusyCursor busy;
    const auto report = FWorkspace.Search(kind, kestrow::SearchAt(kind, ComboItemIndex(list)), movesFirst);
    if (report) ShowSearchReport(*report);
}

void TForm1::ShowSearchReport(const kestrow::TSearchReport& report) {
    StatusBar1->setPanelText(kTimePanel, SearchTimeText(report.Ms, QLocale::system().decimalPoint()));
    if (!report.Search) return;
    if (!report.Found) {
        // The last result's figures beside the new time would read as this search's.
        for (int panel : {kNodesPanel, kMovesPanel, kPushesPanel}) StatusBar1->setPanelText(panel, QString());
        Memo1->setPlainText(QStringLiteral("No path found"));
        return;
    }
    const kestrow::TSearchFigures& figures = report.Figures;
    StatusBar1->setPanelText(kNodesPanel, QString::number(figures.SearchedNodes));
    StatusBar1->setPanelText(kMovesPanel, QString::number(figures.MoveSteps));
    StatusBar1->setPanelText(kPushesPanel, figures.PushSteps ? QString::number(*figures.PushSteps) : QString());
    Memo1->setPlainText(QString::fromStdString(Searched().PathText));
    FPushResult = report.Search->Kind == kestrow::TSearchKind::Push;
    OpenResultViews();
}
