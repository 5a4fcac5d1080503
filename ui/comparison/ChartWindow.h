#pragma once
// A window beside the main one that shows charts side by side and saves them as one picture,
// PNG or SVG.

#include <QDialog>

#include <vector>

#include "FileDialog.h"
#include "Guarded.h"
#include "WindowSeams.h"

class QChart;
class QChartView;
class QHBoxLayout;
class QPushButton;

class ChartWindow : public QDialog {
    Q_OBJECT
public:
    /// Not modal; its controls carry object names ("ChartSave", "ChartArea").
    ChartWindow(const QString& title, const WindowSeams& seams, ErrorReport report, QWidget* parent);

    /// Shows these charts, in order from the left, in place of those shown; takes them over.
    void setCharts(const std::vector<QChart*>& charts);
    std::vector<QChartView*> views() const { return views_; }

    /// Asks for a file name and writes the charts there: as SVG for a name ending in ".svg",
    /// else as PNG.
    void save();
    /// Writes the charts as they are shown: SVG for a name ending in ".svg", else PNG. Throws
    /// EFCreateError naming the file when it cannot be written.
    void saveTo(const QString& fileName) const;

private:
    const WindowSeams& seams_;
    ErrorReport report_;
    QWidget* area_ = nullptr;  // the charts side by side: what a picture shows
    QHBoxLayout* row_ = nullptr;
    std::vector<QChartView*> views_;
    FileDialog saveDialog_{true, "PNG Image|*.png|SVG Drawing|*.svg", ".png"};
};
