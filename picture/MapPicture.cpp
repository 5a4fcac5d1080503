#include "MapPicture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>

#include <stdexcept>
#include <string>
#include <string_view>

#include "CellColours.h"
#include "FileIO.h"

QSize MapPictureSize(int32_t width, int32_t height, int32_t cellSize) {
    if (width < 1 || height < 1 || cellSize < 1) throw std::invalid_argument("a picture needs cells of at least one pixel");
    const int32_t pitch = cellSize == 1 ? 1 : cellSize + 1;
    const int64_t across = int64_t(width) * pitch, down = int64_t(height) * pitch;
    // 16384 pixels a side at most: a gigabyte of picture, and far beyond any report.
    if (across > 16384 || down > 16384)
        throw std::invalid_argument("The picture would be " + std::to_string(across) + " x " + std::to_string(down) +
                                    " pixels; choose a smaller cell size or one pixel per cell");
    return {int(across), int(down)};
}

QImage MapPicture(int32_t width, int32_t height, const TShownStateFn& shown, int32_t cellSize) {
    const QSize size = MapPictureSize(width, height, cellSize);
    const int32_t pitch = cellSize == 1 ? 1 : cellSize + 1;
    QImage picture(size, QImage::Format_RGB32);
    if (picture.isNull()) throw std::bad_alloc();
    picture.fill(kGridLineColour);
    // The colours once per state, then plain pixel writes: a million cells stay cheap.
    QRgb colours[11];
    for (int32_t s = 0; s < 11; ++s) colours[s] = CellColour(s).rgb();
    for (int32_t r = 0; r < height; ++r) {
        for (int32_t c = 0; c < width; ++c) {
            const int32_t state = shown(r, c);
            const QRgb colour = state >= 0 && state < 11 ? colours[state] : colours[0];
            for (int32_t y = 0; y < cellSize; ++y) {
                auto* line = reinterpret_cast<QRgb*>(picture.scanLine(r * pitch + y)) + size_t(c) * size_t(pitch);
                std::fill(line, line + cellSize, colour);
            }
        }
    }
    return picture;
}

void SavePicturePng(const QImage& picture, const std::string& fileName) {
    // The whole PNG is made in memory first, then saved as a map file is: a full disk or any other
    // failure leaves the old file whole and is told with the picture's own name.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(picture))
        throw std::runtime_error("Cannot make the picture \"" + fileName + "\": " + writer.errorString().toStdString());
    kestrow::WriteFileText(fileName, std::string_view(png.constData(), size_t(png.size())));
}
