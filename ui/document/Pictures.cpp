/*
 * Draws the button pictures and the window's icon by hand on transparent pixmaps with QPainter,
 * using one shared set of start, box, end and path colours; the open and save pictures come from
 * the current style instead.
 */
#include "Pictures.h"

#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace pictures {

namespace {

QPixmap blank(int size = 16) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

const QColor kStart(0, 255, 0), kBox(255, 255, 0), kEnd(255, 0, 0), kPath(255, 209, 87);

}  // namespace

QIcon paintTool(const QColor& fill) {
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.fillRect(2, 2, 12, 12, fill);
    p.setPen(QColor(64, 64, 64));
    // With a one-pixel pen, drawRect covers one pixel more than its size, so the 11 x 11 frame
    // lines up with the edges of the 12 x 12 fill.
    p.drawRect(2, 2, 11, 11);
    return QIcon(pixmap);
}

QIcon openMap(const QStyle* style) { return style->standardIcon(QStyle::SP_DialogOpenButton); }
QIcon saveMap(const QStyle* style) { return style->standardIcon(QStyle::SP_DialogSaveButton); }

QIcon moveSearch() {
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.fillRect(1, 6, 4, 4, kStart);
    p.fillRect(5, 7, 7, 2, kPath);
    p.fillRect(11, 6, 4, 4, kEnd);
    return QIcon(pixmap);
}

QIcon pushSearch(bool movesFirst) {
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.fillRect(1, 6, 4, 4, kStart);
    p.fillRect(6, 4, 7, 7, kBox);
    p.setPen(QColor(96, 80, 0));
    p.drawRect(6, 4, 6, 6);
    p.fillRect(14, 6, 2, 4, kEnd);
    // The bar along the bottom is all that sets the moves-first picture apart.
    if (movesFirst) p.fillRect(1, 12, 14, 2, kPath);
    return QIcon(pixmap);
}

QIcon program() {
    QPixmap pixmap = blank(32);
    QPainter p(&pixmap);
    p.fillRect(0, 0, 32, 32, QColor(192, 192, 192));
    // Sixteen white 7-pixel cells on the grey fill leave one-pixel grey gaps between them; the
    // fills that follow recolour single cells.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) p.fillRect(c * 8, r * 8, 7, 7, Qt::white);
    p.fillRect(8, 0, 7, 7, Qt::black);
    p.fillRect(8, 8, 7, 7, Qt::black);
    p.fillRect(0, 24, 7, 7, kStart);
    p.fillRect(8, 24, 7, 7, kPath);
    p.fillRect(16, 24, 7, 7, kPath);
    p.fillRect(16, 16, 7, 7, kBox);
    p.fillRect(24, 8, 7, 7, kEnd);
    return QIcon(pixmap);
}

}  // namespace pictures
