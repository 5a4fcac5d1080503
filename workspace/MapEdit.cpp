/*
 * Keeps one command's changes to a map so they can be undone, and joins two edits into one.
 * TCellChanges packs each change as its gap from the last index, then its old and new values.
 * Merge unpacks both lists and merges them by index. Append joins two edits of the same size that
 * follow each other.
 */
#include "MapEdit.h"

#include <stdexcept>
#include <vector>

namespace kestrow {

void TCellChanges::Add(int32_t index, int32_t oldValue, int32_t newValue) {
    // Indices must rise strictly, and a repeated index throws. After index 4, index 7 stores gap
    // 2, which ForEach turns back into 4 + 2 + 1.
    if (index <= lastIndex_) throw std::logic_error("cell changes out of order");
    packed_.Push(int64_t(index) - lastIndex_ - 1);
    packed_.Push(oldValue);
    packed_.Push(newValue);
    lastIndex_ = index;
    ++count_;
}

TCellChanges TCellChanges::Merge(const TCellChanges& first, const TCellChanges& next) {
    struct Change {
        int32_t index, oldValue, newValue;
    };
    auto unpack = [](const TCellChanges& changes) {
        std::vector<Change> list;
        list.reserve(changes.Count());
        changes.ForEach([&](int32_t i, int32_t o, int32_t n) { list.push_back({i, o, n}); });
        return list;
    };
    const std::vector<Change> a = unpack(first), b = unpack(next);
    TCellChanges merged;
    auto add = [&](int32_t index, int32_t oldValue, int32_t newValue) {
        if (oldValue != newValue) merged.Add(index, oldValue, newValue);
    };
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        // A two-way merge of two lists sorted by index: the smaller index goes first.
        if (j == b.size() || (i < a.size() && a[i].index < b[j].index)) {
            add(a[i].index, a[i].oldValue, a[i].newValue);
            ++i;
        } else if (i == a.size() || b[j].index < a[i].index) {
            add(b[j].index, b[j].oldValue, b[j].newValue);
            ++j;
        } else {
            // A cell in both lists keeps first's old value and takes next's new one; a cell that
            // went 0→1→0 is dropped by add.
            add(a[i].index, a[i].oldValue, b[j].newValue);
            ++i;
            ++j;
        }
    }
    merged.ShrinkToFit();
    return merged;
}

namespace {

// `first` then `next` as one change. Between them the letters stand as first.Kept letters and
// first.New, of which next keeps next.Kept and replaces the rest (next.Old).
TLurdChange JoinLurd(const TLurdChange& first, const TLurdChange& next) {
    // next took back letters that first had kept. For example, first {5, "", "rR"} and next {3,
    // "ddrR", ""} join as {3, "dd", ""}.
    if (next.Kept < first.Kept)
        return {next.Kept, next.Old.substr(0, first.Kept - next.Kept) + first.Old, next.New};
    // Otherwise first's new letters stay up to next.Kept, and next's new letters follow.
    return {first.Kept, first.Old, first.New.substr(0, next.Kept - first.Kept) + next.New};
}

}  // namespace

void TMapEdit::Append(const TMapEdit& next) {
    if (SizeChanged() || next.SizeChanged() || next.OldWidth != NewWidth || next.OldHeight != NewHeight ||
        Whole || next.Whole ||
        !(next.OldPoints == NewPoints))
        throw std::logic_error("only edits of one size that follow each other join");
    Cells = TCellChanges::Merge(Cells, next.Cells);
    NewPoints = next.NewPoints;
    // The joined change keeps the earliest Old and the latest New; the same rule holds for Source.
    if (next.Level) Level = std::make_shared<const TLevelChange>(TLevelChange{Level ? Level->Old : next.Level->Old, next.Level->New});
    if (next.Lurd) Lurd = Lurd ? std::make_shared<const TLurdChange>(JoinLurd(*Lurd, *next.Lurd)) : next.Lurd;
    if (next.Source) Source = std::make_shared<const TSourceChange>(TSourceChange{Source ? Source->Old : next.Source->Old, next.Source->New});
}

}  // namespace kestrow
