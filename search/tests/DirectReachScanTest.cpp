// The scan for the subgoals a cell reaches directly: the step counts it gives the prepared
// search in place of the two cells' rows and columns.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <utility>
#include <vector>

#include "Directions.h"
#include "RandomMaps.h"
#include "SubgoalGraph.h"

namespace {

using kestrow::SubgoalGraph;

/// Calls visit(row, column, cell) for every free cell of the graph's map, row by row.
template <class Visit>
void ForEachFreeCell(const SubgoalGraph& g, Visit&& visit) {
    for (int32_t row = 0; row < g.Height(); ++row)
        for (int32_t col = 0; col < g.Width(); ++col)
            if (const int32_t cell = g.Cell(row, col); g.IsOpen(cell)) visit(row, col, cell);
}

TEST(DirectReachScan, GivesEachSubgoalTheCountsOfItsStraightLinePath) {
    // Every free cell of two random maps: the subgoals reported with counts are those reported
    // without, and each one's counts are its distance's diagonals (the smaller difference of
    // rows and columns) and straights (the larger less the smaller).
    for (const uint32_t percent : {15u, 35u}) {
        const TMapData map = searchtest::RandomWalls(60, 45, percent, percent);
        const std::unique_ptr<SubgoalGraph> g = SubgoalGraph::Build(map, false);
        ASSERT_TRUE(g);
        int32_t reports = 0;
        ForEachFreeCell(*g, [&](int32_t row, int32_t col, int32_t from) {
            std::vector<int32_t> plain, counted;
            kestrow::ScanDirectReach(*g, from, [&](int32_t cell) { plain.push_back(cell); });
            kestrow::ScanDirectReach(*g, from, [&](int32_t cell, int32_t diagonals, int32_t straights) {
                counted.push_back(cell);
                const int32_t dr = std::abs(g->Row(cell) - row), dc = std::abs(g->Col(cell) - col);
                EXPECT_EQ(std::tie(diagonals, straights), std::make_tuple(std::min(dr, dc), std::max(dr, dc) - std::min(dr, dc)))
                    << "from " << row << "," << col << " to " << g->Row(cell) << "," << g->Col(cell);
            });
            EXPECT_EQ(plain, counted);
            reports += int32_t(counted.size());
        });
        EXPECT_GT(reports, 1000) << percent;
    }
}

TEST(DirectReachScan, ClearanceTellsItsLengthAndWhetherASubgoalEndsIt) {
    // Every cell and straight direction, walked cell by cell: the clearance is the free cells
    // passed before a wall or a subgoal, and kEndsAtSubgoal is set exactly when a subgoal
    // stops the run (never for a wall or the map's edge). The diagonal marks in the same
    // record: open exactly where the cells say so (from a free cell), to a subgoal exactly
    // where it lands on one.
    for (const uint32_t percent : {5u, 30u}) {
        const TMapData map = searchtest::RandomWalls(70, 40, percent, percent + 1);
        const std::unique_ptr<SubgoalGraph> g = SubgoalGraph::Build(map, true);
        ASSERT_TRUE(g);
        int32_t atSubgoal = 0, diagonalsToSubgoal = 0;
        for (int32_t row = 0; row < g->Height(); ++row)
            for (int32_t col = 0; col < g->Width(); ++col)
                for (int c = 0; c < 4; ++c) {
                    const int32_t from = g->Cell(row, col);
                    int32_t length = 0, cell = from + g->Offset(c);
                    for (; g->IsOpen(cell) && !g->IsSubgoal(cell); cell += g->Offset(c)) ++length;
                    const int32_t expected = length | (g->IsSubgoal(cell) ? SubgoalGraph::kEndsAtSubgoal : 0);
                    EXPECT_EQ(g->ClearanceAndEnd(from, c), expected) << row << "," << col << " by " << c;
                    EXPECT_EQ(g->Clearance(from, c), length);
                    atSubgoal += g->IsSubgoal(cell);
                    const int k = kestrow::kUpLeft + c;
                    const uint16_t step = g->ScanRecord(from)[c];
                    const bool open = g->IsOpen(from) && g->DiagonalOpen(from, k);
                    EXPECT_EQ(bool(step & SubgoalGraph::kOpensDiagonal), open) << row << "," << col << " by " << k;
                    EXPECT_EQ(bool(step & SubgoalGraph::kDiagonalToSubgoal), open && g->IsSubgoal(from + g->Offset(k)))
                        << row << "," << col << " by " << k;
                    diagonalsToSubgoal += open && g->IsSubgoal(from + g->Offset(k));
                }
        EXPECT_GT(atSubgoal, 100) << percent;
        EXPECT_GT(diagonalsToSubgoal, 20) << percent;
    }
}

TEST(DirectReachScan, TellsEachSubgoalsNumberFromItsCell) {
    // Every cell of two maps, both rules (the numbers are those of the contraction's order): a
    // number exactly for the subgoals, each the one whose cell it is, and every number once.
    for (const auto& [percent, four] : {std::pair{8u, false}, std::pair{30u, true}}) {
        const TMapData map = searchtest::RandomWalls(90, 35, percent, percent + 3);
        const std::unique_ptr<SubgoalGraph> g = SubgoalGraph::Build(map, four);
        ASSERT_TRUE(g);
        std::vector<int32_t> seen(size_t(g->Subgoals()), 0);
        for (int32_t row = -1; row <= g->Height(); ++row)
            for (int32_t col = -1; col <= g->Width(); ++col) {
                const int32_t cell = g->Cell(row, col), subgoal = g->SubgoalAt(cell);
                ASSERT_EQ(subgoal >= 0, g->IsSubgoal(cell)) << row << "," << col;
                if (subgoal < 0) continue;
                ASSERT_LT(subgoal, g->Subgoals());
                EXPECT_EQ(g->SubgoalCell(subgoal), cell);
                ++seen[size_t(subgoal)];
            }
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), g->Subgoals());
        EXPECT_GT(g->Subgoals(), 200) << percent;
    }
}

