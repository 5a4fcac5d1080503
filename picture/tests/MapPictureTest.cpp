// The picture of a few cells: each cell's colour at its place, the lines between cells at a
// cell size, and a PNG that reads back the same.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "CellColours.h"
#include "MapPicture.h"

namespace {

// A 3 x 2 map whose cells show the states 0..5, row by row.
int32_t StateByPlace(int32_t row, int32_t col) { return row * 3 + col; }

TEST(MapPicture, OnePixelPerCellHoldsEachCellsColour) {
    const QImage picture = MapPicture(3, 2, StateByPlace);
    ASSERT_EQ(picture.size(), QSize(3, 2));
    for (int32_t r = 0; r < 2; ++r)
        for (int32_t c = 0; c < 3; ++c) EXPECT_EQ(picture.pixel(c, r), CellColour(r * 3 + c).rgb()) << r << "," << c;
}

TEST(MapPicture, CellSizeDrawsCellsAndTheLinesAfterThem) {
    const QImage picture = MapPicture(3, 2, StateByPlace, 4);
    ASSERT_EQ(picture.size(), QSize(15, 10));
    // Cell (1, 2): pixels 10..13 across, 5..8 down; the line after it at 14 and 9.
    EXPECT_EQ(picture.pixel(10, 5), CellColour(5).rgb());
    EXPECT_EQ(picture.pixel(13, 8), CellColour(5).rgb());
    EXPECT_EQ(picture.pixel(14, 5), kGridLineColour.rgb());
    EXPECT_EQ(picture.pixel(10, 9), kGridLineColour.rgb());
    EXPECT_EQ(picture.pixel(4, 0), kGridLineColour.rgb());
}

TEST(MapPicture, UnknownStatesDrawWhiteAndBadSizesAreRefused) {
    const QImage picture = MapPicture(1, 1, [](int32_t, int32_t) { return 77; });
    EXPECT_EQ(picture.pixel(0, 0), CellColour(csRoad).rgb());
    EXPECT_THROW(MapPicture(1, 1, StateByPlace, 0), std::invalid_argument);
    EXPECT_THROW(MapPicture(1000, 1000, StateByPlace, 60), std::invalid_argument);
}

TEST(MapPicture, SavedPngReadsBackTheSamePixels) {
    QTemporaryDir folder;
    const std::string file = QDir(folder.path()).filePath("map.png").toStdString();
    const QImage picture = MapPicture(3, 2, StateByPlace, 2);
    SavePicturePng(picture, file);
    const QImage read(QString::fromStdString(file));
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), picture);
    EXPECT_THROW(SavePicturePng(picture, QDir(folder.path()).filePath("no/such/folder/x.png").toStdString()),
                 std::runtime_error);
}

}  // namespace
