/*
 * Implements the cell grid as a scroll area with virtual content: the scroll bars span cols ×
 * pitch by rows × pitch pixels, where a pitch is a cell's size plus the one-pixel line, and every
 * cell's place comes from its index and the scroll values. Painting goes region by region through
 * the canvas: the line colour fills the cells' area, and the draw-cell callback covers each cell
 * on top of it. Mouse presses, drags and the navigation keys all end in trySelectCell, which asks
 * the select-cell callback before moving the current cell and scrolling to it. Ctrl+wheel turns
 * into zoom steps.
 */
#include "CellGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "CellColours.h"

namespace {
const QColor kBackground = kGridBackground;
const QColor kLineColour = kGridLineColour;
}  // namespace

// StrongFocus lets the keys reach keyPressEvent; mouse tracking makes mouseMoveEvent fire with no
// button held.
CellGrid::CellGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    // Cells cover the viewport themselves: no background fill by Qt before each paint.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    updateScrollBars();
}

// After a shrink the current column moves inside: current 7 with a new count of 5 gives 4.
void CellGrid::setColCount(int count) {
    cols_ = std::max(1, count);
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

// A width of at least 1 keeps the pitch at 2 or more, so the pitch divisions never divide by zero.
void CellGrid::setDefaultColWidth(int width) {
    colWidth_ = std::max(1, width);
    updateScrollBars();
    viewport()->update();
}

void CellGrid::setDefaultRowHeight(int height) {
    rowHeight_ = std::max(1, height);
    updateScrollBars();
    viewport()->update();
}

// With 64-pixel cells the pitch is 65: column 3 starts at content x 195, and at scroll 100 its
// rectangle starts at x 95.
QRect CellGrid::cellRect(int col, int row) const {
    return QRect(col * pitchX() - horizontalScrollBar()->value(),
                 row * pitchY() - verticalScrollBar()->value(), colWidth_, rowHeight_);
}

// The block spans whole pitches, so it takes in the line after each cell; a block wholly out of
// view posts no update.
void CellGrid::updateCells(int row, int col, int rows, int cols) {
    if (rows <= 0 || cols <= 0) return;
    const QRect block(col * pitchX() - horizontalScrollBar()->value(), row * pitchY() - verticalScrollBar()->value(),
                      cols * pitchX(), rows * pitchY());
    const QRect shown = block.intersected(viewport()->rect());
    if (!shown.isEmpty()) viewport()->update(shown);
}

// Integer division puts the line right of a cell into that cell: x 64 with pitch 65 is column 0.
// Negatives are refused first, because division truncates toward zero and -5 / 65 would give
// column 0.
bool CellGrid::mouseToCell(QPoint pixel, int& col, int& row) const {
    const int x = pixel.x() + horizontalScrollBar()->value();
    const int y = pixel.y() + verticalScrollBar()->value();
    if (x < 0 || y < 0) return false;
    const int c = x / pitchX(), r = y / pitchY();
    if (c >= cols_ || r >= rows_) return false;
    col = c;
    row = r;
    return true;
}

// canSelect starts true, so with no callback set every cell inside the grid is taken.
void CellGrid::trySelectCell(int col, int row) {
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return;
    bool canSelect = true;
    if (onSelectCell_) onSelectCell_(col, row, canSelect);
    if (!canSelect) return;
    currentCol_ = col;
    currentRow_ = row;
    scrollToCell(col, row);
}

// Works in content pixels. QRect::right() is left + width - 1, hence the + 1: a cell from 650 to
// 713 in a 400-pixel viewport scrolled to 0 sets the scroll to 314.
void CellGrid::scrollToCell(int col, int row) {
    const QRect cell(col * pitchX(), row * pitchY(), colWidth_, rowHeight_);
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    const int w = viewport()->width(), ht = viewport()->height();
    if (cell.left() < h->value()) h->setValue(cell.left());
    else if (cell.right() >= h->value() + w) h->setValue(cell.right() + 1 - w);
    if (cell.top() < v->value()) v->setValue(cell.top());
    else if (cell.bottom() >= v->value() + ht) v->setValue(cell.bottom() + 1 - ht);
}

// A grid smaller than the viewport gets a range of 0 to 0 and does not scroll. One step is one
// pitch, so a single scroll step moves one cell.
void CellGrid::updateScrollBars() {
    const QSize view = viewport()->size();
    const int fullWidth = cols_ * pitchX(), fullHeight = rows_ * pitchY();
    horizontalScrollBar()->setRange(0, std::max(0, fullWidth - view.width()));
    horizontalScrollBar()->setPageStep(std::max(1, view.width()));
    horizontalScrollBar()->setSingleStep(pitchX());
    verticalScrollBar()->setRange(0, std::max(0, fullHeight - view.height()));
    verticalScrollBar()->setPageStep(std::max(1, view.height()));
    verticalScrollBar()->setSingleStep(pitchY());
}

// Counts only whole pitches, and at least 1, so PageUp and PageDown always move.
int CellGrid::visibleRows() const { return std::max(1, viewport()->height() / pitchY()); }

void CellGrid::paintEvent(QPaintEvent* event) {
    // The parts of the region are painted one by one: a few changed cells far apart, or the
    // strip a scroll uncovered, cost what they cover and not the box around them.
    QPainter painter(viewport());
    for (const QRect& dirty : event->region()) paintArea(painter, dirty);
}

// Outside the cells' area the canvas keeps the background colour. With no draw-cell callback set,
// nothing but the background is drawn.
void CellGrid::paintArea(QPainter& painter, const QRect& dirty) {
    const int ox = horizontalScrollBar()->value(), oy = verticalScrollBar()->value();
    canvas_.begin(dirty, viewport()->devicePixelRatioF(), kBackground);

    // The lines are the uncovered rest of the cells' area.
    const QRect cellsArea(-ox, -oy, cols_ * pitchX(), rows_ * pitchY());
    const QRect linesArea = cellsArea.intersected(dirty);
    if (!linesArea.isEmpty() && onDrawCell_) {
        canvas_.fillRect(linesArea, kLineColour);
        // The first and last cells are found in content coordinates: dirty left 0 at scroll 100
        // gives column 1, which starts at 65 and is partly in view.
        const int firstCol = (linesArea.left() + ox) / pitchX();
        const int lastCol = std::min(cols_ - 1, (linesArea.right() + ox) / pitchX());
        const int firstRow = (linesArea.top() + oy) / pitchY();
        const int lastRow = std::min(rows_ - 1, (linesArea.bottom() + oy) / pitchY());
        for (int r = firstRow; r <= lastRow; ++r)
            for (int c = firstCol; c <= lastCol; ++c)
                onDrawCell_(canvas_, c, r, QRect(c * pitchX() - ox, r * pitchY() - oy, colWidth_, rowHeight_));
    }
    canvas_.end(painter);
}

void CellGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void CellGrid::scrollContentsBy(int dx, int dy) {
    // The pixels still in view move; only what comes into view is painted.
    viewport()->scroll(dx, dy);
}

// A press beyond the last cell starts no stroke. The stroke count rises even when the callback
// refuses the cell.
void CellGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    int c = 0, r = 0;
    if (!mouseToCell(event->position().toPoint(), c, r)) return;
    selecting_ = true;
    ++strokes_;
    trySelectCell(c, r);
}

void CellGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pixel = event->position().toPoint();
    // Checking the held buttons as well stops the drag once the left button is no longer down.
    if (selecting_ && (event->buttons() & Qt::LeftButton)) {
        // Dragging moves the current cell, so every further cell entered is selected once.
        int c = 0, r = 0;
        if (mouseToCell(pixel, c, r) && (c != currentCol_ || r != currentRow_)) trySelectCell(c, r);
    }
    if (onMouseMove_) onMouseMove_(event->modifiers(), pixel.x(), pixel.y());
}

void CellGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) selecting_ = false;
    QAbstractScrollArea::mouseReleaseEvent(event);
}

// The target is worked out first and then clamped, so PageDown near the end stops at the last row.
// A key that leaves the cell unchanged does not ask the callback at all.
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
        case Qt::Key_Home: c = 0; if (ctrl) r = 0; break;
        case Qt::Key_End: c = cols_ - 1; if (ctrl) r = rows_ - 1; break;
        // Keys not handled here go to the base class and are not accepted here.
        default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    c = std::clamp(c, 0, cols_ - 1);
    r = std::clamp(r, 0, rows_ - 1);
    if (c != currentCol_ || r != currentRow_) trySelectCell(c, r);
    event->accept();
}

void CellGrid::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier) || !onZoom_) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // A notch is 120; fine-grained wheels add up to whole steps.
    wheelAngle_ += event->angleDelta().y();
    // Division truncates toward zero: an angle of -130 gives -1 step and keeps -10.
    const int steps = wheelAngle_ / 120;
    wheelAngle_ -= steps * 120;
    if (steps != 0) onZoom_(steps, event->position().toPoint());
    event->accept();
}
