#pragma once
// The window's menu bar: the commands of the buttons with the usual keys, and the commands
// that only the menu has. Features add their own entries to these menus.

#include <QStringList>

#include <array>
#include <functional>

class MapDocument;
class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QWidget;

/// The menus and their actions. Each action carries its field's name with "act" before it
/// as object name ("actOpen", "actZoomIn"), each menu its own ("menuFile").
struct TMainMenu {
    QMenuBar* Bar = nullptr;

    QMenu* File = nullptr;
    QAction* Open = nullptr;
    QAction* Save = nullptr;
    QAction* SaveAs = nullptr;
    QAction* SaveXsb = nullptr;
    QAction* SavePicture = nullptr;
    QMenu* Recent = nullptr;  ///< filled from the recent files
    QAction* Quit = nullptr;

    QMenu* Edit = nullptr;
    QAction* Undo = nullptr;
    QAction* Redo = nullptr;
    QAction* HistoryDropped = nullptr;  ///< disabled; shown once the oldest steps were dropped
    QAction* ClearAll = nullptr;
    QAction* ResetMap = nullptr;
    QAction* Random = nullptr;
    QAction* RandomWall = nullptr;
    /// Road, Wall, Start, Box, End: keys 1 to 5, one checked, as the paint tool buttons.
    std::array<QAction*, 5> Tools{};
    QActionGroup* ToolGroup = nullptr;

    QMenu* Search = nullptr;
    QAction* MoveSearch = nullptr;
    QAction* PushSearchBP = nullptr;
    QAction* PushSearchBM = nullptr;
    QAction* CompareAll = nullptr;

    QMenu* View = nullptr;
    QAction* ZoomIn = nullptr;
    QAction* ZoomOut = nullptr;
    QAction* FitMap = nullptr;
    QAction* ShowStart = nullptr;
    QAction* ShowBox = nullptr;
    QAction* ShowEnd = nullptr;
    QAction* Legend = nullptr;  ///< checkable

    QMenu* Help = nullptr;
    QAction* About = nullptr;
};

/// Creates the menu bar, its menus and actions, owned by the window; the actions are also the
/// window's own, so their keys work wherever the focus is in it. Undo and redo are the
/// document's history's own entries.
TMainMenu BuildMainMenu(QWidget* window, MapDocument& document);

/// Fills the recent files' menu: "&1 name.map" for each, the full path as its hint, or one
/// disabled "No recent files". A chosen entry is opened once its menu has closed.
void FillRecentMenu(QMenu* menu, const QStringList& files, const std::function<void(const QString& path)>& open);
