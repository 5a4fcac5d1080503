#include "MapDocument.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

#include "AnyMapFile.h"
#include "BusyCursor.h"
#include "ImportedFiles.h"
#include "LevelBoxes.h"
#include "LevelPlay.h"
#include "MapFile.h"
#include "OpeningJob.h"
#include "ProgramSettings.h"
#include "RecentFiles.h"
#include "WorkRunner.h"
#include "XsbSolution.h"

namespace {

using kestrow::SaveMapFile;
using kestrow::SaveXsbFile;
std::string localName(const QString& name) { return QFile::encodeName(name).toStdString(); }
}  // namespace

MapDocument::MapDocument(ProgramSettings& settings, const WindowSeams& seams, QWidget* window, ErrorReport report)
    : settings_(settings), seams_(seams), window_(window), report_(std::move(report)),
      history_(new MapHistory(workspace_, report_, this)),
      levels_(new LevelCollection(workspace_, settings, seams, window, report_, levelOpening(), this)) {
    workspace_.SetListener([this](const kestrow::TWorkspaceChange& change) { emit changed(change); });
    connect(history_, &QUndoStack::cleanChanged, this, &MapDocument::titleChanged);
    connect(history_, &MapHistory::stepShown, this, &MapDocument::showHistoryStep);
    // Every step kept, undone or redone, and every change of the level's name, may change what
    // the note says: it is worked out again from the map as it stands.
    connect(history_, &QUndoStack::indexChanged, this, &MapDocument::tellMapNote);
    connect(this, &MapDocument::titleChanged, this, &MapDocument::tellMapNote);
    connect(levels_, &LevelCollection::solvedMarked, this, &MapDocument::titleChanged);
}

TLevelOpening MapDocument::levelOpening() {
    return {[this] { return runner_->refuses(); }, [this] { return maySetAside(); },
            [this](const kestrow::TOpenedMap& opened, const QString& file) {
                showMap(opened, file, file);
                offerSolution(opened.Solution);
            }};
}

MapDocument::~MapDocument() {
    // The history's steps hold the workspace.
    delete history_;
    workspace_.SetListener({});
}

void MapDocument::buildEmptyMap(int32_t width, int32_t height) {
    recentFiles_ = settings_.recentFiles();
    emit recentFilesChanged(recentFiles_);
    workspace_.BuildEmptyMap(width, height);
}

void MapDocument::paint(int32_t row, int32_t col, kestrow::TPaintTool tool, int stroke) {
    history_->record(workspace_.Paint(row, col, tool), QStringLiteral("Paint"), EditKind::Paint, stroke);
}

void MapDocument::play(kestrow::TMapEdit edit, const QString& text) {
    workspace_.Apply(edit);
    // The moves are the play's, kept by Save Solution; the map's file stays as it was.
    history_->record(std::move(edit), text, EditKind::Play);
}

void MapDocument::placeProblem(TPoint start, TPoint goal) {
    history_->record(workspace_.PlaceProblem(start, goal), QStringLiteral("Place Problem"), EditKind::Play);
}

void MapDocument::setWidth(int32_t width) {
    BusyCursor busy;
    history_->record(workspace_.Resize(width, mapInfo().Height), QStringLiteral("Map Width"), EditKind::MapWidth);
}

void MapDocument::setHeight(int32_t height) {
    BusyCursor busy;
    history_->record(workspace_.Resize(mapInfo().Width, height), QStringLiteral("Map Height"), EditKind::MapHeight);
}

void MapDocument::clearAll() {
    BusyCursor busy;
    history_->record(workspace_.ClearAll(), QStringLiteral("Clear All"), EditKind::Other);
}

void MapDocument::randomPoints() {
    history_->record(workspace_.RandomPoints(randomSource()), QStringLiteral("Random"), EditKind::Other);
}

void MapDocument::randomWalls() {
    BusyCursor busy;
    history_->record(workspace_.RandomWalls(randomSource()), QStringLiteral("Random Wall"), EditKind::Other);
}

kestrow::TRandomBelow MapDocument::randomSource() {
    return [this](int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(random_); };
}

void MapDocument::reset() {
    BusyCursor busy;
    workspace_.Reset();
}

std::optional<kestrow::TSearchReport> MapDocument::search(kestrow::TSearchKind kind, const kestrow::TSearchEntry* entry,
                                                          bool movesFirst, const TGridSearchOptions& gridOptions) {
    BusyCursor busy;
    return workspace_.Search(kind, entry, movesFirst, gridOptions);
}

bool MapDocument::showOutcome(const kestrow::TSearchOutcome& outcome) { return workspace_.ShowOutcome(outcome); }

bool MapDocument::showOutcome(kestrow::TSearchOutcome&& outcome) { return workspace_.ShowOutcome(std::move(outcome)); }

void MapDocument::showHistoryStep(bool sizeChanged) noexcept {
    runGuarded(report_, [&] {
        // A step that opened another map takes its file and level back and forth with it.
        emit titleChanged();
        emit levels_->levelChanged();
        // The last result belongs to a map that is no longer shown.
        workspace_.ClearResult();
        emit resultDropped();
        if (sizeChanged) emit sizeAdopted(mapInfo().Width, mapInfo().Height);
    });
}

