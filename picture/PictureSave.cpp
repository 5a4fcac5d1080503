/*
 * Saves a map's picture from a copy of what its cells show. CopyShownRows fills one byte per cell,
 * row after row, and StartPictureSave gives that copy to a job that draws the PNG and writes it.
 * The job reports each row drawn and stops between rows once cancelled.
 */
#include "PictureSave.h"

#include <algorithm>
#include <utility>

#include "FileIO.h"

namespace kestrow {

TShownCells CopyShownRows(int32_t width, int32_t height, const TShownRowFn& shownRow) {
    TShownCells cells{width, height, std::vector<uint8_t>(size_t(std::max(width, 0)) * size_t(std::max(height, 0)))};
    for (int32_t r = 0; r < height; ++r) shownRow(r, cells.States.data() + size_t(r) * size_t(width));
    return cells;
}

std::unique_ptr<TPictureSaveWork> StartPictureSave(TShownCells cells, int32_t cellSize, std::string fileName,
                                                   std::function<void()> finished) {
    // Checked here, before any job is made, so a picture that is too large throws
    // std::invalid_argument to the caller.
    MapPictureSize(cells.Width, cells.Height, cellSize);
    auto job = [cells = std::move(cells), cellSize, fileName = std::move(fileName)](TWorkControl& control) {
        const std::string png = MapPicturePng(
            cells.Width, cells.Height, [&](int32_t row, int32_t col) { return cells.At(row, col); }, cellSize,
            [&](int32_t rows) {
                control.Starting(rows, cells.Height, 0, 1, kPictureDrawing);
                return !control.Cancelled();
            });
        // After a cancel, MapPicturePng may return empty bytes, so no file is written.
        if (control.Cancelled()) return TPictureSaved::Cancelled;
        control.Starting(cells.Height, cells.Height, 0, 1, kPictureWriting);
        WriteFileText(fileName, png);
        return TPictureSaved::Saved;
    };
    return std::make_unique<TPictureSaveWork>(std::move(job), std::move(finished));
}

}  // namespace kestrow
