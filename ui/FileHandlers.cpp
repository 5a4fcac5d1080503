// The map-file commands: Save Map, Open Map (of any format the program reads) and Save AS XSB.

#include <QFile>

#include "BusyCursor.h"
#include "AnyMapFile.h"
#include "MapFile.h"
#include "UnitMain.h"

namespace {
std::string LocalName(const QString& name) { return QFile::encodeName(name).toStdString(); }
}  // namespace

void TForm1::bbSaveClick() {
    OfferMapNameForImport();
    if (!SaveDialog1.Execute(this, FSeams)) return;
    RefuseImportedFile(SaveDialog1.FileName());
    BusyCursor busy;
    SaveMapFile(LocalName(SaveDialog1.FileName()), MapInfo());
    // The map has a ".map" file of its own now.
    FImportedFile.clear();
}

void TForm1::Button5Click() {
    if (!SaveDialog2.Execute(this, FSeams)) return;
    RefuseImportedFile(SaveDialog2.FileName());
    BusyCursor busy;
    SaveXsbFile(LocalName(SaveDialog2.FileName()), MapInfo());
}

void TForm1::bbOpenClick() {
    if (!OpenDialog1.Execute(this, FSeams)) return;
    BusyCursor busy;
    // The whole file is read and checked before anything changes, so a file that cannot
    // become a map (or a level not chosen) leaves the workspace exactly as it was.
    const std::optional<kestrow::TOpenedMap> opened = ReadMapOfAnyFormat(OpenDialog1.FileName());
    if (!opened) return;
    FWorkspace.ApplyLoadedMap(opened->Map);
    NoteOpenedMap(OpenDialog1.FileName(), *opened);
    // The map's size is the one the program starts with next time.
    AdoptMapSize();
}
