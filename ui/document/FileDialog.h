#pragma once
// An open or save dialog with a filter and a default extension that remembers the name
// last chosen in it.

#include <QString>

#include "WindowSeams.h"

class QWidget;

class FileDialog {
public:
    /// filter in the window's own form, "Map Files|*.map"; defaultExt with its dot, ".map".
    FileDialog(bool save, QString filter, QString defaultExt)
        : save_(save), filter_(std::move(filter)), defaultExt_(std::move(defaultExt)) {}

    /// Shows the dialog through the seam, beside the file the window shows; false when cancelled. A name chosen without an
    /// extension gets the default one, unless an open dialog chose an existing file so named.
    bool execute(QWidget* parent, const WindowSeams& seams);

    /// The name last chosen, empty before the first.
    const QString& fileName() const { return fileName_; }
    /// The name the dialog offers next time.
    void setFileName(const QString& name) { fileName_ = name; }
    const QString& filter() const { return filter_; }
    const QString& defaultExt() const { return defaultExt_; }
    bool isSave() const { return save_; }

    /// "Map Files|*.map" as Qt writes it: "Map Files (*.map)".
    static QString qtFilter(const QString& filter);

private:
    /// What the dialog offers first: see FileDialogRequest::initialName.
    QString startingName(const WindowSeams& seams) const;

    bool save_;
    QString filter_;
    QString defaultExt_;
    QString fileName_;
};
