/*
 * Keeps the recent-file list newest first, as absolute paths. Entries naming the same file as a
 * given path are removed, and WithFile then puts that path at the front and trims the list.
 */
#include "RecentFiles.h"

#include <QFileInfo>

#include <utility>

namespace recentfiles {

namespace {

QString Absolute(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

}  // namespace

QStringList WithoutFile(QStringList list, const QString& path) {
    const QString absolute = Absolute(path);
    // Relative entries are resolved before comparing, so a stored relative name and its absolute
    // form count as one file.
    list.removeIf([&](const QString& entry) { return Absolute(entry) == absolute; });
    return list;
}

QStringList WithFile(QStringList list, const QString& path) {
    list = WithoutFile(std::move(list), path);
    list.prepend(Absolute(path));
    while (list.size() > kMaxFiles) list.removeLast();
    return list;
}

}  // namespace recentfiles
