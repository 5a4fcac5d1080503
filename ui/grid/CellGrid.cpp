/*
 * Shows a scrollable grid of map cells and turns mouse, key and wheel input into cell selection
 * and zoom requests. At a cell size, each dirty rectangle is drawn into a CellCanvas: the line
 * colour first, then each cell through the draw callback, then the marks. When shrunk, each screen
 * pixel stands for a block of cells coloured by the block callback. Scroll bar values are pixel
 * offsets into the whole map, converted with cellPixel and pixelCell, and changed cells repaint
 * only the rectangles that hold them.
 */
#include "CellGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QImage>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <iterator>

#include "CellColours.h"
#include "RecordChecks.h"

namespace {

const QColor kBackground = kestrow::kGridBackground;
const QColor kLineColour = kestrow::kGridLineColour;

// More strips of changed cells than this are repainted as the block that holds them: the paint
// system merges every rectangle into one region, which grows costly with thousands of them.
constexpr size_t kManyStrips = 4096;
// The smallest cell, in pixels, that shows a mark: below it a cross would be a blot.
constexpr int kSmallestMark = 4;

// Moves through the ascending size list one entry per step, clamping at both ends; a size not in
// the list goes to its neighbour first. Example: 7 becomes 8 on one step up and 6 on one step
// down, and 60 stays 60 going up.
int steppedCellSize(int size, int steps) {
    const std::vector<int>& sizes = CellGrid::cellSizeSteps();
    for (; steps > 0; --steps) {
        const auto next = std::upper_bound(sizes.begin(), sizes.end(), size);
        size = next == sizes.end() ? sizes.back() : *next;
    }
    for (; steps < 0; ++steps) {
        const auto below = std::lower_bound(sizes.begin(), sizes.end(), size);
        size = below == sizes.begin() ? sizes.front() : *std::prev(below);
    }
    return size;
}

}  // namespace

const std::vector<int>& CellGrid::cellSizeSteps() {
    // Must stay ascending: steppedCellSize searches it with upper_bound and lower_bound, and
    // fittingCellSize reads its ends as the smallest and largest size.
    static const std::vector<int> sizes = {2, 3, 4, 5, 6, 8, 10, 12, 14, 16, 20, 24, 28, 32, 40, 48, 60};
    return sizes;
}

CellGrid::CellGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // Tracking lets moves with no button pressed reach mouseMoveEvent and the mouse-move callback.
    viewport()->setMouseTracking(true);
    // Cells cover the viewport themselves: no background fill by Qt before each paint.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    updateScrollBars();
}

void CellGrid::setColumnCount(int count) {
    cols_ = std::max(1, count);
    // Keeps the current cell inside the grid when the grid gets narrower.
    currentCol_ = std::min(currentCol_, cols_ - 1);
    updateScrollBars();
    viewport()->update();
}

void CellGrid::setRowCount(int count) {
    rows_ = std::max(1, count);
    currentRow_ = std::min(currentRow_, rows_ - 1);
    updateScrollBars();
    viewport()->update();
}

void CellGrid::setCellSize(int size) {
    shrink_ = 0;
    cellSize_ = std::max(1, size);
    updateScrollBars();
    viewport()->update();
}

QRect CellGrid::cellRect(int row, int col) const {
    return QRect(cellPixel(col) - horizontalScrollBar()->value(), cellPixel(row) - verticalScrollBar()->value(),
                 cellExtent(), cellExtent());
}

QSize CellGrid::mapPixels() const {
    // A partial block still takes a pixel: 1000 columns at 3 cells a pixel give 334 pixels.
    if (shrink_) return {(cols_ + shrink_ - 1) / shrink_, (rows_ + shrink_ - 1) / shrink_};
    return {cols_ * pitch(), rows_ * pitch()};
}

QRect CellGrid::visibleCells() const {
    const int top = pixelCell(verticalScrollBar()->value()), left = pixelCell(horizontalScrollBar()->value());
    const int bottom = std::min(rows_ - 1, pixelCell(verticalScrollBar()->value() + viewport()->height() - 1));
    const int right = std::min(cols_ - 1, pixelCell(horizontalScrollBar()->value() + viewport()->width() - 1) +
                                              std::max(0, shrink_ - 1));
    // When shrunk, right and bottom each widen by shrink_ - 1 cells, then clamp to the last row
    // and column.
    return QRect(QPoint(left, top), QPoint(right, std::min(rows_ - 1, bottom + std::max(0, shrink_ - 1))));
}

