#pragma once
// The worked examples of the move and the push searches in one table: a map, the search it is
// given to, and every figure the search must give. The engine's tests, the plain reference
// searches and any layer above read the same rows.

#include <cstdint>
#include <string>
#include <vector>

#include "MapRecords.h"

namespace searchtest {

/// The search of an example: the three move searches, and a push search in mode BP (fewest
/// pushes first) or BM (fewest moves first).
enum class WorkedSearch { BFS4, AStar4, BFS8, PushBP, PushBM };

inline bool IsPushSearch(WorkedSearch search) { return search == WorkedSearch::PushBP || search == WorkedSearch::PushBM; }

struct CellPair {
    TPoint cell;
    TPoint pair;
};

struct WorkedExample {
    std::string name;  ///< letters, digits and '_': usable as a test's name
    WorkedSearch search;
    TMapData map;
    std::string pathText;
    int32_t steps;
    int32_t searchedNodes;        ///< -1: not given; the push searches': the breadth-first figure
    std::vector<TPoint> path;     ///< empty: not given
    std::vector<CellPair> cells;  ///< pairs of Cells the example names
    bool otherCellsZero = false;  ///< every wall holds (-1, -1) and every free cell not named (0, 0)
};

/// Every example, the move searches' first.
const std::vector<WorkedExample>& WorkedExamples();
std::vector<WorkedExample> MoveWorkedExamples();
std::vector<WorkedExample> PushWorkedExamples();

}  // namespace searchtest
