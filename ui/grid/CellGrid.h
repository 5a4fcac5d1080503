#pragma once
// A grid of equal square cells in a scroll area, and its view of them: the cell size by steps
// or to fit, a cell brought to the middle or kept in view, and changed cells drawn again. It
// owns no cell data: every cell is drawn by the draw-cell callback, and a cell becomes current
// only through the select-cell callback. Cells are named (row, column) throughout.

#include <QAbstractScrollArea>

#include <cstdint>
#include <functional>
#include <vector>

#include "CellCanvas.h"
#include "MapRecords.h"
#include "WorkspaceChange.h"

/// The map's cell grid: column and row counts, one cell size, one-pixel lines between cells.
/// Paints only the cells that lie in the exposed part of the viewport; a change of some cells
/// repaints just those, and scrolling moves the pixels and paints only the strip it uncovers.
class CellGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    /// Draws one cell into its rectangle (viewport coordinates).
    using DrawCellFn = std::function<void(CellCanvas& canvas, int row, int col, const QRect& rect)>;
    /// Asked before a cell becomes current; clearing canSelect keeps the old current cell.
    using SelectCellFn = std::function<void(int row, int col, bool& canSelect)>;
    /// Told about every pointer move over the viewport, with or without a button held.
    using MouseMoveFn = std::function<void(Qt::KeyboardModifiers modifiers, int x, int y)>;
    /// The colour of one pixel that stands for the block of cells `cells` by `cells` whose first
    /// cell is (row, col): the block may reach past the grid's last row or column.
    using BlockColourFn = std::function<QRgb(int row, int col, int cells)>;

    /// The cell sizes zooming steps through, smallest to largest: small steps where a pixel
    /// counts, larger ones above. The first and the last bound every size the view asks for.
    static const std::vector<int>& cellSizeSteps();
    /// Width of the lines between cells, in pixels.
    static constexpr int gridLineWidth = 1;

    explicit CellGrid(QWidget* parent = nullptr);

    int rowCount() const { return rows_; }
    int columnCount() const { return cols_; }
    /// Counts below 1 become 1; the current cell is kept inside the grid.
    void setRowCount(int count);
    void setColumnCount(int count);

    /// The width and the height of a cell, in pixels.
    int cellSize() const { return cellSize_; }
    void setCellSize(int size);

    /// The current cell.
    int currentRow() const { return currentRow_; }
    int currentColumn() const { return currentCol_; }

    /// Rectangle of a cell in viewport coordinates (it may lie outside the viewport).
    QRect cellRect(int row, int col) const;
    /// The cell under a viewport pixel; false over the lines' far side or beyond the last cell.
    bool cellAt(QPoint pixel, int& row, int& col) const;

    /// Draws a block of cells again, as far as it is in view.
    void updateCells(const kestrow::TCellRect& cells);
    /// Follows a change of the map: takes its size (rows, columns) when that changed, then draws
    /// the cells it names again.
    void showChange(const kestrow::TWorkspaceChange& change, int rows, int cols);
    /// Draws these cells again: side by side in a row they go as one strip, and very many
    /// strips as the block that holds them.
    void updateCells(const std::vector<TPoint>& cells);

    /// True while the left button, pressed on a cell, is held: the cells it enters form a stroke.
    bool selecting() const { return selecting_; }
    /// Counts the strokes begun so far; the cells painted by one stroke share its number.
    int strokeNumber() const { return strokes_; }

    /// Asks the select-cell callback about a cell and makes it current when allowed.
    void trySelectCell(int row, int col);
    /// Scrolls the least needed to show the whole cell.
    void scrollToCell(int row, int col);
    /// Scrolls the cell to the middle of the view, as far as the map reaches.
    void centreOn(int row, int col);
    /// The same for a point; one not placed, or off the grid, is not shown.
    void centreOn(TPoint cell);
    /// Follows a moving cell (the man of a path played back): once it has left the view, it comes
    /// to the middle, so that the view jumps now and then instead of scrolling at every step.
    void follow(TPoint cell);

    /// Asks for the cell size `steps` steps larger (below 0: smaller), keeping the map position
    /// under the viewport pixel `at` where it is.
    void zoomBy(int steps, QPoint at);
    /// One step larger or smaller about the middle of the view.
    void zoomIn();
    void zoomOut();
    /// Asks for the largest cell size at which every cell fits without scroll bars, and shows
    /// the map from its first cell; a map too large for the smallest cell size is drawn whole
    /// with one pixel for a block of cells (see cellsPerPixel).
    void fitMap();
    /// The cell size at which the map fills the view best without scroll bars, within the steps;
    /// 0 when even the smallest step is too large.
    int fittingCellSize() const;
    /// Above 0 while the whole map is drawn at that many cells a side per pixel, without lines
    /// (after fitMap); 0 while cells are cellSize pixels. Any other size given ends it.
    int cellsPerPixel() const { return shrink_; }

    /// A mark drawn over some cells after the cell itself (a diagonal cross, from 4 pixels a
    /// cell up; none while the whole map is shrunk below a pixel a cell): one flag per cell, row
    /// by row, `columns` a row; empty for none. The flags are kept as given and read at each
    /// paint, a flag per cell painted; a cell past their rows or columns has none.
    void setCellMarks(std::vector<uint8_t> marks, int columns);
    bool cellMarked(int row, int col) const;
    /// The marks' colour: a dark red, apart from the start point's bright one.
    static const QColor& markColour();

    /// The cells in view, as far as the grid reaches (rows down, columns across).
    QRect visibleCells() const;
    /// The colour of a block of cells, as the colour callback gives it; the background without one.
    QRgb blockColour(int row, int col, int cells) const;

    void setDrawCellHandler(DrawCellFn fn) { onDrawCell_ = std::move(fn); }
    void setSelectCellHandler(SelectCellFn fn) { onSelectCell_ = std::move(fn); }
    void setMouseMoveHandler(MouseMoveFn fn) { onMouseMove_ = std::move(fn); }
    void setBlockColourHandler(BlockColourFn fn) { onBlockColour_ = std::move(fn); }

    QSize sizeHint() const override { return {400, 300}; }