TEST(DirectReachScan, FindsWhatAWalkCellByCellFinds) {
    // The scan reads only the cells' records; a walk over the cells themselves (the scan's rule:
    // the four straight runs, then each diagonal with runs along its two components cut to what
    // the run before got) must report the same subgoals with the same counts, on both rules'
    // graphs and from every free cell, subgoals among them.
    using Report = std::tuple<int32_t, int32_t, int32_t>;
    for (const auto& [percent, four] : {std::pair{10u, false}, std::pair{25u, true}}) {
        const TMapData map = searchtest::RandomWalls(50, 40, percent, percent + 7);
        const std::unique_ptr<SubgoalGraph> g = SubgoalGraph::Build(map, four);
        ASSERT_TRUE(g);
        // Walks at most `limit` cells from `cell` by kMoves[c]: reports a subgoal met within it
        // and gives the free cells passed before a wall or subgoal (at most `limit`).
        const auto walk = [&](std::vector<Report>& out, int32_t cell, int32_t diagonals, int c, int32_t limit) {
            for (int32_t i = 1; i <= limit; ++i) {
                const int32_t at = cell + i * g->Offset(c);
                if (!g->IsOpen(at)) return i - 1;
                if (g->IsSubgoal(at)) {
                    out.emplace_back(at, diagonals, i);
                    return i - 1;
                }
            }
            return limit;
        };
        int32_t reports = 0;
        ForEachFreeCell(*g, [&](int32_t row, int32_t col, int32_t from) {
            std::vector<Report> scanned, walked;
            kestrow::ScanDirectReach(*g, from, [&](int32_t cell, int32_t d, int32_t s) { scanned.emplace_back(cell, d, s); });
            int32_t straight[4];
            for (int c = 0; c < 4; ++c) straight[c] = walk(walked, from, 0, c, g->Width() + g->Height());
            for (int k = kestrow::kUpLeft; k <= kestrow::kDownRight; ++k) {
                const int rowMove = kestrow::kMoves[k].dRow < 0 ? kestrow::kUp : kestrow::kDown;
                const int colMove = kestrow::kMoves[k].dCol < 0 ? kestrow::kLeft : kestrow::kRight;
                int32_t rowLimit = straight[rowMove], colLimit = straight[colMove];
                for (int32_t cell = from, d = 1; g->DiagonalOpen(cell, k); ++d) {
                    cell += g->Offset(k);
                    if (g->IsSubgoal(cell)) {
                        walked.emplace_back(cell, d, 0);
                        break;
                    }
                    rowLimit = walk(walked, cell, d, rowMove, rowLimit);
                    colLimit = walk(walked, cell, d, colMove, colLimit);
                }
            }
            std::sort(scanned.begin(), scanned.end());
            std::sort(walked.begin(), walked.end());
            EXPECT_EQ(scanned, walked) << "from " << row << "," << col;
            reports += int32_t(walked.size());
        });
        EXPECT_GT(reports, 1000) << percent;
    }
}

}  // namespace
