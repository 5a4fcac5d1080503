#include "UnitMain.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QSpinBox>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QUndoStack>

#include <chrono>
#include <utility>

#include "CellGrid.h"
#include "HeldArrow.h"

TForm1::TForm1(WindowSeams seams, QWidget* parent) : QWidget(parent), FSeams(std::move(seams)) {
    FHistory = new QUndoStack(this);
    FHistory->setObjectName(QStringLiteral("History"));
    CreateControls();
    ConnectHandlers();
    ConnectMenu();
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
    // The workspace goes before the controls do, and the controls may still talk while they
    // close: cut them off first.
    DisconnectHandlers();
}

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
    UpdateTitle();
    FRandom.seed(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    OpenSettings();
    ReadRecentFiles();
    ReadSettingsIntoControls();
    StringGrid1->setCellSize(SECellWidth->value());
    // The grid takes its column and row counts from the map, as from every change of size.
    FWorkspace.BuildEmptyMap(SEMapWidth->value(), SEMapHeight->value());
}

int TForm1::ComboItemIndex(const QComboBox* combo) {
    return combo->findText(combo->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

bool TForm1::event(QEvent* event) {
    // Hints of the control under the pointer travel up as status tips.
    if (event->type() == QEvent::StatusTip) {
        // Off every control the hint line shows the standing note again.
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        StatusBarHits->showMessage(tip.isEmpty() ? FHintNote : tip);
        return true;
    }
    return QWidget::event(event);
}

void TForm1::ShowHintNote(const QString& note) {
    FHintNote = note;
    StatusBarHits->showMessage(note);
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!std::exchange(FShown, true)) {
        PlaceSplitters();
        // The menu bar makes its overflow menu once it is laid out.
        UseOwnFont();
    }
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
