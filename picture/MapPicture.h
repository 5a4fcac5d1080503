#pragma once
// A map as a picture: every cell in the colour of what it shows, at one pixel per cell or at a
// cell size with the grid's lines between cells. Qt Gui only, so the command line can draw one.

#include <QImage>
#include <QSize>

#include <cstdint>
#include <functional>
#include <string>

namespace kestrow {

/// What the cell at (row, column) shows: a display state, plus kGoalMarked on a level's goal.
using TShownStateFn = std::function<int32_t(int32_t row, int32_t col)>;
/// Told the rows of cells drawn so far after each row; false stops the drawing.
using TRowsDrawnFn = std::function<bool(int32_t rowsDrawn)>;

/// The picture's size in pixels, checked before anything is drawn or asked: width x height at
/// cellSize 1, width x (cellSize + 1) across otherwise. Throws std::invalid_argument, with a
/// message for the user, for a size below 1 or a picture over 16384 pixels a side.
QSize MapPictureSize(int32_t width, int32_t height, int32_t cellSize);

/// cellSize 1: width x height pixels, one per cell. Larger: each cell cellSize pixels square
/// followed by a one-pixel line, as the grid draws it (width x (cellSize + 1) pixels across).
/// Throws std::invalid_argument for a size below 1 or a picture too big to make.
QImage MapPicture(int32_t width, int32_t height, const TShownStateFn& shown, int32_t cellSize = 1,
                  const TRowsDrawnFn& rowsDrawn = {});

/// The picture MapPicture draws, as the bytes of a PNG file, made row by row: it never holds
/// more than one row of cells drawn (the largest picture whole is a gigabyte), and `rowsDone`,
/// told the rows of cells done after each, stops it between two rows by answering false; the
/// result is then empty. Throws std::invalid_argument as MapPicture does.
std::string MapPicturePng(int32_t width, int32_t height, const TShownStateFn& shown, int32_t cellSize = 1,
                          const TRowsDrawnFn& rowsDone = {});

/// Writes the map's picture (MapPicturePng) as a PNG file by the rules every save keeps
/// (WriteFileText): over an old file through a temporary one beside it, the old file's mode
/// kept, every write checked. Throws EFCreateError "Cannot create file "<fileName>". <reason>"
/// when it cannot be written.
void SaveMapPicture(const std::string& fileName, int32_t width, int32_t height, const TShownStateFn& shown,
                    int32_t cellSize = 1);

}  // namespace kestrow
