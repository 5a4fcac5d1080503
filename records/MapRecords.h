#pragma once
// The records every layer shares: a grid position, the map with its three points, the result
// a search leaves, the direction codes, and the two letter tables of the push paths. Plain
// values, no behaviour: the searches, the map files and the window all read and write them.

#include <cstdint>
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

/// What a box-pushing level holds beyond the three points: its other boxes, its goals and its
/// title. Empty for a map drawn here. The searches see the other boxes as walls (LevelSearchMap).
struct TLevelItems {
    std::vector<TPoint> OtherBoxes;  ///< every box of the level but BoxPos, in the order of their numbers
    std::vector<TPoint> Goals;       ///< every goal of the level, in reading order
    std::string Title;
    /// BoxPos's place among the boxes' numbers, from 0: the first ChosenSlot of OtherBoxes come
    /// before it. -1 as read from a file: BoxPos takes its place in reading order.
    int32_t ChosenSlot = -1;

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