signals:
    /// The view asks for another cell size (zooming, Ctrl with the wheel, fitting); whoever keeps
    /// the size answers with setCellSize before this returns, or keeps the size as it is.
    void cellSizeRequested(int size);
    /// The part of the map in view moved or changed its size.
    void viewMoved();
    /// Some cells are drawn again: what they show has changed.
    void cellsChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int pitch() const { return cellSize_ + gridLineWidth; }
    // A cell's first pixel across or down the whole map, and the cell of a map pixel.
    int cellPixel(int cell) const { return shrink_ ? cell / shrink_ : cell * pitch(); }
    int pixelCell(int pixel) const { return shrink_ ? pixel * shrink_ : pixel / pitch(); }
    int cellExtent() const { return shrink_ ? 1 : cellSize_; }
    QSize mapPixels() const;
    void setShrink(int cellsPerPixel);
    void paintShrunk(QPainter& painter, const QRect& dirty);
    void drawMark(const QRect& cell);
    void requestCellSize(int size, QPoint keep);
    void updateScrollBars();
    int visibleRows() const;
    void paintArea(QPainter& painter, const QRect& dirty);

    int rows_ = 5;
    int cols_ = 5;
    int cellSize_ = 24;
    int shrink_ = 0;          // cells a side per pixel while the whole map is shown below a pixel a cell
    int currentRow_ = 0;
    int currentCol_ = 0;
    bool selecting_ = false;  // left button held since a press on a cell
    int strokes_ = 0;
    int wheelAngle_ = 0;      // Ctrl+wheel turn not yet a whole step
    std::vector<uint8_t> marks_;  // a flag per cell marked, row by row
    int markColumns_ = 0;
    CellCanvas canvas_;
    DrawCellFn onDrawCell_;
    SelectCellFn onSelectCell_;
    MouseMoveFn onMouseMove_;
    BlockColourFn onBlockColour_;
};
