/*
 * Builds a sunken panel holding a two-column grid layout with one row per entry of the table
 * below: a colour swatch label on the left and a plain-text name on the right. The rows follow the
 * table's order, and a stretch row after the last one keeps them packed at the top.
 */
#include "CellLegend.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "CellColours.h"

#include <string_view>

CellLegend::CellLegend(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* rows = new QGridLayout(this);
    rows->setContentsMargins(6, 6, 6, 6);
    rows->setHorizontalSpacing(6);
    rows->setVerticalSpacing(4);
    const struct {
        int32_t state;
        const char* name;
    } entries[] = {
        {kestrow::csRoad, "Road"},
        {kestrow::csWall, "Wall"},
        {kestrow::csStart, "Start"},
        {kestrow::csBox, "Box"},
        {kestrow::csEnd, "End"},
        {kestrow::csOtherBox, "Other box"},
        {kestrow::csRoad, "Goal"},
        {kestrow::csSearched, "Searched"},
        {kestrow::csPath, "Path"},
        {kestrow::csPathAgain, "Path crossed again"},
        {kestrow::csWalked, "Walked (player)"},
        {kestrow::csPushed, "Pushed (player)"},
    };
    int row = 0;
    for (const auto& entry : entries) {
        // A framed swatch: white and black cells must stand out from the panel too.
        QPixmap swatch(14, 14);
        // The grey 14x14 fill with the 12x12 inner colour drawn at (1,1) leaves a one-pixel grey
        // frame round each swatch.
        swatch.fill(QColor(128, 128, 128));
        QPixmap inner(12, 12);
        inner.fill(kestrow::CellColour(entry.state));
        {
            // The painter lives only in this block, so painting on the swatch has ended before the
            // label takes the pixmap.
            QPainter painter(&swatch);
            painter.drawPixmap(1, 1, inner);
            // "Goal" has the road's colour and is told apart only by the goal mark, placed by
            // GoalMarkRect within the inner 12-pixel square at (1,1).
            if (std::string_view(entry.name) == "Goal") {
                int x = 0, y = 0, size = 0;
                kestrow::GoalMarkRect(1, 1, 12, x, y, size);
                painter.fillRect(x, y, size, size, kestrow::kGoalMarkColour);
            }
        }
        auto* colour = new QLabel(this);
        colour->setPixmap(swatch);
        auto* name = new QLabel(QString::fromLatin1(entry.name), this);
        // With plain text, a name is never read as rich text.
        name->setTextFormat(Qt::PlainText);
        rows->addWidget(colour, row, 0);
        rows->addWidget(name, row, 1);
        ++row;
    }
    // The row after the last entry takes all spare height.
    rows->setRowStretch(row, 1);
}
