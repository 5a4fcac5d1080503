#pragma once
// A program folder for the window benchmarks: marked as the build tree, with settings that ask
// for the 1000 x 1000 map at cell size 2. Errors are counted, not shown; a file dialog answers
// `answer` in the folder ("picture.png" unless set), and a collection's first level is chosen.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BuildTreeFolder.h"
#include "WindowSeams.h"

struct BigMapFolder {
    BigMapFolder() {
        MarkAsBuildTree(folder.path());
        QFile settings(QDir(folder.path()).filePath("kestrow.ini"));
        settings.open(QIODevice::WriteOnly);
        settings.write("[Option]\r\nCBIndex1=0\r\nCBIndex2=0\r\nMapHeight=1000\r\nMapWidth=1000\r\nCellWidth=2\r\n");
    }
    WindowSeams Seams() {
        WindowSeams seams;
        seams.programFolder = folder.path();
        seams.showError = [this](QWidget*, const QString&) { ++errors; };
        seams.askFileName = [this](QWidget*, const FileDialogRequest&) { return QDir(folder.path()).filePath(answer); };
        seams.chooseLevel = [](QWidget*, const QStringList&, const std::function<QImage(int)>&, int) { return 0; };
        return seams;
    }
    QTemporaryDir folder;
    int errors = 0;
    QString answer = "picture.png";
};