QString MapDocument::title() const {
    const QString name = fileName().isEmpty() ? QStringLiteral("untitled") : QFileInfo(fileName()).fileName();
    const QString level = levels_->levelNote();
    return (history_->isClean() ? name : name + QStringLiteral("*")) +
           (level.isEmpty() ? QString() : QStringLiteral(" - ") + level);
}

bool MapDocument::maySetAside() { return mayDropChanges() && mayDropMoves(); }

bool MapDocument::mayDropChanges() {
    if (history_->isClean() || !seams_.askSaveChanges) return true;
    const QString name = fileName().isEmpty() ? QStringLiteral("untitled") : QFileInfo(fileName()).fileName();
    switch (seams_.askSaveChanges(window_, name)) {
        case SaveChangesAnswer::Save: return save();
        case SaveChangesAnswer::Discard: return true;
        case SaveChangesAnswer::Cancel: break;
    }
    return false;
}

bool MapDocument::mayDropMoves() {
    // A level solved needs no question: its moves were told when it was solved.
    const std::string& moves = workspace_.Lurd();
    if (moves.empty() || kestrow::LevelSolved(mapInfo()) || !seams_.askKeepMoves) return true;
    const kestrow::TPlayCount count = kestrow::CountPlay(moves);
    switch (seams_.askKeepMoves(window_, count.Moves, count.Pushes)) {
        case SaveChangesAnswer::Save: return saveSolution();
        case SaveChangesAnswer::Discard: return true;
        case SaveChangesAnswer::Cancel: break;
    }
    return false;
}

void MapDocument::open() {
    if (runner_->refuses() || !maySetAside()) return;
    if (!OpenDialog1.execute(window_, seams_)) return;
    openFile(OpenDialog1.fileName());
}

void MapDocument::openAsking(const QString& path) {
    runGuarded(report_, [&] {
        if (!runner_->refuses() && maySetAside()) openFile(path);
    });
}

void MapDocument::openRecent(const QString& path) {
    runGuarded(report_, [&] {
        if (runner_->refuses()) return;
        if (!QFileInfo::exists(path)) {
            setRecentFiles(recentfiles::withoutFile(recentFiles_, path));
            report_(QStringLiteral("The map file \"%1\" no longer exists; it has been taken off the recent files.")
                        .arg(QDir::toNativeSeparators(path)));
            return;
        }
        if (maySetAside()) openFile(path);
    });
}

void MapDocument::openFile(const QString& path) {
    const QString opening = QStringLiteral("Opening %1").arg(QFileInfo(path).fileName());
    runner_->run<kestrow::TOpeningOutcome>(
        opening,
        [&](std::function<void()> finished) {
            return kestrow::StartOpening(localName(path), mapInfo().Width, mapInfo().Height, std::move(finished));
        },
        [this, path](kestrow::TOpeningOutcome outcome) { showOpened(std::move(outcome), path); },
        // Reading and parsing tell nothing of how far they have come: the bar sweeps.
        [opening](const kestrow::TWorkProgress&) { return TWorkProgressText{opening, 0, 0}; });
}

void MapDocument::showOpened(kestrow::TOpeningOutcome outcome, const QString& opening) {
    if (outcome.Cancelled) {
        emit openStopped(QStringLiteral("Opening stopped: the map is as it was"));
        return;
    }
    // The whole file was read and checked before anything changes, so a file that cannot
    // become a map (or a level not chosen) leaves the workspace exactly as it was.
    const QString path = QFile::decodeName(QByteArray::fromStdString(outcome.MapFile));
    std::optional<kestrow::TOpenedMap> opened = std::move(outcome.Parsed.Opened);
    std::shared_ptr<const kestrow::TXsbCollection> collection;
    if (!opened) {
        // Kept for the next and previous levels: parsed once, as the file was when opened.
        collection = std::make_shared<const kestrow::TXsbCollection>(std::move(*outcome.Parsed.Collection));
        opened = levels_->chooseLevel(*collection, QFileInfo(path).absoluteFilePath());
    }
    if (!opened) return;
    levels_->keep(std::move(collection), QFileInfo(path).absoluteFilePath());
    // The recent files list what the user opened: a scenario file, not the map it names.
    showMap(*opened, path, outcome.Scenario ? opening : path, std::move(outcome.Prepared));
    if (outcome.Scenario)
        emit scenarioOpened(outcome.Scenario, QString::fromStdString(outcome.Scenario->Problems.front().MapPath));
    offerSolution(opened->Solution);
}

