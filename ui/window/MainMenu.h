#pragma once
// The window's menu bar: the commands of the buttons with the usual keys, and the commands
// that only the menu has. Features add their own entries to these menus.

#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class CellGrid;
class MapDocument;
class QObject;
class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QWidget;

/// The menus and their actions. Each action carries its field's name with "act" before it
/// as object name ("actOpen", "actZoomIn"), each menu its own ("menuFile").
struct MainMenu {
    QMenuBar* bar = nullptr;

    QMenu* file = nullptr;
    QAction* open = nullptr;
    QAction* save = nullptr;
    QAction* saveAs = nullptr;
    QAction* saveXsb = nullptr;
    QAction* savePicture = nullptr;
    QAction* saveSolution = nullptr;
    QAction* nextLevel = nullptr;      ///< of the collection the level came from; greyed without one
    QAction* previousLevel = nullptr;
    QAction* chooseLevel = nullptr;    ///< any level of that collection, from the level chooser
    QMenu* recent = nullptr;  ///< filled from the recent files
    QAction* quit = nullptr;

    QMenu* edit = nullptr;
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    QAction* historyDropped = nullptr;  ///< disabled; shown once the oldest steps were dropped
    QAction* clearAll = nullptr;
    QAction* resetMap = nullptr;
    QAction* random = nullptr;
    QAction* randomWall = nullptr;
    /// Road, Wall, Start, Box, End: keys 1 to 5, one checked, as the paint tool buttons.
    std::array<QAction*, 5> tools{};
    QActionGroup* toolGroup = nullptr;

    QMenu* search = nullptr;
    QAction* moveSearch = nullptr;
    QAction* pushSearchBP = nullptr;
    QAction* pushSearchBM = nullptr;
    QAction* compareAll = nullptr;

    QMenu* view = nullptr;
    QAction* zoomIn = nullptr;
    QAction* zoomOut = nullptr;
    QAction* fitMap = nullptr;
    QAction* showStart = nullptr;
    QAction* showBox = nullptr;
    QAction* showEnd = nullptr;
    QAction* legend = nullptr;  ///< checkable
    QAction* overview = nullptr;  ///< checkable, checked: the whole map's picture over a map larger than the view
    QAction* scenarioList = nullptr;  ///< checkable: the scenario's problems beside the grid; greyed without a scenario

    QMenu* help = nullptr;
    QAction* keys = nullptr;   ///< the list of every key
    QAction* guide = nullptr;  ///< a short guide to the program
    QAction* about = nullptr;

    /// The entries that change the map or start long work: greyed out while work runs.
    std::vector<QObject*> mapCommands() const;
};

/// Creates the menu bar, its menus and actions, owned by the window; the actions are also the
/// window's own, so their keys work wherever the focus is in it. Undo and redo are the
/// document's history's own entries.
MainMenu buildMainMenu(QWidget* window, MapDocument& document);

/// The View menu's entries act on the grid; "Show Start", "Show Box" and "Show End" are
/// enabled for the points placed on the document's map.
void connectViewMenu(const MainMenu& menu, CellGrid* grid, const MapDocument& document);
/// The File menu's level entries: Next, Previous and Choose Level open the document's other
/// levels, each greyed while it has none to open.
void connectLevelMenu(const MainMenu& menu, MapDocument& document);

/// The recent files' entries: the file's name, and where another file of the list has the same
/// name, as many of its folders as tell them apart ("a.map  (.../rooms/a)").
QStringList recentLabels(const QStringList& files);

/// Fills the recent files' menu: "&1 name.map" (see recentLabels) for each, the full path as its hint, or one
/// disabled "No recent files". A chosen entry is opened once its menu has closed.
void fillRecentMenu(QMenu* menu, const QStringList& files, const std::function<void(const QString& path)>& open);
