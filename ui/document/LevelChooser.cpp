/*
 * A modal dialog lists a collection's levels beside a preview picture. Changing the current row
 * draws that level through the given function. Activating a row or pressing Open accepts. choose
 * builds the dialog, runs it and returns the chosen row, or -1 when cancelled.
 */
#include "LevelChooser.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QVBoxLayout>

namespace {
constexpr int kPreviewSide = 240;  // the picture's largest side, in pixels
}

LevelChooser::LevelChooser(QWidget* parent, const QStringList& levels, LevelPreviewFn preview, int current)
    : QDialog(parent), list_(new QListWidget(this)), preview_(new QLabel(this)), drawPreview_(std::move(preview)) {
    setWindowTitle(QStringLiteral("Open Level"));
    list_->addItems(levels);
    // With uniform sizes the list lays itself out without measuring every item.
    list_->setUniformItemSizes(true);  // a collection may hold 100,000 levels
    preview_->setFixedSize(kPreviewSide, kPreviewSide);
    preview_->setAlignment(Qt::AlignCenter);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);

    auto* row = new QHBoxLayout;
    row->addWidget(list_, 1);
    row->addWidget(preview_);
    auto* column = new QVBoxLayout(this);
    // The count is the number of entries in `levels`, shown above the list.
    column->addWidget(new QLabel(QStringLiteral("The file holds %1 levels. Open level:").arg(levels.size()), this));
    column->addLayout(row);
    column->addWidget(buttons);

    connect(list_, &QListWidget::currentRowChanged, this, &LevelChooser::showPreview);
    connect(list_, &QListWidget::itemActivated, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // This is set after the connections so the starting row's preview is drawn. An out-of-range
    // `current`, such as -1 or 500 of 100, falls back to the first row.
    list_->setCurrentRow(current >= 0 && current < levels.size() ? current : 0);
}

int LevelChooser::currentIndex() const { return list_->currentRow(); }

void LevelChooser::showPreview(int index) {
    // Only the level selected is drawn: a large collection costs no more than one picture.
    const QImage picture = drawPreview_ && index >= 0 ? drawPreview_(index) : QImage();
    if (picture.isNull()) preview_->clear();
    else preview_->setPixmap(QPixmap::fromImage(picture));
}

int LevelChooser::choose(QWidget* parent, const QStringList& levels, const LevelPreviewFn& preview, int current) {
    LevelChooser dialog(parent, levels, preview, current);
    // The result is the row's place in `levels`, not the level's own number; Cancel or closing the
    // dialog gives -1.
    return dialog.exec() == QDialog::Accepted ? dialog.currentIndex() : -1;
}
