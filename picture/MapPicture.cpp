#include "MapPicture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include "CellColours.h"
#include "FileIO.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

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
            const int32_t state = shown(r, c);
            const QRgb colour = state >= 0 && state < 11 ? colours[state] : colours[0];
            for (int32_t y = 0; y < cellSize; ++y) {
                auto* cell = reinterpret_cast<QRgb*>(picture.scanLine(r * pitch + y)) + size_t(c) * size_t(pitch);
                std::fill(cell, cell + cellSize, colour);
            }
        }
        if (rowsDrawn && !rowsDrawn(r + 1)) return {};
    }
    return picture;
}

namespace {

// The encoder's output in memory; once stopped, a write fails and the encoder gives up at its
// next block instead of compressing the rest.
class StoppableBuffer : public QBuffer {
public:
    StoppableBuffer(QByteArray* bytes, const TStoppedFn& stopped) : QBuffer(bytes), stopped_(stopped) {}
    bool isStopped() const { return stopped_ && stopped_(); }

protected:
    qint64 writeData(const char* data, qint64 length) override {
        return isStopped() ? -1 : QBuffer::writeData(data, length);
    }

private:
    const TStoppedFn& stopped_;
};

}  // namespace

QByteArray PicturePng(const QImage& picture, const std::string& fileName, const TStoppedFn& stopped) {
    QByteArray png;
    StoppableBuffer buffer(&png, stopped);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    bool written = false;
    {
#if defined(__SANITIZE_ADDRESS__)
        // Qt's PNG writer does not free its row buffer (8 bytes a pixel across) when a write
        // fails, as a stopped encoding's does: that one buffer is not ours to report.
        const __lsan::ScopedDisabler knownLeak;
#endif
        written = writer.write(picture);
    }
    if (buffer.isStopped()) return {};
    if (!written)
        throw std::runtime_error("Cannot make the picture \"" + fileName + "\": " + writer.errorString().toStdString());
    return png;
}

void SavePicturePng(const QImage& picture, const std::string& fileName) {
    // The whole PNG is made in memory first, then saved as a map file is: a full disk or any other
    // failure leaves the old file whole and is told with the picture's own name.
    const QByteArray png = PicturePng(picture, fileName);
    kestrow::WriteFileText(fileName, std::string_view(png.constData(), size_t(png.size())));
}
