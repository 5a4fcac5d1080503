#include "WorkedExamples.h"

#include "TestMaps.h"

namespace searchtest {

namespace {

TMapData Open(int32_t side, TPoint start, TPoint end) {
    TMapData map = OpenMap(side, side);
    map.SokoPos = start;
    map.TargetPos = end;
    return map;
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// A ring of walls with two more, the man between the box and the end point. BP walks round
// through the top row; BM pushes once to the right to open a way.
const std::vector<std::string> kWorkedPushMap = {
    "#######",
    "#.....#",
    "#.#.#.#",
    "#+@$..#",
    "#######",
};
// A room with a free interior: the man left of the box, the end two cells right of it.
const std::vector<std::string> kOpenRoom = {
    "#######",
    "#.....#",
    "#.@$.+#",
    "#.....#",
    "#######",
};
// The same room with the man right of the box: he must walk round it (above before below).
const std::vector<std::string> kOpenRoomManRightOfBox = {
    "#######",
    "#.....#",
    "#..$@+#",
    "#.....#",
    "#######",
};

std::vector<WorkedExample> MakeExamples() {
    using enum WorkedSearch;
    TMapData betweenTwoWalls = Open(10, {5, 5}, {6, 6});
    betweenTwoWalls.Map[5][6] = 0;
    betweenTwoWalls.Map[6][5] = 0;
    const TMapData worked = MapFromPicture(kWorkedPushMap);
    const TMapData room = MapFromPicture(kOpenRoom), roomManRight = MapFromPicture(kOpenRoomManRightOfBox);
    return {
        // Move searches on open maps, positions as (row, column).
        {"BFS4_5_5_to_6_6", BFS4, Open(10, {5, 5}, {6, 6}), "rd", 2, 12, {{6, 6}, {5, 6}}, {{{5, 5}, {2, 1}}, {{6, 6}, {2, 10}}}},
        {"BFS4_5_5_to_5_4", BFS4, Open(10, {5, 5}, {5, 4}), "l", 1, 4, {{5, 4}}, {{{5, 5}, {0, 0}}}},
        {"BFS4_0_0_to_9_9", BFS4, Open(10, {0, 0}, {9, 9}), Repeat("r", 9) + Repeat("d", 9), 18, 100, {}, {}},
        {"BFS4_5_5_to_3_3", BFS4, Open(10, {5, 5}, {3, 3}), "lluu", 4, 29, {}, {}},
        {"BFS4_5_5_to_8_8", BFS4, Open(10, {5, 5}, {8, 8}), "rrrddd", 6, 74, {}, {}},
        {"BFS4_5_5_to_2_8", BFS4, Open(10, {5, 5}, {2, 8}), "uuurrr", 6, 71, {}, {}},
        {"BFS4_5_5_to_8_2", BFS4, Open(10, {5, 5}, {8, 2}), "lllddd", 6, 65, {}, {}},
        {"AStar4_0_0_to_0_1", AStar4, Open(8, {0, 0}, {0, 1}), "r", 1, 3, {{0, 1}}, {}},
        {"AStar4_0_0_to_1_1", AStar4, Open(8, {0, 0}, {1, 1}), "dr", 2, 6, {{1, 1}, {1, 0}}, {{{0, 0}, {2, -8}}, {{2, 0}, {2, 8}}}},
        {"AStar4_0_0_to_3_3", AStar4, Open(8, {0, 0}, {3, 3}), "drrrdd", 6, 16, {}, {}},
        {"BFS8_5_5_to_6_6", BFS8, Open(10, {5, 5}, {6, 6}), "(3)", 1, 8, {{6, 6}}, {{{5, 5}, {0, 0}}, {{6, 6}, {1, 11}}}},
        {"BFS8_5_5_to_4_5", BFS8, Open(10, {5, 5}, {4, 5}), "u", 1, 8, {}, {}},
        {"BFS8_5_5_to_7_6", BFS8, Open(10, {5, 5}, {7, 6}), "d(3)", 2, 18, {{7, 6}, {6, 5}}, {{{5, 5}, {2, 10}}}},
        {"BFS8_5_5_to_2_8", BFS8, Open(10, {5, 5}, {2, 8}), "(1)(1)(1)", 3, 47, {}, {}},
        {"BFS8_5_5_to_5_9", BFS8, Open(10, {5, 5}, {5, 9}), "rrrr", 4, -1, {}, {}},
        {"BFS8_0_0_to_9_9", BFS8, Open(10, {0, 0}, {9, 9}), Repeat("(3)", 9), 9, 100, {}, {{{0, 0}, {2, -10}}}},
        // The diagonal between two walls is taken.
        {"BFS8_BetweenTwoWalls", BFS8, betweenTwoWalls, "(3)", 1, -1, {}, {}},
        // Push searches: the worked example in both modes, then a push straight ahead and a
        // walk round the box (above before below) in a room.
        {"PushWorkedBP", PushBP, worked, "luurrrrddlLL", 2, 4, {{3, 1}, {3, 2}},
         {{{3, 1}, {2, 12}}, {{3, 2}, {1, 11}}, {{3, 4}, {1, 1}}, {{3, 3}, {0, 0}}}, true},
        {"PushWorkedBM", PushBM, worked, "RuurrddLLL", 4, 7, {{3, 1}, {3, 2}, {3, 3}, {3, 4}},
         {{{3, 1}, {4, 10}}, {{3, 2}, {3, 9}}, {{3, 3}, {2, 8}}, {{3, 4}, {1, 1}}}},
        {"PushStraightBP", PushBP, room, "RR", 2, -1, {{2, 5}, {2, 4}}, {}},
        {"PushStraightBM", PushBM, room, "RR", 2, -1, {{2, 5}, {2, 4}}, {}},
        {"PushAroundAboveBP", PushBP, roomManRight, "ulldRR", 2, -1, {{2, 5}, {2, 4}}, {}},
        {"PushAroundAboveBM", PushBM, roomManRight, "ulldRR", 2, -1, {{2, 5}, {2, 4}}, {}},
    };
}

std::vector<WorkedExample> Where(bool push) {
    std::vector<WorkedExample> out;
    for (const WorkedExample& ex : WorkedExamples())
        if (IsPushSearch(ex.search) == push) out.push_back(ex);
    return out;
}

}  // namespace

const std::vector<WorkedExample>& WorkedExamples() {
    static const std::vector<WorkedExample> examples = MakeExamples();
    return examples;
}

std::vector<WorkedExample> MoveWorkedExamples() { return Where(false); }
std::vector<WorkedExample> PushWorkedExamples() { return Where(true); }

}  // namespace searchtest
