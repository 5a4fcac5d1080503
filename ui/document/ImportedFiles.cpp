/*
 * Helpers for maps read from other formats. They list a collection's levels with solved marks,
 * compare file names, offer a map or solution name beside the source, and refuse to save over it.
 * mapNameForImported and refuseImportedFile both rest on sameFile.
 */
#include "ImportedFiles.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

#include "XsbLevels.h"

QStringList levelDescriptions(const kestrow::TXsbCollection& collection, const std::set<int32_t>& solved) {
    QStringList levels;
    for (const kestrow::TXsbLevel& level : collection.Levels) {
        QString text = QString::number(level.Number);
        if (!level.Title.empty()) text += QStringLiteral("  ") + QString::fromStdString(level.Title);
        if (solved.count(level.Number)) text += QStringLiteral("  (solved)");
        levels << text;
    }
    return levels;
}

bool sameFile(const QString& a, const QString& b) {
    const QFileInfo first(a), second(b);
    // Canonical paths resolve links and dots only for files that exist; otherwise the absolute
    // paths are compared as written.
    if (first.exists() && second.exists()) return first.canonicalFilePath() == second.canonicalFilePath();
    return first.absoluteFilePath() == second.absoluteFilePath();
}

QString mapNameForImported(const QString& importedFile, int32_t level) {
    const QFileInfo imported(importedFile);
    // For "worlds.xsb", level 4 gives "worlds-level-4.map" in its folder, and level 0 gives
    // "worlds.map".
    const QString levelPart = level > 0 ? QStringLiteral("-level-%1").arg(level) : QString();
    const QString offered = imported.dir().filePath(imported.completeBaseName() + levelPart + QStringLiteral(".map"));
    // A source already named ".map" would be offered as itself, so empty comes back instead.
    return sameFile(offered, importedFile) ? QString() : offered;
}

QString solutionNameFor(const QString& mapFile, const QString& importedFile, int32_t level) {
    // The imported file comes first; the map's own file is used only without one.
    const QString& file = importedFile.isEmpty() ? mapFile : importedFile;
    if (file.isEmpty()) return QString();
    const QFileInfo info(file);
    QString name = info.completeBaseName();
    // The level's number goes with the collection's name, never onto a map's own name.
    if (!importedFile.isEmpty() && level > 0) name += QStringLiteral("-level-") + QString::number(level);
    return info.dir().filePath(name + QStringLiteral(".xsb"));
}

void refuseImportedFile(const QString& chosen, const QString& importedFile) {
    if (importedFile.isEmpty() || !sameFile(chosen, importedFile)) return;
    // The message reaches std::runtime_error through the local 8-bit encoding, with the path in
    // the platform's separators.
    throw std::runtime_error(QStringLiteral("\"%1\" was opened from another format and is not saved over; "
                                            "save the map under a new name")
                                 .arg(QDir::toNativeSeparators(chosen))
                                 .toLocal8Bit()
                                 .toStdString());
}
