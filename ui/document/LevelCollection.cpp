/*
 * Keeps a parsed level collection with its absolute path, and answers the level commands only
 * while the workspace's source file equals that path. Next, previous and chosen levels are drawn
 * from the kept collection without reading the file again. Each goes through the TLevelOpening
 * callbacks in turn: refuses, then maySetAside, then show. Solved levels are cached per collection
 * file in solved_, read from the settings on first use and written back on each new mark.
 */
#include "LevelCollection.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "AnyMapFile.h"
#include "ImportedFiles.h"
#include "LevelPreview.h"
#include "ProgramSettings.h"
#include "XsbLevels.h"

LevelCollection::LevelCollection(const kestrow::MapWorkspace& workspace, ProgramSettings& settings,
                                 const WindowSeams& seams, QWidget* window, ErrorReport report,
                                 TLevelOpening opening, QObject* parent)
    : QObject(parent), workspace_(workspace), settings_(settings), seams_(seams), window_(window),
      report_(std::move(report)), opening_(std::move(opening)) {}

LevelCollection::~LevelCollection() = default;

// A null collection also clears the path, so onCollection stays false after a file of one map.
void LevelCollection::keep(std::shared_ptr<const kestrow::TXsbCollection> collection, const QString& file) {
    collection_ = std::move(collection);
    collectionFile_ = collection_ ? file : QString();
}

QString LevelCollection::levelNote() const {
    const int32_t number = level();
    // Levels are numbered from 1: level 4 of a 155-level collection reads entry 3 and gives "Level
    // 4 of 155", then its title and the solved mark.
    if (!onCollection() || collection_->Levels.size() < 2 || number < 1) return QString();
    const kestrow::TXsbLevel& entry = collection_->Levels[size_t(number - 1)];
    QString note = QStringLiteral("Level %1 of %2").arg(number).arg(collection_->Levels.size());
    if (!entry.Title.empty()) note += QStringLiteral(": ") + QString::fromStdString(entry.Title);
    if (isLevelSolved(number)) note += QStringLiteral(" (solved)");
    return note;
}

bool LevelCollection::onCollection() const {
    // Once the workspace's source is another file, such as after a save to a ".map" file, the map
    // no longer counts as one of these levels.
    return collection_ && QString::fromStdString(workspace_.Source().File) == collectionFile_;
}

// Level 5 of 5 has no next one, since 5 < 5 fails.
bool LevelCollection::hasNextLevel() const { return onCollection() && size_t(level()) < collection_->Levels.size(); }

bool LevelCollection::hasPreviousLevel() const { return onCollection() && level() > 1; }

void LevelCollection::openNextLevel() {
    if (hasNextLevel()) openLevel(level() + 1);
}

void LevelCollection::openPreviousLevel() {
    if (hasPreviousLevel()) openLevel(level() - 1);
}

bool LevelCollection::hasLevelChoice() const { return onCollection() && collection_->Levels.size() > 1; }

void LevelCollection::openChosenLevel() {
    // Anything thrown inside reaches the user through report_.
    runGuarded(report_, [&] {
        if (!hasLevelChoice() || opening_.refuses()) return;
        // The choice first: a chooser closed without one leaves the map and its changes alone.
        const std::shared_ptr<const kestrow::TXsbCollection> collection = collection_;
        const QString file = collectionFile_;
        const std::optional<kestrow::TOpenedMap> opened = chooseLevel(*collection, file, level());
        // A cancel at either the chooser or the question about unsaved changes returns before
        // show, so the map stays as it was.
        if (!opened || !opening_.maySetAside()) return;
        opening_.show(*opened, file);
    });
}

void LevelCollection::openLevel(int32_t number) {
    runGuarded(report_, [&] {
        if (opening_.refuses() || !opening_.maySetAside()) return;
        // One level drawn from the collection kept: no file is read again.
        const std::shared_ptr<const kestrow::TXsbCollection> collection = collection_;
        const QString file = collectionFile_;
        opening_.show(kestrow::OpenXsbLevel(*collection, number), file);
    });
}

// This is const but fills the mutable cache. Only the first call for a file reads the settings, so
// later marks made through the returned reference persist for the session.
std::set<int32_t>& LevelCollection::solvedIn(const QString& collectionFile) const {
    const auto found = solved_.find(collectionFile);
    if (found != solved_.end()) return found->second;
    return solved_.emplace(collectionFile, settings_.solvedLevels(collectionFile)).first->second;
}

bool LevelCollection::isLevelSolved(int32_t number) const {
    return collection_ && solvedIn(collectionFile_).count(number) > 0;
}

void LevelCollection::markLevelSolved() {
    if (!onCollection() || level() < 1) return;
    std::set<int32_t>& solved = solvedIn(collectionFile_);
    // A level already marked gives no signals and no settings write.
    if (!solved.insert(level()).second) return;
    emit solvedMarked();
    emit levelChanged();
    // Kept for the session whatever happens to the settings file.
    runGuarded(report_, [&] { settings_.writeSolvedLevels(collectionFile_, solved); });
}

std::optional<kestrow::TOpenedMap> LevelCollection::chooseLevel(const kestrow::TXsbCollection& collection,
                                                                const QString& file, int32_t selected) {
    int32_t number = 1;
    // Without a chooser, or with a single level, number stays 1 and the first level opens.
    if (seams_.chooseLevel && collection.Levels.size() > 1) {
        const auto preview = [&collection](int index) {
            try {
                return kestrow::LevelPreview(kestrow::XsbLevelCells(collection, int32_t(index) + 1));
            } catch (const std::exception&) {
                return QImage();  // a level that cannot be drawn shows no picture
            }
        };
        // Levels are numbered from 1 in the order of the file.
        const int current = std::clamp(int(selected) - 1, 0, int(collection.Levels.size()) - 1);
        const int index = seams_.chooseLevel(window_, levelDescriptions(collection, solvedIn(file)), preview, current);
        // A cancel returns -1 and gives nothing. A valid index opens that entry's own Number.
        if (index < 0 || index >= int(collection.Levels.size())) return std::nullopt;
        number = collection.Levels[size_t(index)].Number;
    }
    return kestrow::OpenXsbLevel(collection, number);
}
