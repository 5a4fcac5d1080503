// The menu bar: building it, filling the recent files' menu, and the View menu's wiring to the grid.

#include "MainMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

#include "CellGrid.h"
#include "HelpDialogs.h"
#include "MapDocument.h"
#include "RecordChecks.h"

namespace {

QMenu* newMenu(QMenuBar* bar, const char* name, const QString& title) {
    QMenu* menu = bar->addMenu(title);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// The action joins the window as well as the menu, so its shortcuts work in the window's context
// whether or not the menu is open. An empty key list sets no shortcut.
QAction* addMenuAction(QWidget* window, QMenu* menu, QAction* action, const char* name,
                       const QList<QKeySequence>& keys = {}) {
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(keys);
    menu->addAction(action);
    window->addAction(action);
    return action;
}

QAction* newAction(QWidget* window, QMenu* menu, const char* name, const QString& text,
                   const QList<QKeySequence>& keys = {}) {
    // The action's parent is the window, which therefore owns it.
    return addMenuAction(window, menu, new QAction(text, window), name, keys);
}

// Lets a bare key such as Qt::Key_F5 or Qt::Key_1 pass as a combination with no modifiers, the
// same way as ctrl | Qt::Key_O.
QKeySequence shortcut(QKeyCombination combination) { return QKeySequence(combination); }

}  // namespace

// Builds and names every menu and entry and fills the MainMenu fields, but connects no triggered
// signal; connectLevelMenu and connectViewMenu wire their entries separately.
MainMenu buildMainMenu(QWidget* window, MapDocument& document) {
    MainMenu m;
    m.bar = new QMenuBar(window);
    m.bar->setObjectName(QStringLiteral("MainMenu"));
    const auto ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;

    m.file = newMenu(m.bar, "menuFile", QStringLiteral("&File"));
    m.open = newAction(window, m.file, "actOpen", QStringLiteral("&Open..."), {shortcut(ctrl | Qt::Key_O)});
    m.recent = m.file->addMenu(QStringLiteral("Open &Recent"));
    m.recent->setObjectName(QStringLiteral("menuRecent"));
    m.file->addSeparator();
    m.save = newAction(window, m.file, "actSave", QStringLiteral("&Save"), {shortcut(ctrl | Qt::Key_S)});
    m.saveAs = newAction(window, m.file, "actSaveAs", QStringLiteral("Save &As..."), {shortcut(ctrl | shift | Qt::Key_S)});
    m.saveXsb = newAction(window, m.file, "actSaveXsb", QStringLiteral("Save AS &XSB..."));
    m.savePicture = newAction(window, m.file, "actSavePicture", QStringLiteral("Save &Picture..."));
    m.saveSolution = newAction(window, m.file, "actSaveSolution", QStringLiteral("Save So&lution..."));
    m.file->addSeparator();
    m.nextLevel = newAction(window, m.file, "actNextLevel", QStringLiteral("&Next Level"), {shortcut(ctrl | Qt::Key_PageDown)});
    m.previousLevel =
        newAction(window, m.file, "actPreviousLevel", QStringLiteral("Pre&vious Level"), {shortcut(ctrl | Qt::Key_PageUp)});
    m.chooseLevel = newAction(window, m.file, "actChooseLevel", QStringLiteral("Choose &Level..."), {shortcut(ctrl | Qt::Key_L)});
    // The level entries start disabled; only the levelChanged handler in connectLevelMenu enables
    // them.
    m.nextLevel->setEnabled(false);
    m.previousLevel->setEnabled(false);
    m.chooseLevel->setEnabled(false);
    m.file->addSeparator();
    m.quit = newAction(window, m.file, "actQuit", QStringLiteral("&Quit"), {shortcut(ctrl | Qt::Key_Q)});
    // QuitRole, like AboutRole below, lets Qt move the entry into the application menu on macOS.
    m.quit->setMenuRole(QAction::QuitRole);

    m.edit = newMenu(m.bar, "menuEdit", QStringLiteral("&Edit"));
    // Undo and Redo come from the document's history, which keeps their text current with the
    // step.
    m.undo = addMenuAction(window, m.edit, document.history().createUndoAction(window), "actUndo",
                           {shortcut(ctrl | Qt::Key_Z)});
    m.redo = addMenuAction(window, m.edit, document.history().createRedoAction(window), "actRedo",
                           {shortcut(ctrl | shift | Qt::Key_Z), shortcut(ctrl | Qt::Key_Y)});
    // Their changing text would make the key list unstable, so each carries a fixed name under
    // kKeyListName for windowKeys to read.
    m.undo->setProperty(kKeyListName, QStringLiteral("Undo"));
    m.redo->setProperty(kKeyListName, QStringLiteral("Redo"));
    m.historyDropped = addMenuAction(window, m.edit, document.history().createDroppedNote(window), "actHistoryDropped");
    m.edit->addSeparator();
    m.clearAll = newAction(window, m.edit, "actClearAll", QStringLiteral("&Clear All"));
    m.resetMap = newAction(window, m.edit, "actResetMap", QStringLiteral("R&eset Map"));
    m.random = newAction(window, m.edit, "actRandom", QStringLiteral("Ra&ndom"));
    m.randomWall = newAction(window, m.edit, "actRandomWall", QStringLiteral("Random &Wall"));
    m.edit->addSeparator();
    // Exclusive: checking one tool unchecks the one before; no tool is checked here.
    m.toolGroup = new QActionGroup(window);
    m.toolGroup->setExclusive(true);
    const struct {
        const char* name;
        const char* text;
        Qt::Key key;
    } tools[5] = {{"actToolRoad", "Paint &Road", Qt::Key_1},
                  {"actToolWall", "Paint &Wall", Qt::Key_2},
                  {"actToolStart", "Paint &Start Point", Qt::Key_3},
                  {"actToolBox", "Paint &Box", Qt::Key_4},
                  {"actToolEnd", "Paint &End Point", Qt::Key_5}};
    // The loop runs to m.tools.size() and reads the local table at the same index, so the table
    // must have at least as many rows as m.tools.
    for (size_t i = 0; i < m.tools.size(); ++i) {
        m.tools[i] = newAction(window, m.edit, tools[i].name, QString::fromLatin1(tools[i].text), {shortcut(tools[i].key)});
        m.tools[i]->setCheckable(true);
        m.toolGroup->addAction(m.tools[i]);
    }

    m.search = newMenu(m.bar, "menuSearch", QStringLiteral("&Search"));
    m.moveSearch = newAction(window, m.search, "actMoveSearch", QStringLiteral("Search &Move Path"), {shortcut(Qt::Key_F5)});
    m.pushSearchBP = newAction(window, m.search, "actPushSearchBP", QStringLiteral("Search Push Path (&BP)"), {shortcut(Qt::Key_F6)});
    m.pushSearchBM = newAction(window, m.search, "actPushSearchBM", QStringLiteral("Search Push Path (B&M)"), {shortcut(Qt::Key_F7)});
    m.search->addSeparator();
    m.compareAll = newAction(window, m.search, "actCompareAll", QStringLiteral("&Compare All"), {shortcut(ctrl | Qt::Key_F5)});

    m.view = newMenu(m.bar, "menuView", QStringLiteral("&View"));
    m.zoomIn = newAction(window, m.view, "actZoomIn", QStringLiteral("Zoom &In"),
                         {shortcut(ctrl | Qt::Key_Equal), shortcut(ctrl | Qt::Key_Plus)});
    m.zoomOut = newAction(window, m.view, "actZoomOut", QStringLiteral("Zoom &Out"), {shortcut(ctrl | Qt::Key_Minus)});
    m.fitMap = newAction(window, m.view, "actFitMap", QStringLiteral("&Fit Map to Window"));
    m.view->addSeparator();
    m.showStart = newAction(window, m.view, "actShowStart", QStringLiteral("Show the &Start Point"));
    m.showBox = newAction(window, m.view, "actShowBox", QStringLiteral("Show the &Box"));
    m.showEnd = newAction(window, m.view, "actShowEnd", QStringLiteral("Show the &End Point"));
    m.view->addSeparator();
    m.legend = newAction(window, m.view, "actLegend", QStringLiteral("&Legend"));
    m.legend->setCheckable(true);
    m.overview = newAction(window, m.view, "actOverview", QStringLiteral("&Overview"));
    m.overview->setCheckable(true);
    // Overview starts checked and Legend unchecked; Scenario List starts disabled.
    m.overview->setChecked(true);
    m.scenarioList = newAction(window, m.view, "actScenarioList", QStringLiteral("S&cenario List"));
    m.scenarioList->setCheckable(true);
    m.scenarioList->setEnabled(false);

    m.help = newMenu(m.bar, "menuHelp", QStringLiteral("&Help"));
    m.keys = newAction(window, m.help, "actKeys", QStringLiteral("&Keys..."), {shortcut(Qt::Key_F1)});
    m.guide = newAction(window, m.help, "actGuide", QStringLiteral("&Guide..."));
    m.help->addSeparator();
    m.about = newAction(window, m.help, "actAbout", QStringLiteral("&About Kestrow"));
    m.about->setMenuRole(QAction::AboutRole);
    return m;
}

QStringList recentLabels(const QStringList& files) {
    // Each file's folders from the innermost outwards, as many as tell it from every other file
    // of the same name.
    std::vector<QStringList> parts;
    for (const QString& file : files) parts.push_back(QDir::cleanPath(file).split('/', Qt::SkipEmptyParts));
    // The last n parts joined by '/'; an n larger than the list gives the whole path.
    const auto tail = [](const QStringList& p, qsizetype n) { return p.mid(std::max<qsizetype>(0, p.size() - n)).join('/'); };
    QStringList labels;
    for (size_t i = 0; i < parts.size(); ++i) {
        // A path with no parts (empty, or only "/") is shown as it was given, with depth 1.
        const QString name = parts[i].isEmpty() ? files[qsizetype(i)] : parts[i].last();
        qsizetype depth = 1;
        const auto shared = [&](qsizetype n) {
            for (size_t j = 0; j < parts.size(); ++j)
                if (j != i && tail(parts[j], n) == tail(parts[i], n)) return true;
            return false;
        };
        while (depth < parts[i].size() && shared(depth)) ++depth;
        // A name found in no other file stands alone, without folders.
        if (depth == 1) {
            labels << name;
            continue;
        }
        // The folders are the depth-1 innermost ones, leaving out the file name. ".../" marks that
        // outer folders were left off; "/" marks the whole path. Two identical paths never differ,
        // so both run to full depth and show the whole path.
        const QString folders = tail(parts[i].mid(0, parts[i].size() - 1), depth - 1);
        labels << QStringLiteral("%1  (%2%3)").arg(name, depth < parts[i].size() ? QStringLiteral(".../") : QStringLiteral("/"), folders);
    }
    return labels;
}

// Rebuilds the menu from nothing on each call. Entries are numbered from 1 with an accelerator
// mark, and labels[i] belongs to files[i], since recentLabels returns one label per file in order.
void fillRecentMenu(QMenu* menu, const QStringList& files, const std::function<void(const QString& path)>& open) {
    menu->clear();
    const QStringList labels = recentLabels(files);
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        // Example: the first file, labelled "map.txt  (/a/x)", shows as "&1 map.txt  (/a/x)".
        QAction* entry = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(labels[i]));
        entry->setStatusTip(path);
        entry->setToolTip(path);
        // Queued: the entry may be rebuilt, and so deleted, by what it runs.
        QObject::connect(entry, &QAction::triggered, menu, [open, path] { open(path); }, Qt::QueuedConnection);
    }
    // An empty list gets a disabled placeholder, so the submenu never opens empty.
    if (files.isEmpty()) menu->addAction(QStringLiteral("No recent files"))->setEnabled(false);
}

