#include "UnitMain.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <chrono>
#include <exception>
#include <utility>

#include "AboutPanel.h"
#include "CellCanvas.h"
#include "CellColours.h"
#include "CellGrid.h"
#include "CellInformation.h"
#include "ComparisonPanel.h"
#include "HeldArrow.h"
#include "HintLine.h"
#include "MapDocument.h"
#include "ResultView.h"
#include "SettingsLocation.h"

namespace {

const char kCaption[] = "Kestrow Ver 1.1  2004.06.02";

QString WindowTitle(const MapDocument& document) {
    return document.title() + QStringLiteral(" - ") + QString::fromLatin1(kCaption);
}

/// The one local file a drag brings, or empty.
QString DraggedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile()) return {};
    return data->urls().front().toLocalFile();
}

}  // namespace

TForm1::TForm1(WindowSeams seams, QWidget* parent) : QWidget(parent), FSeams(std::move(seams)) {
    FDocument = std::make_unique<MapDocument>(FSettings, FSeams, this, [this](const QString& m) { ReportError(m); });
    CreateControls();
    ConnectHandlers();
    ConnectMenu();
    connect(FDocument.get(), &MapDocument::titleChanged, this, [this] { setWindowTitle(WindowTitle(*FDocument)); });
    setAcceptDrops(true);
    FStartingUp = true;
    RunGuarded([this] { FormCreate(); });
    FStartingUp = false;
    if (!FStartupErrors.isEmpty())
        QTimer::singleShot(0, this, [this] {
            for (const QString& message : std::exchange(FStartupErrors, {})) ReportError(message);
        });
}

TForm1::~TForm1() {
    // The document goes before the controls do, and the controls may still talk while they
    // close: cut them off first.
    DisconnectHandlers();
    delete PanelCompare;
    delete FResults;
    FDocument.reset();
}

const TMapData& TForm1::MapInfo() const { return FDocument->mapInfo(); }

const TCellStates& TForm1::CellStates() const { return FDocument->workspace().CellStates(); }

const TSearchedMap& TForm1::Searched() const { return FDocument->workspace().Searched(); }

void TForm1::ReportError(const QString& message, QAbstractSpinBox* input) noexcept {
    try {
        if (input && !FStartingUp) {
            QTimer::singleShot(0, this, [this, spin = QPointer<QAbstractSpinBox>(input), message] {
                if (spin) EndHeldArrow(spin);
                ReportError(message);
            });
            return;
        }
        if (FStartingUp) {
            FStartupErrors << message;
            return;
        }
        if (FSeams.showError) FSeams.showError(this, message);
    } catch (...) {
        // Nothing is left to tell the user with.
    }
}

