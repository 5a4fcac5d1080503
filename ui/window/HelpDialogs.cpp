/*
 * Builds the two Help windows. windowKeys walks the menu bar's top menus, recursing into submenus
 * through addMenuKeys, and makes one KeyEntry for each action that has at least one shortcut; it
 * then appends a fixed list of keys that controls take themselves. newKeysDialog lays those rows
 * into a read-only three-column table, and newGuideDialog holds a fixed HTML text. Both dialogs
 * pass through newHelpWindow, which puts the content in a dialog that deletes itself on close,
 * then through fitOnScreen, which caps the size by the screen. The dialogs are returned without
 * being shown.
 */
#include "HelpDialogs.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// "&Open..." as the reader sees it: "Open...".
QString plainText(QString text) {
    // A doubled ampersand is a literal '&', so it is parked as character 1 while the single
    // accelerator marks are removed, then put back: "Save && Quit" becomes "Save & Quit", and
    // "&Open..." becomes "Open...".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove('&');
    text.replace(QChar(1), QChar('&'));
    return text;
}

// A submenu's entries are listed under the same place as their top menu, so a key in Open Recent
// shows under File. Entries with no shortcut, separators among them, add no row.
void addMenuKeys(const QMenu* menu, const QString& place, std::vector<KeyEntry>& keys) {
    for (const QAction* action : menu->actions()) {
        if (action->menu()) {
            addMenuKeys(action->menu(), place, keys);
            continue;
        }
        QStringList shortcuts;
        // Several shortcuts of one entry end up in a single row; NativeText gives them in the
        // platform's own form, as the menus display them.
        for (const QKeySequence& key : action->shortcuts()) shortcuts << key.toString(QKeySequence::NativeText);
        // An entry whose text follows the state (Undo names the step) lists its lasting name.
        const QVariant lasting = action->property(kKeyListName);
        // An entry without the property yields an invalid QVariant, so it falls back to its
        // current text without the accelerator mark.
        const QString command = lasting.isValid() ? lasting.toString() : plainText(action->text());
        if (!shortcuts.isEmpty()) keys.push_back({place, command, shortcuts.join(QStringLiteral(", "))});
    }
}

// Reparenting the content means it is deleted with the dialog. The stretch factor of 1 gives the
// content all spare height, which keeps the button box at the foot. Close emits rejected, and
// close() on a WA_DeleteOnClose dialog deletes it.
QDialog* newHelpWindow(QWidget* parent, const QString& title, QWidget* content) {
    auto* dialog = new QDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(title);
    auto* column = new QVBoxLayout(dialog);
    content->setParent(dialog);
    column->addWidget(content, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    column->addWidget(buttons);
    return dialog;
}

// The size wanted, as far as the screen of the dialog's parent has room for it with a frame.
void fitOnScreen(QDialog* dialog, QSize wanted) {
    // Uses the parent's screen, then the dialog's own; with neither, a 1024x768 area is assumed.
    // Example: 590x560 wanted on a 1280x720 area stays 590x560 (limits 1240 and 660); on 600x500
    // it becomes 560x440.
    const QScreen* screen = dialog->parentWidget() ? dialog->parentWidget()->screen() : dialog->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    dialog->resize(std::min(wanted.width(), room.width() - 40), std::min(wanted.height(), room.height() - 60));
}

}  // namespace

// Rows come menu by menu in the bar's order and entry by entry within each menu; bar actions
// without a menu are skipped.
std::vector<KeyEntry> windowKeys(const QMenuBar* bar) {
    std::vector<KeyEntry> keys;
    for (const QAction* entry : bar->actions())
        if (entry->menu()) addMenuKeys(entry->menu(), plainText(entry->text()), keys);
    // Keys that belong to a control while it has the focus, not to a menu entry.
    const KeyEntry own[] = {
        {QStringLiteral("Grid"), QStringLiteral("Move the current cell (paints with the tool down)"),
         QStringLiteral("Arrows, Page Up, Page Down, Home, End, Ctrl+Home, Ctrl+End")},
        {QStringLiteral("Grid"), QStringLiteral("Zoom about the pointer"), QStringLiteral("Ctrl+Wheel")},
        {QStringLiteral("Play tool"), QStringLiteral("Walk the man, pushing the box before him"), QStringLiteral("Arrows")},
        {QStringLiteral("Play tool"), QStringLiteral("Walk to a cell; drag a box to push it there (Shift: fewest moves)"),
         QStringLiteral("Click, Drag, Shift+Drag")},
        {QStringLiteral("Path player"), QStringLiteral("Play and pause"), QStringLiteral("Space")},
        {QStringLiteral("Path player"), QStringLiteral("Step back, step on"), QStringLiteral("Ctrl+Left, Ctrl+Right")},
        {QStringLiteral("Path player"), QStringLiteral("To the start, to the end"),
         QStringLiteral("Ctrl+Shift+Left, Ctrl+Shift+Right")},
        {QStringLiteral("Scenario list"), QStringLiteral("Next problem, previous problem"), QStringLiteral("F8, Shift+F8")},
        {QStringLiteral("Long work"), QStringLiteral("Cancel the search, the reading or the picture"), QStringLiteral("Esc")},
    };
    // The control keys are appended after every menu row, so they always end the list.
    keys.insert(keys.end(), std::begin(own), std::end(own));
    return keys;
}