void MapDocument::showMap(const kestrow::TOpenedMap& opened, const QString& path, const QString& recent,
                          std::optional<kestrow::TLoadedMap> prepared) {
    BusyCursor busy;
    const QString file = QFileInfo(path).absoluteFilePath();
    kestrow::TMapEdit edit =
        workspace_.ApplyLoadedMap(prepared ? std::move(*prepared) : kestrow::PrepareLoadedMap(opened.Map));
    workspace_.ChangeSource(edit, {file.toStdString(), opened.Imported() ? file.toStdString() : std::string(), opened.Level});
    history_->record(std::move(edit), QStringLiteral("Open Map"), EditKind::Other);
    // Said on every opening, even where the note is the one told before (the same level again);
    // a solution the file spoils is said first.
    toldNote_ = mapNote();
    QString note = toldNote_;
    if (!opened.SolutionWarning.empty()) {
        const QString warning = QString::fromStdString(opened.SolutionWarning);
        note = warning.left(1).toUpper() + warning.mid(1) + (note.isEmpty() ? QString() : QStringLiteral("; ") + note);
    }
    emit mapOpened(note);
    history_->setClean();
    emit titleChanged();
    emit levels_->levelChanged();
    // The map's size is the one the program starts with next time.
    emit sizeAdopted(mapInfo().Width, mapInfo().Height);
    setRecentFiles(recentfiles::withFile(recentFiles_, QFileInfo(recent).absoluteFilePath()));
}

void MapDocument::offerSolution(const std::string& moves) {
    if (moves.empty()) return;
    // Played on a copy first: only a solution that plays to its end is offered.
    const kestrow::TPlayMove played = kestrow::PlayText(mapInfo(), workspace_.Lurd(), moves);
    if (!played.Made) {
        if (seams_.showMessage)
            seams_.showMessage(window_, QCoreApplication::applicationName(),
                               QStringLiteral("The file's solution for this level cannot be played: %1.")
                                   .arg(QString::fromStdString(played.Why)));
        return;
    }
    if (!seams_.askYesNo) return;
    const kestrow::TPlayCount count = kestrow::CountPlay(played.Letters);
    const QString question = QStringLiteral("The file gives a solution for this level (%1 moves, %2 pushes).\n\n"
                                            "Replay it?")
                                 .arg(count.Moves)
                                 .arg(count.Pushes);
    if (seams_.askYesNo(window_, question)) emit solutionOffered(QString::fromStdString(moves));
}

QString MapDocument::mapNote() const {
    const QString level = levels_->levelNote();
    const QString items = QString::fromStdString(kestrow::LevelItemsNote(mapInfo()));
    if (level.isEmpty() || items.isEmpty()) return level + items;
    return level + QStringLiteral("; ") + items;
}

void MapDocument::tellMapNote() {
    const QString note = mapNote();
    if (note == toldNote_) return;
    toldNote_ = note;
    emit mapNoteChanged(note);
}

bool MapDocument::saveSolution() {
    const std::string& moves = workspace_.Lurd();
    if (moves.empty()) {
        emit commandNote(QStringLiteral("No moves made yet: there is no solution to save"));
        return false;
    }
    const TMapData start = kestrow::PlayStart(mapInfo(), moves);
    if (const QString offered = solutionNameFor(fileName(), importedFile(), level()); !offered.isEmpty())
        SolutionDialog.setFileName(offered);
    if (!SolutionDialog.execute(window_, seams_)) return false;
    refuseImportedFile(SolutionDialog.fileName(), importedFile());
    BusyCursor busy;
    kestrow::SaveXsbSolutionFile(localName(SolutionDialog.fileName()), start, moves);
    return true;
}

TMapData MapDocument::fileMap() const {
    const std::string& moves = workspace_.Lurd();
    return moves.empty() ? mapInfo() : kestrow::PlayStart(mapInfo(), moves);
}

bool MapDocument::saveAs() {
    if (!importedFile().isEmpty()) {
        // Each level of a collection has a name of its own, so that saving another never goes
        // over this one.
        const bool ofSeveral = levels_->hasLevelChoice();
        SaveDialog1.setFileName(mapNameForImported(importedFile(), ofSeveral ? level() : 0));
    }
    if (!SaveDialog1.execute(window_, seams_)) return false;
    refuseImportedFile(SaveDialog1.fileName(), importedFile());
    BusyCursor busy;
    SaveMapFile(localName(SaveDialog1.fileName()), fileMap());
    saved(SaveDialog1.fileName());
    return true;
}

bool MapDocument::save() {
    // A map opened from another format has no ".map" file of its own yet.
    if (fileName().isEmpty() || !importedFile().isEmpty()) return saveAs();
    BusyCursor busy;
    SaveMapFile(localName(fileName()), fileMap());
    saved(fileName());
    return true;
}

void MapDocument::saved(const QString& path) {
    // The map has a ".map" file of its own now.
    workspace_.SetSource({QFileInfo(path).absoluteFilePath().toStdString(), std::string(), level()});
    history_->setClean();
    emit titleChanged();
    setRecentFiles(recentfiles::withFile(recentFiles_, fileName()));
}

void MapDocument::exportXsb() {
    if (!SaveDialog2.execute(window_, seams_)) return;
    refuseImportedFile(SaveDialog2.fileName(), importedFile());
    BusyCursor busy;
    SaveXsbFile(localName(SaveDialog2.fileName()), mapInfo());
}

void MapDocument::setRecentFiles(const QStringList& files) {
    recentFiles_ = files;
    emit recentFilesChanged(recentFiles_);
    settings_.writeRecentFiles(files);
}
