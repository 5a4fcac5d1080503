// Playing a found path back on the grid, cutting the search's spread at a layer, and saving the
// grid as it is shown as a picture.

#include <QBoxLayout>
#include <QAbstractItemView>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTextBlock>

#include <algorithm>

#include "BusyCursor.h"
#include "CellColours.h"
#include "CellGrid.h"
#include "MapPicture.h"
#include "PlayerBar.h"
#include "UnitMain.h"
#include "WavefrontBar.h"

// Both bars sit under the grid and stay hidden until OpenResultViews finds a path or layers to
// show.
void TForm1::CreateResultBars(QBoxLayout* gridColumn) {
    Player = new PlayerBar(this);
    Wavefront = new WavefrontBar(this);
    gridColumn->addWidget(Player);
    gridColumn->addWidget(Wavefront);
    Player->hide();
    Wavefront->hide();
}

// Memo1 takes all spare width (stretch 1). The picture button and scale box stand in a column at
// its right, pushed to the top by the stretch.
QWidget* TForm1::CreatePathArea() {
    auto* area = new QWidget(Splitter2);
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(Memo1, 1);
    auto* side = new QVBoxLayout;
    side->setContentsMargins(0, 0, 2, 0);
    side->setSpacing(1);
    bbSavePicture = new QPushButton(QStringLiteral("Save Picture..."), area);
    bbSavePicture->setObjectName(QStringLiteral("bbSavePicture"));
    bbSavePicture->setToolTip(QStringLiteral("Save the map as it is shown as a PNG picture"));
    bbSavePicture->setStatusTip(bbSavePicture->toolTip());
    bbSavePicture->setAutoDefault(false);
    ComboPictureScale = new QComboBox(area);
    ComboPictureScale->setObjectName(QStringLiteral("ComboPictureScale"));
    // SavePictureClick reads index 1 as "use the shown cell size" and any other index as one pixel
    // per cell.
    ComboPictureScale->addItems({QStringLiteral("1 pixel per cell"), QStringLiteral("Cell size shown")});
    ComboPictureScale->setToolTip(QStringLiteral("The size of a cell in the picture"));
    ComboPictureScale->view();  // its popup now, so that it takes the window's font with the rest
    side->addWidget(bbSavePicture);
    side->addWidget(ComboPictureScale);
    side->addStretch(1);
    row->addLayout(side);
    return area;
}