void TForm1::FormCreate() {
    setWindowTitle(WindowTitle(*FDocument));
    FDocument->seedRandom(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    // The window comes up whatever happens to its settings: a file that cannot be read or
    // saved is reported once, and the run goes on with the values at hand.
    const QString folder =
        FSeams.programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : FSeams.programFolder;
    FSettings.open(ChooseSettingsPath(folder), [this](const QString& message) { ReportError(message); });
    ReadSettingsIntoControls();
    StringGrid1->setCellSize(SECellWidth->value());
    // The grid takes its column and row counts from the map, as from every change of size.
    FDocument->buildEmptyMap(SEMapWidth->value(), SEMapHeight->value());
}

void TForm1::ReadSettingsIntoControls() {
    // Program selections raise no change event.
    ComboBox1->setCurrentIndex(FSettings.read(ProgramSettings::CBIndex1));
    ComboBox2->setCurrentIndex(FSettings.read(ProgramSettings::CBIndex2));
    // Long entries show their beginning, not their end.
    ComboBox1->lineEdit()->setCursorPosition(0);
    ComboBox2->lineEdit()->setCursorPosition(0);
    // A size field clamps what it is given to its range. When it then shows another value than
    // its designed one, that value is written back: a stored value out of range is replaced
    // by the one the program uses.
    const std::pair<QSpinBox*, ProgramSettings::Key> sizes[] = {
        {SEMapWidth, ProgramSettings::MapWidth},
        {SEMapHeight, ProgramSettings::MapHeight},
        {SECellWidth, ProgramSettings::CellWidth},
    };
    for (const auto& [field, key] : sizes) {
        const int designed = field->value();
        {
            const QSignalBlocker quiet(field);
            field->setValue(FSettings.read(key));
        }
        if (field->value() != designed) RunGuarded([&] { FSettings.write(key, field->value()); });
    }
}

void TForm1::AdoptMapSize(int32_t width, int32_t height) {
    // The size fields show the map's size, and the settings keep it for the next start; the
    // workspace has it already. Both keys are tried, and the first failure is told.
    const std::pair<QSpinBox*, ProgramSettings::Key> sizes[] = {{SEMapWidth, ProgramSettings::MapWidth},
                                                               {SEMapHeight, ProgramSettings::MapHeight}};
    std::exception_ptr failure;
    for (const auto& [field, key] : sizes) {
        const int32_t value = key == ProgramSettings::MapWidth ? width : height;
        if (field->value() == value) continue;
        {
            const QSignalBlocker quiet(field);
            field->setValue(value);
        }
        try {
            FSettings.write(key, value);
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) RunGuarded([&] { std::rethrow_exception(failure); });
}

int TForm1::ComboItemIndex(const QComboBox* combo) {
    return combo->findText(combo->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

kestrow::TPaintTool TForm1::CurrentTool() const {
    using kestrow::TPaintTool;
    if (sbWall->isChecked()) return TPaintTool::Wall;
    if (sbSokoban->isChecked()) return TPaintTool::Start;
    if (sbBox->isChecked()) return TPaintTool::Box;
    if (sbTarget->isChecked()) return TPaintTool::End;
    return TPaintTool::Road;
}

// The handlers: each takes what its control holds to the part that owns the work.

void TForm1::StringGrid1SelectCell(int ACol, int ARow, bool& CanSelect) {
    CanSelect = true;
    // The cells of one stroke of the held button are one step to undo.
    FDocument->paint(ARow, ACol, CurrentTool(), StringGrid1->selecting() ? StringGrid1->strokeNumber() : -1);
}

void TForm1::StringGrid1DrawCell(CellCanvas& Canvas, int ACol, int ARow, const QRect& Rect) {
    Canvas.fillRect(Rect, CellColour(FResults->shownState(ARow, ACol)));
}

void TForm1::StringGrid1MouseMove(Qt::KeyboardModifiers, int X, int Y) {
    int row = 0, col = 0;
    if (!StringGrid1->cellAt({X, Y}, row, col)) return;
    PanelInfor->setText(QString::fromStdString(kestrow::CellInformation(MapInfo(), Searched(), row, col)));
}

void TForm1::SECellWidthChange() {
    FSettings.write(ProgramSettings::CellWidth, SECellWidth->value());
    StringGrid1->setCellSize(SECellWidth->value());
}

void TForm1::SEMapWidthChange() {
    FSettings.write(ProgramSettings::MapWidth, SEMapWidth->value());
    FDocument->setWidth(SEMapWidth->value());
}

void TForm1::SEMapHeightChange() {
    FSettings.write(ProgramSettings::MapHeight, SEMapHeight->value());
    FDocument->setHeight(SEMapHeight->value());
}

void TForm1::bbSaveClick() { FDocument->saveAs(); }

void TForm1::bbOpenClick() { FDocument->open(); }

void TForm1::Button5Click() { FDocument->exportXsb(); }

void TForm1::bbClearClick() { FDocument->clearAll(); }

void TForm1::bbResetClick() { FDocument->reset(); }

void TForm1::bbRandomClick() { FDocument->randomPoints(); }

void TForm1::bbRandomWallClick() { FDocument->randomWalls(); }

void TForm1::bbMoveSearchClick() {
    FResults->search(kestrow::TSearchKind::Move, ComboItemIndex(ComboBox1), false);
}

void TForm1::bbPushSearchClick(QObject* Sender) {
    const bool movesFirst = Sender && Sender->property("tag").toInt() != 0;
    FResults->search(kestrow::TSearchKind::Push, ComboItemIndex(ComboBox2), movesFirst);
}

void TForm1::ComboBox1Change() { FSettings.write(ProgramSettings::CBIndex1, ComboItemIndex(ComboBox1)); }

void TForm1::ComboBox2Change() { FSettings.write(ProgramSettings::CBIndex2, ComboItemIndex(ComboBox2)); }

void TForm1::LabelMailMouseMove() {
    SetLinkLook(LabelMail, true);
    SetLinkLook(LabelURL, false);
}

void TForm1::LabelURLMouseMove() {
    SetLinkLook(LabelURL, true);
    SetLinkLook(LabelMail, false);
}

void TForm1::Panel4MouseMove() {
    SetLinkLook(LabelMail, false);
    SetLinkLook(LabelURL, false);
}

void TForm1::LabelMailClick() { OpenMakerLink(FSeams, MakerLink::Mail); }

void TForm1::LabelURLClick() { OpenMakerLink(FSeams, MakerLink::Web); }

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
    if (!std::exchange(FShown, true)) {
        PlaceSplitters();
        // The menu bar makes its overflow menu once it is laid out.
        UseOwnFont();
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    bool close = false;
    RunGuarded([&] { close = FDocument->maySetAside(); });
    event->setAccepted(close);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (!DraggedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QString path = DraggedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // Opened once the drop is over: the question about unsaved changes may show first.
    QTimer::singleShot(0, FDocument.get(), [document = FDocument.get(), path] { document->openAsking(path); });
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseMove && (watched == LabelMail || watched == LabelURL || watched == Panel4)) {
        if (watched == LabelMail) RunGuarded([this] { LabelMailMouseMove(); });
        else if (watched == LabelURL) RunGuarded([this] { LabelURLMouseMove(); });
        else RunGuarded([this] { Panel4MouseMove(); });
        return true;
    }
    if (type == QEvent::MouseButtonRelease && (watched == LabelMail || watched == LabelURL)) {
        // A click is a release of the left button over the link that was pressed.
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* link = static_cast<QWidget*>(watched);
        if (mouse->button() == Qt::LeftButton && link->rect().contains(mouse->position().toPoint())) {
            if (watched == LabelMail) RunGuarded([this] { LabelMailClick(); });
            else RunGuarded([this] { LabelURLClick(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
