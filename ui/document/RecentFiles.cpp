/*
 * Keeps the list of recent files by comparing entries as absolute paths, so a file reached through
 * different relative names appears only once, stored in its absolute form.
 */
#include "RecentFiles.h"

#include <QFileInfo>

#include <utility>

namespace recentfiles {

namespace {

QString absolutePath(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

}  // namespace

QStringList withoutFile(QStringList list, const QString& path) {
    const QString absolute = absolutePath(path);
    list.removeIf([&](const QString& entry) { return absolutePath(entry) == absolute; });
    return list;
}

QStringList withFile(QStringList list, const QString& path) {
    list = withoutFile(std::move(list), path);
    list.prepend(absolutePath(path));
    while (list.size() > kMaxFiles) list.removeLast();
    return list;
}

}  // namespace recentfiles
