#pragma once
// What an editing command changed in the map record, and only that: the size before and after,
// the three points before and after, the cells whose map value changed, and the values of the
// cells a shrink removed. A workspace can apply the edit again or take it back.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GraphSearch.h"
#include "PackedInts.h"

namespace kestrow {

/// The three points, in the order the commands visit them.
struct TMapPoints {
    TPoint Soko{-1, -1};
    TPoint Box{-1, -1};
    TPoint Target{-1, -1};

    bool operator==(const TMapPoints&) const = default;
};

/// A level's items before and after an edit.
struct TLevelChange {
    TLevelItems Old;
    TLevelItems New;

    size_t Bytes() const {
        const auto items = [](const TLevelItems& level) {
            return (level.OtherBoxes.capacity() + level.Goals.capacity()) * sizeof(TPoint) + level.Title.capacity();
        };
        return sizeof(TLevelChange) + items(Old) + items(New);
    }
};

/// The letters of the moves played so far (lower case a walk, upper case a push) before and
/// after an edit: the first Kept letters stay, the rest was Old and becomes New.
struct TLurdChange {
    size_t Kept = 0;
    std::string Old;
    std::string New;

    size_t Bytes() const { return sizeof(TLurdChange) + Old.capacity() + New.capacity(); }
};

/// Where the map came from: the file it was opened from or saved to last (empty for none), the
/// file of another format it was read from when it has no file of its own yet (empty for none),
/// and its level's number in that file's collection (0: none).
struct TMapSource {
    std::string File;
    std::string Imported;
    int32_t Level = 0;

    bool operator==(const TMapSource&) const = default;
};

/// The source before and after an edit that opened another map.
struct TSourceChange {
    TMapSource Old;
    TMapSource New;

    size_t Bytes() const {
        return sizeof(TSourceChange) + Old.File.capacity() + Old.Imported.capacity() + New.File.capacity() +
               New.Imported.capacity();
    }
};

/// The cells of a whole map that an opening replaced. The record holds the cells of the side the
/// workspace is not on: the old map's after the opening and a redo, the new map's after an
/// undo. Apply and Revert swap them with the workspace's, so neither walks the cells. The
/// result grid the other side last had is kept the same way (none until the first undo), so
/// that a redo does not build a large one again.
struct TWholeCells {
    std::vector<std::vector<int32_t>> Away;
    std::vector<std::vector<TPoint>> AwayResult;

    size_t Bytes() const {
        size_t bytes = sizeof(TWholeCells) + Away.capacity() * sizeof(std::vector<int32_t>) +
                       AwayResult.capacity() * sizeof(std::vector<TPoint>);
        for (const std::vector<int32_t>& row : Away) bytes += row.capacity() * sizeof(int32_t);
        for (const std::vector<TPoint>& row : AwayResult) bytes += row.capacity() * sizeof(TPoint);
        return bytes;
    }
};

/// Cells whose map value changed, by flat index (row × width + column), in increasing order.
class TCellChanges {
public:
    /// Indices must increase from one call to the next.
    void Add(int32_t index, int32_t oldValue, int32_t newValue);

    /// fn(index, oldValue, newValue) for each change, in index order.
    template <class Fn>
    void ForEach(Fn&& fn) const {
        PackedInts::Reader reader(packed_);
        int64_t index = -1;
        while (!reader.AtEnd()) {
            index += reader.Next() + 1;
            const int64_t oldValue = reader.Next();
            const int64_t newValue = reader.Next();
            fn(int32_t(index), int32_t(oldValue), int32_t(newValue));
        }
    }

    size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    size_t Bytes() const { return packed_.Bytes(); }
    void ShrinkToFit() { packed_.ShrinkToFit(); }

    /// The changes of `first`, then those of `next`, as one list: a cell keeps its first old
    /// value and takes its last new one, and a cell whose value came back drops out.
    static TCellChanges Merge(const TCellChanges& first, const TCellChanges& next);

    bool operator==(const TCellChanges&) const = default;

private:
    PackedInts packed_;  // per change: the gap since the last index, the old value, the new value
    int32_t lastIndex_ = -1;
    size_t count_ = 0;
};

/// One editing command's change of the map record.
struct TMapEdit {
    int32_t OldWidth = 0;
    int32_t OldHeight = 0;
    int32_t NewWidth = 0;
    int32_t NewHeight = 0;
    TMapPoints OldPoints;
    TMapPoints NewPoints;
    /// Cells of the new size whose value changed; a cell a growth added counts as free before.
    TCellChanges Cells;
    /// The values of the cells that a shrink removed, row by row over the old size.
    PackedInts Removed;
    /// The whole map's cells, for an opening that changed them: then Cells and Removed stay
    /// empty. Shared and swapped in place, so the edit must be applied and reverted in turn
    /// on one workspace, as a history does.
    std::shared_ptr<TWholeCells> Whole;
    /// A level's other boxes, goals and title before and after; none when they did not change.
    /// Shared, as the edit is copied whole: a plain map's edit stays small.
    std::shared_ptr<const TLevelChange> Level;
    /// The moves played before and after; none when they did not change. A move in play adds
    /// its letters; any other edit of the map starts the play afresh from the map it leaves.
    std::shared_ptr<const TLurdChange> Lurd;
    /// Where the map came from, before and after; none when it did not change.
    std::shared_ptr<const TSourceChange> Source;

    bool SizeChanged() const { return OldWidth != NewWidth || OldHeight != NewHeight; }
    /// Nothing changed: not worth a step of undo.
    bool Empty() const {
        return !SizeChanged() && OldPoints == NewPoints && Cells.Empty() && !Whole && !Level && !Lurd && !Source;
    }
    /// The memory the edit holds.
    size_t Bytes() const {
        return sizeof(TMapEdit) + Cells.Bytes() + Removed.Bytes() + (Whole ? Whole->Bytes() : 0) +
               (Level ? Level->Bytes() : 0) +
               (Lurd ? Lurd->Bytes() : 0) + (Source ? Source->Bytes() : 0);
    }

    /// This edit followed by `next` as one step, as for a stroke of painted cells. Neither may
    /// change the size or hold a whole map, and `next` must start from the size and points this one ends with.
    void Append(const TMapEdit& next);
};

}  // namespace kestrow
