// The picture of a few cells: each cell's colour at its place, the lines between cells at a
// cell size, and a PNG that reads back the same and is saved as any file is.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

#include "CellColours.h"
#include "ImportTesting.h"
#include "MapPicture.h"
#include "SaveFaultForTests.h"

namespace {

using kestrow::CellColour;
using kestrow::MapPicture;
using kestrow::MapPicturePng;
using kestrow::SaveMapPicture;
using kestrow::csBox;
using kestrow::csOtherBox;
using kestrow::csRoad;
using kestrow::csSearched;
using kestrow::csStart;
using kestrow::csWall;
using kestrow::kGoalMarkColour;
using kestrow::kGoalMarked;
using kestrow::kGridLineColour;

using importtest::ErrorOf;

QByteArray Bytes(const std::string& file) {
    QFile in(QString::fromStdString(file));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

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

// The PNG made row by row holds the pixels of the picture drawn whole, at one pixel a cell and at
// cell sizes, on a map whose rows repeat (filtered "up") and differ (left as they are).
TEST(MapPicture, PngMadeRowByRowReadsBackAsThePictureDrawnWhole) {
    const auto shown = [](int32_t row, int32_t col) { return (row / 3 * 7 + col * col) % 12; };
    for (const int32_t cellSize : {1, 2, 15}) {
        const std::string png = MapPicturePng(37, 23, shown, cellSize);
        QImage read;
        ASSERT_TRUE(read.loadFromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG")) << cellSize;
        EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), MapPicture(37, 23, shown, cellSize)) << cellSize;
    }
}

// A goal's mark: a square in the middle of its cell over what the cell shows; at one pixel a
// cell, the whole cell, except over a box or a point, which stay what they are.
TEST(MapPicture, GoalsAreMarkedOverTheirCells) {
    const auto shown = [](int32_t row, int32_t col) {
        const int32_t states[2][3] = {{csRoad, csBox, csOtherBox}, {csSearched, csStart, csWall}};
        return states[row][col] | (col > 0 || row == 1 ? kGoalMarked : 0);
    };
    for (const int32_t cellSize : {1, 9}) {
        SCOPED_TRACE(cellSize);
        const std::string png = MapPicturePng(3, 2, shown, cellSize);
        QImage read;
        ASSERT_TRUE(read.loadFromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG"));
        EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), MapPicture(3, 2, shown, cellSize));
    }
    const QImage one = MapPicture(3, 2, shown, 1);
    EXPECT_EQ(one.pixel(0, 0), CellColour(csRoad).rgb());
    EXPECT_EQ(one.pixel(1, 0), CellColour(csBox).rgb());
    EXPECT_EQ(one.pixel(2, 0), CellColour(csOtherBox).rgb());
    EXPECT_EQ(one.pixel(0, 1), kGoalMarkColour.rgb());
    EXPECT_EQ(one.pixel(1, 1), CellColour(csStart).rgb());
    EXPECT_EQ(one.pixel(2, 1), kGoalMarkColour.rgb());
    // Cell (0, 1) at nine pixels: pixels 10..18 across; its mark is 3 x 3 in the middle.
    const QImage nine = MapPicture(3, 2, shown, 9);
    EXPECT_EQ(nine.pixel(10, 0), CellColour(csBox).rgb());
    EXPECT_EQ(nine.pixel(14, 4), kGoalMarkColour.rgb());
    EXPECT_EQ(nine.pixel(13, 3), kGoalMarkColour.rgb());
    EXPECT_EQ(nine.pixel(12, 4), CellColour(csBox).rgb());
}

TEST(MapPicture, PngStopsBetweenRowsOfCells) {
    int32_t told = 0;
    const std::string png = MapPicturePng(40, 30, StateByPlace, 4, [&](int32_t rows) {
        told = rows;
        return rows < 5;
    });
    EXPECT_TRUE(png.empty());
    EXPECT_EQ(told, 5);
    EXPECT_THROW(MapPicturePng(1000, 1000, StateByPlace, 60), std::invalid_argument);
}

TEST(MapPicture, SavedPngReadsBackTheSamePixels) {
    QTemporaryDir folder;
    const std::string file = QDir(folder.path()).filePath("map.png").toStdString();
    SaveMapPicture(file, 3, 2, StateByPlace, 2);
    const QImage read(QString::fromStdString(file));
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), MapPicture(3, 2, StateByPlace, 2));
    const std::string lost = QDir(folder.path()).filePath("no/such/folder/x.png").toStdString();
    EXPECT_EQ(ErrorOf([&] { SaveMapPicture(lost, 3, 2, StateByPlace, 2); }),
              "Cannot create file \"" + lost + "\". No such file or directory");
}

TEST(MapPicture, AFailedSaveLeavesTheOldPictureAndItsModeKeeps) {
    QTemporaryDir folder;
    const std::string file = QDir(folder.path()).filePath("map.png").toStdString();
    SaveMapPicture(file, 3, 2, StateByPlace);
    ::chmod(file.c_str(), 0640);
    const QByteArray old = Bytes(file);

    {
        const kestrow::test_seam::TScopedSaveHook full(kestrow::test_seam::FailSavesAfter(0, ENOSPC));
        EXPECT_EQ(ErrorOf([&] { SaveMapPicture(file, 30, 20, StateByPlace, 4); }),
                  "Cannot create file \"" + file + "\". No space left on device");
    }
    EXPECT_EQ(Bytes(file), old);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"map.png"});

    SaveMapPicture(file, 30, 20, StateByPlace, 4);
    EXPECT_EQ(QImage(QString::fromStdString(file)).size(), QSize(150, 100));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

}  // namespace
