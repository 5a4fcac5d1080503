#pragma once
// The collection of levels the open map came from: the next, previous and chosen levels, and
// the levels marked solved.

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "Guarded.h"
#include "MapWorkspace.h"
#include "WindowSeams.h"

class ProgramSettings;
class QWidget;

namespace kestrow {
struct TOpenedMap;
struct TXsbCollection;
}

/// What the collection asks of the document that shows its levels.
struct TLevelOpening {
    /// Whether background work refuses another command now.
    std::function<bool()> refuses;
    /// Asks about unsaved changes and moves before the map is set aside; false to stay.
    std::function<bool()> maySetAside;
    /// Shows a level drawn from the collection's file as the map.
    std::function<void(const kestrow::TOpenedMap& opened, const QString& file)> show;
};

/// Keeps the collection a level came from, parsed, until another file is opened. The map is one
/// of its levels while the map's file is the collection's file.
class LevelCollection : public QObject {
    Q_OBJECT
public:
    LevelCollection(const kestrow::MapWorkspace& workspace, ProgramSettings& settings, const WindowSeams& seams,
                    QWidget* window, ErrorReport report, TLevelOpening opening, QObject* parent);
    ~LevelCollection() override;

    /// The collection of `file` (absolute) is the one kept now; none for a file of one map.
    void keep(std::shared_ptr<const kestrow::TXsbCollection> collection, const QString& file);
    /// Asks which level of the collection of `file` to open, its solved levels marked; nothing
    /// when none is chosen. A collection of one level opens it without asking.
    std::optional<kestrow::TOpenedMap> chooseLevel(const kestrow::TXsbCollection& collection, const QString& file,
                                                   int32_t selected = 1);

    /// "Level 4 of 155: Title" while the map's file is a collection of several levels, with
    /// " (solved)" for a level marked solved; "" otherwise.
    QString levelNote() const;
    bool hasNextLevel() const;
    bool hasPreviousLevel() const;
    /// Whether the collection kept has levels to choose among (the map is one of them).
    bool hasLevelChoice() const;
    /// Whether level `number` of the collection open now is marked solved.
    bool isLevelSolved(int32_t number) const;

    /// Opens the next (previous) level of the collection, asking about unsaved changes as opening
    /// does. Tells through the error report what fails.
    void openNextLevel();
    void openPreviousLevel();
    /// "Choose Level...": the level chooser over the collection kept, its solved levels marked;
    /// the level chosen opens as Next Level does, after the question about unsaved changes.
    void openChosenLevel();
    /// Marks the level open now as solved in its collection: for the session, in the level
    /// chooser and the title, and in the settings keyed by the collection's file.
    void markLevelSolved();

signals:
    /// A level was marked solved: the title says so.
    void solvedMarked();
    /// Another level or collection, or a level marked solved: the level commands follow.
    void levelChanged();

private:
    /// The level of the map's file open now, from 1; 0 for none.
    int32_t level() const { return workspace_.Source().Level; }
    /// Whether the map is a level of the collection kept.
    bool onCollection() const;
    /// Level `number` of the collection kept.
    void openLevel(int32_t number);
    /// The levels marked solved in the collection of that file, read from the settings once.
    std::set<int32_t>& solvedIn(const QString& collectionFile) const;

    const kestrow::MapWorkspace& workspace_;
    ProgramSettings& settings_;
    const WindowSeams& seams_;
    QWidget* window_;  // the parent of the chooser
    ErrorReport report_;
    TLevelOpening opening_;
    std::shared_ptr<const kestrow::TXsbCollection> collection_;
    QString collectionFile_;  // its absolute path
    mutable std::map<QString, std::set<int32_t>> solved_;  // by collection file, this session's and the settings'
};