// recent->menuAction() stands for the whole Open Recent submenu, and the five paint tools are
// appended after the fixed entries.
std::vector<QObject*> MainMenu::mapCommands() const {
    std::vector<QObject*> commands = {open,       undo,       redo,         clearAll,     resetMap,   random,
                                      randomWall, moveSearch, pushSearchBP, pushSearchBM, compareAll, savePicture,
                                      recent->menuAction()};
    commands.insert(commands.end(), tools.begin(), tools.end());
    return commands;
}

// The triggers go straight to the collection's slots. The enabled states are refreshed only when
// levelChanged is emitted, so until then the entries keep the disabled state given by
// buildMainMenu.
void connectLevelMenu(const MainMenu& menu, MapDocument& document) {
    LevelCollection* levels = &document.levels();
    QObject::connect(menu.nextLevel, &QAction::triggered, levels, &LevelCollection::openNextLevel);
    QObject::connect(menu.previousLevel, &QAction::triggered, levels, &LevelCollection::openPreviousLevel);
    QObject::connect(menu.chooseLevel, &QAction::triggered, levels, &LevelCollection::openChosenLevel);
    // menu is captured by value, a copy of its pointers, so the handler does not depend on the
    // MainMenu object living on. Using nextLevel as context disconnects the handler when that
    // action is destroyed.
    QObject::connect(levels, &LevelCollection::levelChanged, menu.nextLevel, [menu, levels] {
        menu.nextLevel->setEnabled(levels->hasNextLevel());
        menu.previousLevel->setEnabled(levels->hasPreviousLevel());
        menu.chooseLevel->setEnabled(levels->hasLevelChoice());
    });
}

