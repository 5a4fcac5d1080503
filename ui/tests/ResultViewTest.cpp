// Playing a path back, the search's spread and the saved picture, driven in the real window.

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>

#include <cctype>
#include <string>
#include <vector>

#include "CellColours.h"
#include "FormFixture.h"
#include "MapPicture.h"
#include "PlayerBar.h"
#include "WavefrontBar.h"
#include "WorkProgressBar.h"

namespace {

using kestrow::CellColour;
using kestrow::MapPicture;
using kestrow::csBox;
using kestrow::csEnd;
using kestrow::csRoad;
using kestrow::csSearched;
using kestrow::csStart;
using kestrow::csWall;
using kestrow::kGridLineColour;

// The man and the box after every letter, played from the text in the simplest way.
struct PlainReplay {
    std::vector<TPoint> men, boxes;
    std::vector<std::pair<int, int>> letters;  // each letter's place and length in the text
};

PlainReplay PlayText(TPoint man, TPoint box, const std::string& text) {
    PlainReplay play{{man}, {box}, {}};
    for (size_t i = 0; i < text.size(); ++i) {
        int dr = 0, dc = 0;
        const size_t first = i;
        if (text[i] == '(') {
            const int digit = text[i + 1] - '0';
            dr = digit < 2 ? -1 : 1;
            dc = digit % 2 == 0 ? -1 : 1;
            i += 2;
        } else {
            const char lower = char(std::tolower(static_cast<unsigned char>(text[i])));
            dr = lower == 'u' ? -1 : lower == 'd' ? 1 : 0;
            dc = lower == 'l' ? -1 : lower == 'r' ? 1 : 0;
        }
        man = {man.X + dr, man.Y + dc};
        if (std::isupper(static_cast<unsigned char>(text[i]))) box = {box.X + dr, box.Y + dc};
        play.men.push_back(man);
        play.boxes.push_back(box);
        play.letters.push_back({int(first), int(i - first + 1)});
    }
    return play;
}

class ResultViewTest : public StartedForm {
protected:
    void SetUp() override {
        StartedForm::SetUp();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // A 12 x 10 map: walls at '#', the man '@', the box '$', the end '+'; the rest free.
    void Draw(const std::vector<std::string>& rows) {
        ui().SEMapWidth->setValue(12);
        ui().SEMapHeight->setValue(10);
        form->bbClearClick();
        for (QComboBox* list : {ui().ComboBox1, ui().ComboBox2}) {
            list->setCurrentIndex(0);
            list->setEditText(list->itemText(0));
        }
        bool canSelect = true;
        for (int r = 0; r < int(rows.size()); ++r)
            for (int c = 0; c < int(rows[r].size()); ++c) {
                const char ch = rows[r][c];
                if (ch == '.') continue;
                QToolButton* tool = ch == '#' ? ui().sbWall : ch == '@' ? ui().sbSokoban : ch == '$' ? ui().sbBox : ui().sbTarget;
                tool->click();
                form->StringGrid1SelectCell(c, r, canSelect);
            }
    }
    PlayerBar* Player() const { return form->findChild<PlayerBar*>("PlayerBar"); }
    WavefrontBar* Wavefront() const { return form->findChild<WavefrontBar*>("WavefrontBar"); }
    QSlider* WaveSlider() const { return form->findChild<QSlider*>("WavefrontSlider"); }
    void Key(int key, Qt::KeyboardModifiers modifiers = {}, QWidget* to = nullptr) {
        QTest::keyClick(to ? to : QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), Qt::Key(key), modifiers);
    }
    int Shown(TPoint cell) const { return form->results().shownState(cell.X, cell.Y); }
    std::vector<std::string> rows = {
        "............",
        ".@..........",
        "....$.......",
        "............",
        "....#.......",
        "............",
        "........+...",
    };
};

// At every step the grid shows the man and the box where the text puts them, and the memo marks
// the letter; neither the map nor the result change.
TEST_F(ResultViewTest, ThePlayerShowsEachStepOfThePath) {
    Draw(rows);
    for (int which : {0, 1, 2}) {  // a push path in mode BM, then 4- and 8-direction move paths
        SCOPED_TRACE(which);
        if (which == 0) {
            ui().BitBtn1->click();
        } else {
            ui().ComboBox1->setCurrentIndex(which == 1 ? 0 : 2);
            ui().ComboBox1->setEditText(ui().ComboBox1->itemText(which == 1 ? 0 : 2));
            ui().bbMoveSearch->click();
        }
        WaitForWork();
        ASSERT_TRUE(Player()->isVisible());
        ui().StringGrid1->setFocus();  // the player's keys work in the grid
        const std::string text = form->Searched().PathText;
        if (which == 2) { EXPECT_NE(text.find('('), std::string::npos) << text; }
        const PlainReplay play = PlayText(form->MapInfo().SokoPos, form->MapInfo().BoxPos, text);
        ASSERT_EQ(Player()->stepCount() + 1, int(play.men.size()));
        const auto mapBefore = form->MapInfo().Map;
        const auto statesBefore = ShownCells(*form);
        const auto cellsBefore = form->Searched().Cells;
        for (int k = 0; k < int(play.men.size()); ++k) {
            if (k > 0) Key(Qt::Key_Right, Qt::ControlModifier);
            ASSERT_EQ(Player()->step(), k);
            EXPECT_EQ(Shown(play.boxes[size_t(k)]), csBox);
            if (!(play.men[size_t(k)] == play.boxes[size_t(k)])) { EXPECT_EQ(Shown(play.men[size_t(k)]), csStart) << k; }
            if (k == 0) continue;
            if (!(play.men[0] == play.men[size_t(k)]) && !(play.men[0] == play.boxes[size_t(k)])) {
                EXPECT_TRUE(Shown(play.men[0]) == kestrow::csWalked || Shown(play.men[0]) == kestrow::csPushed) << k;
            }
            const auto marks = ui().Memo1->extraSelections();
            ASSERT_EQ(marks.size(), 1);
            EXPECT_EQ(marks[0].cursor.selectionStart(), play.letters[size_t(k - 1)].first);
            EXPECT_EQ(marks[0].cursor.selectionEnd() - marks[0].cursor.selectionStart(), play.letters[size_t(k - 1)].second);
        }
        Key(Qt::Key_Right, Qt::ControlModifier);  // past the end: stays
        EXPECT_EQ(Player()->step(), Player()->stepCount());
        EXPECT_EQ(form->MapInfo().Map, mapBefore);
        EXPECT_EQ(ShownCells(*form), statesBefore);
        EXPECT_EQ(form->Searched().Cells.size(), cellsBefore.size());
        EXPECT_EQ(form->Searched().PathText, text);
        Key(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(Player()->step(), 0);
        EXPECT_EQ(Shown(play.men[0]), csStart);
        Key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(Player()->step(), Player()->stepCount());
        Key(Qt::Key_Left, Qt::ControlModifier);
        EXPECT_EQ(Player()->step(), Player()->stepCount() - 1);
    }
}

// Keys belong to the control that has the focus: the player takes its own in the grid and on its
// bar; the grid's Home and End, a field's keys and a focused button's Space stay theirs.
TEST_F(ResultViewTest, ThePlayersKeysWorkInTheGridAndOnItsBarAndLeaveOtherControlsTheirs) {
    Draw(rows);
    ui().bbPushSearch->click();
    WaitForWork();
    ASSERT_TRUE(Player()->isVisible());
    EXPECT_TRUE(Player()->toolTip().contains("Space plays and pauses"));
    form->findChild<QSpinBox*>("SEReplaySpeed")->setValue(200);
    ui().StringGrid1->setFocus();
    Key(Qt::Key_Space);
    EXPECT_TRUE(Player()->isPlaying());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Player()->isPlaying(); }, 5000));
    EXPECT_EQ(Player()->step(), Player()->stepCount());
    // In a spin box, Home and Ctrl+Left are the field's own.
    ui().SEMapWidth->setFocus();
    Key(Qt::Key_Home, {}, ui().SEMapWidth);
    Key(Qt::Key_Left, Qt::ControlModifier, ui().SEMapWidth);
    EXPECT_EQ(Player()->step(), Player()->stepCount());
    // In the grid, Home and End move the current cell and paint it, as without the player.
    ui().sbWall->click();
    ui().StringGrid1->setFocus();
    Key(Qt::Key_Left, Qt::ControlModifier);
    ASSERT_EQ(Player()->step(), Player()->stepCount() - 1);
    const int row = ui().StringGrid1->currentRow();
    Key(Qt::Key_End, {}, ui().StringGrid1);
    EXPECT_EQ(ui().StringGrid1->currentColumn(), 11);
    EXPECT_EQ(State(row, 11), csWall);
    EXPECT_FALSE(Player()->isVisible());  // the paint is an edit, which closes the player

    // A focused button's Space clicks it: the search runs again.
    ui().bbPushSearch->click();
    WaitForWork();
    ui().bbPushSearch->setFocus();
    int clicks = 0;
    QObject::connect(ui().bbPushSearch, &QPushButton::clicked, form.get(), [&] { ++clicks; });
    Key(Qt::Key_Space, {}, ui().bbPushSearch);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Player()->isPlaying());

    // The bar, focused by a click on it, takes the plain keys of a player.
    QTest::mouseClick(Player()->findChild<QToolButton*>("bbReplayForward"), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), Player());
    EXPECT_EQ(Player()->step(), 1);
    Key(Qt::Key_End);
    EXPECT_EQ(Player()->step(), Player()->stepCount());
    Key(Qt::Key_Left);
    EXPECT_EQ(Player()->step(), Player()->stepCount() - 1);
    Key(Qt::Key_Home);
    EXPECT_EQ(Player()->step(), 0);
    Key(Qt::Key_Right);
    EXPECT_EQ(Player()->step(), 1);
    Key(Qt::Key_Space);
    EXPECT_TRUE(Player()->isPlaying());
}

