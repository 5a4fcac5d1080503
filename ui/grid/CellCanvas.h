#pragma once
// The canvas the grid's cells are drawn on.

#include <QColor>
#include <QImage>
#include <QRect>

class QPainter;

/// An image of the part of the grid being painted. A cell is one filled rectangle, written
/// straight into the image's pixels; the image then goes to the screen in one piece. Through a
/// painter every small rectangle costs a fill call with its own set-up, which is most of the
/// time of painting a large grid of small cells.
class CellCanvas {
public:
    /// Starts a paint of `area` (widget coordinates) at the device's pixel ratio, filled with
    /// `background`. The image's storage is kept from paint to paint.
    void begin(const QRect& area, qreal devicePixelRatio, const QColor& background);
    /// Fills the rectangle (widget coordinates); what lies outside the area is left out.
    void fillRect(const QRect& rect, const QColor& colour);
    /// Draws the image at its place.
    void end(QPainter& painter);

private:
    QImage image_;
    QRect area_;
    qreal ratio_ = 1;
};
