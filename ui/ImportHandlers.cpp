// Opening maps of other programs' formats in the window: choosing a level of a collection,
// telling what a level had beyond one box and one goal, and keeping the imported file from
// being saved over.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStatusBar>

#include <stdexcept>

#include "AnyMapFile.h"
#include "UnitMain.h"

namespace {

// The collection's levels as the chooser lists them: "2  Runs".
QStringList LevelDescriptions(const kestrow::TXsbCollection& collection) {
    QStringList levels;
    for (const kestrow::TXsbLevel& level : collection.Levels) {
        QString text = QString::number(level.Number);
        if (!level.Title.empty()) text += QStringLiteral("  ") + QString::fromStdString(level.Title);
        levels << text;
    }
    return levels;
}

// The same file, however the two names are written.
bool SameFile(const QString& a, const QString& b) {
    const QFileInfo first(a), second(b);
    if (first.exists() && second.exists()) return first.canonicalFilePath() == second.canonicalFilePath();
    return first.absoluteFilePath() == second.absoluteFilePath();
}

}  // namespace

std::optional<kestrow::TOpenedMap> TForm1::ReadMapOfAnyFormat(const QString& fileName) {
    auto chooseLevel = [this](const kestrow::TXsbCollection& collection) -> std::optional<int32_t> {
        if (!FSeams.chooseLevel || collection.Levels.size() == 1) return 1;
        const int index = FSeams.chooseLevel(this, LevelDescriptions(collection));
        if (index < 0 || index >= int(collection.Levels.size())) return std::nullopt;
        return collection.Levels[size_t(index)].Number;
    };
    return kestrow::OpenAnyMapFile(QFile::encodeName(fileName).toStdString(), MapInfo().Width, MapInfo().Height,
                                   chooseLevel);
}

void TForm1::NoteOpenedMap(const QString& fileName, const kestrow::TOpenedMap& opened) {
    FImportedFile = opened.Imported() ? QFileInfo(fileName).absoluteFilePath() : QString();
    ShowHintNote(QString::fromStdString(kestrow::OpenedMapNote(opened)));
}

void TForm1::OfferMapNameForImport() {
    if (FImportedFile.isEmpty()) return;
    // The imported file's name with ".map", beside it; none when that is the file itself (a grid
    // benchmark map has the extension already).
    const QFileInfo imported(FImportedFile);
    const QString offered = imported.dir().filePath(imported.completeBaseName() + QStringLiteral(".map"));
    SaveDialog1.SetFileName(SameFile(offered, FImportedFile) ? QString() : offered);
}

void TForm1::RefuseImportedFile(const QString& chosen) const {
    if (FImportedFile.isEmpty() || !SameFile(chosen, FImportedFile)) return;
    throw std::runtime_error(QStringLiteral("\"%1\" was opened from another format and is not saved over; "
                                            "save the map under a new name")
                                 .arg(QDir::toNativeSeparators(chosen))
                                 .toLocal8Bit()
                                 .toStdString());
}
