/*
 * Builds the Save Picture button and the scale choice in a small side panel. A click runs
 * savePicture under runGuarded, so a failure goes to the error report rather than out of the slot.
 * savePicture checks the picture's size, asks for a file name, copies the rows as they are shown,
 * and hands the copy to the runner. The runner draws the picture and writes the file off the
 * window's thread, and progress() turns its reports into the status text.
 */
#include "PictureSaver.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

#include "CellGrid.h"
#include "HintLine.h"
#include "MapDocument.h"

PictureSaver::PictureSaver(const MapDocument& document, WorkRunner& runner, CellGrid* grid, HintLine* hints,
                           const WindowSeams& seams, QWidget* window, ErrorReport report, kestrow::TShownRowFn shownRow)
    : QObject(window), document_(document), runner_(runner), grid_(grid), hints_(hints), seams_(seams),
      window_(window), report_(std::move(report)), shownRow_(std::move(shownRow)), controls_(new QWidget(window)) {
    auto* side = new QVBoxLayout(controls_);
    side->setContentsMargins(0, 0, 2, 0);
    side->setSpacing(1);
    save_ = new QPushButton(QStringLiteral("Save Picture..."), controls_);
    save_->setObjectName(QStringLiteral("bbSavePicture"));
    save_->setToolTip(QStringLiteral("Save the map as it is shown as a PNG picture"));
    save_->setStatusTip(save_->toolTip());
    save_->setAutoDefault(false);
    scale_ = new QComboBox(controls_);
    scale_->setObjectName(QStringLiteral("ComboPictureScale"));
    scale_->addItems({QStringLiteral("1 pixel per cell"), QStringLiteral("Cell size shown")});
    scale_->setToolTip(QStringLiteral("The size of a cell in the picture"));
    scale_->view();  // its popup now, so that it takes the window's font with the rest
    side->addWidget(save_);
    side->addWidget(scale_);
    side->addStretch(1);
    connect(save_, &QPushButton::clicked, this, [this] { runGuarded(report_, [&] { savePicture(); }); });
}

void PictureSaver::savePicture() {
    // Entry 1 is "Cell size shown", so the picture's cells take the grid's current cell size;
    // entry 0 gives one pixel per cell.
    const int32_t cellSize = scale_->currentIndex() == 1 ? grid_->cellSize() : 1;
    const TMapData& map = document_.mapInfo();
    // A picture too big to make is refused before a name is asked for, and so is one asked for
    // while other work runs.
    kestrow::MapPictureSize(map.Width, map.Height, cellSize);
    // The runner's refusal is checked before the dialog opens, so no name is asked for work that
    // cannot start.
    if (runner_.refuses() || !dialog_.execute(window_, seams_)) return;
    // The worker draws from a copy: the map and the player may change while it runs.
    kestrow::TShownCells cells = kestrow::CopyShownRows(map.Width, map.Height, shownRow_);
    runner_.run<kestrow::TPictureSaved>(
        QStringLiteral("Saving the picture"),
        [&](std::function<void()> finished) {
            return kestrow::StartPictureSave(std::move(cells), cellSize, dialog_.fileName().toStdString(),
                                             std::move(finished));
        },
        [this](kestrow::TPictureSaved saved) {
            // Only a cancel is told here; a picture that was saved gets no message from this
            // handler.
            if (saved == kestrow::TPictureSaved::Cancelled)
                hints_->showMessage(QStringLiteral("The picture was not saved"));
        },
        &PictureSaver::progress);
}

TWorkProgressText PictureSaver::progress(const kestrow::TWorkProgress& progress) {
    // While drawing, the progress counts rows in the locale's number format, for example "Saving
    // the picture: 1,200 of 4,800 rows drawn"; any other stage reports writing, and 0 of 0 gives
    // no count.
    if (progress.Label == kestrow::kPictureDrawing) {
        const QLocale locale;
        return {QStringLiteral("Saving the picture: %1 of %2 rows drawn")
                    .arg(locale.toString(progress.Item), locale.toString(progress.Items)),
                progress.Item, progress.Items};
    }
    return {QStringLiteral("Saving the picture: writing"), 0, 0};
}
