#pragma once
// The Help menu's windows: every key the window takes, read from its menus when asked so that
// the list never falls behind them, and a short guide to what the program does.

#include <QString>

#include <vector>

class QDialog;
class QMenuBar;
class QWidget;

/// A menu entry whose text changes (Undo, which names the step) carries this property with the
/// name the key list shows for it.
inline constexpr char kKeyListName[] = "keyListName";

/// One row of the key list: where the keys work, the command, and its keys as the menus show them.
struct KeyEntry {
    QString place;    ///< the menu ("File", "Play"), or the control that takes the keys itself
    QString command;  ///< the menu entry's text without its accelerator mark
    QString keys;     ///< every shortcut of the entry, joined by ", "
};

/// Every entry of the bar's menus (and their submenus) that has keys, menu by menu in the bar's
/// order, then the keys that the grid, the play tool, the player bar and the scenario list take
/// themselves.
std::vector<KeyEntry> windowKeys(const QMenuBar* bar);

/// A window listing windowKeys(bar), not modal, deleted when closed.
QDialog* newKeysDialog(QWidget* parent, const QMenuBar* bar);

/// A window with a short guide to the program, not modal, deleted when closed.
QDialog* newGuideDialog(QWidget* parent);