void CellGrid::setCellMarks(std::vector<uint8_t> marks, int columns) {
    if (marks.empty() && marks_.empty()) return;
    marks_ = std::move(marks);
    // No columns when there are no marks, so cellMarked answers false for every cell.
    markColumns_ = marks_.empty() ? 0 : std::max(1, columns);
    viewport()->update();
}

bool CellGrid::cellMarked(int row, int col) const {
    if (row < 0 || col < 0 || col >= markColumns_) return false;
    // The index is worked out in size_t, so a large row times the column count cannot overflow
    // int; anything past the end of the marks counts as unmarked.
    const size_t at = size_t(row) * size_t(markColumns_) + size_t(col);
    return at < marks_.size() && marks_[at] != 0;
}

const QColor& CellGrid::markColour() {
    static const QColor colour(150, 0, 40);
    return colour;
}

QRgb CellGrid::blockColour(int row, int col, int cells) const {
    // Without the callback, every block shows the background.
    return onBlockColour_ ? onBlockColour_(row, col, cells) : kBackground.rgb();
}

void CellGrid::showChange(const kestrow::TWorkspaceChange& change, int rows, int cols) {
    // The row and column counts change first, so the scroll ranges and the clamping fit the new
    // size before its cells are repainted.
    if (change.SizeChanged) {
        setRowCount(rows);
        setColumnCount(cols);
    }
    updateCells(change.Cells);
}

void CellGrid::updateCells(const kestrow::TCellRect& cells) {
    if (cells.Empty()) return;
    // Sent for any non-empty change, even one wholly out of view.
    emit cellsChanged();
    const int left = cellPixel(cells.Col), top = cellPixel(cells.Row);
    // The block ends after its last cell: one pixel further when shrunk, a whole pitch further
    // otherwise.
    const QRect block(left - horizontalScrollBar()->value(), top - verticalScrollBar()->value(),
                      cellPixel(cells.Col + cells.Cols - 1) + (shrink_ ? 1 : pitch()) - left,
                      cellPixel(cells.Row + cells.Rows - 1) + (shrink_ ? 1 : pitch()) - top);
    const QRect shown = block.intersected(viewport()->rect());
    // Only the visible part is queued, and nothing when the block lies off screen.
    if (!shown.isEmpty()) viewport()->update(shown);
}

void CellGrid::updateCells(const std::vector<TPoint>& cells) {
    // Cells side by side in a row go as one strip (a layer's cells come row by row).
    std::vector<kestrow::TCellRect> strips;
    for (TPoint cell : cells) {
        if (!strips.empty()) {
            kestrow::TCellRect& last = strips.back();
            // X is the row and Y the column here. A cell joins the strip only when it sits just
            // right of the strip's end in the same row; for example (3,5), (3,6), (3,7), (4,0)
            // give a strip of three at row 3 and a single cell at row 4.
            if (last.Row == cell.X && last.Col + last.Cols == cell.Y) {
                ++last.Cols;
                continue;
            }
        }
        strips.push_back(kestrow::TCellRect::Cell(cell.X, cell.Y));
    }
    if (strips.size() <= kManyStrips) {
        for (const kestrow::TCellRect& strip : strips) updateCells(strip);
        return;
    }
    // The box starts inverted, so the first cell sets all four edges.
    int top = rows_, left = cols_, bottom = -1, right = -1;
    for (TPoint cell : cells) {
        top = std::min(top, cell.X);
        bottom = std::max(bottom, cell.X);
        left = std::min(left, cell.Y);
        right = std::max(right, cell.Y);
    }
    updateCells(kestrow::TCellRect{top, left, bottom - top + 1, right - left + 1});
}

bool CellGrid::cellAt(QPoint pixel, int& row, int& col) const {
    const int x = pixel.x() + horizontalScrollBar()->value();
    const int y = pixel.y() + verticalScrollBar()->value();
    // Positions above or left of the map are refused before they are turned into a cell.
    if (x < 0 || y < 0) return false;
    const int r = pixelCell(y), c = pixelCell(x);
    if (r >= rows_ || c >= cols_) return false;
    row = r;
    col = c;
    return true;
}

