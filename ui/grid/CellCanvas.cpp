/*
 * Paints a region of grid cells into a reusable RGB32 image at device resolution, then draws that
 * image through the painter in one call. For each region, begin, fillRect and end must come in
 * that order.
 */
#include "CellCanvas.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

void CellCanvas::begin(const QRect& area, qreal devicePixelRatio, const QColor& background) {
    area_ = area;
    ratio_ = devicePixelRatio > 0 ? devicePixelRatio : 1;
    const QSize pixels(int(std::ceil(area.width() * ratio_)), int(std::ceil(area.height() * ratio_)));
    // The image only grows, so it may be larger than the area; end reads only the area's corner of
    // it.
    if (image_.width() < pixels.width() || image_.height() < pixels.height())
        image_ = QImage(pixels.expandedTo(image_.size()), QImage::Format_RGB32);
    fillRect(area, background);
}

void CellCanvas::fillRect(const QRect& rect, const QColor& colour) {
    const QRect part = rect.intersected(area_);
    if (part.isEmpty() || image_.isNull()) return;
    // Device pixels from the area's corner; edges are rounded the same way for every cell, so
    // neighbours meet without a gap or an overlap.
    const auto device = [this](int logical) { return int(std::lround(logical * ratio_)); };
    // Example at ratio 1.5: a cell covering logical 0 to 10 fills device columns 0 to 15, and its
    // neighbour from 10 to 20 starts at column 15.
    const int x0 = device(part.left() - area_.left()), x1 = device(part.right() + 1 - area_.left());
    const int y0 = device(part.top() - area_.top()), y1 = device(part.bottom() + 1 - area_.top());
    const QRgb rgb = colour.rgb();
    uchar* const bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    for (int y = y0; y < y1; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(bits + y * stride);
        std::fill(line + x0, line + x1, rgb);
    }
}

void CellCanvas::end(QPainter& painter) {
    const QRect source(0, 0, int(std::ceil(area_.width() * ratio_)), int(std::ceil(area_.height() * ratio_)));
    image_.setDevicePixelRatio(ratio_);
    painter.drawImage(QRectF(area_), image_, QRectF(source));
}
