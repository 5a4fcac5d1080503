#pragma once
// The main window: the controls, the map workspace they show, and every event handler.

#include <QStringList>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <random>

#include "AnyMapFile.h"
#include "FileDialog.h"
#include "MainMenu.h"
#include "MapEditCommand.h"
#include "MapWorkspace.h"
#include "ResultOverlay.h"
#include "SkinData.h"
#include "WindowSeams.h"
#include "ProgramSettings.h"

class CellCanvas;
class ComparisonPanel;
class CellGrid;
class CellLegend;
class PanelStatusBar;
class PlayerBar;
class QBoxLayout;
class QShortcut;
class WavefrontBar;
class QAbstractSpinBox;
class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QSplitter;
class QStatusBar;
class QToolButton;
class QUndoStack;

/// The program's one window. Each handler takes what the controls hold to the workspace and
/// shows what comes back; the grid follows the workspace's changes. Controls carry their names
/// as object names.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    /// Builds every control, wires the handlers and runs FormCreate.
    explicit TForm1(WindowSeams seams = WindowSeams::Desktop(), QWidget* parent = nullptr);
    ~TForm1() override;

    // The workspace the window shows.
    const TMapData& MapInfo() const { return FWorkspace.MapInfo(); }
    const TCellStates& CellStates() const { return FWorkspace.CellStates(); }
    const TSearchedMap& Searched() const { return FWorkspace.Searched(); }

    // Event handlers.
    void FormCreate();
    void SECellWidthChange();
    void StringGrid1SelectCell(int ACol, int ARow, bool& CanSelect);
    void SEMapWidthChange();
    void SEMapHeightChange();
    void bbSaveClick();
    void bbOpenClick();
    void bbMoveSearchClick();
    void bbResetClick();
    void StringGrid1DrawCell(CellCanvas& Canvas, int ACol, int ARow, const QRect& Rect);
    void bbClearClick();
    void bbRandomClick();
    void StringGrid1MouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    void bbPushSearchClick(QObject* Sender);
    void bbRandomWallClick();
    void LabelMailClick();
    void LabelMailMouseMove();
    void LabelURLClick();
    void LabelURLMouseMove();
    void Panel4MouseMove();
    void Button5Click();
    void ComboBox1Change();
    void ComboBox2Change();
    // Playing the path back, the search's spread and the picture (ResultViewHandlers.cpp).
    void PlayerStepChange(int Step);
    void WavefrontChange(int Layer);
    /// Writes the grid as it is shown to a PNG file: one pixel per cell, or the cell size shown.
    void SavePictureClick();
    /// What the grid shows in a cell: its display state with the playback and the spread over it.
    int32_t ShownState(int32_t row, int32_t col) const;

    // The menu's own commands (MainMenu.cpp wires them; the others click their buttons).
    void actSaveExecute();
    void actUndoExecute();
    void actRedoExecute();
    void actShowStartExecute();
    void actShowBoxExecute();
    void actShowEndExecute();
    void actAboutExecute();
    void RecentFileExecute(const QString& path);

    /// Opens a map file as "Open Map" does, after asking about unsaved changes: a file named at
    /// start or dropped on the window. An error shows in the error box.
    void OpenMapFromFile(const QString& path);

    /// The menu bar, for features that add their entries.
    const TMainMenu& Menu() const { return FMenu; }
    /// The undo history of the map's edits.
    const QUndoStack& History() const { return *FHistory; }
    /// The memory the undo history holds.
    size_t HistoryBytes() const;
    /// The map file last opened or saved; empty before any.
    const QString& MapFileName() const { return FMapFile; }
    /// The recent map files, newest first.
    const QStringList& RecentFiles() const { return FRecentFiles; }
    /// Every search on the map side by side (Ctrl+F5); CompareRowSelect shows one row's result.
    void CompareAllClick();
    void CompareRowSelect(int row);
    void CompareCopyClick();
    void CompareSaveClick();

    /// The entry a combo box stands on: the item whose text equals the edit text, else -1.
    static int ComboItemIndex(const QComboBox* combo);
    /// Restarts the generator, so that tests can predict "Random" and "Random Wall".
    void SeedRandom(uint32_t seed) { FRandom.seed(seed); }
    /// The settings file and the choices it keeps.
    const ProgramSettings& Settings() const { return FSettings; }

    /// Runs a handler; an exception it throws is shown in the error box, and the window
    /// goes on. No exception leaves this function. A spin box's change handler names its spin
    /// box: the user may be holding its arrow, so the box shows only once the spin box's input
    /// event is over, and the spin box's own stepping is ended before it opens.
    template <class Handler>
    void RunGuarded(Handler&& handler, QAbstractSpinBox* input = nullptr) noexcept {
        try {
            handler();
        } catch (const std::exception& e) {
            ReportError(QString::fromLocal8Bit(e.what()), input);
        } catch (...) {
            ReportError(QStringLiteral("Unknown error"), input);
        }
    }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Building and wiring (FormLayout.cpp).
    void CreateControls();
    void UseOwnFont();
    void CreateLeftColumn();
    void CreatePaintTools();
    void CreateAboutPanel();
    void CreateWorkArea();
    void CreateStatusBar();
    void ConnectHandlers();
    void DisconnectHandlers();
    void PlaceSplitters();
    void ConnectMenu();
    void UpdateRecentMenu();
    void UpdatePointActions();
    void CreateComparison();
    void ConnectComparison();
    void ShowComparisonPanel();
    void HideComparisonPanel();

    // Maps of other formats (ImportHandlers.cpp).
    std::optional<kestrow::TOpenedMap> ReadMapOfAnyFormat(const QString& fileName);
    void NoteOpenedMap(const QString& fileName, const kestrow::TOpenedMap& opened);
    void OfferMapNameForImport();
    void RefuseImportedFile(const QString& chosen) const;

    // Settings (SettingsHandlers.cpp).
    void OpenSettings();
    void ReadSettingsIntoControls();
    void AdoptMapSize();
    void ReadRecentFiles();
    void SetRecentFiles(const QStringList& files);

    // The map file and the undo history (HistoryHandlers.cpp, FileHandlers.cpp).
    void RecordEdit(kestrow::TMapEdit edit, const QString& text, TEditKind kind, int stroke = -1);
    void ShowHistoryStep(bool sizeChanged, std::exception_ptr failure) noexcept;
    void TakeHistoryFailure();
    void UpdateTitle();
    bool MaySetMapAside();
    bool SaveMap();
    bool SaveMapAs();
    void MapSaved(const QString& path);
    void OpenMapFile(const QString& path);


    // The workspace's side (WorkspaceHandlers.cpp, SearchHandlers.cpp).
    kestrow::TPaintTool CurrentTool() const;
    kestrow::TRandomBelow RandomSource();
    void ShowChange(const kestrow::TWorkspaceChange& change);
    void RunSearchCommand(kestrow::TSearchKind kind, const QComboBox* list, bool movesFirst);
    void ShowSearchReport(const kestrow::TSearchReport& report);

    void CreateResultBars(QBoxLayout* gridColumn);
    QWidget* CreatePathArea();
    void ConnectResultViews();
    void OpenResultViews();
    void CloseResultViews();
    void ShowPathLetter(int step);
    void ShowLayerCount();

    void ReportError(const QString& message, QAbstractSpinBox* input = nullptr) noexcept;
    /// Shows a note in the hint line that stays there between the hints of the controls.
    void ShowHintNote(const QString& note);
    void SetLinkLook(QLabel* link, bool hovered);

    // Layout: the left column and the work area.
    QFrame* Panel1 = nullptr;
    QSplitter* Splitter1 = nullptr;
    QFrame* Panel2 = nullptr;

    // Left column, top part.
    QFrame* Panel3 = nullptr;
    QToolButton* sbClear = nullptr;
    QToolButton* sbWall = nullptr;
    QToolButton* sbSokoban = nullptr;
    QToolButton* sbBox = nullptr;
    QToolButton* sbTarget = nullptr;
    QPushButton* bbOpen = nullptr;
    QPushButton* bbSave = nullptr;
    QPushButton* Button5 = nullptr;
    QLabel* Label1 = nullptr;
    QSpinBox* SECellWidth = nullptr;
    QLabel* Label2 = nullptr;
    QSpinBox* SEMapWidth = nullptr;
    QLabel* Label3 = nullptr;
    QSpinBox* SEMapHeight = nullptr;
    QPushButton* bbRandom = nullptr;
    QPushButton* bbRandomWall = nullptr;
    QPushButton* bbClear = nullptr;
    QPushButton* bbReset = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* bbMoveSearch = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QPushButton* bbPushSearch = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* bbCompareAll = nullptr;
    /// The five paint tools, group 3: exactly one is down.
    QButtonGroup* PaintTools = nullptr;

    // Left column, about panel and hint line.
    QFrame* Panel4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* LabelAuthor = nullptr;
    QLabel* LabelMail = nullptr;
    QLabel* LabelURL = nullptr;
    QLabel* LabelRights = nullptr;
    QStatusBar* StatusBarHits = nullptr;

    // Work area.
    CellGrid* StringGrid1 = nullptr;
    QLabel* PanelInfor = nullptr;
    QSplitter* Splitter2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    PanelStatusBar* StatusBar1 = nullptr;
    PlayerBar* Player = nullptr;
    WavefrontBar* Wavefront = nullptr;
    QPushButton* bbSavePicture = nullptr;
    QComboBox* ComboPictureScale = nullptr;
    std::vector<QShortcut*> PlayerKeys;
    CellLegend* Legend = nullptr;  // beside the grid, shown on request
    TMainMenu FMenu;
    ComparisonPanel* PanelCompare = nullptr;

    FileDialog OpenDialog1{false, "Map Files|*.map|XSB Levels|*.xsb;*.sok;*.txt|All Files|*", ".map"};
    FileDialog SaveDialog1{true, "Map Files|*.map", ".map"};
    FileDialog SaveDialog2{true, "XSB File|*.xsb", ".xsb"};
    FileDialog SaveDialog3{true, "PNG Image|*.png", ".png"};
    FileDialog SaveDialogCsv{true, "CSV Files|*.csv", ".csv"};
    TSkinData SkinData1;

    // The workspace (MapInfo, CellStates, Searched) and the settings file.
    kestrow::MapWorkspace FWorkspace;
    // The playback and the spread laid over the last result shown; closed by any change.
    kestrow::ResultOverlay FOverlay;
    bool FPushResult = false;
    ProgramSettings FSettings;
    /// The file of another format the map was opened from, never saved over; empty otherwise.
    QString FImportedFile;
    /// What the hint line shows while the pointer is on no control with a hint.
    QString FHintNote;

    QUndoStack* FHistory = nullptr;
    QString FMapFile;
    QStringList FRecentFiles;
    std::exception_ptr FHistoryFailure;  // what stopped the last undo or redo

    WindowSeams FSeams;
    std::mt19937 FRandom;
    // Messages of the start-up wait until the window is up, so they show over it.
    bool FStartingUp = false;
    bool FShown = false;
    QStringList FStartupErrors;
};
