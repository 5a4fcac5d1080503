#pragma once
// The records every layer shares: a grid position, the map with its three points, the result
// a search leaves, the direction codes, and the two letter tables of the push paths. Plain
// values, no behaviour: the searches, the map files and the window all read and write them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// A grid position: X is the row (0 at the top), Y the column (0 at the left).
/// (-1, -1) marks a point that is not placed.
struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
};

inline bool operator==(TPoint a, TPoint b) { return a.X == b.X && a.Y == b.Y; }

/// The sides a map may have, in cells: 8 to 1000 columns and 8 to 1000 rows.
inline constexpr int32_t kMinMapSide = 8;
inline constexpr int32_t kMaxMapSide = 1000;
/// The largest side of a grid benchmark map read from a file (the benchmark sets reach 1550):
/// such a map is viewed and searched at up to 4096 a side, while a map made or resized here,
/// and every other format, keeps to kMaxMapSide.
inline constexpr int32_t kMaxGridMapSide = 4096;

/// How a level file drew a level: its own rows and columns, and which of its cells lie outside
/// its walls (blank in the file, or past the end of a shorter row). The map holds such cells as
/// walls; a level written back leaves them blank again.
struct TLevelShape {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<bool> Outside;  ///< Height rows of Width cells

    /// Every cell past the level's own rows and columns (a map filled out to its smallest size) is outside too.
    bool IsOutside(int32_t row, int32_t col) const {
        if (row < 0 || col < 0 || row >= Height || col >= Width) return true;
        return Outside[size_t(row) * size_t(Width) + size_t(col)];
    }
};

/// What a box-pushing level holds beyond the three points: its other boxes, its goals and its
/// title. Empty for a map drawn here. The searches see the other boxes as walls (LevelSearchMap).
struct TLevelItems {
    std::vector<TPoint> OtherBoxes;  ///< every box of the level but BoxPos, in the order of their numbers
    std::vector<TPoint> Goals;       ///< every goal of the level, in reading order
    std::string Title;
    /// How the level file drew it; none for a level that came from elsewhere. Shared, never changed.
    std::shared_ptr<const TLevelShape> Shape;
    /// BoxPos's place among the boxes' numbers, from 0: the first ChosenSlot of OtherBoxes come
    /// before it. -1 as read from a file: BoxPos takes its place in reading order.
    int32_t ChosenSlot = -1;

    /// No boxes, goals or title: what a map file keeps of a level. The shape is not counted.
    bool Empty() const { return OtherBoxes.empty() && Goals.empty() && Title.empty(); }
    bool operator==(const TLevelItems&) const = default;
};

/// The map: Width columns, Height rows, the man, the box and the end point,
/// and Map[row][column] with 1 = free cell, 0 = wall (a map file may carry 2 to 9).
/// A level's other boxes and goals ride along in Level; BoxPos is the box the searches push.
struct TMapData {
    int32_t Width = 0;
    int32_t Height = 0;
    TPoint SokoPos{-1, -1};
    TPoint BoxPos{-1, -1};
    TPoint TargetPos{-1, -1};
    std::vector<std::vector<int32_t>> Map;
    TLevelItems Level;
};

/// The result of a search. Cells is sized by the caller (Height rows of Width pairs);
/// a successful search writes every pair of the map's extent.
struct TSearchedMap {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<std::vector<TPoint>> Cells;
    std::vector<TPoint> Path;
    std::string PathText;
    int32_t SearchedNodes = 0;
    int32_t Steps = 0;
    /// The path's cost: Steps for the move and push searches (moves, pushes), the sum of the
    /// moves' costs (a diagonal the square root of 2) for the grid searches' octile cost.
    double Cost = 0;
};

/// The four orthogonal direction codes; push states store them and they index PushLetters.
enum : int32_t { dirLeft = 37, dirUp = 38, dirRight = 39, dirDown = 40 };

/// Push letters "L", "U", "R", "D" for the codes dirLeft..dirDown: PushLetters[code - dirLeft].
inline constexpr std::string_view PushLetters[4] = {"L", "U", "R", "D"};

/// The sixteen fixed walks of the man around the box, indexed by detour code 0 to 15.
inline constexpr std::string_view DetourText[16] = {
    "ul", "lu", "ur", "ru", "dl", "ld", "dr", "rd",
    "ulld", "dllu", "urrd", "drru", "luur", "ruul", "lddr", "rddl"};
