// kestrow-cli solve --png: the picture of the result, read back pixel by pixel.

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "CellColours.h"
#include "CliRunner.h"
#include "TempFolder.h"

namespace {

using kestrow::CellColour;
using kestrow::csBox;
using kestrow::csEnd;
using kestrow::csPath;
using kestrow::csRoad;
using kestrow::csStart;
using kestrow::csWall;
using kestrow::kGridLineColour;

// The worked push example walled in to 8 x 8: the man at (3, 2), the box at (3, 3), the end
// point at (3, 1). In mode BM the box goes right once, then left three times: the path's cells
// are (3, 2), (3, 3) and (3, 4), of which (3, 4) shows as a path cell.
const std::string kPushMap =
    "[MapData]\r\nMapWidth=8\r\nMapHeight=8\r\nSokoPosX=3\r\nBoxPosX=3\r\nTargetPosX=3\r\n"
    "SokoPosY=2\r\nBoxPosY=3\r\nTargetPosY=1\r\nMap="
    "00000000" "01111100" "01010100" "01111100" "00000000" "00000000" "00000000" "00000000\r\n";

class PngTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        map = (folder / "push.map").string();
        std::ofstream(map, std::ios::binary) << kPushMap;
    }
    clitest::TCliResult Run(const std::vector<std::string>& args) const { return clitest::RunCli(args, folder.string()); }
    std::string map;
};

TEST_F(PngTest, OnePixelPerCellShowsThePointsThePathAndTheSearch) {
    const std::string png = PathOf("result.png");
    const auto result = Run({"solve", "--algo", "push-bfs", "--mode", "BM", "--png", png, map});
    ASSERT_EQ(result.Status, 0) << result.Err;
    const QImage picture(QString::fromStdString(png));
    ASSERT_EQ(picture.size(), QSize(8, 8));
    auto at = [&](int row, int col) { return picture.pixel(col, row); };
    EXPECT_EQ(at(3, 2), CellColour(csStart).rgb());
    EXPECT_EQ(at(3, 3), CellColour(csBox).rgb());
    EXPECT_EQ(at(3, 1), CellColour(csEnd).rgb());
    EXPECT_EQ(at(3, 4), CellColour(csPath).rgb());
    EXPECT_EQ(at(0, 0), CellColour(csWall).rgb());
    EXPECT_EQ(at(1, 1), CellColour(csRoad).rgb());
}

TEST_F(PngTest, CellSizeDrawsTheGridLinesAndAMapWithoutPathIsDrawnPlain) {
    const std::string png = PathOf("cells.png");
    ASSERT_EQ(Run({"solve", "--algo", "push-bfs", "--mode", "BM", "--png", png, "--png-cell", "4", map}).Status, 0);
    const QImage picture(QString::fromStdString(png));
    ASSERT_EQ(picture.size(), QSize(40, 40));
    EXPECT_EQ(picture.pixel(4 * 5, 3 * 5), CellColour(csPath).rgb());
    EXPECT_EQ(picture.pixel(4 * 5 + 3, 3 * 5 + 3), CellColour(csPath).rgb());
    EXPECT_EQ(picture.pixel(4 * 5 + 4, 3 * 5), kGridLineColour.rgb());

    // The end point on a wall: no path, the map as it is, and exit status 1.
    const std::string plain = PathOf("plain.png");
    const auto none = Run({"solve", "--png", plain, "--to", "0,0", map});
    EXPECT_EQ(none.Status, 1);
    const QImage unsolved(QString::fromStdString(plain));
    ASSERT_EQ(unsolved.size(), QSize(8, 8));
    EXPECT_EQ(unsolved.pixel(2, 3), CellColour(csStart).rgb());
    EXPECT_EQ(unsolved.pixel(4, 3), CellColour(csRoad).rgb());
}

TEST_F(PngTest, UsageAndWriteErrors) {
    const auto two = Run({"solve", "--png", PathOf("x.png"), map, map});
    EXPECT_EQ(two.Status, 2);
    EXPECT_NE(two.Err.find("--png: draws one map"), std::string::npos) << two.Err;
    EXPECT_EQ(Run({"solve", "--png", PathOf("x.png"), "--png-cell", "0", map}).Status, 2);
    const auto noName = Run({"solve", "--png", "", map});
    EXPECT_EQ(noName.Status, 2);
    EXPECT_EQ(noName.Out, "");
    EXPECT_NE(noName.Err.find("--png: takes the name of the picture file"), std::string::npos) << noName.Err;

    // A picture that cannot be written is told with its own name, and the status says so.
    const std::string lost = PathOf("no/such/folder/x.png");
    const auto unwritable = Run({"solve", "--png", lost, map});
    EXPECT_EQ(unwritable.Status, 2);
    EXPECT_EQ(unwritable.Err, "kestrow-cli: " + lost + ": Cannot create file \"" + lost + "\". No such file or directory\n");
    if (std::filesystem::exists("/dev/full")) {
        const auto full = Run({"solve", "--png", "/dev/full", map});
        EXPECT_EQ(full.Status, 2);
        EXPECT_EQ(full.Err, "kestrow-cli: /dev/full: Cannot create file \"/dev/full\". No space left on device\n");
    }
}

}  // namespace
