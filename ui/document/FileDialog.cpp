#include "FileDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

QString FileDialog::qtFilter(const QString& filter) {
    // Pairs of display text and pattern, all joined by bars.
    const QStringList parts = filter.split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    return filters.join(";;");
}

QString FileDialog::startingName(const WindowSeams& seams) const {
    const QString current = seams.currentFile ? seams.currentFile() : QString();
    if (current.isEmpty()) return fileName_;
    // Beside the file shown: the name last chosen here, else just its folder (a save never offers
    // a name of its own making: it might be the shown file's, imported and not to be saved over).
    const QFileInfo shown(current);
    const QString name = QFileInfo(fileName_).fileName();
    return name.isEmpty() ? shown.absolutePath() : QDir(shown.absolutePath()).filePath(name);
}

bool FileDialog::execute(QWidget* parent, const WindowSeams& seams) {
    FileDialogRequest request;
    request.save = save_;
    request.filter = qtFilter(filter_);
    request.defaultSuffix = defaultExt_.startsWith('.') ? defaultExt_.mid(1) : defaultExt_;
    request.initialName = startingName(seams);
    QString chosen = seams.askFileName ? seams.askFileName(parent, request) : QString();
    if (chosen.isEmpty()) return false;
    // A file without an extension can be opened under "All Files".
    const bool existingToOpen = !save_ && QFileInfo(chosen).isFile();
    if (!existingToOpen && QFileInfo(chosen).suffix().isEmpty() && !request.defaultSuffix.isEmpty())
        chosen += '.' + request.defaultSuffix;
    fileName_ = chosen;
    return true;
}
