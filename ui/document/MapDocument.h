#pragma once
// The open map as a document: the workspace that holds it, the history of its edits, the file it
// belongs to, and the commands that move it between the window and files.

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>

#include "FileDialog.h"
#include "Guarded.h"
#include "LevelCollection.h"
#include "MapHistory.h"
#include "MapWorkspace.h"
#include "ScenarioFile.h"
#include "WindowSeams.h"

class ProgramSettings;
class QAction;
class QWidget;
class WorkRunner;

namespace kestrow {
struct TOpenedMap;
struct TOpeningOutcome;
struct TXsbCollection;
}

/// Owns the map workspace (MapInfo, CellStates, Searched) and every way the map changes. Each
/// edit is one step of the undo history; undo and redo show the map as it was and drop a result
/// that belongs to another map. The document knows its file: "Save" writes to it, a file of
/// another program's format is never saved over, and unsaved changes are asked about before
/// they are set aside. The commands throw on failure (the window's guard tells the user), except
/// where the document runs on its own (undo and redo from their actions, a recent file), which
/// tell through the error report.
class MapDocument : public QObject {
    Q_OBJECT
public:
    MapDocument(ProgramSettings& settings, const WindowSeams& seams, QWidget* window, ErrorReport report);
    ~MapDocument() override;

    const kestrow::MapWorkspace& workspace() const { return workspace_; }
    const TMapData& mapInfo() const { return workspace_.MapInfo(); }

    /// Start-up: an empty map of that size; the recent files come from the settings.
    void buildEmptyMap(int32_t width, int32_t height);
    /// The runner that reads and parses the files opened, away from the window's thread.
    void useRunner(WorkRunner& runner) { runner_ = &runner; }

    // Edits: each is one step of the history, or none when nothing changed.

    /// stroke numbers the held press that paints a stroke, whose cells are one step; -1 for none.
    void paint(int32_t row, int32_t col, kestrow::TPaintTool tool, int stroke);
    /// Another width or height; a run of changes of the same side is one step.
    void setWidth(int32_t width);
    void setHeight(int32_t height);
    void clearAll();
    void randomPoints();
    void randomWalls();
    /// Keeps a move made in play (an edit worked out on the map as it stands, not made yet): the
    /// map takes it, and it is one step of the history, which leaves the map's file unchanged.
    void play(kestrow::TMapEdit edit, const QString& text);
    /// A scenario's problem placed: its start and end on their cells, whatever lies there, and
    /// no box. One step of the history that, like play, leaves the map's file unchanged.
    void placeProblem(TPoint start, TPoint goal);
    /// Restarts the generator of the random commands, so that tests can predict them.
    void seedRandom(uint32_t seed) { random_.seed(seed); }

    // The search display, which is no edit.

    void reset();
    /// The search command on the map, as the workspace runs it.
    std::optional<kestrow::TSearchReport> search(kestrow::TSearchKind kind, const kestrow::TSearchEntry* entry,
                                                 bool movesFirst, const TGridSearchOptions& gridOptions = {});
    /// Shows an outcome kept from earlier (copied) or given up (its result record moved); false
    /// when the map has changed since.
    bool showOutcome(const kestrow::TSearchOutcome& outcome);
    bool showOutcome(kestrow::TSearchOutcome&& outcome);

    /// The history of the map's edits: its entries for the menu, its memory and its limit.
    MapHistory& history() const { return *history_; }
    void undo() { history_->undoStep(); }
    void redo() { history_->redoStep(); }

    // The file.

    /// The map's file, opened or saved last; empty before either.
    QString fileName() const { return QString::fromStdString(workspace_.Source().File); }
    /// The name the title shows ("untitled" without a file), with "*" for unsaved changes.
    QString title() const;
    /// The recent map files, newest first.
    const QStringList& recentFiles() const { return recentFiles_; }

    /// "Open Map": asks about unsaved changes, then for a file, and opens it. Every way of
    /// opening reads and parses the file on the runner (Esc stops it, the map staying as it
    /// was); the level is chosen and the map replaced when the parse comes back.
    void open();
    /// Opens the file after asking about unsaved changes: a file named at start or dropped.
    void openAsking(const QString& path);
    /// A recent file; one that no longer exists leaves the list with a message.
    void openRecent(const QString& path);
    /// "Save Map": asks for a name and saves; false when cancelled. A map is saved as it stood
    /// where the moves made in play began: they are no edit of the file.
    bool saveAs();
    /// "Save": saves to the map's file without asking, else as saveAs.
    bool save();
    /// "Save AS XSB": asks for a name and exports the map as a level.
    void exportXsb();
    /// Asks whether to save unsaved changes before they are set aside, then whether to keep the
    /// moves made on a level not solved (Save Solution); false to stay.
    bool maySetAside();