void connectViewMenu(const MainMenu& menu, CellGrid* grid, const MapDocument& document) {
    QObject::connect(menu.zoomIn, &QAction::triggered, grid, &CellGrid::zoomIn);
    QObject::connect(menu.zoomOut, &QAction::triggered, grid, &CellGrid::zoomOut);
    QObject::connect(menu.fitMap, &QAction::triggered, grid, &CellGrid::fitMap);
    // Each pointer to member selects which point of the map data an entry centres on, so one loop
    // wires all three.
    const std::pair<QAction*, TPoint TMapData::*> points[] = {
        {menu.showStart, &TMapData::SokoPos}, {menu.showBox, &TMapData::BoxPos}, {menu.showEnd, &TMapData::TargetPos}};
    for (const auto& [action, point] : points)
        QObject::connect(action, &QAction::triggered, grid, [grid, &document, point] { grid->centreOn(document.mapInfo().*point); });
    // Whether each point is placed is checked each time the View menu opens, instead of being
    // tracked through every edit; these entries have no shortcuts that could reach them while the
    // menu is closed.
    QObject::connect(menu.view, &QMenu::aboutToShow, grid, [&document, points] {
        for (const auto& [action, point] : points) action->setEnabled(kestrow::IsPlaced(document.mapInfo().*point));
    });
}
