#pragma once
// A temporary program folder that the window treats as its build tree: it holds the marker the
// build writes next to the programs, so the settings file lives in the folder itself.

#include <QDir>
#include <QFile>
#include <QString>

#include "SettingsPlace.h"

inline bool MarkAsBuildTree(const QString& programFolder) {
    QFile marker(QDir(programFolder).filePath(QString::fromLatin1(kestrow::kSettingsHereMarker)));
    return marker.open(QIODevice::WriteOnly);
}
