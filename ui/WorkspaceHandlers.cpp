// The map workspace in the window: painting, drawing, the size controls, Clear All, Reset Map,
// Random, Random Wall and the cell information, and the grid following the workspace.

#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

#include "BusyCursor.h"
#include "CellCanvas.h"
#include "CellColours.h"
#include "CellGrid.h"
#include "CellInformation.h"
#include "ComparisonPanel.h"
#include "UnitMain.h"

// The buttons are tested in this order and the first checked one wins; with none of wall, start,
// box or end checked, which includes the clear button being down, the tool is Road.
kestrow::TPaintTool TForm1::CurrentTool() const {
    using kestrow::TPaintTool;
    if (sbWall->isChecked()) return TPaintTool::Wall;
    if (sbSokoban->isChecked()) return TPaintTool::Start;
    if (sbBox->isChecked()) return TPaintTool::Box;
    if (sbTarget->isChecked()) return TPaintTool::End;
    return TPaintTool::Road;
}

kestrow::TRandomBelow TForm1::RandomSource() {
    // Draws uniformly from 0 to n-1 inclusive with the window's own generator, so SeedRandom fixes
    // the sequence; n = 5 gives values 0 to 4. n must be at least 1, or the range is empty.
    return [this](int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(FRandom); };
}

void TForm1::ShowChange(const kestrow::TWorkspaceChange& change) {
    CloseResultViews();  // an edit or a new search ends the playback
    // The grid takes the map's new size before the cells are redrawn, so every updated cell lies
    // inside it.
    if (change.SizeChanged) {
        StringGrid1->setColumnCount(MapInfo().Width);
        StringGrid1->setRowCount(MapInfo().Height);
    }
    StringGrid1->updateCells(change.Cells);
    PanelCompare->SetMapRevision(FWorkspace.Revision());
}

void TForm1::StringGrid1SelectCell(int ACol, int ARow, bool& CanSelect) {
    // Every cell may be selected; selecting a cell is what paints it with the current tool.
    CanSelect = true;
    // The cells of one stroke of the held button are one step to undo.
    RecordEdit(FWorkspace.Paint(ARow, ACol, CurrentTool()), QStringLiteral("Paint"), TEditKind::Paint,
               StringGrid1->selecting() ? StringGrid1->strokeNumber() : -1);
}

// Uses the shown state, not the stored one, so the playback and the spread are painted as well.
void TForm1::StringGrid1DrawCell(CellCanvas& Canvas, int ACol, int ARow, const QRect& Rect) {
    Canvas.fillRect(Rect, CellColour(ShownState(ARow, ACol)));
}

void TForm1::SECellWidthChange() {
    const int size = SECellWidth->value();
    // The new size goes to the settings file before the grid takes it.
    FSettings.write(ProgramSettings::CellWidth, size);
    StringGrid1->setCellSize(size);
}

void TForm1::SEMapWidthChange() {
    const int32_t width = SEMapWidth->value();
    FSettings.write(ProgramSettings::MapWidth, width);
    BusyCursor busy;
    // Keeps the current height; the resize becomes one undo step named "Map Width".
    RecordEdit(FWorkspace.Resize(width, MapInfo().Height), QStringLiteral("Map Width"), TEditKind::MapWidth);
}

void TForm1::SEMapHeightChange() {
    const int32_t height = SEMapHeight->value();
    FSettings.write(ProgramSettings::MapHeight, height);
    BusyCursor busy;
    // Keeps the current width; the resize becomes one undo step named "Map Height".
    RecordEdit(FWorkspace.Resize(MapInfo().Width, height), QStringLiteral("Map Height"), TEditKind::MapHeight);
}

void TForm1::bbClearClick() {
    BusyCursor busy;
    RecordEdit(FWorkspace.ClearAll(), QStringLiteral("Clear All"), TEditKind::Other);
}

void TForm1::bbResetClick() {
    BusyCursor busy;
    // Unlike the other map commands here, Reset is not passed to RecordEdit.
    FWorkspace.Reset();
}

void TForm1::bbRandomClick() {
    RecordEdit(FWorkspace.RandomPoints(RandomSource()), QStringLiteral("Random"), TEditKind::Other);
}

void TForm1::bbRandomWallClick() {
    BusyCursor busy;
    RecordEdit(FWorkspace.RandomWalls(RandomSource()), QStringLiteral("Random Wall"), TEditKind::Other);
}

void TForm1::StringGrid1MouseMove(Qt::KeyboardModifiers, int X, int Y) {
    int row = 0, col = 0;
    // A point that is on no cell leaves the information panel as it was.
    if (!StringGrid1->cellAt({X, Y}, row, col)) return;
    PanelInfor->setText(QString::fromStdString(kestrow::CellInformation(MapInfo(), Searched(), row, col)));
}
