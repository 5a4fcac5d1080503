#pragma once
// The program's settings file, kestrow.ini: the one place that names its keys and their
// defaults, and the only code that reads or writes it.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>

#include "GraphSearch.h"
#include "Guarded.h"

class QComboBox;
class QSpinBox;
namespace kestrow { class TMyIniFile; }

/// The user's choices of section "Option", the grid search chosen and the grid searches' options
/// of section "GridSearch" (kept apart, so that "Option" holds its five keys as ever), the recent map files of section
/// "RecentFiles", the levels solved in each collection of section "SolvedLevels", and
/// the rule for saves that fail: the first failure is told (its writer throws), the ones after it
/// pass in silence until a save works again, so a read-only setup costs one message.
class ProgramSettings {
public:
    /// The five choices, each an integer key of section "Option".
    enum Key { CBIndex1, CBIndex2, MapHeight, MapWidth, CellWidth };

    ProgramSettings();
    ~ProgramSettings();
    ProgramSettings(const ProgramSettings&) = delete;
    ProgramSettings& operator=(const ProgramSettings&) = delete;

    /// The value a key has when the file lacks it; the controls start with it too.
    static int32_t defaultValue(Key key);
    /// The key's name in the file, "MapWidth".
    static const char* keyName(Key key);

    /// Opens the settings file of a program in `programFolder` (SettingsLocation.h says where it
    /// lives); a first run (no file there) writes the five defaults. What fails is told through
    /// `report`, and the program goes on with the defaults: without a file every read gives its
    /// default and every write does nothing.
    void open(const QString& programFolder, const ErrorReport& report);
    /// The file in use; empty when none could be opened.
    QString path() const;

    /// The stored value, or the default when the key is missing, empty or not a number.
    int32_t read(Key key) const;
    /// Stores the value and saves the file. Throws EFCreateError for the first save that fails.
    void write(Key key, int32_t value);

    /// Puts the stored value into the field without its change handler. The field clamps it to
    /// its range; a value that then differs from the one the field showed is stored, so that a
    /// value out of range is replaced by the one the program uses. Throws as write() does.
    void loadInto(QSpinBox* field, Key key);
    /// Selects the stored entry of the list without its change handler; an index outside the
    /// list selects none.
    void loadInto(QComboBox* list, Key key) const;
    /// The move list (the move searches, then the grid searches) likewise: "CBIndex1" selects
    /// one of the move searches; -1 there selects the grid search named in "GridSearch"; any
    /// other value, or a name the list lacks, selects none.
    void loadMoveSearchInto(QComboBox* list) const;
    /// Keeps the move list's entry: "CBIndex1" for a move search; for a grid search, or none,
    /// "CBIndex1" -1 and the grid search's name (empty for none), in one save. Throws as write() does.
    void writeMoveSearch(int32_t entry);
    /// The field shows the value without its change handler, and the setting keeps it; nothing
    /// when the field shows it already. Throws as write() does.
    void keepShown(QSpinBox* field, Key key, int32_t value);

    /// The grid searches' options; each one missing or out of its range is its default.
    TGridSearchOptions gridOptions() const;
    /// Stores the three options in one save. Throws as write() does.
    void writeGridOptions(const TGridSearchOptions& options);

    /// The recent map files, newest first; empty keys skipped.
    QStringList recentFiles() const;
    /// Stores the list as the keys "File1" to "File8" in one save. Throws as write() does.
    void writeRecentFiles(const QStringList& files);

    /// The levels marked solved in the collection of that file (an absolute path), by number from
    /// 1, from section "SolvedLevels": one key a collection, its levels as ranges ("1,4,7-9").
    /// Numbers past the most levels a collection holds, and text that is no such list, are left out.
    std::set<int32_t> solvedLevels(const QString& collectionFile) const;
    /// Stores the collection's solved levels. Throws as write() does.
    void writeSolvedLevels(const QString& collectionFile, const std::set<int32_t>& levels);

private:
    static void select(QComboBox* list, int32_t entry);
    void save(const std::function<void(kestrow::TMyIniFile& file)>& change);

    std::unique_ptr<kestrow::TMyIniFile> file_;
    bool unsaved_ = false;  // a failed save has been told, and the ones after it pass in silence
};
