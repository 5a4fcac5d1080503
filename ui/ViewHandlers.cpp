// The points scrolled into view, and the about box.

#include <QAction>

#include "AboutLinks.h"
#include "CellGrid.h"
#include "RecordChecks.h"
#include "UnitMain.h"

namespace {

// Scrolls only when the point is placed; an unplaced start, box or end leaves the grid where it
// is.
void CentreOn(CellGrid* grid, TPoint point) {
    if (kestrow::IsPlaced(point)) grid->centreOn(point.X, point.Y);
}

}  // namespace

void TForm1::actShowStartExecute() { CentreOn(StringGrid1, MapInfo().SokoPos); }

void TForm1::actShowBoxExecute() { CentreOn(StringGrid1, MapInfo().BoxPos); }

void TForm1::actShowEndExecute() { CentreOn(StringGrid1, MapInfo().TargetPos); }

// Each "show" entry is enabled exactly while its point is placed, matching the check CentreOn
// makes before it scrolls.
void TForm1::UpdatePointActions() {
    FMenu.ShowStart->setEnabled(kestrow::IsPlaced(MapInfo().SokoPos));
    FMenu.ShowBox->setEnabled(kestrow::IsPlaced(MapInfo().BoxPos));
    FMenu.ShowEnd->setEnabled(kestrow::IsPlaced(MapInfo().TargetPos));
}

void TForm1::actAboutExecute() {
    // An empty showAbout seam means the window shows no about box, and the text is not even built.
    if (!FSeams.showAbout) return;
    // The version and the four strings fill %1 to %5 in order; the mail address and the link each
    // appear twice, as the shown text and as the link's target.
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