void TForm1::ConnectResultViews() {
    // Each handler runs inside RunGuarded.
    connect(Player, &PlayerBar::stepChanged, this, [this](int step) { RunGuarded([&] { PlayerStepChange(step); }); });
    connect(Wavefront, &WavefrontBar::layerChanged, this, [this](int layer) { RunGuarded([&] { WavefrontChange(layer); }); });
    connect(bbSavePicture, &QPushButton::clicked, this, [this] { RunGuarded([&] { SavePictureClick(); }); });

    // The player's keys act on the whole window while it is shown. A field that uses a key
    // (the spin boxes, the lists' text) claims it first; the grid keeps its plain arrows, Page
    // keys and Ctrl+Home/End for painting. Space plays even with a button focused: right after a
    // search its button has the focus, and Space would run the search again.
    auto key = [this](QKeySequence sequence, auto action) {
        // Every player shortcut starts disabled. OpenResultViews enables them only when there is a
        // path to play, and CloseResultViews disables them again.
        auto* shortcut = new QShortcut(sequence, this);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setEnabled(false);
        connect(shortcut, &QShortcut::activated, this, [this, action] { RunGuarded(action); });
        PlayerKeys.push_back(shortcut);
    };
    key(QKeySequence(Qt::Key_Space), [this] { Player->togglePlay(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Left), [this] { Player->stepBack(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Right), [this] { Player->stepForward(); });
    key(QKeySequence(Qt::Key_Home), [this] { Player->toStart(); });
    key(QKeySequence(Qt::Key_End), [this] { Player->toEnd(); });
}

// Closing first resets the overlay and bars, so a new result never starts from the last one's step
// or layer.
void TForm1::OpenResultViews() {
    CloseResultViews();
    FOverlay.Open(MapInfo(), Searched());
    if (FOverlay.HasPlayback()) {
        Player->setStepCount(FOverlay.Playback().StepCount());
        Player->show();
        for (QShortcut* shortcut : PlayerKeys) shortcut->setEnabled(true);
    }
    if (FOverlay.HasLayers()) {
        // The wavefront's range ends at the deepest layer, and its unit follows FPushResult.
        Wavefront->setLayers(FOverlay.Layers().Deepest(), FPushResult ? QStringLiteral("pushes") : QStringLiteral("moves"));
        ShowLayerCount();
        Wavefront->show();
    }
}

void TForm1::CloseResultViews() {
    // Both flags are read before Close, because they come from the overlay's state that Close
    // clears.
    const bool wasOpen = FOverlay.HasPlayback() || FOverlay.HasLayers();
    // The grid is repainted only when the player had left step 0 or the layer had been cut above
    // the deepest. Otherwise no repaint is asked for.
    const bool moved = wasOpen && (FOverlay.Step() > 0 || FOverlay.Layer() < FOverlay.Layers().Deepest());
    FOverlay.Close();
    // With nothing open, the bars are already hidden and the keys off, so there is nothing more to
    // undo.
    if (!wasOpen) return;
    Player->pause();
    Player->hide();
    Wavefront->hide();
    for (QShortcut* shortcut : PlayerKeys) shortcut->setEnabled(false);
    Memo1->setExtraSelections({});
    if (moved) StringGrid1->viewport()->update();
}

// A cell's state as the grid shows it, with the overlay's step or layer applied. The saved picture
// uses the same function, so it matches the screen.
int32_t TForm1::ShownState(int32_t row, int32_t col) const {
    return FOverlay.Shown(MapInfo(), Searched(), CellStates(), row, col);
}

void TForm1::PlayerStepChange(int Step) {
    // SetStep returns the cells whose shown state changed, so only those are redrawn.
    StringGrid1->updateCells(FOverlay.SetStep(Step));
    ShowPathLetter(FOverlay.Step());
}

void TForm1::ShowPathLetter(int step) {
    // At step 0 no letter has been played yet, so any highlight is removed.
    if (step <= 0 || !FOverlay.HasPlayback()) {
        Memo1->setExtraSelections({});
        return;
    }
    // A letter gives a span in Memo1's text. With TextStart 10 and TextLength 1, the selection
    // covers character 10 only.
    const kestrow::TPathLetter& letter = FOverlay.Playback().Letter(step);
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(Memo1->document());
    mark.cursor.setPosition(letter.TextStart);
    mark.cursor.setPosition(letter.TextStart + letter.TextLength, QTextCursor::KeepAnchor);
    mark.format.setBackground(CellColour(kestrow::csPushed));
    mark.format.setForeground(Qt::white);
    Memo1->setExtraSelections({mark});
    // The caret follows the letter, so that a long path scrolls along with the playback.
    QTextCursor caret(Memo1->document());
    caret.setPosition(letter.TextStart);
    Memo1->setTextCursor(caret);
    Memo1->ensureCursorVisible();
}

void TForm1::WavefrontChange(int Layer) {
    StringGrid1->updateCells(FOverlay.SetLayer(Layer));
    ShowLayerCount();
}

void TForm1::ShowLayerCount() {
    const int32_t layer = FOverlay.Layer();
    // %2 appears twice and takes the layer both times. For a push result at layer 3 with 40 cells
    // up to it and 12 at it, this reads "Pushes 3: 40 cells (12 at 3)".
    const QString text = QStringLiteral("%1 %2: %3 cells (%4 at %2)")
                             .arg(FPushResult ? QStringLiteral("Pushes") : QStringLiteral("Moves"))
                             .arg(layer)
                             .arg(FOverlay.Layers().CountUpTo(layer))
                             .arg(FOverlay.Layers().CountAt(layer));
    Wavefront->setCountText(text);
    StatusBarHits->showMessage(text);
}

void TForm1::SavePictureClick() {
    // A cancelled dialog saves nothing.
    if (!SaveDialog3.Execute(this, FSeams)) return;
    BusyCursor busy;
    // With index 1 and a cell width of 16, each cell is drawn 16 pixels wide; otherwise each cell
    // is one pixel.
    const int32_t cellSize = ComboPictureScale->currentIndex() == 1 ? SECellWidth->value() : 1;
    const QImage picture = MapPicture(MapInfo().Width, MapInfo().Height,
                                      [this](int32_t row, int32_t col) { return ShownState(row, col); }, cellSize);
    SavePicturePng(picture, SaveDialog3.FileName().toStdString());
}
