// The level chooser's picture: each kind of cell in its colour, scaled to fit.

#include <gtest/gtest.h>

#include "CellColours.h"
#include "LevelPreview.h"

namespace {

using kestrow::CellColour;
using kestrow::LevelPreview;
using kestrow::csOtherBox;
using kestrow::csRoad;
using kestrow::csStart;
using kestrow::csWall;
using kestrow::kGoalMarkColour;

TEST(LevelPreviewTest, EveryCellShowsWhatItHolds) {
    kestrow::TXsbLevelCells level;
    level.Rows = {"######", "#@$*.#", "######"};
    const QImage picture = LevelPreview(level, 60);
    ASSERT_EQ(picture.size(), QSize(60, 30));  // 10 pixels a cell
    const auto at = [&](int r, int c, int dx = 1, int dy = 1) { return QColor(picture.pixel(c * 10 + dx, r * 10 + dy)); };
    EXPECT_EQ(at(0, 0), CellColour(csWall));
    EXPECT_EQ(at(1, 1), CellColour(csStart));
    EXPECT_EQ(at(1, 2), CellColour(csOtherBox));
    EXPECT_EQ(at(1, 3), CellColour(csOtherBox));  // a box on a goal: the box, with the mark in the middle
    EXPECT_EQ(at(1, 3, 5, 5), kGoalMarkColour);
    EXPECT_EQ(at(1, 4), CellColour(csRoad));
    EXPECT_EQ(at(1, 4, 5, 5), kGoalMarkColour);
    // At a pixel a cell, as on the grid, a box or the man on a goal stays what it is; a bare
    // goal is all mark.
    const QImage small = LevelPreview(level, 6);
    ASSERT_EQ(small.size(), QSize(6, 3));
    EXPECT_EQ(QColor(small.pixel(1, 1)), CellColour(csStart));
    EXPECT_EQ(QColor(small.pixel(3, 1)), CellColour(csOtherBox));
    EXPECT_EQ(QColor(small.pixel(4, 1)), kGoalMarkColour);
    EXPECT_EQ(QColor(small.pixel(0, 0)), CellColour(csWall));
    // A level of more cells than pixels is scaled down to fit.
    level.Rows.assign(500, std::string(1000, '#'));
    EXPECT_EQ(LevelPreview(level, 240).size(), QSize(240, 120));
}

}  // namespace
