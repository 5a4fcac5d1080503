#include "UnitMain.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStatusTipEvent>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <tuple>
#include <utility>

#include "AboutPanel.h"
#include "CellCanvas.h"
#include "CellGrid.h"
#include "CellInformation.h"
#include "ClassicControls.h"
#include "ComparisonPanel.h"
#include "ErrorBox.h"
#include "FileDrop.h"
#include "GridOptionsRow.h"
#include "HintLine.h"
#include "LevelPlayer.h"
#include "LevelSolving.h"
#include "MapDocument.h"
#include "ResultView.h"
#include "ScenarioPanel.h"
#include "WorkRunner.h"

namespace {

const char kCaption[] = "Kestrow Ver 1.1  2004.06.02";

QString titleFor(const MapDocument& document) {
    return document.title() + QStringLiteral(" - ") + QString::fromLatin1(kCaption);
}

}  // namespace

TForm1::TForm1(WindowSeams seams, QWidget* parent)
    : QWidget(parent), seams_(withKeysBackTo(std::move(seams), this)), errors_(new ErrorBox(seams_.showError, this)) {
    document_ = std::make_unique<MapDocument>(settings_, seams_, this, [this](const QString& m) { reportError(m); });
    seams_.currentFile = [this] { return document_->fileName(); };
    createControls();
    connectHandlers();
    connectMenu();
    connect(document_.get(), &MapDocument::titleChanged, this, [this] { setWindowTitle(titleFor(*document_)); });
    new FileDrop(this, *document_, *runner_);
    errors_->startUp();
    runGuarded([this] { FormCreate(); });
    errors_->startUpOver();
}

TForm1::~TForm1() {
    // A search still running is stopped; its outcome is of no use any more. The document goes
    // before the controls do, and the controls may still talk while they close: cut them off first.
    runner_->abandon();
    disconnectHandlers();
    delete comparison_;
    delete solving_;
    delete player_;
    delete results_;
    document_.reset();
}

const TMapData& TForm1::MapInfo() const { return document_->mapInfo(); }

const TSearchedMap& TForm1::Searched() const { return document_->workspace().Searched(); }

void TForm1::reportError(const QString& message, QAbstractSpinBox* input) noexcept { errors_->report(message, input); }

