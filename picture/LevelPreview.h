#pragma once
// A small picture of a level for the level chooser: walls, floor, boxes, goals and the man.

#include <QImage>

#include "XsbLevels.h"

namespace kestrow {

/// The level drawn at up to 16 pixels a cell, as many as fit in `maxSide` pixels a side; a level
/// of more cells a side is drawn at one pixel a cell and scaled down to fit. Boxes in the other boxes' colour, a box
/// on a goal with the goal's mark, the man in the start's colour.
QImage LevelPreview(const TXsbLevelCells& level, int maxSide = 240);

}  // namespace kestrow
