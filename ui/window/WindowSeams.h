#pragma once
// What the window asks of the desktop, in one place, so that tests can stand in for it:
// the error box, the file dialogs, the questions about unsaved changes and moves, the choice of a level,
// the about box, the shell's "open" and the program's folder.

#include <QImage>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QWidget;

/// One request to a file dialog.
struct FileDialogRequest {
    bool save = false;        ///< a save dialog (else an open dialog)
    QString filter;           ///< Qt form, e.g. "Map Files (*.map)"
    QString defaultSuffix;    ///< without the dot, e.g. "map"
    QString initialName;      ///< the name offered (beside the file shown), or a folder to start in; may be empty
};

/// The answers to "save the changes to the map first?".
enum class SaveChangesAnswer { Save, Discard, Cancel };

struct WindowSeams {
    /// Shows an error message; the program goes on afterwards.
    std::function<void(QWidget* parent, const QString& message)> showError;
    /// Asks for a file name; an empty result means the dialog was cancelled.
    std::function<QString(QWidget* parent, const FileDialogRequest& request)> askFileName;
    /// Asks whether to save the unsaved changes to the map of that name before they are set
    /// aside. Not set: they are discarded.
    std::function<SaveChangesAnswer(QWidget* parent, const QString& mapName)> askSaveChanges;
    /// Asks whether to keep the moves made on a level that they did not solve (`moves` in all,
    /// `pushes` of them pushes) before they are set aside: Save for Save Solution, Discard to
    /// drop them, Cancel to stay. Not set: they are dropped.
    std::function<SaveChangesAnswer(QWidget* parent, int moves, int pushes)> askKeepMoves;
    /// Tells the user something that is no error (a level solved, moves that cannot be played);
    /// the program goes on afterwards. Not set: nothing is shown.
    std::function<void(QWidget* parent, const QString& title, const QString& text)> showMessage;
    /// Asks a question answered yes or no; true for yes. Not set: no.
    std::function<bool(QWidget* parent, const QString& question)> askYesNo;
    /// Shows the program's about box.
    std::function<void(QWidget* parent, const QString& title, const QString& text)> showAbout;
    /// Asks which of a collection's levels to open, from their descriptions ("1  Title") and a
    /// picture of each, drawn when asked for, the level at index `current` selected first; the
    /// index chosen, or -1 when cancelled.
    std::function<int(QWidget* parent, const QStringList& levels, const std::function<QImage(int index)>& preview,
                      int current)>
        chooseLevel;
    /// Hands an address to the desktop (mail program, browser); the result is ignored.
    std::function<void(const QUrl& address)> openUrl;
    /// The file the window shows (empty for none): the file dialogs start beside it. The window
    /// sets it; it asks nothing of the desktop.
    std::function<QString()> currentFile;
    /// Folder of the program's settings file; empty means the executable's folder.
    QString programFolder;

    /// The real desktop: message boxes, QFileDialog, QInputDialog, QDesktopServices.
    static WindowSeams desktop();
};

/// `seams` with each one that shows a dialog followed by `window` taking the keyboard back:
/// active again, the focus where it was. Once a dialog over a dialog has closed (a file dialog's
/// question whether to replace a file), a window manager may leave the keyboard with no window
/// of the program's, and neither Esc nor the window's keys would reach it.
WindowSeams withKeysBackTo(WindowSeams seams, QWidget* window);
