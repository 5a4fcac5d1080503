// The menu bar: building it, and filling the recent files' menu.

#include "MainMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "MapDocument.h"

namespace {

QMenu* NewMenu(QMenuBar* bar, const char* name, const QString& title) {
    QMenu* menu = bar->addMenu(title);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// Adds the action to the menu and also to the window, so its shortcuts work in the window even
// while the menu is closed; passing no keys clears any shortcuts the action already had. The
// action is returned so the caller can keep it in the menu struct.
QAction* AddAction(QWidget* window, QMenu* menu, QAction* action, const char* name, const QList<QKeySequence>& keys = {}) {
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(keys);
    menu->addAction(action);
    window->addAction(action);
    return action;
}

// The window is the new action's parent, so the action lives as long as the window.
QAction* NewAction(QWidget* window, QMenu* menu, const char* name, const QString& text,
                   const QList<QKeySequence>& keys = {}) {
    return AddAction(window, menu, new QAction(text, window), name, keys);
}

// Turns one modifier-and-key combination into a one-key sequence, so a braced list like {Keys(ctrl
// | Qt::Key_O)} makes the shortcut list.
QKeySequence Keys(QKeyCombination combination) { return QKeySequence(combination); }

}  // namespace

// Builds the File, Edit, Search, View and Help menus in that order. Actions are only made, named
// and given keys here; none is connected, so the caller must connect the returned members.
TMainMenu BuildMainMenu(QWidget* window, MapDocument& document) {
    TMainMenu m;
    m.Bar = new QMenuBar(window);
    m.Bar->setObjectName(QStringLiteral("MainMenu"));
    const auto ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;

    m.File = NewMenu(m.Bar, "menuFile", QStringLiteral("&File"));
    m.Open = NewAction(window, m.File, "actOpen", QStringLiteral("&Open..."), {Keys(ctrl | Qt::Key_O)});
    // Left empty here; FillRecentMenu fills it.
    m.Recent = m.File->addMenu(QStringLiteral("Open &Recent"));
    m.Recent->setObjectName(QStringLiteral("menuRecent"));
    m.File->addSeparator();
    m.Save = NewAction(window, m.File, "actSave", QStringLiteral("&Save"), {Keys(ctrl | Qt::Key_S)});
    m.SaveAs = NewAction(window, m.File, "actSaveAs", QStringLiteral("Save &As..."), {Keys(ctrl | shift | Qt::Key_S)});
    m.SaveXsb = NewAction(window, m.File, "actSaveXsb", QStringLiteral("Save AS &XSB..."));
    m.SavePicture = NewAction(window, m.File, "actSavePicture", QStringLiteral("Save &Picture..."));
    m.File->addSeparator();
    m.Quit = NewAction(window, m.File, "actQuit", QStringLiteral("&Quit"), {Keys(ctrl | Qt::Key_Q)});
    // On platforms with an application menu, Qt moves an action with this role there.
    m.Quit->setMenuRole(QAction::QuitRole);

    m.Edit = NewMenu(m.Bar, "menuEdit", QStringLiteral("&Edit"));
    // Undo and Redo come from the document's history rather than being made here; AddAction still
    // gives them names and shortcuts.
    m.Undo = AddAction(window, m.Edit, document.history().createUndoAction(window), "actUndo", {Keys(ctrl | Qt::Key_Z)});
    // Redo has two shortcuts: Ctrl+Shift+Z and Ctrl+Y.
    m.Redo = AddAction(window, m.Edit, document.history().createRedoAction(window), "actRedo",
                       {Keys(ctrl | shift | Qt::Key_Z), Keys(ctrl | Qt::Key_Y)});
    m.HistoryDropped = AddAction(window, m.Edit, document.history().createDroppedNote(window), "actHistoryDropped");
    m.Edit->addSeparator();
    m.ClearAll = NewAction(window, m.Edit, "actClearAll", QStringLiteral("&Clear All"));
    m.ResetMap = NewAction(window, m.Edit, "actResetMap", QStringLiteral("R&eset Map"));
    m.Random = NewAction(window, m.Edit, "actRandom", QStringLiteral("Ra&ndom"));
    m.RandomWall = NewAction(window, m.Edit, "actRandomWall", QStringLiteral("Random &Wall"));
    m.Edit->addSeparator();
    // The group is exclusive, so checking one of the five paint tools unchecks the one that was
    // checked.
    m.ToolGroup = new QActionGroup(window);
    m.ToolGroup->setExclusive(true);
    const struct {
        const char* name;
        const char* text;
        Qt::Key key;
    } tools[5] = {{"actToolRoad", "Paint &Road", Qt::Key_1},
                  {"actToolWall", "Paint &Wall", Qt::Key_2},
                  {"actToolStart", "Paint &Start Point", Qt::Key_3},
                  {"actToolBox", "Paint &Box", Qt::Key_4},
                  {"actToolEnd", "Paint &End Point", Qt::Key_5}};
    // The loop is bounded by m.Tools' size, which must not be more than the five rows of the tools
    // table.
    for (size_t i = 0; i < m.Tools.size(); ++i) {
        // Plain number keys 1 to 5, with no modifier, pick Road, Wall, Start, Box and End in that
        // order.
        m.Tools[i] = NewAction(window, m.Edit, tools[i].name, QString::fromLatin1(tools[i].text), {Keys(tools[i].key)});
        m.Tools[i]->setCheckable(true);
        m.ToolGroup->addAction(m.Tools[i]);
    }

    m.Search = NewMenu(m.Bar, "menuSearch", QStringLiteral("&Search"));
    m.MoveSearch = NewAction(window, m.Search, "actMoveSearch", QStringLiteral("Search &Move Path"), {Keys(Qt::Key_F5)});
    m.PushSearchBP = NewAction(window, m.Search, "actPushSearchBP", QStringLiteral("Search Push Path (&BP)"), {Keys(Qt::Key_F6)});
    m.PushSearchBM = NewAction(window, m.Search, "actPushSearchBM", QStringLiteral("Search Push Path (B&M)"), {Keys(Qt::Key_F7)});
    m.Search->addSeparator();
    // Ctrl+F5, so it stays apart from F5, which runs the move search alone.
    m.CompareAll = NewAction(window, m.Search, "actCompareAll", QStringLiteral("&Compare All"), {Keys(ctrl | Qt::Key_F5)});

    m.View = NewMenu(m.Bar, "menuView", QStringLiteral("&View"));
    // Either Ctrl+= or Ctrl++ triggers zoom in.
    m.ZoomIn = NewAction(window, m.View, "actZoomIn", QStringLiteral("Zoom &In"),
                         {Keys(ctrl | Qt::Key_Equal), Keys(ctrl | Qt::Key_Plus)});
    m.ZoomOut = NewAction(window, m.View, "actZoomOut", QStringLiteral("Zoom &Out"), {Keys(ctrl | Qt::Key_Minus)});
    m.FitMap = NewAction(window, m.View, "actFitMap", QStringLiteral("&Fit Map to Window"));
    m.View->addSeparator();
    m.ShowStart = NewAction(window, m.View, "actShowStart", QStringLiteral("Show the &Start Point"));
    m.ShowBox = NewAction(window, m.View, "actShowBox", QStringLiteral("Show the &Box"));
    m.ShowEnd = NewAction(window, m.View, "actShowEnd", QStringLiteral("Show the &End Point"));
    m.View->addSeparator();
    m.Legend = NewAction(window, m.View, "actLegend", QStringLiteral("&Legend"));
    // Checkable, so the menu item shows whether the legend is on.
    m.Legend->setCheckable(true);

    m.Help = NewMenu(m.Bar, "menuHelp", QStringLiteral("&Help"));
    m.About = NewAction(window, m.Help, "actAbout", QStringLiteral("&About Kestrow"));
    m.About->setMenuRole(QAction::AboutRole);
    return m;
}

// The menu is rebuilt from scratch on each call. clear() deletes the menu's old entries, which is
// why a triggered entry must not still be in use when this runs. Entries are numbered from 1, and
// the full path goes in the hint.
void FillRecentMenu(QMenu* menu, const QStringList& files, const std::function<void(const QString& path)>& open) {
    menu->clear();
    for (qsizetype i = 0; i < files.size(); ++i) {
        // Copied on each pass, so each entry's lambda holds its own path by value.
        const QString path = files[i];
        // Example: with files {"/maps/a.map"} the entry reads "&1 a.map", so 1 is its accelerator
        // key.
        QAction* entry = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        entry->setStatusTip(path);
        entry->setToolTip(path);
        // Queued: the entry may be rebuilt, and so deleted, by what it runs.
        QObject::connect(entry, &QAction::triggered, menu, [open, path] { open(path); }, Qt::QueuedConnection);
    }
    // With no files, a single disabled entry stands in, so the submenu is never blank.
    if (files.isEmpty()) menu->addAction(QStringLiteral("No recent files"))->setEnabled(false);
}
