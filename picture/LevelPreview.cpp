#include "LevelPreview.h"

#include <QPainter>

#include <algorithm>

#include "CellColours.h"

QImage LevelPreview(const kestrow::TXsbLevelCells& level, int maxSide) {
    const int rows = int(level.Rows.size());
    const int cols = rows == 0 ? 0 : int(level.Rows.front().size());
    if (rows == 0 || cols == 0) return {};
    const int cell = std::clamp(maxSide / std::max(rows, cols), 1, 16);
    QImage picture(cols * cell, rows * cell, QImage::Format_RGB32);
    picture.fill(CellColour(csRoad));
    QPainter painter(&picture);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const char ch = level.Rows[size_t(r)][size_t(c)];
            const int state = ch == '#'               ? csWall
                              : ch == '$' || ch == '*' ? csOtherBox
                              : ch == '@' || ch == '+' ? csStart
                                                       : csRoad;
            painter.fillRect(c * cell, r * cell, cell, cell, CellColour(state));
            if (ch == '.' || ch == '*' || ch == '+') {
                int x = 0, y = 0, size = 0;
                GoalMarkRect(c * cell, r * cell, cell, x, y, size);
                painter.fillRect(x, y, size, size, kGoalMarkColour);
            }
        }
    painter.end();
    // A level larger than the picture: one pixel a cell, then scaled down.
    if (std::max(picture.width(), picture.height()) > maxSide)
        return picture.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return picture;
}
