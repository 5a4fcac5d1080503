#include "MapPicture.h"


#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "CellColours.h"
#include "FileIO.h"
#include "PngRowWriter.h"

namespace kestrow {


QSize MapPictureSize(int32_t width, int32_t height, int32_t cellSize) {
    if (width < 1 || height < 1 || cellSize < 1) throw std::invalid_argument("a picture needs cells of at least one pixel");
    const int32_t pitch = cellSize == 1 ? 1 : cellSize + 1;
    const int64_t across = int64_t(width) * pitch, down = int64_t(height) * pitch;
    // 16384 pixels a side at most: a gigabyte of picture, and far beyond any report.
    if (across > 16384 || down > 16384)
        throw std::invalid_argument("The picture would be " + std::to_string(across) + " x " + std::to_string(down) +
                                    " pixels, over the limit of 16,384 pixels a side; choose a smaller cell size "
                                    "or one pixel per cell");
    return {int(across), int(down)};
}

QImage MapPicture(int32_t width, int32_t height, const TShownStateFn& shown, int32_t cellSize, const TRowsDrawnFn& rowsDrawn) {
    const QSize size = MapPictureSize(width, height, cellSize);
    const int32_t pitch = cellSize == 1 ? 1 : cellSize + 1;
    QImage picture(size, QImage::Format_RGB32);
    if (picture.isNull()) throw std::bad_alloc();
    // The colours once per state, then plain pixel writes: a million cells stay cheap.
    QRgb colours[11];
    for (int32_t s = 0; s < 11; ++s) colours[s] = CellColour(s).rgb();
    const QRgb line = kGridLineColour.rgb();
    for (int32_t r = 0; r < height; ++r) {
        // Each row of cells on the grid's lines, filled as it comes, so that a stop between
        // rows never waits for the whole picture to be filled first.
        if (pitch > 1)
            for (int32_t y = r * pitch; y < (r + 1) * pitch; ++y) {
                auto* pixels = reinterpret_cast<QRgb*>(picture.scanLine(y));
                std::fill(pixels, pixels + size.width(), line);
            }
        for (int32_t c = 0; c < width; ++c) {
            const int32_t marked = shown(r, c);
            const int32_t state = marked & ~kGoalMarked;
            const QRgb colour = state >= 0 && state < 11 ? colours[state] : colours[0];
            for (int32_t y = 0; y < cellSize; ++y) {
                auto* cell = reinterpret_cast<QRgb*>(picture.scanLine(r * pitch + y)) + size_t(c) * size_t(pitch);
                std::fill(cell, cell + cellSize, colour);
            }
            if ((marked & kGoalMarked) && GoalMarkShows(state, cellSize)) {
                int x = 0, y = 0, side = 0;
                GoalMarkRect(c * pitch, r * pitch, cellSize, x, y, side);
                for (int32_t dy = 0; dy < side; ++dy) {
                    auto* pixels = reinterpret_cast<QRgb*>(picture.scanLine(y + dy)) + x;
                    std::fill(pixels, pixels + side, kGoalMarkColour.rgb());
                }
            }
        }
        if (rowsDrawn && !rowsDrawn(r + 1)) return {};
    }
    return picture;
}

namespace {

struct TRgb {
    uint8_t Red = 0, Green = 0, Blue = 0;
};

static_assert(sizeof(TRgb) == 3, "a row of TRgb is the row's bytes");

TRgb Rgb(QRgb colour) { return {uint8_t(qRed(colour)), uint8_t(qGreen(colour)), uint8_t(qBlue(colour))}; }

}  // namespace

std::string MapPicturePng(int32_t width, int32_t height, const TShownStateFn& shown, int32_t cellSize,
                          const TRowsDrawnFn& rowsDone) {
    const QSize size = MapPictureSize(width, height, cellSize);
    const int32_t pitch = cellSize == 1 ? 1 : cellSize + 1;
    TRgb colours[11];
    for (int32_t s = 0; s < 11; ++s) colours[s] = Rgb(CellColour(s).rgb());
    const TRgb line = Rgb(kGridLineColour.rgb());
    const TRgb mark = Rgb(kGoalMarkColour.rgb());
    int markX = 0, markY = 0, markSide = 0;
    GoalMarkRect(0, 0, cellSize, markX, markY, markSide);
    // A row of cells is cellSize rows of pixels, the same but for the goals' marks across the
    // middle ones, and then a row of the grid's line.
    std::vector<TRgb> cellRow(size_t(size.width()), line);
    std::vector<TRgb> markedRow = cellRow;
    const std::vector<TRgb> lineRow(size_t(size.width()), line);
    PngRowWriter png(size.width(), size.height());
    for (int32_t r = 0; r < height; ++r) {
        for (int32_t c = 0; c < width; ++c) {
            const int32_t marked = shown(r, c);
            const int32_t state = marked & ~kGoalMarked;
            const TRgb colour = state >= 0 && state < 11 ? colours[state] : colours[0];
            const auto cell = ptrdiff_t(c) * pitch;
            std::fill_n(cellRow.begin() + cell, cellSize, colour);
            std::fill_n(markedRow.begin() + cell, cellSize, colour);
            if ((marked & kGoalMarked) && GoalMarkShows(state, cellSize))
                std::fill_n(markedRow.begin() + cell + markX, markSide, mark);
        }
        for (int32_t y = 0; y < cellSize; ++y)
            png.AddRow(y >= markY && y < markY + markSide ? &markedRow.front().Red : &cellRow.front().Red);
        if (pitch > 1) png.AddRow(&lineRow.front().Red);
        if (rowsDone && !rowsDone(r + 1)) return {};
    }
    return png.Finish();
}

void SaveMapPicture(const std::string& fileName, int32_t width, int32_t height, const TShownStateFn& shown,
                    int32_t cellSize) {
    // The whole PNG is made in memory first, then saved as a map file is: a full disk or any other
    // failure leaves an old file as it was.
    WriteFileText(fileName, MapPicturePng(width, height, shown, cellSize));
}

}  // namespace kestrow
