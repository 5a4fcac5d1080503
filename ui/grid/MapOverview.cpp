/*
 * Paints a small picture of the whole map, one pixel per block of cells_ by cells_ cells, over the
 * grid's top right corner, with a red frame round the cells in view. The grid's viewMoved signal
 * drives follow. It hides the overview unless it is wanted and the map is clearly larger than the
 * view. Otherwise it works out cells_ from the room available, redraws when stale, then places,
 * shows and raises it. cellsChanged only marks the picture stale and starts a single-shot timer,
 * so a burst of changes redraws once. Clicks and drags centre the grid on the cell under the
 * pointer.
 */
#include "MapOverview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

#include "CellGrid.h"

namespace {

// The frame around the picture, and how long a burst of cell changes is waited out.
constexpr int kBorder = 1;
constexpr int kRedrawDelayMs = 250;

}  // namespace

MapOverview::MapOverview(CellGrid* grid) : QFrame(grid), grid_(grid) {
    setObjectName(QStringLiteral("MapOverview"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(kBorder);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("The whole map; click or drag to move the view"));
    redrawSoon_.setSingleShot(true);
    redrawSoon_.setInterval(kRedrawDelayMs);
    connect(&redrawSoon_, &QTimer::timeout, this, &MapOverview::redraw);
    connect(grid_, &CellGrid::viewMoved, this, &MapOverview::follow);
    // The flag is set even while hidden, so the next follow redraws. A running timer is not
    // restarted, so the burst's first change fixes when the redraw happens.
    connect(grid_, &CellGrid::cellsChanged, this, [this] {
        stale_ = true;
        if (isVisible() && !redrawSoon_.isActive()) redrawSoon_.start();
    });
    hide();
}

void MapOverview::setWanted(bool wanted) {
    wanted_ = wanted;
    follow();
}

bool MapOverview::mapClearlyLarger(QSize view, QSize map) {
    // A map of no extent counts as wholly shown. For example, a view of 300 pixels on a map of 400
    // gives 0.75, which is below 0.9.
    const auto shownPart = [](int view, int map) { return map <= 0 ? 1.0 : double(view) / double(map); };
    return shownPart(view.width(), map.width()) < kShownPart || shownPart(view.height(), map.height()) < kShownPart;
}

void MapOverview::follow() {
    // The scroll bars' ranges are the map's pixels past the view's.
    const QScrollBar* across = grid_->horizontalScrollBar();
    const QScrollBar* down = grid_->verticalScrollBar();
    // The map's size is the scroll range plus the page: a maximum of 200 with a page step of 500
    // means a map of 700 pixels.
    const bool larger = mapClearlyLarger({across->pageStep(), down->pageStep()},
                                         {across->maximum() + across->pageStep(), down->maximum() + down->pageStep()});
    if (!wanted_ || !larger) {
        hide();
        return;
    }
    // At most a third of the view a side, so that most of the view stays free.
    const QSize view = grid_->viewport()->size();
    // For example, a 600x450 view gives 150, clamped to 140. A 1000-cell side then needs
    // (1000+139)/140 = 8 cells a pixel, giving a picture 125 pixels a side.
    const int room = std::clamp(std::min(view.width(), view.height()) / 3, 32, kSide);
    const int side = std::max(grid_->rowCount(), grid_->columnCount());
    const int cells = std::max(1, (side + room - 1) / room);
    if (cells != cells_ || picture_.isNull() ||
        picture_.size() != QSize((grid_->columnCount() + cells - 1) / cells, (grid_->rowCount() + cells - 1) / cells)) {
        cells_ = cells;
        stale_ = true;
    }
    // Redrawing must come before place, which sizes the frame from the picture.
    if (stale_) redraw();
    place();
    show();
    raise();
    update();
}

void MapOverview::redraw() {
    // Rounding up gives a partial last block a pixel of its own: 1001 columns at 8 a pixel give
    // 126.
    const QSize size((grid_->columnCount() + cells_ - 1) / cells_, (grid_->rowCount() + cells_ - 1) / cells_);
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        // An RGB32 scan line holds one 32-bit value per pixel, so it is written as QRgb.
        auto* pixels = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) pixels[x] = grid_->blockColour(y * cells_, x * cells_, cells_);
    }
    picture_ = std::move(picture);
    stale_ = false;
    update();
}

void MapOverview::place() {
    const QSize size = picture_.size() + QSize(2 * kBorder, 2 * kBorder);
    const QRect view = grid_->viewport()->geometry();
    // The frame is a child of the grid, so the viewport's geometry is in the same coordinates; it
    // sits 4 pixels in from the top and right.
    setGeometry(view.right() - size.width() - 4, view.top() + 4, size.width(), size.height());
}

void MapOverview::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(kBorder, kBorder, picture_);
    // The part of the map in view.
    const QRect cells = grid_->visibleCells();
    // At least 2 pixels a side keeps the frame visible when the view covers less than a block.
    const QRect shown(kBorder + cells.left() / cells_, kBorder + cells.top() / cells_,
                      std::max(2, cells.width() / cells_), std::max(2, cells.height() / cells_));
    painter.setPen(QPen(QColor(220, 30, 30), 1));
    painter.drawRect(shown.adjusted(0, 0, -1, -1));
}

void MapOverview::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) moveViewTo(event->position().toPoint());
}

void MapOverview::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) moveViewTo(event->position().toPoint());
}

void MapOverview::moveViewTo(QPoint pixel) {
    // Taking off the border, scaling by cells_ and adding half a block aims at the block's middle:
    // with cells_ 8, y 11 gives row 84.
    const int row = std::clamp((pixel.y() - kBorder) * cells_ + cells_ / 2, 0, grid_->rowCount() - 1);
    const int col = std::clamp((pixel.x() - kBorder) * cells_ + cells_ / 2, 0, grid_->columnCount() - 1);
    grid_->centreOn(row, col);
}