QDialog* newKeysDialog(QWidget* parent, const QMenuBar* bar) {
    const std::vector<KeyEntry> keys = windowKeys(bar);
    // Created without a parent; newHelpWindow reparents it under the dialog.
    auto* table = new QTableWidget(int(keys.size()), 3);
    table->setObjectName(QStringLiteral("KeyTable"));
    table->setHorizontalHeaderLabels({QStringLiteral("Where"), QStringLiteral("Command"), QStringLiteral("Keys")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setWordWrap(false);
    // Rows one font height plus 6 pixels tall keep the list compact.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    for (int r = 0; r < int(keys.size()); ++r) {
        const KeyEntry& key = keys[size_t(r)];
        int c = 0;
        // c runs 0, 1, 2 over place, command and keys, matching the header labels.
        for (const QString& text : {key.place, key.command, key.keys}) table->setItem(r, c++, new QTableWidgetItem(text));
    }
    // Columns are sized to their contents before their widths are summed below; the last column is
    // set to stretch afterwards so it takes any extra width the dialog gets.
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    QDialog* dialog = newHelpWindow(parent, QStringLiteral("Kestrow Keys"), table);
    dialog->setObjectName(QStringLiteral("KeysDialog"));
    // Example: columns of 80, 260 and 200 with a 1-pixel frame give 542 + 24 = 566, and the
    // request is 590 wide and 560 high before the screen cap.
    int width = 2 * table->frameWidth() + 24;
    for (int c = 0; c < table->columnCount(); ++c) width += table->columnWidth(c);
    fitOnScreen(dialog, {width + 24, 560});
    return dialog;
}

QDialog* newGuideDialog(QWidget* parent) {
    auto* text = new QTextBrowser;
    text->setObjectName(QStringLiteral("GuideText"));
    text->setOpenExternalLinks(false);
    text->setHtml(QStringLiteral(
        "<h3>What Kestrow does</h3>"
        "<p>Kestrow finds paths on the grid of a box-pushing puzzle and shows how each search went: "
        "which cells it reached, the path, how many nodes it searched and how long it took.</p>"
        "<h3>Drawing a map</h3>"
        "<p>Choose a paint tool (Road, Wall, Start, Box, End; keys 1 to 5) and click or drag on the grid. "
        "MapWidth and MapHeight set the size (8 to 1000 cells a side), CellWidth the zoom. "
        "Random and Random Wall make a map to try; every edit can be undone.</p>"
        "<h3>Searching</h3>"
        "<p>A <b>move search</b> (F5) walks the man from the start to the end point; choose it in the upper "
        "list, and for the grid searches the neighbourhood, the estimate and its weight in the row below it. "
        "A <b>push search</b> (F6, F7) pushes the box to the end point, fewest pushes or fewest moves first. "
        "The status bar and the memo give the figures; the player under the grid plays the path back and the "
        "wavefront slider shows how the search spread.</p>"
        "<h3>Comparing</h3>"
        "<p><b>Compare All</b> (Ctrl+F5) runs every search on the map and lists them side by side with a chart "
        "of their times and nodes. A scenario file (<tt>.scen</tt>) lists benchmark problems beside the grid: "
        "<b>Run all</b> runs the chosen search on each, and its chart shows the time against the optimal "
        "length and, for the searches that need not find the least cost, how far from it they land.</p>"
        "<h3>Levels</h3>"
        "<p>Open reads Kestrow maps, grid benchmark maps and XSB level collections. The Play tool (P) plays a "
        "level by hand; Next Level and Choose Level open the other levels of its collection. <b>Solve Level</b> "
        "(F9) solves it from where it stands and keeps the solution as the moves; Show Dead Squares marks the "
        "cells from which a box can never reach a goal, and a push into a deadlock is named in the hint line.</p>"
        "<p>Help, Keys lists every key.</p>"));
    QDialog* dialog = newHelpWindow(parent, QStringLiteral("Kestrow Guide"), text);
    dialog->setObjectName(QStringLiteral("GuideDialog"));
    // The guide asks for a fixed 560x520, which fitOnScreen may shrink.
    fitOnScreen(dialog, {560, 520});
    return dialog;
}
