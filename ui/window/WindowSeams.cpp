/*
 * Builds the real desktop's dialogs for the window, and wraps the ones that show a dialog so that
 * the window gets the keyboard back afterwards. desktop() fills each question and box with a
 * lambda over Qt's message boxes, QFileDialog, LevelChooser and QDesktopServices, and leaves
 * currentFile and programFolder as they start. withKeysBackTo takes a set of seams by value and
 * replaces each dialog member with a wrapper that holds a KeysBack guard around the call. The
 * guard's constructor notes the focused control before the dialog opens, and its destructor
 * reactivates the window and puts the focus back. openUrl, currentFile and programFolder pass
 * through unchanged.
 */
#include "WindowSeams.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "LevelChooser.h"

namespace {

// "1 move", "2 moves".
QString counted(int n, const char* one, const char* many) {
    // Only exactly 1 takes the singular, so 0 gives "0 moves" and 1 gives "1 push".
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

// Gives the window the keyboard back when it goes: after the dialog shown meanwhile has closed,
// however it ended.
class KeysBack {
public:
    // The focus is read here, before the wrapped dialog opens, because the wrapper builds the
    // guard before it calls the dialog.
    explicit KeysBack(QWidget* window) : window_(window), focus_(QApplication::focusWidget()) {}
    KeysBack(const KeysBack&) = delete;
    KeysBack& operator=(const KeysBack&) = delete;
    ~KeysBack() {
        // A window that was destroyed (the QPointer reads null) or hidden meanwhile is left alone
        // rather than raised again.
        if (!window_ || !window_->isVisible()) return;
        window_->activateWindow();
        // The old control gets the focus back only if it still exists and sits in this window.
        // Otherwise activating the window leaves the focus wherever Qt puts it.
        if (focus_ && focus_->window() == window_) focus_->setFocus(Qt::ActiveWindowFocusReason);
    }

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;  // the window's control that had the keys before the dialog
};

// R and Args are deduced from the member's std::function, so this one helper fits every dialog
// member's signature.
template <class R, class... Args>
void giveKeysBackAfter(std::function<R(Args...)>& ask, QWidget* window) {
    // An unset member stays unset, so the "Not set" meaning given in the header still holds after
    // wrapping.
    if (!ask) return;
    // The old callable is moved into the new lambda. The window is held as a QPointer, so a window
    // destroyed before a later call is seen as null.
    ask = [shown = std::move(ask), window = QPointer<QWidget>(window)](Args... args) -> R {
        // The guard is a local, so its destructor runs after the dialog returns, and also when the
        // dialog's code throws.
        const KeysBack back(window);
        return shown(args...);
    };
}

}  // namespace

// Only the members that show a dialog are wrapped. openUrl hands off to another program and is
// left as given.
WindowSeams withKeysBackTo(WindowSeams seams, QWidget* window) {
    giveKeysBackAfter(seams.showError, window);
    giveKeysBackAfter(seams.askFileName, window);
    giveKeysBackAfter(seams.askSaveChanges, window);
    giveKeysBackAfter(seams.askKeepMoves, window);
    giveKeysBackAfter(seams.showMessage, window);
    giveKeysBackAfter(seams.askYesNo, window);
    giveKeysBackAfter(seams.showAbout, window);
    giveKeysBackAfter(seams.chooseLevel, window);
    return seams;
}

WindowSeams WindowSeams::desktop() {
    WindowSeams seams;
    seams.showError = [](QWidget* parent, const QString& message) {
        QMessageBox::critical(parent, QCoreApplication::applicationName(), message);
    };
    seams.askFileName = [](QWidget* parent, const FileDialogRequest& request) {
        QFileDialog dialog(parent);
        dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setNameFilter(request.filter);
        dialog.setDefaultSuffix(request.defaultSuffix);
        // A folder makes the dialog start inside it, and a file name is preselected. An empty name
        // leaves Qt's own starting place.
        if (QFileInfo(request.initialName).isDir()) dialog.setDirectory(request.initialName);
        else if (!request.initialName.isEmpty()) dialog.selectFile(request.initialName);
        // Cancelling, or accepting with nothing selected, gives an empty string, which the header
        // defines as cancelled.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
        return dialog.selectedFiles().constFirst();
    };
    seams.askSaveChanges = [](QWidget* parent, const QString& mapName) {
        QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(),
                        QStringLiteral("The map \"%1\" has unsaved changes.").arg(mapName),
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
        box.setInformativeText(QStringLiteral("Do you want to save them?"));
        box.setDefaultButton(QMessageBox::Save);
        // Closing the box without a button, or pressing Cancel, reaches the default case and gives
        // Cancel.
        switch (box.exec()) {
            case QMessageBox::Save: return SaveChangesAnswer::Save;
            case QMessageBox::Discard: return SaveChangesAnswer::Discard;
            default: return SaveChangesAnswer::Cancel;
        }
    };
    seams.askKeepMoves = [](QWidget* parent, int moves, int pushes) {
        QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(),
                        QStringLiteral("The level is not solved: %1 and %2 made so far.")
                            .arg(counted(moves, "move", "moves"), counted(pushes, "push", "pushes")),
                        QMessageBox::Discard | QMessageBox::Cancel, parent);
        box.setInformativeText(QStringLiteral("Do you want to keep them as a solution file?"));
        // A custom button's exec() result is not a standard button value, so the answer is read
        // from clickedButton() below.
        QPushButton* keep = box.addButton(QStringLiteral("Save Solution..."), QMessageBox::AcceptRole);
        box.setDefaultButton(keep);
        box.exec();
        if (box.clickedButton() == keep) return SaveChangesAnswer::Save;
        // Every outcome other than Save Solution or Discard counts as Cancel, including Esc or the
        // box being closed.
        return box.clickedButton() == box.button(QMessageBox::Discard) ? SaveChangesAnswer::Discard
                                                                       : SaveChangesAnswer::Cancel;
    };
    seams.showMessage = [](QWidget* parent, const QString& title, const QString& text) {
        QMessageBox::information(parent, title, text);
    };
    seams.askYesNo = [](QWidget* parent, const QString& question) {
        // Only Yes gives true. No, or closing the box, gives false.
        return QMessageBox::question(parent, QCoreApplication::applicationName(), question) == QMessageBox::Yes;
    };
    seams.showAbout = [](QWidget* parent, const QString& title, const QString& text) {
        QMessageBox::about(parent, title, text);
    };
    seams.chooseLevel = [](QWidget* parent, const QStringList& levels, const std::function<QImage(int)>& preview,
                           int current) { return LevelChooser::choose(parent, levels, preview, current); };
    seams.openUrl = [](const QUrl& address) { QDesktopServices::openUrl(address); };
    return seams;
}
