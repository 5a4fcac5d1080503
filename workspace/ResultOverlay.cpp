/*
 * Keeps the step and the layer chosen over one shown result, and turns each cell's plain state
 * into what it shows under them. The setters return only the cells whose look may change, so the
 * caller redraws just those.
 */
#include "ResultOverlay.h"

#include <algorithm>

#include "CellStates.h"

namespace kestrow {

void ResultOverlay::Open(const TMapData& map, const TSearchedMap& result) {
    // Close runs first, so a path text that throws leaves the overlay closed, with open_ still
    // false.
    Close();
    if (!result.PathText.empty()) playback_.emplace(map, result.PathText);
    layers_ = SearchLayers(result, map.Width, map.Height);
    layer_ = layers_.Deepest();
    open_ = true;
}

void ResultOverlay::OpenPlayback(const TMapData& map, std::string_view pathText) {
    Close();
    playback_.emplace(map, pathText);
    open_ = true;
}

void ResultOverlay::Close() {
    open_ = false;
    playback_.reset();
    layers_ = SearchLayers();
    step_ = layer_ = 0;
}

std::vector<TPoint> ResultOverlay::SetStep(int32_t k) {
    if (!playback_) return {};
    k = std::clamp(k, 0, playback_->StepCount());
    // An unchanged step gives no cells; otherwise ChangedCells compares the old step with the new
    // one.
    if (k == step_) return {};
    std::vector<TPoint> cells = playback_->ChangedCells(step_, k);
    step_ = k;
    return cells;
}

std::vector<TPoint> ResultOverlay::SetLayer(int32_t d) {
    if (!open_) return {};
    d = std::clamp(d, 0, layers_.Deepest());
    if (d == layer_) return {};
    std::vector<TPoint> cells = layers_.CellsBetween(layer_, d);
    layer_ = d;
    return cells;
}

int32_t ResultOverlay::Shown(const TMapData& map, const TSearchedMap& result, int32_t state, int32_t row,
                             int32_t col) const {
    if (!open_) return state;
    // A search mark the cut has not reached yet shows the map beneath it.
    if (layer_ < layers_.Deepest() && (state == csSearched || state == csPath || state == csPathAgain) &&
        result.Cells.at(size_t(row)).at(size_t(col)).X > layer_)
        state = StateOfMapValue(map.Map.at(size_t(row)).at(size_t(col)));
    // Step 0 is the result as shown, so the playback adds nothing there.
    if (!playback_ || step_ == 0) return state;
    const TPoint cell{row, col};
    // Earlier checks win: a box standing on the target shows as a box, and the target shows over
    // walked or pushed marks.
    if (cell == playback_->Box(step_)) return csBox;
    if (cell == playback_->Man(step_)) return csStart;
    if (cell == map.TargetPos) return csEnd;
    if (playback_->Pushed(cell, step_)) return csPushed;
    if (playback_->Walked(cell, step_)) return csWalked;
    return state;
}

}  // namespace kestrow
