/*
 * Fills a WindowSeams with the desktop's dialogs. Each field becomes a lambda that opens a Qt file
 * dialog, message box, level chooser or the system's URL handler, and returns the user's answer
 * where there is one. The window reaches these dialogs only through the seams' fields, so a
 * WindowSeams holding other lambdas changes every one of them in one place.
 */
#include "WindowSeams.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "LevelChooser.h"

WindowSeams WindowSeams::desktop() {
    WindowSeams seams;
    seams.showError = [](QWidget* parent, const QString& message) {
        QMessageBox::critical(parent, QCoreApplication::applicationName(), message);
    };
    // A save request accepts any typed name; an open request accepts only a file that exists.
    seams.askFileName = [](QWidget* parent, const FileDialogRequest& request) {
        QFileDialog dialog(parent);
        dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setNameFilter(request.filter);
        dialog.setDefaultSuffix(request.defaultSuffix);
        // An initial name that is a directory opens the dialog in it; any other non-empty name is
        // preselected as the file, and an empty one leaves the dialog's default.
        if (QFileInfo(request.initialName).isDir()) dialog.setDirectory(request.initialName);
        else if (!request.initialName.isEmpty()) dialog.selectFile(request.initialName);
        // Cancelling, or accepting with no file selected, gives an empty string.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
        return dialog.selectedFiles().constFirst();
    };
    seams.askSaveChanges = [](QWidget* parent, const QString& mapName) {
        QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(),
                        QStringLiteral("The map \"%1\" has unsaved changes.").arg(mapName),
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
        box.setInformativeText(QStringLiteral("Do you want to save them?"));
        box.setDefaultButton(QMessageBox::Save);
        // Any result other than Save or Discard, the Cancel button included, maps to Cancel.
        switch (box.exec()) {
            case QMessageBox::Save: return SaveChangesAnswer::Save;
            case QMessageBox::Discard: return SaveChangesAnswer::Discard;
            default: return SaveChangesAnswer::Cancel;
        }
    };
    seams.showMessage = [](QWidget* parent, const QString& title, const QString& text) {
        QMessageBox::information(parent, title, text);
    };
    seams.askYesNo = [](QWidget* parent, const QString& question) {
        // Only the Yes button gives true; No, or closing the box, gives false.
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