void TForm1::FormCreate() {
    setWindowTitle(titleFor(*document_));
    document_->seedRandom(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    // The window comes up whatever happens to its settings: a file that cannot be read or
    // saved is reported once, and the run goes on with the values at hand.
    const QString folder =
        seams_.programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : seams_.programFolder;
    settings_.open(folder, [this](const QString& message) { reportError(message); });
    settings_.loadMoveSearchInto(ComboBox1);
    settings_.loadInto(ComboBox2, ProgramSettings::CBIndex2);
    gridOptions_->setOptions(settings_.gridOptions());
    gridOptions_->showFor(chosenMoveSearch());
    for (const auto& [field, key] : {std::pair{SEMapWidth, ProgramSettings::MapWidth},
                                     std::pair{SEMapHeight, ProgramSettings::MapHeight},
                                     std::pair{SECellWidth, ProgramSettings::CellWidth}})
        runGuarded([&] { settings_.loadInto(field, key); });
    StringGrid1->setCellSize(SECellWidth->value());
    // The grid takes its column and row counts from the map, as from every change of size.
    document_->buildEmptyMap(SEMapWidth->value(), SEMapHeight->value());
}

void TForm1::adoptMapSize(int32_t width, int32_t height) {
    // The size fields show the map's size, and the settings keep it for the next start; the
    // workspace has it already. Both keys are tried; a failure to save is told once.
    // A grid benchmark map over 1000 a side is viewed and searched, not resized: the fields
    // show its size read-only, their range widened to it, and the settings keep the last size
    // a map may be made at. The range is widened before such a value and narrowed after a
    // value within it, so that it never clamps the value shown.
    const bool large = width > kMaxMapSide || height > kMaxMapSide;
    for (auto [field, key, value] : {std::tuple{SEMapWidth, ProgramSettings::MapWidth, width},
                                     std::tuple{SEMapHeight, ProgramSettings::MapHeight, height}}) {
        field->setReadOnly(large);
        if (large) {
            field->setMaximum(kMaxGridMapSide);
            const QSignalBlocker quiet(field);
            field->setValue(value);
            continue;
        }
        runGuarded([&] { settings_.keepShown(field, key, value); });
        field->setMaximum(kMaxMapSide);
    }
}

void TForm1::fitSmallMap() {
    // A map opened starts at the size the user chose: a size fitted or shrunk for the map
    // before belonged to that map.
    const int chosen = std::clamp(int(settings_.read(ProgramSettings::CellWidth)), SECellWidth->minimum(), SECellWidth->maximum());
    {
        const QSignalBlocker quiet(SECellWidth);
        SECellWidth->setValue(chosen);
    }
    if (StringGrid1->cellsPerPixel() || StringGrid1->cellSize() != chosen) StringGrid1->setCellSize(chosen);
    if (!isVisible()) return;
    const QSize room = StringGrid1->maximumViewportSize();
    const int64_t pitch = StringGrid1->cellSize() + CellGrid::gridLineWidth;
    const int64_t covered = int64_t(MapInfo().Width) * pitch * int64_t(MapInfo().Height) * pitch;
    if (4 * covered >= int64_t(room.width()) * room.height()) return;
    const int size = StringGrid1->fittingCellSize();
    if (size <= StringGrid1->cellSize()) return;
    // Shown, not kept: the field shows the size without its change handler writing it.
    const QSignalBlocker quiet(SECellWidth);
    SECellWidth->setValue(size);
    StringGrid1->setCellSize(size);
}

int TForm1::comboItemIndex(const QComboBox* combo) {
    return combo->findText(combo->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

const kestrow::TSearchEntry* TForm1::chosenMoveSearch() const {
    return kestrow::ListedSearchAt(kestrow::TSearchKind::Move, comboItemIndex(ComboBox1));
}

kestrow::TPaintTool TForm1::currentTool() const {
    using kestrow::TPaintTool;
    if (sbWall->isChecked()) return TPaintTool::Wall;
    if (sbSokoban->isChecked()) return TPaintTool::Start;
    if (sbBox->isChecked()) return TPaintTool::Box;
    if (sbTarget->isChecked()) return TPaintTool::End;
    return TPaintTool::Road;
}

// The handlers: each takes what its control holds to the part that owns the work.

void TForm1::StringGrid1SelectCell(int ACol, int ARow, bool& CanSelect) {
    // While work runs the current cell stays too: the click does nothing but say why.
    CanSelect = !runner_->refuses();
    if (!CanSelect || player_->active()) return;
    // The cells of one stroke of the held button are one step to undo.
    document_->paint(ARow, ACol, currentTool(), StringGrid1->selecting() ? StringGrid1->strokeNumber() : -1);
}

void TForm1::StringGrid1DrawCell(CellCanvas& Canvas, int ACol, int ARow, const QRect& Rect) {
    results_->drawCell(Canvas, ARow, ACol, Rect);
}

void TForm1::StringGrid1MouseMove(Qt::KeyboardModifiers, int X, int Y) {
    int row = 0, col = 0;
    if (!StringGrid1->cellAt({X, Y}, row, col)) return;
    PanelInfor->setText(QString::fromStdString(kestrow::CellInformation(MapInfo(), Searched(), row, col)));
}

void TForm1::SECellWidthChange() {
    settings_.write(ProgramSettings::CellWidth, SECellWidth->value());
    StringGrid1->setCellSize(SECellWidth->value());
}

void TForm1::SEMapWidthChange() {
    // A field whose typing ends as it is greyed out at a search's start keeps the map's size.
    if (runner_->busy()) return adoptMapSize(MapInfo().Width, MapInfo().Height);
    settings_.write(ProgramSettings::MapWidth, SEMapWidth->value());
    document_->setWidth(SEMapWidth->value());
}

void TForm1::SEMapHeightChange() {
    if (runner_->busy()) return adoptMapSize(MapInfo().Width, MapInfo().Height);
    settings_.write(ProgramSettings::MapHeight, SEMapHeight->value());
    document_->setHeight(SEMapHeight->value());
}

void TForm1::bbSaveClick() { document_->saveAs(); }

void TForm1::bbOpenClick() { document_->open(); }

void TForm1::Button5Click() { document_->exportXsb(); }

void TForm1::bbClearClick() { document_->clearAll(); }

void TForm1::bbResetClick() { document_->reset(); }

void TForm1::bbRandomClick() { document_->randomPoints(); }

void TForm1::bbRandomWallClick() { document_->randomWalls(); }

void TForm1::bbMoveSearchClick() {
    results_->search(kestrow::TSearchKind::Move, comboItemIndex(ComboBox1), false, gridOptions_->options());
}

void TForm1::bbPushSearchClick(QObject* Sender) {
    const bool movesFirst = Sender && Sender->property("tag").toInt() != 0;
    results_->search(kestrow::TSearchKind::Push, comboItemIndex(ComboBox2), movesFirst);
}

void TForm1::ComboBox1Change() {
    gridOptions_->showFor(chosenMoveSearch());
    settings_.writeMoveSearch(comboItemIndex(ComboBox1));
}

void TForm1::ComboBox2Change() { settings_.write(ProgramSettings::CBIndex2, comboItemIndex(ComboBox2)); }

void TForm1::LabelMailMouseMove() {
    setLinkLook(LabelMail, true);
    setLinkLook(LabelURL, false);
}

void TForm1::LabelURLMouseMove() {
    setLinkLook(LabelURL, true);
    setLinkLook(LabelMail, false);
}

void TForm1::Panel4MouseMove() {
    setLinkLook(LabelMail, false);
    setLinkLook(LabelURL, false);
}

void TForm1::LabelMailClick() { openMakerLink(seams_, MakerLink::Mail); }

void TForm1::LabelURLClick() { openMakerLink(seams_, MakerLink::Web); }

// The window's own events.

bool TForm1::event(QEvent* event) {
    // Hints of the control under the pointer travel up as status tips.
    if (event->type() == QEvent::StatusTip) {
        StatusBarHits->showHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QWidget::event(event);
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!std::exchange(shown_, true)) {
        keepOnScreen();
        placeSplitters();
        // The menu bar makes its overflow menu once it is laid out.
        useWindowFont(this);
    }
}

void TForm1::keepOnScreen() {
    // The designed place and size, as far as the screen takes them: on a small screen the window
    // shrinks towards its smallest size and moves up and left until its frame is on the screen.
    const QScreen* screen = this->screen();
    if (!screen || isMaximized() || isFullScreen()) return;
    const QRect room = screen->availableGeometry();
    QSize frame = frameGeometry().size() - size();
    if (frame.isEmpty()) frame = QSize(8, 32);  // not framed yet: a usual title bar and border
    const QSize fitted(std::max(minimumSizeHint().width(), std::min(width(), room.width() - frame.width())),
                       std::max(minimumSizeHint().height(), std::min(height(), room.height() - frame.height())));
    if (fitted != size()) resize(fitted);
    const int x = std::max(room.left(), std::min(pos().x(), room.right() + 1 - fitted.width() - frame.width()));
    const int y = std::max(room.top(), std::min(pos().y(), room.bottom() + 1 - fitted.height() - frame.height()));
    if (QPoint(x, y) != pos()) move(x, y);
}

void TForm1::closeEvent(QCloseEvent* event) {
    bool close = false;
    runGuarded([&] { close = document_->maySetAside(); });
    // A search still running is stopped at once; the window does not wait for its outcome.
    if (close) runner_->abandon();
    event->setAccepted(close);
}

