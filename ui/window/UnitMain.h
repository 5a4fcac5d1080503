#pragma once
// The main window: the controls, and the event handlers that take what the controls hold to the
// parts that own the work.

#include <QWidget>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Guarded.h"
#include "MainMenu.h"
#include "MapWorkspace.h"
#include "ProgramSettings.h"
#include "SkinData.h"
#include "WindowSeams.h"

class CellCanvas;
class CellGrid;
class CellLegend;
class ComparisonPanel;
class ErrorBox;
class GridOptionsRow;
class HintLine;
class LevelPlayer;
class LevelSolving;
class MapOverview;
class MapDocument;
class QAbstractSpinBox;
class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QSplitter;
class QToolButton;
class ResultView;
class ScenarioPanel;
class SearchStatusBar;
class WorkRunner;

/// The program's one window. It builds the controls and wires them; each handler forwards to the
/// part that owns the work: the map document (the map, its history and its file), the result
/// view (what is shown over a search's result), the grid (its view of the map), the comparison
/// panel and the settings record. Controls carry their names as object names.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    /// Builds every control, wires the handlers and runs FormCreate.
    explicit TForm1(WindowSeams seams = WindowSeams::desktop(), QWidget* parent = nullptr);
    ~TForm1() override;

    // The workspace the window shows.
    const TMapData& MapInfo() const;
    const TSearchedMap& Searched() const;

    // The parts.
    MapDocument& document() const { return *document_; }
    ResultView& results() const { return *results_; }
    const ProgramSettings& Settings() const { return settings_; }
    const MainMenu& menu() const { return menu_; }
    /// Playing the level: the play tool, the moves so far, restart, copy and paste.
    LevelPlayer& player() const { return *player_; }
    /// The level solver's commands: Solve Level, the dead squares, the deadlock named after a push.
    LevelSolving& solving() const { return *solving_; }
    /// Runs the long work off the window's thread, one job at a time.
    WorkRunner& runner() const { return *runner_; }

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

    /// The entry a combo box stands on: the item whose text equals the edit text, else -1.
    static int comboItemIndex(const QComboBox* combo);

    /// Runs a handler; an exception it throws is shown in the error box, and the window
    /// goes on. No exception leaves this function. A spin box's change handler names its spin
    /// box: the user may be holding its arrow, so the box shows only once the spin box's input
    /// event is over, and the spin box's own stepping is ended before it opens.
    template <class Handler>
    void runGuarded(Handler&& handler, QAbstractSpinBox* input = nullptr) noexcept {
        ::runGuarded([this, input](const QString& message) { reportError(message, input); },
                     std::forward<Handler>(handler));
    }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Building and wiring (FormLayout.cpp).
    void createControls();
    void createLeftColumn();
    void createPaintTools();
    void createAboutPanel();
    void createWorkArea();
    void placeSplitters();
    /// At the first show: the window within the screen's room, shrunk and moved as it must.
    void keepOnScreen();
    void connectHandlers();
    void connectMenu();
    void disconnectHandlers();
    /// The commands greyed out while long work runs.
    std::vector<QObject*> lockedCommands();

    void adoptMapSize(int32_t width, int32_t height);
    /// A map opened that would fill less than a quarter of the view is shown at the cell size
    /// that fills it; the size kept in the settings stays the one the user chose.
    void fitSmallMap();
    /// The move search the list stands on, or nullptr.
    const kestrow::TSearchEntry* chosenMoveSearch() const;
    kestrow::TPaintTool currentTool() const;
    void reportError(const QString& message, QAbstractSpinBox* input = nullptr) noexcept;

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
    GridOptionsRow* gridOptions_ = nullptr;  // under ComboBox1, for the grid searches
    QButtonGroup* PaintTools = nullptr;  // the five paint tools, group 3: exactly one is down

    // Left column, about panel.
    QFrame* Panel4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* LabelAuthor = nullptr;
    QLabel* LabelMail = nullptr;
    QLabel* LabelURL = nullptr;
    QLabel* LabelRights = nullptr;
    // The hint line, along the window's foot under the figures.
    HintLine* StatusBarHits = nullptr;

    // Work area.
    CellGrid* StringGrid1 = nullptr;
    QLabel* PanelInfor = nullptr;
    QSplitter* Splitter2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    SearchStatusBar* StatusBar1 = nullptr;
    TSkinData SkinData1;

    // The parts the handlers forward to.
    WindowSeams seams_;
    ProgramSettings settings_;
    std::unique_ptr<MapDocument> document_;
    ResultView* results_ = nullptr;
    LevelPlayer* player_ = nullptr;
    LevelSolving* solving_ = nullptr;
    ComparisonPanel* comparison_ = nullptr;
    CellLegend* legend_ = nullptr;  // beside the grid, shown on request
    MapOverview* overview_ = nullptr;  // over the grid's corner while the map is larger than the view
    ScenarioPanel* scenario_ = nullptr;  // beside the grid, shown while a scenario's map is open
    MainMenu menu_;
    WorkRunner* runner_ = nullptr;

    ErrorBox* errors_;
    bool shown_ = false;  // the window has been shown once
};