TEST_F(ResultViewTest, AnEditOrANewSearchClosesThePlayer) {
    Draw(rows);
    ui().bbPushSearch->click();
    WaitForWork();
    ui().StringGrid1->setFocus();
    Key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_GT(Player()->step(), 0);
    // The grid's arrows still paint: the current cell moves and is painted, which is an edit.
    ui().sbClear->click();
    ui().StringGrid1->setFocus();
    Key(Qt::Key_Down, {}, ui().StringGrid1);
    EXPECT_FALSE(Player()->isVisible());
    EXPECT_FALSE(Wavefront()->isVisible());
    for (int r = 0; r < form->MapInfo().Height; ++r)
        for (int c = 0; c < form->MapInfo().Width; ++c) ASSERT_EQ(Shown({r, c}), State(r, c));
    // A search that finds nothing leaves no player behind.
    ui().bbMoveSearch->click();
    WaitForWork();
    EXPECT_TRUE(Player()->isVisible());
    bool canSelect = true;
    ui().sbWall->click();
    for (auto [r, c] : std::vector<std::pair<int, int>>{{5, 8}, {7, 8}, {6, 7}, {6, 9}}) form->StringGrid1SelectCell(c, r, canSelect);
    ui().bbMoveSearch->click();
    WaitForWork();
    EXPECT_FALSE(Player()->isVisible());
}

