// The view of the map: the cell size by steps or to fit the window, the points scrolled into
// view, and the about box.

#include <QAction>
#include <QScrollBar>
#include <QSpinBox>

#include <algorithm>
#include <iterator>

#include "AboutLinks.h"
#include "CellGrid.h"
#include "RecordChecks.h"
#include "UnitMain.h"

namespace {
// The cell sizes zooming steps through: small steps where a pixel counts, larger ones above.
constexpr int kCellSizes[] = {2, 3, 4, 5, 6, 8, 10, 12, 14, 16, 20, 24, 28, 32, 40, 48, 60};

int SteppedCellSize(int size, int steps) {
    for (; steps > 0; --steps) {
        const auto next = std::upper_bound(std::begin(kCellSizes), std::end(kCellSizes), size);
        size = next == std::end(kCellSizes) ? kCellSizes[std::size(kCellSizes) - 1] : *next;
    }
    for (; steps < 0; ++steps) {
        const auto below = std::lower_bound(std::begin(kCellSizes), std::end(kCellSizes), size);
        size = below == std::begin(kCellSizes) ? kCellSizes[0] : *std::prev(below);
    }
    return size;
}
}  // namespace

void TForm1::SetCellSize(int size, QPoint keep) {
    // The map position under the pixel `keep` stays under it.
    QScrollBar* h = StringGrid1->horizontalScrollBar();
    QScrollBar* v = StringGrid1->verticalScrollBar();
    const double pitch = StringGrid1->defaultColWidth() + CellGrid::gridLineWidth;
    const double atX = (keep.x() + h->value()) / pitch, atY = (keep.y() + v->value()) / pitch;
    // The size field's handler records the size and gives it to the grid.
    SECellWidth->setValue(size);
    const double newPitch = StringGrid1->defaultColWidth() + CellGrid::gridLineWidth;
    h->setValue(int(atX * newPitch) - keep.x());
    v->setValue(int(atY * newPitch) - keep.y());
}

void TForm1::ZoomBy(int steps, QPoint keep) { SetCellSize(SteppedCellSize(SECellWidth->value(), steps), keep); }

void TForm1::actZoomInExecute() { ZoomBy(1, StringGrid1->viewport()->rect().center()); }

void TForm1::actZoomOutExecute() { ZoomBy(-1, StringGrid1->viewport()->rect().center()); }

void TForm1::actFitMapExecute() {
    // The largest size at which every cell, with its line, fits without scroll bars.
    const QSize room = StringGrid1->maximumViewportSize();
    const int size = std::min(room.width() / MapInfo().Width, room.height() / MapInfo().Height) - CellGrid::gridLineWidth;
    SetCellSize(std::clamp(size, SECellWidth->minimum(), SECellWidth->maximum()), {0, 0});
    StringGrid1->horizontalScrollBar()->setValue(0);
    StringGrid1->verticalScrollBar()->setValue(0);
}

void TForm1::ShowPoint(TPoint point) {
    if (!kestrow::IsPlaced(point)) return;
    // The cell comes to the middle of the view, as far as the map reaches.
    const QRect cell = StringGrid1->cellRect(point.Y, point.X);
    const QPoint middle = StringGrid1->viewport()->rect().center();
    QScrollBar* h = StringGrid1->horizontalScrollBar();
    QScrollBar* v = StringGrid1->verticalScrollBar();
    h->setValue(h->value() + cell.center().x() - middle.x());
    v->setValue(v->value() + cell.center().y() - middle.y());
}

void TForm1::actShowStartExecute() { ShowPoint(MapInfo().SokoPos); }

void TForm1::actShowBoxExecute() { ShowPoint(MapInfo().BoxPos); }

void TForm1::actShowEndExecute() { ShowPoint(MapInfo().TargetPos); }

void TForm1::UpdatePointActions() {
    FMenu.ShowStart->setEnabled(kestrow::IsPlaced(MapInfo().SokoPos));
    FMenu.ShowBox->setEnabled(kestrow::IsPlaced(MapInfo().BoxPos));
    FMenu.ShowEnd->setEnabled(kestrow::IsPlaced(MapInfo().TargetPos));
}

void TForm1::actAboutExecute() {
    if (!FSeams.showAbout) return;
    const QString text = QStringLiteral(
                             "<p><b>Kestrow</b> %1</p>"
                             "<p>A test bench for path searching on box-pushing grids: move paths and push "
                             "paths, found by breadth-first search and A*.</p>"
                             "<p>%2<br>%3</p>"
                             "<p><a href=\"mailto:%4\">%4</a><br><a href=\"%5\">%5</a></p>")
                             .arg(QStringLiteral(KESTROW_VERSION), QString::fromUtf8(kAuthorLine),
                                  QString::fromUtf8(kRightsNotice), QString::fromUtf8(kMakerMail),
                                  QString::fromUtf8(kMakerUrl));
    FSeams.showAbout(this, QStringLiteral("About Kestrow"), text);
}
