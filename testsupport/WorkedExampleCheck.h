#pragma once
// The check every test of a search against the worked examples makes: the path text, the steps,
// the searched nodes and the path where the example gives them, and the named cells' pairs.

#include <gtest/gtest.h>

#include "MapRecords.h"
#include "WorkedExamples.h"

namespace searchtest {

inline void ExpectExampleFigures(const WorkedExample& ex, const TSearchedMap& result) {
    EXPECT_EQ(result.PathText, ex.pathText);
    EXPECT_EQ(result.Steps, ex.steps);
    if (ex.searchedNodes >= 0) {
        EXPECT_EQ(result.SearchedNodes, ex.searchedNodes);
    }
    if (!ex.path.empty()) {
        EXPECT_EQ(result.Path, ex.path);
    }
    for (const CellPair& p : ex.cells)
        EXPECT_EQ(result.Cells[p.cell.X][p.cell.Y], p.pair) << p.cell.X << "," << p.cell.Y;
}

}  // namespace searchtest
