#pragma once
// Saving a map's picture on a worker thread: drawn from a copy of what each cell shows and
// encoded as PNG row by row, then written by the rules every save keeps. A cancel stops it
// within a row of cells, and the writing never starts once cancelled: no file is left behind
// and an old file stays as it was.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BackgroundWork.h"
#include "MapPicture.h"

namespace kestrow {

/// What each cell shows, row by row: a copy that a worker thread may read while the map changes.
struct TShownCells {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint8_t> States;  ///< a display state per cell; one not drawn in a colour of its own is 0

    int32_t At(int32_t row, int32_t col) const { return States[size_t(row) * size_t(Width) + size_t(col)]; }
};

/// Writes what each cell of the row shows into states[0..width), one byte a cell, as
/// TShownCells holds them.
using TShownRowFn = std::function<void(int32_t row, uint8_t* states)>;

/// Copies what every cell of a width x height map shows, a row at a time: a call a row, not a
/// call a cell, so that the window's thread copies a million cells in a few milliseconds.
TShownCells CopyShownRows(int32_t width, int32_t height, const TShownRowFn& shownRow);

/// How a picture save ended; an error is thrown (and handed back as the work's error).
enum class TPictureSaved : uint8_t { Saved, Cancelled };

/// The stages the save tells in its progress's Label; while drawing, Item rows of cells of Items
/// are drawn and encoded.
inline constexpr const char* kPictureDrawing = "drawing";
inline constexpr const char* kPictureWriting = "writing";

using TPictureSaveWork = TBackgroundWork<TPictureSaved>;

/// Draws `cells` at `cellSize` as a PNG (MapPicturePng) and writes it to `fileName` on a
/// worker thread. The size is checked before the thread starts (std::invalid_argument).
std::unique_ptr<TPictureSaveWork> StartPictureSave(TShownCells cells, int32_t cellSize, std::string fileName,
                                                   std::function<void()> finished = {});

}  // namespace kestrow
