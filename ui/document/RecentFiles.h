#pragma once
// The map files last opened or saved, newest first: the list the settings keep.

#include <QString>
#include <QStringList>

namespace recentfiles {

inline constexpr int kMaxFiles = 8;

/// The list with the file at its front, once, and no more than kMaxFiles entries. Names are
/// compared as absolute paths.
QStringList withFile(QStringList list, const QString& path);
/// The list without the file.
QStringList withoutFile(QStringList list, const QString& path);

}  // namespace recentfiles
