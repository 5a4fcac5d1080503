#pragma once
// The map workspace: the map record and the result of the last search, kept in one shape, and
// what each cell shows, worked out from them. The window and the command-line tool act on the map through
// its commands; a view follows it through the changes it is told.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "CellDisplay.h"
#include "GraphSearch.h"
#include "LoadedMap.h"
#include "MapEdit.h"
#include "SearchCatalog.h"
#include "SearchRun.h"
#include "WorkspaceChange.h"

namespace kestrow {

/// The five paint tools.
enum class TPaintTool { Road, Wall, Start, Box, End };

/// A uniform integer from 0 to n - 1.
using TRandomBelow = std::function<int32_t(int32_t n)>;

/// Owns MapInfo and Searched, and shows each cell (CellState). From BuildEmptyMap on, MapInfo.Map
/// and Searched.Cells have MapInfo.Height rows of MapInfo.Width entries, and every point is on the
/// map or unset (-1, -1). Searched.Width and Searched.Height are the size of the map last
/// searched or opened (0 before), which bounds what Reset recomputes.
class MapWorkspace {
public:
    /// No map yet (0 x 0) until BuildEmptyMap.
    MapWorkspace() = default;

    const TMapData& MapInfo() const { return map_; }
    /// What the cell shows (TCellState), worked out when asked. Throws std::out_of_range off the map.
    int32_t CellState(int32_t row, int32_t col) const { return display_.State(map_, row, col); }
    /// CellState of every cell of the row, into out[0..Width).
    void CellStateRow(int32_t row, int32_t* out) const { display_.StateRow(map_, row, out); }
    const TSearchedMap& Searched() const { return searched_; }
    bool Built() const { return map_.Width > 0 && map_.Height > 0; }
    /// The moves played since the map was opened or last edited, as LURD letters (lower case a
    /// walk, upper case a push); edits made in play add to them, undo and redo keep them in step.
    const std::string& Lurd() const { return lurd_; }
    /// Where the map came from. An edit that opened another map changes it (ChangeSource), so
    /// that undo and redo take it back and forth with the map; saving names it anew (SetSource).
    const TMapSource& Source() const { return source_; }
    void SetSource(TMapSource source) { source_ = std::move(source); }
    /// Makes `source` the map's, kept in `edit` (nothing when it is the map's already).
    void ChangeSource(TMapEdit& edit, TMapSource source);
    /// Counts the changes of the map record; a search outcome keeps the one it searched.
    uint64_t Revision() const { return revision_; }

    /// The view to tell of every change of what the cells show; one at a time.
    void SetListener(TWorkspaceListener listener) { listener_ = std::move(listener); }

    /// Start-up: a map of that size (8 to 1000 each), every cell free, no point, no marks; the
    /// result's size stays 0. Throws std::out_of_range for another size.
    void BuildEmptyMap(int32_t width, int32_t height);

    // Editing commands. Each returns what it changed in the map record, for Apply and Revert.

    /// Paints the cell with the tool: the cell turns free (a wall with the wall tool), a point
    /// on it goes, and the start, box or end tool moves its point there; the cell the point
    /// leaves shows free, whatever its map value. A level's other box on the cell goes, and its
    /// goal too under the wall and road tools; but the box tool on another box of the level makes
    /// that box the chosen one (ChooseOtherBox). Throws std::out_of_range off the map.
    TMapEdit Paint(int32_t row, int32_t col, TPaintTool tool);
    /// Another size (8 to 1000 each): the cells that remain keep their values, new cells are
    /// free, a point outside goes. Nothing before the map is built. Throws std::out_of_range.
    TMapEdit Resize(int32_t width, int32_t height);
    /// Every cell free, no point. The search marks stay.
    TMapEdit ClearAll();
    /// The start, the box and the end at random cells, drawn in that order, row then column;
    /// each cell turns free. They may share a cell: the box shows over the start over the end.
    TMapEdit RandomPoints(const TRandomBelow& random);
    /// Every cell, row by row, turns into a wall with a chance of 10 in 100; a point's cell too,
    /// and it shows as a wall until the points are marked again.
    TMapEdit RandomWalls(const TRandomBelow& random);
    /// A scenario's problem: the start and the end on its cells, as far as they lie on the map
    /// (a point off it is unset), and no box. No cell changes, walls included; the cells the
    /// points leave show their map values again.
    TMapEdit PlaceProblem(TPoint start, TPoint goal);
    /// A map read from a file takes the place of this one: its size, points and cell values;
    /// the marks remain where the map does, the path text goes, and the result takes the map's
    /// size. A point off the map is unset. Throws std::invalid_argument for a record without
    /// its shape or a size outside 8 to kMaxGridMapSide (a grid benchmark map's largest; the
    /// file readers hold every other format to 1000). Such a map is searched and painted as
    /// any other, but Resize takes it back to 1000 a side at most.
    TMapEdit ApplyLoadedMap(const TMapData& loaded) { return ApplyLoadedMap(PrepareLoadedMap(loaded)); }
    /// The same with the map made ready beforehand (on a worker thread): its cells and result
    /// grid are moved in, and the edit keeps the old map's cells whole, so that the work here
    /// grows with the rows, and with the cells only where marks stay on a wider map.
    TMapEdit ApplyLoadedMap(TLoadedMap loaded);

