#include "FoundStates.h"

#include "RecordChecks.h"

namespace kestrow {

void MarkPointStates(const TMapData& map, TCellStates& states) {
    // Later marks win where points share a cell: the box over the start over the end, and a
    // level's other box over the end it has been pushed onto.
    if (OnMap(map.TargetPos, map)) states[map.TargetPos.X][map.TargetPos.Y] = csEnd;
    for (const TPoint box : map.Level.OtherBoxes)
        if (OnMap(box, map)) states[box.X][box.Y] = csOtherBox;
    for (TPoint point : {map.SokoPos, map.BoxPos})
        if (OnMap(point, map)) states[point.X][point.Y] = point == map.BoxPos ? csBox : csStart;
}

void MarkFoundStates(const TMapData& map, const TSearchedMap& result, TCellStates& states) {
    for (int32_t r = 0; r < map.Height; ++r)
        for (int32_t c = 0; c < map.Width; ++c)
            if (result.Cells[r][c].X > 0) states[r][c] = csSearched;
    // Entry 0 is the end; a cell listed again alternates.
    for (size_t i = 1; i < result.Path.size(); ++i) {
        const TPoint p = result.Path[i];
        if (!OnMap(p, map)) continue;
        int32_t& state = states[p.X][p.Y];
        state = state == csPath ? csPathAgain : csPath;
    }
    MarkPointStates(map, states);
}

TCellStates PlainStates(const TMapData& map) {
    TCellStates states(size_t(map.Height), std::vector<int32_t>(size_t(map.Width)));
    for (int32_t r = 0; r < map.Height; ++r)
        for (int32_t c = 0; c < map.Width; ++c) states[r][c] = StateOfMapValue(map.Map[r][c]);
    MarkPointStates(map, states);
    return states;
}

}  // namespace kestrow
