#pragma once
// The map files last opened or saved, newest first, as the settings file keeps them: section
// "RecentFiles", keys "File1" to "File8".

#include <QString>
#include <QStringList>

class TMyIniFile;

namespace recentfiles {

inline constexpr int kMaxFiles = 8;

/// The list with the file at its front, once, and no more than kMaxFiles entries. Names are
/// compared as absolute paths.
QStringList WithFile(QStringList list, const QString& path);
/// The list without the file.
QStringList WithoutFile(QStringList list, const QString& path);

/// The stored list; empty keys are skipped.
QStringList Read(const TMyIniFile& settings);
/// Stores the list, all eight keys in one save. Throws EFCreateError.
void Write(TMyIniFile& settings, const QStringList& list);

}  // namespace recentfiles