void CellGrid::trySelectCell(int row, int col) {
    if (row < 0 || col < 0 || row >= rows_ || col >= cols_) return;
    bool canSelect = true;
    // The callback may refuse by clearing canSelect; the current cell and the view then stay as
    // they are.
    if (onSelectCell_) onSelectCell_(row, col, canSelect);
    if (!canSelect) return;
    currentRow_ = row;
    currentCol_ = col;
    scrollToCell(row, col);
}

void CellGrid::centreOn(int row, int col) {
    const QRect cell = cellRect(row, col);
    const QPoint middle = viewport()->rect().center();
    // Shifts by the distance between the cell's centre and the viewport's centre; setValue clamps
    // to the range, so cells near the map's edges may stay off centre.
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + cell.center().x() - middle.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() + cell.center().y() - middle.y());
}

void CellGrid::centreOn(TPoint cell) {
    if (kestrow::InGrid(cell, cols_, rows_)) centreOn(cell.X, cell.Y);
}

void CellGrid::follow(TPoint cell) {
    // Scrolls only when the cell is not wholly in view.
    if (kestrow::InGrid(cell, cols_, rows_) && !viewport()->rect().contains(cellRect(cell.X, cell.Y))) centreOn(cell);
}

void CellGrid::zoomBy(int steps, QPoint at) {
    if (!shrink_) return requestCellSize(steppedCellSize(cellSize_, steps), at);
    // From the whole map shrunk, a step larger is the smallest cell size; smaller there is none.
    if (steps > 0) requestCellSize(steppedCellSize(cellSizeSteps().front(), steps - 1), at);
}

void CellGrid::zoomIn() { zoomBy(1, viewport()->rect().center()); }

void CellGrid::zoomOut() { zoomBy(-1, viewport()->rect().center()); }

int CellGrid::fittingCellSize() const {
    // The largest size at which every cell, with its line, fits without scroll bars.
    const QSize room = maximumViewportSize();
    // Example: an 800 x 600 room and a 100 x 50 map give min(8, 12) = 8, minus the line width.
    // Zero means even the smallest size does not fit, and the largest listed size caps the result.
    const int size = std::min(room.width() / cols_, room.height() / rows_) - gridLineWidth;
    return size < cellSizeSteps().front() ? 0 : std::min(size, cellSizeSteps().back());
}

