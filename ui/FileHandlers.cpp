// The map-file commands: Save Map, Save, Open Map (of any format the program reads), the recent
// files and Save AS XSB; a map file named at start or dropped on the window.

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUndoStack>

#include <exception>

#include "AnyMapFile.h"
#include "BusyCursor.h"
#include "MapFile.h"
#include "RecentFiles.h"
#include "UnitMain.h"

namespace {
std::string LocalName(const QString& name) { return QFile::encodeName(name).toStdString(); }

/// The one local file a drag brings, or empty.
QString DraggedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile()) return {};
    return data->urls().front().toLocalFile();
}
}  // namespace

void TForm1::bbSaveClick() { SaveMapAs(); }

bool TForm1::SaveMapAs() {
    OfferMapNameForImport();
    if (!SaveDialog1.Execute(this, FSeams)) return false;
    RefuseImportedFile(SaveDialog1.FileName());
    BusyCursor busy;
    SaveMapFile(LocalName(SaveDialog1.FileName()), MapInfo());
    MapSaved(SaveDialog1.FileName());
    return true;
}

bool TForm1::SaveMap() {
    // A map opened from another format has no ".map" file of its own yet.
    if (FMapFile.isEmpty() || !FImportedFile.isEmpty()) return SaveMapAs();
    BusyCursor busy;
    SaveMapFile(LocalName(FMapFile), MapInfo());
    MapSaved(FMapFile);
    return true;
}

void TForm1::actSaveExecute() { SaveMap(); }

void TForm1::MapSaved(const QString& path) {
    // The map has a ".map" file of its own now.
    FImportedFile.clear();
    FMapFile = QFileInfo(path).absoluteFilePath();
    FHistory->setClean();
    UpdateTitle();
    SetRecentFiles(recentfiles::WithFile(FRecentFiles, FMapFile));
}

void TForm1::Button5Click() {
    if (!SaveDialog2.Execute(this, FSeams)) return;
    RefuseImportedFile(SaveDialog2.FileName());
    BusyCursor busy;
    SaveXsbFile(LocalName(SaveDialog2.FileName()), MapInfo());
}

void TForm1::bbOpenClick() {
    if (!MaySetMapAside()) return;
    if (!OpenDialog1.Execute(this, FSeams)) return;
    OpenMapFile(OpenDialog1.FileName());
}

void TForm1::OpenMapFromFile(const QString& path) {
    RunGuarded([&] {
        if (MaySetMapAside()) OpenMapFile(path);
    });
}

void TForm1::RecentFileExecute(const QString& path) {
    if (!QFileInfo::exists(path)) {
        SetRecentFiles(recentfiles::WithoutFile(FRecentFiles, path));
        ReportError(QStringLiteral("The map file \"%1\" no longer exists; it has been taken off the recent files.")
                        .arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (MaySetMapAside()) OpenMapFile(path);
}

void TForm1::OpenMapFile(const QString& path) {
    BusyCursor busy;
    // The whole file is read and checked before anything changes, so a file that cannot
    // become a map (or a level not chosen) leaves the workspace exactly as it was.
    const std::optional<kestrow::TOpenedMap> opened = ReadMapOfAnyFormat(path);
    if (!opened) return;
    RecordEdit(FWorkspace.ApplyLoadedMap(opened->Map), QStringLiteral("Open Map"), TEditKind::Other);
    NoteOpenedMap(path, *opened);
    FMapFile = QFileInfo(path).absoluteFilePath();
    FHistory->setClean();
    UpdateTitle();
    // The map's size is the one the program starts with next time; both settings are tried
    // before a failure is told.
    std::exception_ptr failure;
    try {
        AdoptMapSize();
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        SetRecentFiles(recentfiles::WithFile(FRecentFiles, FMapFile));
    } catch (...) {
        if (!failure) failure = std::current_exception();
    }
    if (failure) std::rethrow_exception(failure);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (!DraggedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QString path = DraggedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // Opened once the drop is over: the question about unsaved changes may show first.
    QTimer::singleShot(0, this, [this, path] { OpenMapFromFile(path); });
}
