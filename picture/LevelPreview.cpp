#include "LevelPreview.h"

#include <QPainter>

#include <algorithm>

#include "CellColours.h"

namespace kestrow {

namespace {

// What a level's character shows, as the grid's display states.
int32_t StateOf(char ch) {
    return ch == '#' ? csWall : ch == '$' || ch == '*' ? csOtherBox : ch == '@' || ch == '+' ? csStart : csRoad;
}

bool IsGoal(char ch) { return ch == '.' || ch == '*' || ch == '+'; }

}  // namespace

QImage LevelPreview(const TXsbLevelCells& level, int maxSide) {
    const int rows = int(level.Rows.size());
    const int cols = rows == 0 ? 0 : int(level.Rows.front().size());
    if (rows == 0 || cols == 0) return {};
    const int cell = std::clamp(maxSide / std::max(rows, cols), 1, 16);
    QImage picture(cols * cell, rows * cell, QImage::Format_RGB32);
    if (cell == 1) {
        // A pixel a cell, written straight into the picture: a painter's call per cell costs
        // about 50 ms on a 1000 x 1000 level, the line of the window's thread that draws it.
        // At one pixel the mark is the whole cell, shown as the grid shows it.
        const QRgb colours[] = {CellColour(csRoad).rgb(), CellColour(csWall).rgb(), CellColour(csOtherBox).rgb(),
                                CellColour(csStart).rgb()};
        const auto colourOf = [&](int32_t state) {
            return colours[state == csWall ? 1 : state == csOtherBox ? 2 : state == csStart ? 3 : 0];
        };
        const QRgb mark = kGoalMarkColour.rgb();
        for (int r = 0; r < rows; ++r) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(r));
            const std::string& row = level.Rows[size_t(r)];
            for (int c = 0; c < cols; ++c) {
                const int32_t state = StateOf(row[size_t(c)]);
                line[c] = IsGoal(row[size_t(c)]) && GoalMarkShows(state, 1) ? mark : colourOf(state);
            }
        }
    } else {
        picture.fill(CellColour(csRoad));
        QPainter painter(&picture);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const char ch = level.Rows[size_t(r)][size_t(c)];
                const int32_t state = StateOf(ch);
                if (state != csRoad) painter.fillRect(c * cell, r * cell, cell, cell, CellColour(state));
                if (IsGoal(ch) && GoalMarkShows(state, cell)) {
                    int x = 0, y = 0, size = 0;
                    GoalMarkRect(c * cell, r * cell, cell, x, y, size);
                    painter.fillRect(x, y, size, size, kGoalMarkColour);
                }
            }
    }
    // A level larger than the picture: one pixel a cell, then scaled down.
    if (std::max(picture.width(), picture.height()) > maxSide)
        return picture.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return picture;
}

}  // namespace kestrow
