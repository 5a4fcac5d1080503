#pragma once
// A seeded random driver of the real window, offscreen: clicks and drags on the grid with
// every tool, keys, every button, typed and stepped size and cell-size changes, list changes,
// the file commands answered through the dialog seam (good files, bad files, read-only
// targets), all five searches in both push modes, searches that outlast the window's wait with
// commands tried while they run (another search, edits, Esc, Cancel, closing), and closing and
// reopening the window. After every event it checks the workspace: MapInfo.Map, CellStates and
// Searched.Cells have the map's shape, every point is unset or on the map, and no map changed
// while a search ran.

#include <QPoint>
#include <QString>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

class TForm1;

namespace soak {

struct TSoakFigures {
    int64_t EventsRun = 0;
    int64_t SearchesRun = 0;  ///< search commands that had their points and ran
    int64_t SearchesOverlapped = 0;  ///< searches still running when the event tried other commands
    int64_t ErrorsShown = 0;
    std::vector<std::string> Faults;  ///< the run stops at the first
};

class TWindowSoak {
public:
    /// Works in `folder`, which must exist and be empty: the program's settings, the map
    /// files it saves and opens.
    TWindowSoak(uint32_t seed, const QString& folder);
    ~TWindowSoak();
    TWindowSoak(const TWindowSoak&) = delete;
    TWindowSoak& operator=(const TWindowSoak&) = delete;

    /// Runs up to `events` more events; stops early at a fault.
    void Run(int64_t events);
    const TSoakFigures& Figures() const { return FFigures; }

private:
    struct TEvent;

    void OpenWindow();
    void PrepareFiles();
    void OneEvent();
    void Check(const char* eventName);
    void Fault(const char* eventName, const std::string& what);

    // Event helpers.
    int Below(int n);  // uniform 0 .. n - 1
    bool Chance(int percent);
    QString SizeText(int minimum, int maximum);
    QPoint GridPixel();
    void PickTool();
    void ClickGrid();
    void DragGrid();
    void GridKeys();
    void TypeSize();
    void StepSize();
    void ChangeList();
    void PressButton();
    void Search();
    void SaveMap();
    void SaveXsb();
    void OpenMap();
    void MoveOverGrid();
    void TypeIntoMemo();
    void CloseAndReopen();
    void UndoOrRedo();
    void OverlappingSearch();
    void PlayCommands();
    bool SearchRunning() const;
    void WaitForWorkEnd(const char* eventName);

    std::mt19937 FRandom;
    QString FFolder;
    std::unique_ptr<TForm1> FForm;
    QString FAnswer;  // the file dialogs' next answer; empty: cancelled
    TSoakFigures FFigures;
    std::vector<QString> FGoodMaps;
    std::vector<QString> FBadMaps;
};

}  // namespace soak
