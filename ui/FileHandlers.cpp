// The map-file commands: Save Map, Open Map and Save AS XSB.

#include <QFile>

#include "BusyCursor.h"
#include "MapFile.h"
#include "UnitMain.h"

namespace {
std::string LocalName(const QString& name) { return QFile::encodeName(name).toStdString(); }
}  // namespace

void TForm1::bbSaveClick() {
    if (!SaveDialog1.Execute(this, FSeams)) return;
    BusyCursor busy;
    SaveMapFile(LocalName(SaveDialog1.FileName()), MapInfo());
}

void TForm1::Button5Click() {
    if (!SaveDialog2.Execute(this, FSeams)) return;
    BusyCursor busy;
    SaveXsbFile(LocalName(SaveDialog2.FileName()), MapInfo());
}

void TForm1::bbOpenClick() {
    if (!OpenDialog1.Execute(this, FSeams)) return;
    BusyCursor busy;
    // The whole file is read and checked before anything changes, so a file that cannot
    // become a map leaves the workspace exactly as it was.
    FWorkspace.ApplyLoadedMap(LoadMapFile(LocalName(OpenDialog1.FileName()), MapInfo().Width, MapInfo().Height));
    // The map's size is the one the program starts with next time.
    AdoptMapSize();
}
