// The undo history of the map's edits, the window title that tells whether the map has
// unsaved changes, and the question asked before such changes are set aside.

#include <QCloseEvent>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QUndoStack>

#include <exception>
#include <utility>

#include "PanelStatusBar.h"
#include "UnitMain.h"

namespace {
const char kCaption[] = "Kestrow Ver 1.1  2004.06.02";
// The panels that show a search's figures.
constexpr int kFigurePanels[] = {1, 3, 5, 7};
}  // namespace

void TForm1::RecordEdit(kestrow::TMapEdit edit, const QString& text, TEditKind kind, int stroke) {
    if (edit.Empty()) return;
    FHistory->push(new MapEditCommand(FWorkspace, std::move(edit), text, kind, stroke,
                                      [this](bool sizeChanged, std::exception_ptr failure) {
                                          ShowHistoryStep(sizeChanged, std::move(failure));
                                      }));
}

void TForm1::ShowHistoryStep(bool sizeChanged, std::exception_ptr failure) noexcept {
    // Runs inside the history's undo or redo, which must not be broken off: a failure is told
    // once the history is back (TakeHistoryFailure), and the step stands.
    FHistoryFailure = std::move(failure);
    try {
        // The last result belongs to a map that is no longer shown.
        FWorkspace.ClearResult();
        for (int panel : kFigurePanels) StatusBar1->setPanelText(panel, QString());
        Memo1->clear();
        if (sizeChanged) AdoptMapSize();
    } catch (const std::exception& e) {
        ReportError(QString::fromLocal8Bit(e.what()));
    }
}

void TForm1::actUndoExecute() {
    if (FHistory->canUndo()) FHistory->undo();
    TakeHistoryFailure();
}

void TForm1::actRedoExecute() {
    if (FHistory->canRedo()) FHistory->redo();
    TakeHistoryFailure();
}

void TForm1::TakeHistoryFailure() {
    if (std::exception_ptr failure = std::exchange(FHistoryFailure, nullptr)) std::rethrow_exception(failure);
}

size_t TForm1::HistoryBytes() const {
    size_t bytes = 0;
    for (int i = 0; i < FHistory->count(); ++i)
        if (const auto* step = dynamic_cast<const MapEditCommand*>(FHistory->command(i))) bytes += step->Bytes();
    return bytes;
}

void TForm1::UpdateTitle() {
    const QString name = FMapFile.isEmpty() ? QStringLiteral("untitled") : QFileInfo(FMapFile).fileName();
    setWindowTitle(name + (FHistory->isClean() ? QString() : QStringLiteral("*")) + QStringLiteral(" - ") +
                   QString::fromLatin1(kCaption));
}

bool TForm1::MaySetMapAside() {
    if (FHistory->isClean() || !FSeams.askSaveChanges) return true;
    const QString name = FMapFile.isEmpty() ? QStringLiteral("untitled") : QFileInfo(FMapFile).fileName();
    switch (FSeams.askSaveChanges(this, name)) {
        case SaveChangesAnswer::Save: return SaveMap();
        case SaveChangesAnswer::Discard: return true;
        case SaveChangesAnswer::Cancel: break;
    }
    return false;
}

void TForm1::closeEvent(QCloseEvent* event) {
    bool close = false;
    RunGuarded([&] { close = MaySetMapAside(); });
    if (close) event->accept();
    else event->ignore();
}
