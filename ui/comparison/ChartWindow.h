#pragma once
// A window beside the main one that shows charts side by side, or one above another when it is
// too narrow for that, under a key of the lines' names; it saves them as one picture, PNG or SVG.

#include <QDialog>

#include <vector>

#include "FileDialog.h"
#include "Guarded.h"
#include "ResultCharts.h"
#include "WindowSeams.h"

class QChart;
class QChartView;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;

class ChartWindow : public QDialog {
    Q_OBJECT
public:
    /// Not modal; its controls carry object names ("ChartSave", "ChartArea").
    ChartWindow(const QString& title, const WindowSeams& seams, ErrorReport report, QWidget* parent);

    /// The narrowest a chart is drawn: below it its names would be cut, so the charts go one
    /// above another and the window scrolls down.
    static constexpr int kChartWidth = 460;

    /// Shows these charts, in order from the left, in place of those shown, and `keys` above them
    /// (none: no key); takes the charts over.
    void setCharts(const std::vector<QChart*>& charts, const std::vector<ChartKey>& keys = {});
    std::vector<QChartView*> views() const { return views_; }
    /// The charts side by side: as many as the width holds at kChartWidth, at least one.
    int columns() const { return columns_; }
    /// The key's text, as rich text: each name after a square of its colour.
    QString keyText() const;

    /// Asks for a file name and writes the charts there: as SVG for a name ending in ".svg",
    /// else as PNG.
    void save();
    /// Writes the charts as they are shown: SVG for a name ending in ".svg", else PNG. Throws
    /// EFCreateError naming the file when it cannot be written.
    void saveTo(const QString& fileName) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    /// Places the charts in as many columns as the width holds.
    void arrange();

    const WindowSeams& seams_;
    ErrorReport report_;
    QScrollArea* scroll_ = nullptr;
    QWidget* area_ = nullptr;  // the charts and their key: what a picture shows
    QGridLayout* grid_ = nullptr;
    QLabel* key_ = nullptr;
    int columns_ = 0;
    std::vector<QChartView*> views_;
    FileDialog saveDialog_{true, "PNG Image|*.png|SVG Drawing|*.svg", ".png"};
};