    /// Makes the edit again on the map it started from; Revert takes it back from the map it
    /// made. The cells it touched and the points' cells show their map values and marks.
    /// Throws std::logic_error when the map does not have the size the edit expects.
    void Apply(const TMapEdit& edit);
    void Revert(const TMapEdit& edit);

    /// Takes the search display back: within the last result's size every cell shows its map
    /// value again; then the points are marked.
    void Reset();
    /// Drops the last result, for a map that is no longer the one searched (an undone edit):
    /// the display shows the map values and the points, and the marks, the path and the
    /// figures are gone. The result keeps its size.
    void ClearResult();

    /// The search command: nothing (nullopt) when the points the kind needs are not placed.
    /// Otherwise resets the display, runs the search on Searched (no search: times the empty
    /// interval), and when it found a path, shows the reached cells, the path and the points.
    /// A grid search runs with `gridOptions`.
    std::optional<TSearchReport> Search(TSearchKind kind, const TSearchEntry* search, bool movesFirst,
                                        const TGridSearchOptions& gridOptions = {});
    /// Shows an outcome as if its search had just run here; false, and nothing changes, when
    /// the map has changed since it ran. An outcome kept to be shown again (Compare All's rows)
    /// is copied; one shown once gives up its result record (8 MB on a 1000 x 1000 map), moved
    /// here, and keeps its report.
    bool ShowOutcome(const TSearchOutcome& outcome);
    bool ShowOutcome(TSearchOutcome&& outcome);

private:
    friend struct MapWorkspaceTestAccess;  // tests that need a state no command makes

    /// The end, then the start, then the box, each when placed: where they share a cell the
    /// box shows over the start over the end.
    void MarkPoints();

    TMapPoints Points() const { return {map_.SokoPos, map_.BoxPos, map_.TargetPos}; }
    void SetPoints(const TMapPoints& points);
    TMapEdit StartEdit() const;
    void FinishEdit(TMapEdit& edit);
    void RecordRemovedCells(TMapEdit& edit, int32_t width, int32_t height) const;
    void ResizeArrays(int32_t width, int32_t height);
    void ResizeResult(int32_t width, int32_t height);
    void KeepMarksIn(std::vector<std::vector<TPoint>>& blank);
    void RestoreRemovedCells(const TMapEdit& edit);
    void ShowEditedCells(const TMapEdit& edit, const TMapPoints& otherPoints);
    void ShowMapValue(int32_t row, int32_t col);
    void ResetStates();
    void MarkPointStates();
    /// The level's items that lie on the map become the map's; the chosen box is not another.
    /// `level` may be the map's own.
    void KeepLevelOnMap(const TLevelItems& level);
    /// Tells the cells a box or a goal of the level came to or left; with `showBoxCells` the box
    /// cells show their map values first, to be marked again.
    void TellLevelCells(const TMapEdit& edit, bool showBoxCells = false);
    void ShowFoundStates();
    void TellCell(TPoint cell);
    void TellPoints();
    void TellAll(bool sizeChanged);

    void ApplyLurd(const TLurdChange& change, bool undo);

    TMapData map_;
    std::string lurd_;  // the moves played on map_ since it was opened or last edited
    TMapSource source_;
    TCellDisplay display_;
    TSearchedMap searched_;
    uint64_t revision_ = 0;
    TWorkspaceListener listener_;
};

}  // namespace kestrow
