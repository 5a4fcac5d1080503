#pragma once
// Reading box-pushing levels in XSB text (".xsb", ".sok", ".txt"): one level or a collection.
// Cells: '#' wall; ' ', '-', '_' floor; '.' goal; '$' box; '*' box on a goal; '@' man;
// '+' man on a goal. A row may be run-length coded ("4#2 ." is "####  .") and '|' breaks a
// line into rows. Levels are separated by lines that are not level rows: titles, "Key: value"
// lines, comments starting with ';', blank lines.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FileIO.h"
#include "MapRecords.h"

namespace kestrow {

/// One level of a collection as the file gives it. Its cells are drawn only when asked for
/// (XsbLevelCells), so that a large collection costs little more than its own text.
struct TXsbLevel {
    int32_t Number = 0;  // 1 for the file's first level
    int32_t Line = 0;    // the file's line of the level's first row
    std::string Title;   // "" when the file gives none; a long one is cut to about 80 characters
    int32_t Width = 0;   // the widest row
    int32_t Height = 0;  // the rows
    size_t SourceStart = 0;  // the level's lines in TXsbCollection::Source
    size_t SourceSize = 0;
    std::string Solution;  // the moves of the first solution after the level, without blanks; "" for none
    // Why a solution after the level was ignored, naming the level and the line; "" when none was.
    std::string SolutionWarning;
};

struct TXsbCollection {
    std::string FileName;
    std::vector<TXsbLevel> Levels;
    std::string Source;  // the lines of every level as the file has them, each followed by '\n'
};

/// The most levels a collection holds: far beyond the largest collections published, and a bound
/// on what a file of nothing but tiny levels costs.
inline constexpr size_t kMaxXsbLevels = 100000;

/// A level drawn and tidied: every row as wide as the widest, filled out with walls, and every
/// floor cell that the outside reaches without crossing a wall made a wall. Positions are the
/// level's own rows and columns from 0 (X = row, Y = column).
struct TXsbLevelCells {
    std::vector<std::string> Rows;  // the characters '#', ' ', '.', '$', '*', '@', '+'
    std::vector<TPoint> Men, Boxes, Goals;  // in reading order; '*' and '+' count twice
    std::vector<bool> Outside;  // row by row: a cell past its row's end, or a floor made a wall
};

/// Every level of the text, each with the solution that follows it, if any (XsbSolution.h). A
/// level's title is the value of a "Title:" line after its rows, else the last plain text line
/// before them, else a "Title:" line before them that the level before did not take. Throws
/// EMapFileError when the text holds no level or more than kMaxXsbLevels, and the size error at
/// the first row over 1000 cells or of a level over 1000 rows, before anything of that size is
/// built. A solution that cannot be read (AppendMoves: anything but moves, counts, groups and
/// blanks, or too many moves) is ignored, whichever line holds the fault, and the level keeps a
/// SolutionWarning; the moves of every solution kept stay within kMaxCollectionMoves.
/// Throws EReadStopped when `stop` is set (looked at every few thousand lines).
TXsbCollection ParseXsb(std::string_view text, const std::string& fileName, TStopFlag stop = nullptr);

/// Level `number` (from 1) drawn and tidied. Throws EMapFileError when there is no such level.
TXsbLevelCells XsbLevelCells(const TXsbCollection& collection, int32_t number);

/// Which box and which goal to keep, by the level's own position; by default the first of each.
struct TXsbChoice {
    std::optional<TPoint> Box;
    std::optional<TPoint> Goal;
};

/// A level as a map record, with how many boxes and goals the level had.
struct TXsbMap {
    TMapData Map;
    int32_t BoxCount = 0;
    int32_t GoalCount = 0;
};

/// Level `number` (from 1) as a map: the man, the chosen box as BoxPos and the chosen goal as
/// TargetPos (unset when the level has none); the other boxes, every goal and the title go to
/// Map.Level, with the level's shape (TLevelShape). By default the box is the first not on a goal (else the first box) and the goal the
/// first without a box (else the first goal). Smaller than 8 a side it is filled out with walls.
/// Throws EMapFileError when there is no such level, the level has no man or several, or a
/// chosen position is off the level or not a box (not a goal).
TXsbMap XsbLevelMap(const TXsbCollection& collection, int32_t number, const TXsbChoice& choice = {});

}  // namespace kestrow