void CellGrid::fitMap() {
    if (const int size = fittingCellSize()) {
        requestCellSize(size, {0, 0});
    } else {
        // Too large for the smallest size: a pixel for a block of cells, as few cells a block
        // as let the whole map fit.
        const QSize room = maximumViewportSize();
        // Each axis takes a ceiling division and the larger wins: 3000 columns in 1000 pixels need
        // 3 cells a pixel. The max(1, ...) keeps an empty viewport from dividing by zero.
        setShrink(std::max((cols_ + room.width() - 1) / std::max(1, room.width()),
                           (rows_ + room.height() - 1) / std::max(1, room.height())));
    }
    // Fitting always shows the map from its top-left corner.
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

void CellGrid::setShrink(int cellsPerPixel) {
    shrink_ = std::max(1, cellsPerPixel);
    updateScrollBars();
    viewport()->update();
}

void CellGrid::requestCellSize(int size, QPoint keep) {
    // The map position under the pixel `keep` stays under it; positions in cells, fractions kept.
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // Positions are in cells: when shrunk a pixel stands for shrink_ cells, otherwise a pitch is
    // one cell.
    const auto cellsAt = [this](int pixel) { return shrink_ ? double(pixel) * shrink_ : double(pixel) / pitch(); };
    const double atX = cellsAt(keep.x() + h->value()), atY = cellsAt(keep.y() + v->value());
    emit cellSizeRequested(size);
    if (shrink_) setCellSize(cellSize_);  // the size was kept as it was: only the shrinking ends
    // Example: with pitch 10, keep.x 100 and scroll 400, cell 50.0 lies under the pointer; at a
    // new pitch of 20 the scroll becomes 1000 - 100 = 900, which keeps cell 50 there. This reads
    // pitch() after the request, so the new size must be set by the time the signal returns.
    h->setValue(int(atX * pitch()) - keep.x());
    v->setValue(int(atY * pitch()) - keep.y());
}

void CellGrid::scrollToCell(int row, int col) {
    const QRect cell(cellPixel(col), cellPixel(row), cellExtent(), cellExtent());
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    const int w = viewport()->width(), ht = viewport()->height();
    // Scrolls the least that brings the cell wholly into view, putting its left edge at the view's
    // left or its right edge at the view's right; right() is inclusive, hence the + 1.
    if (cell.left() < h->value()) h->setValue(cell.left());
    else if (cell.right() >= h->value() + w) h->setValue(cell.right() + 1 - w);
    if (cell.top() < v->value()) v->setValue(cell.top());
    else if (cell.bottom() >= v->value() + ht) v->setValue(cell.bottom() + 1 - ht);
}

void CellGrid::updateScrollBars() {
    const QSize view = viewport()->size();
    const int fullWidth = mapPixels().width(), fullHeight = mapPixels().height();
    // The range is how far the map overflows the view, and 0 when it fits; one arrow step is a
    // pitch, or 8 pixels when shrunk.
    horizontalScrollBar()->setRange(0, std::max(0, fullWidth - view.width()));
    horizontalScrollBar()->setPageStep(std::max(1, view.width()));
    horizontalScrollBar()->setSingleStep(shrink_ ? 8 : pitch());
    verticalScrollBar()->setRange(0, std::max(0, fullHeight - view.height()));
    verticalScrollBar()->setPageStep(std::max(1, view.height()));
    verticalScrollBar()->setSingleStep(shrink_ ? 8 : pitch());
    emit viewMoved();
}

// At least 1, so PageUp and PageDown always move; when shrunk, each pixel row holds shrink_ map
// rows.
int CellGrid::visibleRows() const { return std::max(1, shrink_ ? viewport()->height() * shrink_ : viewport()->height() / pitch()); }

void CellGrid::paintEvent(QPaintEvent* event) {
    // The parts of the region are painted one by one: a few changed cells far apart, or the
    // strip a scroll uncovered, cost what they cover and not the box around them.
    QPainter painter(viewport());
    for (const QRect& dirty : event->region()) paintArea(painter, dirty);
}

void CellGrid::paintArea(QPainter& painter, const QRect& dirty) {
    if (shrink_) return paintShrunk(painter, dirty);
    const int ox = horizontalScrollBar()->value(), oy = verticalScrollBar()->value();
    canvas_.begin(dirty, viewport()->devicePixelRatioF(), kBackground);

    // The lines are the uncovered rest of the cells' area.
    const QRect cellsArea(-ox, -oy, cols_ * pitch(), rows_ * pitch());
    const QRect linesArea = cellsArea.intersected(dirty);
    // Without the draw callback, only the background is painted.
    if (!linesArea.isEmpty() && onDrawCell_) {
        canvas_.fillRect(linesArea, kLineColour);
        // The first and last rows and columns the dirty area touches, clamped to the grid.
        const int firstCol = (linesArea.left() + ox) / pitch();
        const int lastCol = std::min(cols_ - 1, (linesArea.right() + ox) / pitch());
        const int firstRow = (linesArea.top() + oy) / pitch();
        const int lastRow = std::min(rows_ - 1, (linesArea.bottom() + oy) / pitch());
        for (int r = firstRow; r <= lastRow; ++r)
            for (int c = firstCol; c <= lastCol; ++c)
                onDrawCell_(canvas_, r, c, QRect(c * pitch() - ox, r * pitch() - oy, cellSize_, cellSize_));
        // Marks are drawn after every cell, so no neighbouring cell's fill covers them.
        if (!marks_.empty() && cellSize_ >= kSmallestMark)
            for (int r = firstRow; r <= lastRow; ++r)
                for (int c = firstCol; c <= lastCol; ++c)
                    if (cellMarked(r, c)) drawMark(QRect(c * pitch() - ox, r * pitch() - oy, cellSize_, cellSize_));
    }
    canvas_.end(painter);
}

void CellGrid::drawMark(const QRect& cell) {
    // A cross over the middle half of the cell and more, its strokes a pixel thick for every 12
    // of the cell: squares along both diagonals, as the canvas fills rectangles only.
    const int size = cell.width();
    // Example: a 20-pixel cell gives a span of 12, a thickness of 1 and an offset of 4, so twelve
    // squares go on each diagonal; a 4-pixel cell gives a span of 3 at offset 0.
    const int span = std::max(3, size * 3 / 5);
    const int thick = std::max(1, size / 12);
    const int left = cell.x() + (size - span) / 2, top = cell.y() + (size - span) / 2;
    for (int i = 0; i + thick <= span; ++i) {
        canvas_.fillRect(QRect(left + i, top + i, thick, thick), markColour());
        canvas_.fillRect(QRect(left + span - thick - i, top + i, thick, thick), markColour());
    }
}

void CellGrid::paintShrunk(QPainter& painter, const QRect& dirty) {
    // A pixel for each block of cells, written straight into a picture of the dirty part.
    const int ox = horizontalScrollBar()->value(), oy = verticalScrollBar()->value();
    // This image does not use the canvas: it is made for each dirty rectangle, one pixel per
    // logical pixel.
    QImage picture(dirty.size(), QImage::Format_RGB32);
    picture.fill(kBackground);
    const QSize map = mapPixels();
    for (int y = 0; y < dirty.height(); ++y) {
        const int mapY = dirty.top() + y + oy;
        if (mapY < 0 || mapY >= map.height()) continue;
        auto* pixels = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < dirty.width(); ++x) {
            const int mapX = dirty.left() + x + ox;
            // mapY * shrink_ and mapX * shrink_ are the first row and column of the block; pixels
            // beyond the map keep the background.
            if (mapX >= 0 && mapX < map.width()) pixels[x] = blockColour(mapY * shrink_, mapX * shrink_, shrink_);
        }
    }
    painter.drawImage(dirty.topLeft(), picture);
}

void CellGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The scroll ranges and page steps depend on the viewport's size.
    updateScrollBars();
}

void CellGrid::scrollContentsBy(int dx, int dy) {
    // The pixels still in view move; only what comes into view is painted.
    viewport()->scroll(dx, dy);
    emit viewMoved();
}

void CellGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    int r = 0, c = 0;
    if (!cellAt(event->position().toPoint(), r, c)) return;
    selecting_ = true;
    // A press takes a new stroke number only when it lands on a cell.
    ++strokes_;
    trySelectCell(r, c);
}

void CellGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pixel = event->position().toPoint();
    if (selecting_ && (event->buttons() & Qt::LeftButton)) {
        // Dragging moves the current cell, so every further cell entered is selected once.
        int r = 0, c = 0;
        // Fires only on entering a different cell, so a drag within one cell selects nothing more;
        // a refused cell is tried again on the next move, since the current cell did not change.
        if (cellAt(pixel, r, c) && (r != currentRow_ || c != currentCol_)) trySelectCell(r, c);
    }
    // The callback gets every move, pressed or not, in viewport pixels.
    if (onMouseMove_) onMouseMove_(event->modifiers(), pixel.x(), pixel.y());
}

void CellGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) selecting_ = false;
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void CellGrid::keyPressEvent(QKeyEvent* event) {
    int c = currentCol_, r = currentRow_;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
        case Qt::Key_Left: --c; break;
        case Qt::Key_Right: ++c; break;
        case Qt::Key_Up: --r; break;
        case Qt::Key_Down: ++r; break;
        case Qt::Key_PageUp: r -= visibleRows(); break;
        case Qt::Key_PageDown: r += visibleRows(); break;
        // Home and End go to the ends of the row; with Ctrl they also go to the first or last row.
        case Qt::Key_Home: c = 0; if (ctrl) r = 0; break;
        case Qt::Key_End: c = cols_ - 1; if (ctrl) r = rows_ - 1; break;
        // Other keys go on to the scroll area and are not accepted here.
        default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    // Clamped, so PageDown near the end still stops on the last row.
    c = std::clamp(c, 0, cols_ - 1);
    r = std::clamp(r, 0, rows_ - 1);
    if (r != currentRow_ || c != currentCol_) trySelectCell(r, c);
    event->accept();
}

void CellGrid::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // A notch is 120; fine-grained wheels add up to whole steps.
    wheelAngle_ += event->angleDelta().y();
    // Integer division keeps the sign: three deltas of 40 reach one step, and -130 gives -1 with
    // -10 carried over to the next event.
    const int steps = wheelAngle_ / 120;
    wheelAngle_ -= steps * 120;
    if (steps != 0) zoomBy(steps, event->position().toPoint());
    event->accept();
}
