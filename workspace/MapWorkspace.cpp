/*
 * Carries out the MapWorkspace commands: they edit the map record, keep the search result grid in
 * the same shape, and tell the listener which cells to redraw. Each editing command wraps its
 * changes in StartEdit and FinishEdit, which record the old and new size, the points, the level
 * items and the played moves in a TMapEdit. FinishEdit bumps the revision only when the edit is
 * not empty. Apply and Revert replay an edit forward or backward, starting from a map of the
 * matching size. They restore the cells a shrink removed, or swap whole grids for an opened map.
 * Drawing goes through display_, and notices go to the listener through TellCell, TellPoints and
 * TellAll.
 */
#include "MapWorkspace.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

#include "CellMask.h"
#include "LevelBoxes.h"
#include "MapFile.h"
#include "RecordChecks.h"

namespace kestrow {

namespace {

// Stored for any start, box or end that is not on the map.
constexpr TPoint kUnset{-1, -1};

void RequireSize(int32_t width, int32_t height) {
    // BuildEmptyMap and Resize use this bound; ApplyLoadedMap checks its own, wider one.
    if (width < kMinMapSide || width > kMaxMapSide || height < kMinMapSide || height > kMaxMapSide)
        throw std::out_of_range("a map is 8 to 1000 cells wide and high, not " + std::to_string(width) + " x " +
                                std::to_string(height));
}

int32_t Draw(const TRandomBelow& random, int32_t n) {
    const int32_t value = random(n);
    // Draws are used directly as row, column or percentage, so an out-of-range value is rejected
    // before any use.
    if (value < 0 || value >= n) throw std::out_of_range("the random source gave a number outside 0 to n - 1");
    return value;
}


// The cells that only one of the lists holds: where a box or a goal came or went. The lists of
// an edit agree but for a stretch (a push moves one box), and only that stretch is compared.
std::vector<TPoint> CellsThatDiffer(const std::vector<TPoint>& before, const std::vector<TPoint>& after, int32_t width,
                                    int32_t height) {
    std::vector<TPoint> differ;
    // Example: before {a,b,c,d} and after {a,x,c,d}. The forward mismatch stops at b/x, and the
    // backward one, bounded by it, also stops at b/x. So was={b} and is={x}, and both cells are
    // returned.
    const auto [beforeFrom, afterFrom] = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
    // Equal lists, both empty included, give no cells.
    if (beforeFrom == before.end() && afterFrom == after.end()) return differ;
    const auto [beforeTail, afterTail] = std::mismatch(before.rbegin(), std::make_reverse_iterator(beforeFrom),
                                                       after.rbegin(), std::make_reverse_iterator(afterFrom));
    // A reverse iterator's base() points one past its element, so each stretch ends just after its
    // last differing entry.
    const std::vector<TPoint> was(beforeFrom, beforeTail.base()), is(afterFrom, afterTail.base());
    // A level's lists are kept in reading order: one walk along both finds what differs.
    if (std::is_sorted(was.begin(), was.end(), ReadingOrder) && std::is_sorted(is.begin(), is.end(), ReadingOrder)) {
        std::set_symmetric_difference(was.begin(), was.end(), is.begin(), is.end(), std::back_inserter(differ),
                                      ReadingOrder);
        return differ;
    }
    // Unsorted stretches fall back to masks of the map's size, so each lookup takes constant time;
    // a cell found in both stretches is dropped.
    const TCellMask wasAt(width, height, was), isAt(width, height, is);
    for (const TPoint cell : was)
        if (!isAt[cell]) differ.push_back(cell);
    for (const TPoint cell : is)
        if (!wasAt[cell]) differ.push_back(cell);
    return differ;
}

}  // namespace

void MapWorkspace::BuildEmptyMap(int32_t width, int32_t height) {
    RequireSize(width, height);
    map_ = TMapData{};
    map_.Width = width;
    map_.Height = height;
    // Every cell starts at 1, the value Paint writes for anything but a wall (0).
    map_.Map.assign(size_t(height), std::vector<int32_t>(size_t(width), 1));
    lurd_.clear();
    searched_ = TSearchedMap{};
    // TSearchedMap{} leaves the result's Width and Height at 0, so ResetStates touches nothing
    // until a search or an opened map sets them.
    searched_.Cells.assign(size_t(height), std::vector<TPoint>(size_t(width), TPoint{0, 0}));
    display_.ShowMap(map_);
    ++revision_;
    TellAll(true);
}

void MapWorkspace::SetPoints(const TMapPoints& points) {
    map_.SokoPos = points.Soko;
    map_.BoxPos = points.Box;
    map_.TargetPos = points.Target;
}

TMapEdit MapWorkspace::StartEdit() const {
    TMapEdit edit;
    edit.OldWidth = edit.NewWidth = map_.Width;
    edit.OldHeight = edit.NewHeight = map_.Height;
    edit.OldPoints = edit.NewPoints = Points();
    // The level as it was, kept until FinishEdit sees whether it changed; a plain map keeps nothing.
    if (!map_.Level.Empty() || map_.Level.Shape)
        edit.Level = std::make_shared<TLevelChange>(TLevelChange{map_.Level, {}});
    return edit;
}

void MapWorkspace::FinishEdit(TMapEdit& edit) {
    edit.NewWidth = map_.Width;
    edit.NewHeight = map_.Height;
    edit.NewPoints = Points();
    // There are three cases. If the level is unchanged, or nothing was kept and it is still empty,
    // no level change is stored. If a kept level differs, its New side is filled in. If nothing
    // was kept and the level now has items, the change runs from an empty level.
    if (edit.Level ? edit.Level->Old == map_.Level : map_.Level.Empty()) {
        edit.Level.reset();
    } else if (edit.Level) {
        // StartEdit made the change, not const: the level as it is now joins the one kept.
        std::const_pointer_cast<TLevelChange>(edit.Level)->New = map_.Level;
    } else {
        edit.Level = std::make_shared<const TLevelChange>(TLevelChange{{}, map_.Level});
    }
    edit.Cells.ShrinkToFit();
    edit.Removed.ShrinkToFit();
    // An edit that changed nothing leaves the revision and the played moves untouched.
    if (edit.Empty()) return;
    ++revision_;
    // The map edited is where play starts again; undo brings the moves back with the map.
    if (!lurd_.empty()) edit.Lurd = std::make_shared<const TLurdChange>(TLurdChange{0, std::exchange(lurd_, {}), {}});
}

void MapWorkspace::ApplyLurd(const TLurdChange& change, bool undo) {
    // The moves are cut to the first Kept letters, then one side is appended. For example, with
    // Kept 0, Old "lUr" and New "", undo gives "lUr" and apply gives "".
    lurd_.resize(std::min(lurd_.size(), change.Kept));
    lurd_ += undo ? change.Old : change.New;
}

TMapEdit MapWorkspace::Paint(int32_t row, int32_t col, TPaintTool tool) {
    // The check runs before StartEdit, so a cell off the map throws with nothing recorded.
    if (!InGrid({row, col}, map_.Width, map_.Height))
        throw std::out_of_range("the cell " + std::to_string(row) + "," + std::to_string(col) + " is off the map");
    TMapEdit edit = StartEdit();
    const TPoint cell{row, col};
    // When ChooseOtherBox swaps the chosen box, no cell value changes, so the edit holds only the
    // points and the level.
    if (tool == TPaintTool::Box && ChooseOtherBox(map_, cell)) {
        // A level's box clicked with the box tool becomes the one pushed; the box it was stays.
        MarkPointStates();
        FinishEdit(edit);
        TellLevelCells(edit);
        TellPoints();
        return edit;
    }
    const int32_t oldValue = map_.Map[row][col];
    // Every tool but Wall writes 1, so placing a point also frees a wall under it.
    const int32_t newValue = tool == TPaintTool::Wall ? 0 : 1;
    // A point or a wall takes a box's place; a goal stays under a point and goes with the cell.
    ClearLevelCell(map_, cell, tool == TPaintTool::Wall || tool == TPaintTool::Road);

    map_.Map[row][col] = newValue;
    display_.SetCell(map_, cell, tool == TPaintTool::Wall ? csWall : csRoad);
    // Any point already on the painted cell is unset, so a wall or road removes it and a point
    // tool pushes another point off the cell.
    for (TPoint* point : {&map_.SokoPos, &map_.BoxPos, &map_.TargetPos})
        if (*point == cell) *point = kUnset;
    TPoint* moved = tool == TPaintTool::Start ? &map_.SokoPos
                    : tool == TPaintTool::Box ? &map_.BoxPos
                    : tool == TPaintTool::End ? &map_.TargetPos
                                              : nullptr;
    if (moved) {
        // The cell the point leaves shows free; its map value stays as it is.
        if (IsPlaced(*moved)) {
            display_.SetCell(map_, *moved, csRoad);
            TellCell(*moved);
        }
        *moved = cell;
    }
    MarkPointStates();

    // The index is row * Width + col; for example, row 2, col 3 on width 10 gives 23. Only a real
    // change of value is recorded.
    if (oldValue != newValue) edit.Cells.Add(row * map_.Width + col, oldValue, newValue);
    FinishEdit(edit);
    TellCell(cell);
    TellLevelCells(edit);
    TellPoints();
    return edit;
}

void MapWorkspace::RecordRemovedCells(TMapEdit& edit, int32_t width, int32_t height) const {
    for (int32_t r = 0; r < map_.Height; ++r) {
        // Rows that remain lose only the columns past the new width; rows past the new height lose
        // every column. For example, going from 10 x 10 to 8 x 9, rows 0 to 8 push columns 8 and
        // 9, and row 9 pushes all ten. RestoreRemovedCells reads them back in this order.
        const int32_t from = r < height ? width : 0;
        for (int32_t c = from; c < map_.Width; ++c) edit.Removed.Push(map_.Map[r][c]);
    }
}

void MapWorkspace::ResizeArrays(int32_t width, int32_t height) {
    // Rows and columns that remain keep their entries; new cells are free and unmarked.
    map_.Map.resize(size_t(height));
    // New columns get 1 (free); new rows start empty and are filled out to the width here.
    for (int32_t r = 0; r < height; ++r) map_.Map[r].resize(size_t(width), 1);
    ResizeResult(width, height);
}

void MapWorkspace::ResizeResult(int32_t width, int32_t height) {
    searched_.Cells.resize(size_t(height));
    for (int32_t r = 0; r < height; ++r) searched_.Cells[r].resize(size_t(width), TPoint{0, 0});
    // The size is set only after both grids have their new shape.
    map_.Width = width;
    map_.Height = height;
}

TMapEdit MapWorkspace::Resize(int32_t width, int32_t height) {
    TMapEdit edit = StartEdit();
    // Before BuildEmptyMap, StartEdit saw a 0 x 0 map, so the returned edit is empty.
    if (!Built()) return edit;  // start-up: there is no map to resize yet
    RequireSize(width, height);
    // The same size gives an empty edit and no new revision.
    if (width == map_.Width && height == map_.Height) return edit;
    RecordRemovedCells(edit, width, height);
    ResizeArrays(width, height);
    for (TPoint* point : {&map_.SokoPos, &map_.BoxPos, &map_.TargetPos})
        if (!InGrid(*point, width, height)) *point = kUnset;
    // Drops other boxes and goals that now lie off the map.
    KeepLevelOnMap(map_.Level);
    display_.Resized(map_);
    FinishEdit(edit);
    TellAll(true);
    return edit;
}

TMapEdit MapWorkspace::ClearAll() {
    TMapEdit edit = StartEdit();
    SetPoints({});
    map_.Level = {};
    for (int32_t r = 0; r < map_.Height; ++r) {
        std::vector<int32_t>& values = map_.Map[r];
        for (int32_t c = 0; c < map_.Width; ++c)
            if (values[c] != 1) edit.Cells.Add(r * map_.Width + c, values[c], 1);
        std::fill(values.begin(), values.end(), 1);
    }
    display_.ShowMap(map_);
    FinishEdit(edit);
    TellAll(false);
    return edit;
}

TMapEdit MapWorkspace::RandomPoints(const TRandomBelow& random) {
    TMapEdit edit = StartEdit();
    if (!Built()) return edit;
    // The old points' cells are drawn as free before the new points are drawn.
    for (TPoint point : {map_.SokoPos, map_.BoxPos, map_.TargetPos})
        if (IsPlaced(point)) {
            display_.SetCell(map_, point, csRoad);
            TellCell(point);
        }
    // Six draws in this order: start row, start column, box row, box column, end row, end column.
    TPoint drawn[3];
    for (TPoint& point : drawn) {
        point.X = Draw(random, map_.Height);
        point.Y = Draw(random, map_.Width);
    }
    int32_t freed[3];
    int count = 0;
    // Cells become indices and are de-duplicated, so a cell drawn twice is freed and recorded
    // once. For example, draws (2,3), (2,3) and (0,1) on width 10 give 23, 23 and 1, which become
    // 1 and 23.
    for (TPoint point : drawn) freed[count++] = point.X * map_.Width + point.Y;
    std::sort(freed, freed + count);
    count = int(std::unique(freed, freed + count) - freed);
    for (int i = 0; i < count; ++i) {
        int32_t& value = map_.Map[freed[i] / map_.Width][freed[i] % map_.Width];
        if (value != 1) edit.Cells.Add(freed[i], value, 1);
        value = 1;
    }
    SetPoints({drawn[0], drawn[1], drawn[2]});
    // The false argument removes the level's other box on a drawn cell but keeps its goal.
    for (const TPoint point : drawn) ClearLevelCell(map_, point, false);
    MarkPointStates();
    FinishEdit(edit);
    TellLevelCells(edit);
    TellPoints();
    return edit;
}

TMapEdit MapWorkspace::RandomWalls(const TRandomBelow& random) {
    TMapEdit edit = StartEdit();
    for (int32_t r = 0; r < map_.Height; ++r)
        for (int32_t c = 0; c < map_.Width; ++c)
            if (Draw(random, 100) + 1 <= 10) {
                int32_t& value = map_.Map[r][c];
                if (value != 0) edit.Cells.Add(r * map_.Width + c, value, 0);
                value = 0;
                display_.SetCell(map_, {r, c}, csWall);
            }
    FinishEdit(edit);
    TellAll(false);
    return edit;
}

TMapEdit MapWorkspace::PlaceProblem(TPoint start, TPoint goal) {
    TMapEdit edit = StartEdit();
    const auto onMap = [&](TPoint p) { return InGrid(p, map_.Width, map_.Height) ? p : kUnset; };
    SetPoints({onMap(start), kUnset, onMap(goal)});
    FinishEdit(edit);
    // FinishEdit has recorded the points, so each placed old point's cell is shown with its map
    // value and told; the current points are then marked over them.
    for (TPoint left : {edit.OldPoints.Soko, edit.OldPoints.Box, edit.OldPoints.Target})
        if (IsPlaced(left)) {
            ShowMapValue(left.X, left.Y);
            TellCell(left);
        }
    MarkPointStates();
    TellPoints();
    return edit;
}

void MapWorkspace::KeepMarksIn(std::vector<std::vector<TPoint>>& blank) {
    // The marks stay where the map does: a row at least as wide gives up its own entries,
    // cut to the new width; a narrower one is copied into the blank row.
    const size_t width = blank.empty() ? 0 : blank.front().size();
    const size_t rows = std::min(blank.size(), searched_.Cells.size());
    for (size_t r = 0; r < rows; ++r) {
        std::vector<TPoint>& kept = searched_.Cells[r];
        if (kept.size() >= width) {
            kept.resize(width);
            blank[r].swap(kept);
        } else {
            std::copy(kept.begin(), kept.end(), blank[r].begin());
        }
    }
}

TMapEdit MapWorkspace::ApplyLoadedMap(TLoadedMap loaded) {
    TMapData& next = loaded.Map;
    const int32_t width = next.Width, height = next.Height;
    if (width < kMinMapSide || width > kMaxGridMapSide || height < kMinMapSide || height > kMaxGridMapSide ||
        next.Map.size() != size_t(height) || loaded.BlankResult.size() != size_t(height))
        throw std::invalid_argument("the loaded map was not made ready by PrepareLoadedMap");

    TMapEdit edit = StartEdit();
    const bool sizeChanged = width != map_.Width || height != map_.Height;
    // An opening replaces every cell: the edit keeps the old cells whole, moved, not a list of
    // the cells that differ. The same cells again make no change (rows compared with memcmp).
    if (sizeChanged || next.Map != map_.Map) {
        edit.Whole = std::make_shared<TWholeCells>();
        // std::exchange moves the new cells in and the old ones into the edit; next.Map is not
        // read afterwards.
        edit.Whole->Away = std::exchange(map_.Map, std::move(next.Map));
    }
    // Marks are carried into the prepared blank grid before it replaces searched_.Cells.
    KeepMarksIn(loaded.BlankResult);
    searched_.Cells = std::move(loaded.BlankResult);
    map_.Width = width;
    map_.Height = height;
    TMapPoints points{next.SokoPos, next.BoxPos, next.TargetPos};
    for (TPoint* point : {&points.Soko, &points.Box, &points.Target})
        if (!InGrid(*point, width, height)) *point = kUnset;
    SetPoints(points);
    KeepLevelOnMap(next.Level);
    KeepBoxNumbers(map_);
    display_.ShowMap(map_);
    searched_.PathText.clear();
    searched_.Width = width;
    searched_.Height = height;
    // FinishEdit runs after the points and level are set, so the edit records the opened map's
    // points and level.
    FinishEdit(edit);
    TellAll(sizeChanged);
    return edit;
}

void MapWorkspace::RestoreRemovedCells(const TMapEdit& edit) {
    // Cells are read back in the order RecordRemovedCells pushed them, after ResizeArrays has
    // grown the rows back.
    PackedInts::Reader removed(edit.Removed);
    for (int32_t r = 0; r < edit.OldHeight; ++r) {
        const int32_t from = r < edit.NewHeight ? edit.NewWidth : 0;
        for (int32_t c = from; c < edit.OldWidth; ++c) map_.Map[r][c] = int32_t(removed.Next());
    }
}

void MapWorkspace::ChangeSource(TMapEdit& edit, TMapSource source) {
    // When the source is the same, the edit is left untouched.
    if (source == source_) return;
    edit.Source = std::make_shared<const TSourceChange>(TSourceChange{source_, source});
    source_ = std::move(source);
}

void MapWorkspace::Apply(const TMapEdit& edit) {
    if (map_.Width != edit.OldWidth || map_.Height != edit.OldHeight)
        throw std::logic_error("the edit does not start from a map of this size");
    if (edit.Whole) {
        // Swapping leaves the replaced grids in the edit, so Revert's swap brings them back; Whole
        // is shared, and its contents change even through a const edit.
        map_.Map.swap(edit.Whole->Away);
        searched_.Cells.swap(edit.Whole->AwayResult);
        ResizeResult(edit.NewWidth, edit.NewHeight);
    } else if (edit.SizeChanged()) {
        ResizeArrays(edit.NewWidth, edit.NewHeight);
    }
    edit.Cells.ForEach([&](int32_t index, int32_t, int32_t newValue) {
        // Indices were recorded on a map of NewWidth columns.
        map_.Map[index / edit.NewWidth][index % edit.NewWidth] = newValue;
    });
    SetPoints(edit.NewPoints);
    if (edit.Level) map_.Level = edit.Level->New;
    if (edit.Lurd) ApplyLurd(*edit.Lurd, false);
    if (edit.Source) source_ = edit.Source->New;
    ++revision_;
    // The old points' cells are redrawn too, since the points may have left them.
    ShowEditedCells(edit, edit.OldPoints);
}

void MapWorkspace::Revert(const TMapEdit& edit) {
    if (map_.Width != edit.NewWidth || map_.Height != edit.NewHeight)
        throw std::logic_error("the edit did not make a map of this size");
    // Cell changes are undone first, while the map still has the new size that their indices use;
    // only then is the size restored.
    edit.Cells.ForEach([&](int32_t index, int32_t oldValue, int32_t) {
        map_.Map[index / edit.NewWidth][index % edit.NewWidth] = oldValue;
    });
    if (edit.Whole) {
        map_.Map.swap(edit.Whole->Away);
        searched_.Cells.swap(edit.Whole->AwayResult);
        ResizeResult(edit.OldWidth, edit.OldHeight);
    } else if (edit.SizeChanged()) {
        ResizeArrays(edit.OldWidth, edit.OldHeight);
        RestoreRemovedCells(edit);
    }
    SetPoints(edit.OldPoints);
    if (edit.Level) map_.Level = edit.Level->Old;
    if (edit.Lurd) ApplyLurd(*edit.Lurd, true);
    if (edit.Source) source_ = edit.Source->Old;
    ++revision_;
    ShowEditedCells(edit, edit.NewPoints);
}

void MapWorkspace::ShowMapValue(int32_t row, int32_t col) { display_.ShowMapValue(map_, {row, col}); }

void MapWorkspace::ShowEditedCells(const TMapEdit& edit, const TMapPoints& otherPoints) {
    // A few cells are told one by one; a new size or a whole map's worth is told at once.
    constexpr size_t kFewCells = 64;
    // For example, a one-cell Paint is drawn cell by cell, while ClearAll freeing more than 64
    // cells redraws the whole map.
    const bool all = edit.SizeChanged() || edit.Cells.Count() > kFewCells;
    if (all) {
        display_.ShowMap(map_);
    } else {
        edit.Cells.ForEach([&](int32_t index, int32_t, int32_t) {
            const TPoint cell{index / map_.Width, index % map_.Width};
            ShowMapValue(cell.X, cell.Y);
            TellCell(cell);
        });
        for (TPoint point : {otherPoints.Soko, otherPoints.Box, otherPoints.Target})
            if (OnMap(point, map_)) {
                ShowMapValue(point.X, point.Y);
                TellCell(point);
            }
        // True makes the level's box cells show their map values before MarkPointStates marks them
        // again.
        TellLevelCells(edit, true);
    }
    MarkPointStates();
    if (all) TellAll(edit.SizeChanged());
    else TellPoints();
}

void MapWorkspace::ResetStates() {
    // Only the extent of the last result can carry search marks.
    display_.ShowMapWithin(map_, std::min(map_.Height, searched_.Height), std::min(map_.Width, searched_.Width));
}

void MapWorkspace::Reset() {
    ResetStates();
    TellAll(false);
}

void MapWorkspace::ClearResult() {
    // Both the map and the last result bound the cleared area, since the result's size may be
    // smaller than the map's.
    const int32_t rows = std::min(map_.Height, searched_.Height);
    const int32_t cols = std::min(map_.Width, searched_.Width);
    for (int32_t r = 0; r < rows; ++r)
        std::fill_n(searched_.Cells[r].begin(), cols, TPoint{0, 0});
    searched_.Path.clear();
    searched_.PathText.clear();
    searched_.SearchedNodes = 0;
    searched_.Steps = 0;
    Reset();
}

void MapWorkspace::MarkPointStates() { display_.MarkPoints(map_); }

void MapWorkspace::KeepLevelOnMap(const TLevelItems& level) {
    // Self-assignment is skipped when level is map_.Level itself, as Resize passes it.
    if (&level != &map_.Level) map_.Level = level;
    // Other boxes that are off the map or on the chosen box's cell are removed, then goals off the
    // map are erased.
    RemoveOtherBoxes(map_, [&](TPoint p) { return !OnMap(p, map_) || p == map_.BoxPos; });
    std::erase_if(map_.Level.Goals, [&](TPoint p) { return !OnMap(p, map_); });
}

void MapWorkspace::TellLevelCells(const TMapEdit& edit, bool showBoxCells) {
    if (!edit.Level) return;
    // Only the cells a box or a goal came to or left: a push on a level of a million boxes tells
    // two cells, not every box twice.
    const TLevelChange& level = *edit.Level;
    for (const TPoint cell : CellsThatDiffer(level.Old.OtherBoxes, level.New.OtherBoxes, map_.Width, map_.Height))
        if (OnMap(cell, map_)) {
            if (showBoxCells) ShowMapValue(cell.X, cell.Y);
            TellCell(cell);
        }
    for (const TPoint cell : CellsThatDiffer(level.Old.Goals, level.New.Goals, map_.Width, map_.Height))
        if (OnMap(cell, map_)) TellCell(cell);
}

void MapWorkspace::MarkPoints() {
    MarkPointStates();
    TellPoints();
}

void MapWorkspace::TellCell(TPoint cell) {
    // With no listener set, nothing is told.
    if (listener_) listener_({TCellRect::Cell(cell.X, cell.Y), false});
}

void MapWorkspace::TellPoints() {
    // The order is end, start, box, the same order in which MarkPoints draws them.
    for (TPoint point : {map_.TargetPos, map_.SokoPos, map_.BoxPos})
        if (IsPlaced(point)) TellCell(point);
}

void MapWorkspace::TellAll(bool sizeChanged) {
    // The rectangle spans the whole grid: rows 0 to Height and columns 0 to Width.
    if (listener_) listener_({{0, 0, map_.Height, map_.Width}, sizeChanged});
}

}  // namespace kestrow
