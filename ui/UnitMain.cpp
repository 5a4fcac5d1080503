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

QString titleFor(const MapDocument& document) {
    return document.title() + QStringLiteral(" - ") + QString::fromLatin1(kCaption);
}

/// The one local file a drag brings, or empty.
QString draggedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile()) return {};
    return data->urls().front().toLocalFile();
}

}  // namespace

TForm1::TForm1(WindowSeams seams, QWidget* parent) : QWidget(parent), seams_(std::move(seams)) {
    document_ = std::make_unique<MapDocument>(settings_, seams_, this, [this](const QString& m) { reportError(m); });
    createControls();
    connectHandlers();
    connectMenu();
    connect(document_.get(), &MapDocument::titleChanged, this, [this] { setWindowTitle(titleFor(*document_)); });
    setAcceptDrops(true);
    startingUp_ = true;
    runGuarded([this] { FormCreate(); });
    startingUp_ = false;
    if (!startupErrors_.isEmpty())
        QTimer::singleShot(0, this, [this] {
            for (const QString& message : std::exchange(startupErrors_, {})) reportError(message);
        });
}

TForm1::~TForm1() {
    // The document goes before the controls do, and the controls may still talk while they
    // close: cut them off first.
    disconnectHandlers();
    delete comparison_;
    delete results_;
    document_.reset();
}

const TMapData& TForm1::MapInfo() const { return document_->mapInfo(); }

const TCellStates& TForm1::CellStates() const { return document_->workspace().CellStates(); }

const TSearchedMap& TForm1::Searched() const { return document_->workspace().Searched(); }

void TForm1::reportError(const QString& message, QAbstractSpinBox* input) noexcept {
    try {
        if (input && !startingUp_) {
            QTimer::singleShot(0, this, [this, spin = QPointer<QAbstractSpinBox>(input), message] {
                if (spin) endHeldArrow(spin);
                reportError(message);
            });
            return;
        }
        if (startingUp_) {
            startupErrors_ << message;
            return;
        }
        if (seams_.showError) seams_.showError(this, message);
    } catch (...) {
        // Nothing is left to tell the user with.
    }
}

void TForm1::FormCreate() {
    setWindowTitle(titleFor(*document_));
    document_->seedRandom(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    // The window comes up whatever happens to its settings: a file that cannot be read or
    // saved is reported once, and the run goes on with the values at hand.
    const QString folder =
        seams_.programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : seams_.programFolder;
    settings_.open(chooseSettingsPath(folder), [this](const QString& message) { reportError(message); });
    readSettingsIntoControls();
    StringGrid1->setCellSize(SECellWidth->value());
    // The grid takes its column and row counts from the map, as from every change of size.
    document_->buildEmptyMap(SEMapWidth->value(), SEMapHeight->value());
}

void TForm1::readSettingsIntoControls() {
    // Program selections raise no change event.
    ComboBox1->setCurrentIndex(settings_.read(ProgramSettings::CBIndex1));
    ComboBox2->setCurrentIndex(settings_.read(ProgramSettings::CBIndex2));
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
            field->setValue(settings_.read(key));
        }
        if (field->value() != designed) runGuarded([&] { settings_.write(key, field->value()); });
    }
}

void TForm1::adoptMapSize(int32_t width, int32_t height) {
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
            settings_.write(key, value);
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) runGuarded([&] { std::rethrow_exception(failure); });
}

int TForm1::comboItemIndex(const QComboBox* combo) {
    return combo->findText(combo->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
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
    CanSelect = true;
    // The cells of one stroke of the held button are one step to undo.
    document_->paint(ARow, ACol, currentTool(), StringGrid1->selecting() ? StringGrid1->strokeNumber() : -1);
}

void TForm1::StringGrid1DrawCell(CellCanvas& Canvas, int ACol, int ARow, const QRect& Rect) {
    Canvas.fillRect(Rect, CellColour(results_->shownState(ARow, ACol)));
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
    settings_.write(ProgramSettings::MapWidth, SEMapWidth->value());
    document_->setWidth(SEMapWidth->value());
}

void TForm1::SEMapHeightChange() {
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
    results_->search(kestrow::TSearchKind::Move, comboItemIndex(ComboBox1), false);
}

void TForm1::bbPushSearchClick(QObject* Sender) {
    const bool movesFirst = Sender && Sender->property("tag").toInt() != 0;
    results_->search(kestrow::TSearchKind::Push, comboItemIndex(ComboBox2), movesFirst);
}

void TForm1::ComboBox1Change() { settings_.write(ProgramSettings::CBIndex1, comboItemIndex(ComboBox1)); }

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
        placeSplitters();
        // The menu bar makes its overflow menu once it is laid out.
        useOwnFont();
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    bool close = false;
    runGuarded([&] { close = document_->maySetAside(); });
    event->setAccepted(close);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (!draggedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QString path = draggedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // Opened once the drop is over: the question about unsaved changes may show first.
    QTimer::singleShot(0, document_.get(), [document = document_.get(), path] { document->openAsking(path); });
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseMove && (watched == LabelMail || watched == LabelURL || watched == Panel4)) {
        if (watched == LabelMail) runGuarded([this] { LabelMailMouseMove(); });
        else if (watched == LabelURL) runGuarded([this] { LabelURLMouseMove(); });
        else runGuarded([this] { Panel4MouseMove(); });
        return true;
    }
    if (type == QEvent::MouseButtonRelease && (watched == LabelMail || watched == LabelURL)) {
        // A click is a release of the left button over the link that was pressed.
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* link = static_cast<QWidget*>(watched);
        if (mouse->button() == Qt::LeftButton && link->rect().contains(mouse->position().toPoint())) {
            if (watched == LabelMail) runGuarded([this] { LabelMailClick(); });
            else runGuarded([this] { LabelURLClick(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