    /// The collection a level came from: kept, parsed, until another file is opened.
    LevelCollection& levels() const { return *levels_; }
    /// What the hint line says of the map as it stands: the level note, then which box and goal
    /// of the level are chosen ("Level 4 of 155: Title; Box 2 of 4, goal 1 of 4"); "" for a
    /// plain map.
    QString mapNote() const;

    // Solutions.

    /// "Save Solution...": asks for a name and writes the level as it stood where the moves made
    /// so far began (as Save AS XSB does) followed by a "Solution" line and the moves. With no
    /// moves yet it says so in the hint line and saves nothing. False when nothing was saved.
    bool saveSolution();

signals:
    /// The workspace changed what some cells show (every edit, reset, search and undo).
    void changed(const kestrow::TWorkspaceChange& change);
    /// The map took another size by opening a file or by undo or redo: the size fields follow.
    void sizeAdopted(int32_t width, int32_t height);
    /// Undo or redo dropped the last result, which belonged to another map.
    void resultDropped();
    /// The file or its unsaved state changed: the title follows.
    void titleChanged();
    void recentFilesChanged(const QStringList& files);
    /// What an opened map used of its file ("Box 1 of 4, goal 1 of 4") and why a solution after
    /// its level was ignored, or "".
    void mapOpened(const QString& note);
    /// A scenario file was opened: the map its first problem names (`mapPath`, as the file
    /// writes it) is the map now, opened just before.
    void scenarioOpened(std::shared_ptr<const kestrow::TScenario> scenario, const QString& mapPath);
    /// Opening a file was stopped before its end; the map is as it was.
    void openStopped(const QString& note);
    /// The map note changed (an edit, undo or redo, a level marked solved, a file saved).
    void mapNoteChanged(const QString& note);
    /// The level opened has a solution in its file, and the user agreed to replay it.
    void solutionOffered(const QString& lurd);
    /// Why a command did nothing, for the hint line.
    void commandNote(const QString& note);

private:
    void showHistoryStep(bool sizeChanged) noexcept;
    bool mayDropChanges();
    bool mayDropMoves();
    /// The map as its file keeps it: where the moves made in play began.
    TMapData fileMap() const;
    /// Tells the map note when it is no longer the one told last.
    void tellMapNote();
    kestrow::TRandomBelow randomSource();
    /// Starts reading the file (for a scenario file, the map its first problem names, beside
    /// the file, else by the path written).
    void openFile(const QString& path);
    /// The file read (`opening`, as the user named it): the level chosen, the map replaced, a
    /// scenario told of.
    void showOpened(kestrow::TOpeningOutcome outcome, const QString& opening);
    /// The opened map replaces the document's: one step of the history, the file and the level;
    /// `recent` (the file the user opened) goes to the front of the recent files.
    /// `prepared`: the map made ready on the worker; without it `opened.Map` is prepared here.
    void showMap(const kestrow::TOpenedMap& opened, const QString& path, const QString& recent,
                 std::optional<kestrow::TLoadedMap> prepared = std::nullopt);
    /// The file of another format the map came from, never saved over; "" for none.
    QString importedFile() const { return QString::fromStdString(workspace_.Source().Imported); }
    /// The level of the map's file open now, from 1; 0 for none.
    int32_t level() const { return workspace_.Source().Level; }
    /// How the level collection opens its levels: as a file is opened.
    TLevelOpening levelOpening();
    /// Asks whether to replay the solution the file gives for the level opened.
    void offerSolution(const std::string& moves);
    void saved(const QString& path);
    void setRecentFiles(const QStringList& files);

    kestrow::MapWorkspace workspace_;
    ProgramSettings& settings_;
    const WindowSeams& seams_;
    QWidget* window_;  // the parent of the dialogs
    ErrorReport report_;
    WorkRunner* runner_ = nullptr;
    MapHistory* history_;
    std::mt19937 random_;
    QStringList recentFiles_;
    LevelCollection* levels_;
    QString toldNote_;  // the map note told last

    FileDialog OpenDialog1{false,
                           "All supported files|*.map;*.xsb;*.sok;*.txt;*.scen|Map Files|*.map|"
                           "XSB Levels|*.xsb;*.sok;*.txt|Scenarios|*.scen|All Files|*",
                           ".map"};
    FileDialog SaveDialog1{true, "Map Files|*.map", ".map"};
    FileDialog SaveDialog2{true, "XSB File|*.xsb", ".xsb"};
    FileDialog SolutionDialog{true, "XSB File|*.xsb", ".xsb"};
};
