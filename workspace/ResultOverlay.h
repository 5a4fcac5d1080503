#pragma once
// The views laid over a shown search result: the path played back to a step, and the search's
// spread cut at a layer. Neither changes the map or the result; they only decide what a cell
// shows.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "CellStates.h"
#include "PathPlayback.h"
#include "SearchLayers.h"

namespace kestrow {

/// Display states of the playback, shown over a cell and never kept in the display states.
enum TOverlayState : int32_t {
    csWalked = 8,  ///< a cell the man has walked over
    csPushed = 9,  ///< a cell the box has been pushed over
};

class ResultOverlay {
public:
    /// Lays the views over the result just shown on `map`: the playback when the path text has
    /// letters, the layers always. Starts at step 0 and at the deepest layer, which show the
    /// result as it is. Throws std::invalid_argument for a path text that cannot be played.
    void Open(const TMapData& map, const TSearchedMap& result);
    /// Lays a playback alone over the map: a move made in play, shown before it is kept.
    void OpenPlayback(const TMapData& map, std::string_view pathText);
    void Close();

    bool HasPlayback() const { return playback_.has_value(); }
    bool HasLayers() const { return open_ && layers_.Deepest() > 0; }
    const PathPlayback& Playback() const { return *playback_; }
    const SearchLayers& Layers() const { return layers_; }
    int32_t Step() const { return step_; }
    int32_t Layer() const { return layer_; }

    /// Moves to step k (clamped to 0..StepCount) or layer d (clamped to 0..Deepest) and returns
    /// the cells whose look may have changed.
    std::vector<TPoint> SetStep(int32_t k);
    std::vector<TPoint> SetLayer(int32_t d);

    /// What the cell shows: `state`, what it shows without the views (MapWorkspace::CellState),
    /// with the views laid over it. Throws std::out_of_range for a cell off the map.
    int32_t Shown(const TMapData& map, const TSearchedMap& result, int32_t state, int32_t row, int32_t col) const;

private:
    bool open_ = false;
    std::optional<PathPlayback> playback_;
    SearchLayers layers_;
    int32_t step_ = 0;
    int32_t layer_ = 0;
};

}  // namespace kestrow
