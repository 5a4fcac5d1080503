#pragma once
// Files of other programs' formats opened in the window: how a collection's levels are offered,
// and the ".map" name offered for saving such a map, which never goes over the file itself.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <set>

namespace kestrow {
struct TXsbCollection;
}

/// The collection's levels as the chooser lists them: "2  Runs", and "2  Runs  (solved)" for the
/// numbers in `solved`.
QStringList levelDescriptions(const kestrow::TXsbCollection& collection, const std::set<int32_t>& solved = {});

/// The same file, however the two names are written.
bool sameFile(const QString& a, const QString& b);

/// Throws when `chosen`, a name to save under, is the imported file the map came from (none
/// when `importedFile` is empty): such a file is never saved over.
void refuseImportedFile(const QString& chosen, const QString& importedFile);

/// The imported file's name with ".map", beside it, with "-level-4" before the extension for
/// level 4 of several (`level` 0: the file's only map); empty when that is the file itself (a
/// grid benchmark map has the extension already).
QString mapNameForImported(const QString& importedFile, int32_t level = 0);

/// The name Save Solution offers, beside the map's file: a level of a collection by the
/// collection's name and the level's number ("box_world_100-level-3.xsb"), any other map by its
/// own file's name with ".xsb"; empty for a map of no file.
QString solutionNameFor(const QString& mapFile, const QString& importedFile, int32_t level);
