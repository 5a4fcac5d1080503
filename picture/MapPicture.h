#pragma once
// A map as a picture: every cell in the colour of what it shows, at one pixel per cell or at a
// cell size with the grid's lines between cells. Qt Gui only, so the command line can draw one.

#include <QImage>

#include <cstdint>
#include <functional>
#include <string>

/// What the cell at (row, column) shows: a display state.
using TShownStateFn = std::function<int32_t(int32_t row, int32_t col)>;

/// cellSize 1: width x height pixels, one per cell. Larger: each cell cellSize pixels square
/// followed by a one-pixel line, as the grid draws it (width x (cellSize + 1) pixels across).
/// Throws std::invalid_argument for a size below 1 or a picture too big to make.
QImage MapPicture(int32_t width, int32_t height, const TShownStateFn& shown, int32_t cellSize = 1);

/// Writes the picture as a PNG file by the rules every save keeps (WriteFileText): over an old
/// file through a temporary one beside it, the old file's mode kept, every write checked.
/// Throws EFCreateError "Cannot create file "<fileName>". <reason>" when it cannot be written.
void SavePicturePng(const QImage& picture, const std::string& fileName);
