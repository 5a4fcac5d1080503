#pragma once
// "Save Picture...": the grid as it is shown written to a PNG file on the worker thread, and the
// controls beside the memo that ask for it.

#include <QObject>

#include <cstdint>

#include "FileDialog.h"
#include "Guarded.h"
#include "MapPicture.h"
#include "PictureSave.h"
#include "WindowSeams.h"
#include "WorkRunner.h"

class CellGrid;
class HintLine;
class MapDocument;
class QComboBox;
class QPushButton;
class QWidget;

class PictureSaver : public QObject {
    Q_OBJECT
public:
    /// `shownRow` tells what a row's cells show as the picture draws them (with
    /// kestrow::kGoalMarked on a goal).
    PictureSaver(const MapDocument& document, WorkRunner& runner, CellGrid* grid, HintLine* hints,
                 const WindowSeams& seams, QWidget* window, ErrorReport report, kestrow::TShownRowFn shownRow);

    /// "Save Picture..." and the scale of the picture, beside the memo.
    QWidget* controls() const { return controls_; }
    QPushButton* saveButton() const { return save_; }
    /// Writes the grid as it is shown to a PNG file: one pixel per cell, or the cell size shown.
    /// The name is asked here; the drawing and the writing run on the worker thread.
    void savePicture();

private:
    static TWorkProgressText progress(const kestrow::TWorkProgress& progress);

    const MapDocument& document_;
    WorkRunner& runner_;
    CellGrid* grid_;
    HintLine* hints_;
    const WindowSeams& seams_;
    QWidget* window_;
    ErrorReport report_;
    kestrow::TShownRowFn shownRow_;
    QWidget* controls_;
    QPushButton* save_;
    QComboBox* scale_;
    FileDialog dialog_{true, "PNG Image|*.png", ".png"};
};
