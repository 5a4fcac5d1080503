#pragma once
// What every cell of the window's grid shows, worked out at the call: a whole map's states,
// for checks.

#include "CellStates.h"
#include "MapDocument.h"
#include "UnitMain.h"

inline kestrow::TCellStates ShownCells(const TForm1& form) {
    const kestrow::MapWorkspace& workspace = form.document().workspace();
    const TMapData& map = workspace.MapInfo();
    kestrow::TCellStates states(size_t(map.Height), std::vector<int32_t>(size_t(map.Width)));
    for (int32_t r = 0; r < map.Height; ++r) workspace.CellStateRow(r, states[size_t(r)].data());
    return states;
}