// The spread at layer d: the reached cells with a first figure up to d, counted as the record does.
TEST_F(ResultViewTest, TheWavefrontShowsTheCellsReachedUpToALayer) {
    Draw(rows);
    ui().bbMoveSearch->click();
    WaitForWork();
    ASSERT_TRUE(Wavefront()->isVisible());
    const auto& cells = form->Searched().Cells;
    int deepest = 0;
    for (const auto& row : cells)
        for (TPoint pair : row) deepest = std::max(deepest, pair.X);
    EXPECT_EQ(WaveSlider()->maximum(), deepest);
    EXPECT_EQ(WaveSlider()->value(), deepest);
    for (int d : {3, 0, 7, deepest}) {
        WaveSlider()->setValue(d);
        int upTo = 0, at = 0;
        for (int r = 0; r < form->MapInfo().Height; ++r)
            for (int c = 0; c < form->MapInfo().Width; ++c) {
                const int x = cells[size_t(r)][size_t(c)].X;
                upTo += x > 0 && x <= d;
                at += x == d && d > 0;
                if (State(r, c) == csSearched) { EXPECT_EQ(Shown({r, c}), x <= d ? csSearched : csRoad) << r << "," << c; }
            }
        const QString expected = QStringLiteral("Moves %1: %2 cells (%3 at %1)").arg(d).arg(upTo).arg(at);
        EXPECT_EQ(ui().StatusBarHits->currentMessage(), expected);
        EXPECT_EQ(form->findChild<QLabel*>("WavefrontCount")->text(), expected);
    }
    // A push search's layers are its pushes: the box's cells by the pushes that brought it there.
    ui().bbPushSearch->click();
    WaitForWork();
    ASSERT_TRUE(Wavefront()->isVisible());
    int pushes = 0;
    for (const auto& row : form->Searched().Cells)
        for (TPoint pair : row) pushes = std::max(pushes, pair.X);
    EXPECT_EQ(WaveSlider()->maximum(), pushes);
    WaveSlider()->setValue(1);
    EXPECT_TRUE(ui().StatusBarHits->currentMessage().startsWith("Pushes 1: ")) << ui().StatusBarHits->currentMessage().toStdString();
}

