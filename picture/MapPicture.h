#pragma once
// A map as a picture: every cell in the colour of what it shows, at one pixel per cell or at a
// cell size with the grid's lines between cells. Qt Gui only, so the command line can draw one.

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <cstdint>
#include <functional>
#include <string>

/// What the cell at (row, column) shows: a display state.
using TShownStateFn = std::function<int32_t(int32_t row, int32_t col)>;
/// Told the rows of cells drawn so far after each row; false stops the drawing.
using TRowsDrawnFn = std::function<bool(int32_t rowsDrawn)>;
/// Asked while a picture is made; true stops the making.
using TStoppedFn = std::function<bool()>;

/// The picture's size in pixels, checked before anything is drawn or asked: width x height at
/// cellSize 1, width x (cellSize + 1) across otherwise. Throws std::invalid_argument, with a
/// message for the user, for a size below 1 or a picture over 16384 pixels a side.
QSize MapPictureSize(int32_t width, int32_t height, int32_t cellSize);

/// cellSize 1: width x height pixels, one per cell. Larger: each cell cellSize pixels square
/// followed by a one-pixel line, as the grid draws it (width x (cellSize + 1) pixels across).
/// Throws std::invalid_argument for a size below 1 or a picture too big to make.
QImage MapPicture(int32_t width, int32_t height, const TShownStateFn& shown, int32_t cellSize = 1,
                  const TRowsDrawnFn& rowsDrawn = {});

/// The picture as the bytes of a PNG file. Returns an empty array once `stopped` says so (it is
/// asked as the encoder writes). Throws std::runtime_error naming fileName when it cannot be made.
QByteArray PicturePng(const QImage& picture, const std::string& fileName, const TStoppedFn& stopped = {});

/// Writes the picture as a PNG file by the rules every save keeps (WriteFileText): over an old
/// file through a temporary one beside it, the old file's mode kept, every write checked.
/// Throws EFCreateError "Cannot create file "<fileName>". <reason>" when it cannot be written.
void SavePicturePng(const QImage& picture, const std::string& fileName);
