#pragma once
// The dialog that asks which level of a collection to open: the levels by number and title, and
// a picture of the one selected.

#include <QDialog>
#include <QImage>
#include <QStringList>

#include <functional>

class QLabel;
class QListWidget;

/// The picture of the level at an index of the list; a null image when there is none.
using LevelPreviewFn = std::function<QImage(int index)>;

class LevelChooser : public QDialog {
    Q_OBJECT
public:
    /// `current`: the index of the level selected first (the one open, when choosing again).
    LevelChooser(QWidget* parent, const QStringList& levels, LevelPreviewFn preview, int current = 0);

    /// The index chosen, or -1 when the dialog was cancelled.
    static int choose(QWidget* parent, const QStringList& levels, const LevelPreviewFn& preview, int current = 0);

    int currentIndex() const;
    const QLabel* previewLabel() const { return preview_; }
    QListWidget* list() const { return list_; }

private:
    void showPreview(int index);

    QListWidget* list_;
    QLabel* preview_;
    LevelPreviewFn drawPreview_;
};