// The saved picture holds what the grid shows: the man and the box at the replay's step, the
// cells walked over, a path cell, at one pixel per cell and at the cell size shown.
TEST_F(ResultViewTest, SavePictureWritesTheGridAsShown) {
    Draw(rows);
    ui().BitBtn1->click();
    WaitForWork();
    const PlainReplay play = PlayText(form->MapInfo().SokoPos, form->MapInfo().BoxPos, form->Searched().PathText);
    const int k = int(play.men.size()) / 2;
    Player()->setStep(k);
    answers = {PathOf("one.png"), PathOf("cells")};
    form->findChild<QPushButton*>("bbSavePicture")->click();
    WaitForWork();
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    EXPECT_TRUE(requests.back().save);
    EXPECT_EQ(requests.back().defaultSuffix, "png");
    const QImage one(PathOf("one.png"));
    ASSERT_EQ(one.size(), QSize(12, 10));
    EXPECT_EQ(one.pixel(play.men[size_t(k)].Y, play.men[size_t(k)].X), CellColour(csStart).rgb());
    EXPECT_EQ(one.pixel(play.boxes[size_t(k)].Y, play.boxes[size_t(k)].X), CellColour(csBox).rgb());
    EXPECT_EQ(one.pixel(play.men[0].Y, play.men[0].X), CellColour(kestrow::csWalked).rgb());
    EXPECT_EQ(one.pixel(8, 6), CellColour(csEnd).rgb());
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 12; ++c) ASSERT_EQ(one.pixel(c, r), CellColour(Shown({r, c})).rgb()) << r << "," << c;

    // At the end of the path, at the cell size shown, with a path cell the box passed.
    Player()->toEnd();
    form->findChild<QComboBox*>("ComboPictureScale")->setCurrentIndex(1);
    ui().SECellWidth->setValue(5);
    form->menu().savePicture->trigger();  // the File menu's entry does what the button does
    WaitForWork();
    const QImage big(PathOf("cells.png"));
    ASSERT_EQ(big.size(), QSize(12 * 6, 10 * 6));
    const TPoint path = form->Searched().Path.back();
    EXPECT_EQ(big.pixel(path.Y * 6 + 2, path.X * 6 + 2), CellColour(Shown(path)).rgb());
    EXPECT_NE(Shown(path), csRoad);
    EXPECT_EQ(big.pixel(8 * 6 + 1, 6 * 6 + 1), CellColour(csBox).rgb());
    EXPECT_EQ(big.pixel(8 * 6 + 5, 6 * 6 + 1), kGridLineColour.rgb());
}

// A picture too big to make is refused before a file name is asked for.
TEST_F(ResultViewTest, APictureTooBigIsRefusedBeforeTheNameIsAsked) {
    ui().SEMapWidth->setValue(1000);
    ui().SECellWidth->setValue(20);
    form->findChild<QComboBox*>("ComboPictureScale")->setCurrentIndex(1);  // 21000 pixels across
    answers = {PathOf("big.png")};
    form->findChild<QPushButton*>("bbSavePicture")->click();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].startsWith("The picture would be 21000 x ")) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains("over the limit of 16,384 pixels a side")) << errors[0].toStdString();
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(QFile::exists(PathOf("big.png")));
    // At one pixel a cell it fits.
    form->findChild<QComboBox*>("ComboPictureScale")->setCurrentIndex(0);
    form->findChild<QPushButton*>("bbSavePicture")->click();
    WaitForWork();
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(QImage(PathOf("big.png")).size(), QSize(1000, 50));
}

// A large picture is drawn and written on the worker: the window shows how far it has come,
// Esc stops it leaving no file and an old one as it was, and one run to the end writes the
// bytes the grid as shown makes.
TEST_F(ResultViewTest, APictureSavesOnTheWorkerAndEscLeavesNoFile) {
    ui().SEMapWidth->setValue(1000);
    ui().SEMapHeight->setValue(1000);
    ui().SECellWidth->setValue(4);
    form->findChild<QComboBox*>("ComboPictureScale")->setCurrentIndex(1);  // 5000 x 5000 pixels
    ui().bbRandomWall->click();
    auto shown = [&](int32_t row, int32_t col) { return form->results().shownState(row, col); };
    auto save = [&](const QString& name) {
        answers = {PathOf(name)};
        form->findChild<QPushButton*>("bbSavePicture")->click();
    };
    auto leftovers = [&] { return QDir(folder.path()).entryList({"*.png*"}, QDir::Files); };

    // Stopped while it draws: no file.
    save("stopped.png");
    ASSERT_TRUE(form->runner().busy());
    EXPECT_FALSE(ui().bbRandomWall->isEnabled());
    EXPECT_FALSE(form->findChild<QPushButton*>("bbSavePicture")->isEnabled());
    EXPECT_FALSE(form->menu().savePicture->isEnabled());
    WorkProgressBar* progress = form->runner().progressBar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress->isVisible() || !form->runner().busy(); }, 20000));
    if (progress->isVisible()) {
        EXPECT_TRUE(progress->text().startsWith("Saving the picture: ")) << progress->text().toStdString();
    }
    QTest::keyClick(form.get(), Qt::Key_Escape);
    WaitForWork();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(ui().StatusBarHits->currentMessage(), "The picture was not saved");
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();

    // An old file of that name stays as it was.
    WriteBytes(PathOf("old.png"), "old picture");
    save("old.png");
    QTest::keyClick(form.get(), Qt::Key_Escape);
    WaitForWork();
    EXPECT_EQ(ReadBytes(PathOf("old.png")), "old picture");
    EXPECT_EQ(leftovers(), QStringList({"old.png"}));

    // Run to the end: the bytes the grid as shown makes, as drawn on the window's own thread.
    form->findChild<QComboBox*>("ComboPictureScale")->setCurrentIndex(0);
    const QImage expected = MapPicture(1000, 1000, shown);
    save("whole.png");
    WaitForWork();
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    EXPECT_EQ(QImage(PathOf("whole.png")).convertToFormat(QImage::Format_RGB32), expected);

    // A picture that cannot be written shows in the error box.
    save("no folder/lost.png");
    WaitForWork();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].startsWith("Cannot create file")) << errors[0].toStdString();
}

// The view follows the man of the path played back, wherever the path leads on a big map.
TEST_F(ResultViewTest, TheViewFollowsTheManOfThePathPlayedBack) {
    ui().SEMapWidth->setValue(300);
    bool canSelect = true;
    ui().sbSokoban->click();
    form->StringGrid1SelectCell(0, 0, canSelect);
    ui().sbTarget->click();
    form->StringGrid1SelectCell(299, 0, canSelect);
    ui().bbMoveSearch->click();
    WaitForWork();
    ASSERT_TRUE(Player()->isVisible());
    const QRect view = ui().StringGrid1->viewport()->rect();
    for (int step : {Player()->stepCount(), 150, 0}) {
        Player()->setStep(step);
        const int col = step;  // the path runs right along row 0
        EXPECT_TRUE(view.contains(ui().StringGrid1->cellRect(0, col))) << step;
    }
}

// Once a dialog over a dialog has closed (a file dialog's question whether to replace the file,
// answered with the mouse), a window manager may leave the keyboard with no window of the
// program's: the window takes it back, so that Esc stops the save that follows and the tool
// keys work.
TEST_F(ResultViewTest, TheWindowHasTheKeysAgainWhenADialogCloses) {
    ui().SEMapWidth->setValue(1000);
    ui().SEMapHeight->setValue(1000);
    ui().SECellWidth->setValue(4);
    form->findChild<QComboBox*>("ComboPictureScale")->setCurrentIndex(1);  // long enough to stop
    WriteBytes(PathOf("old.png"), "old picture");
    duringFileDialog = [] {
        QWidget question;
        question.show();
        question.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&question));
    };
    answers = {PathOf("old.png")};
    form->findChild<QPushButton*>("bbSavePicture")->click();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get(), 2000));
    QTest::keyClick(form.get(), Qt::Key_Escape);
    WaitForWork();
    EXPECT_EQ(ui().StatusBarHits->currentMessage(), "The picture was not saved");
    EXPECT_EQ(ReadBytes(PathOf("old.png")), "old picture");
    ASSERT_TRUE(ui().sbWall->isChecked());
    QTest::keyClick(form.get(), Qt::Key_1);  // the Road tool
    EXPECT_TRUE(ui().sbClear->isChecked());
}

}  // namespace

