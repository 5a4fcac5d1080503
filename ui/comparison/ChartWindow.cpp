/*
 * Shows Qt charts in a non-modal dialog. setCharts replaces the chart views and the key label, and
 * arrange lays the views in a grid with as many columns as the width holds at kChartWidth each; it
 * runs again on every resize. The key and the charts share one area widget inside a scroll area
 * that scrolls only downward. Saving renders that widget into a memory buffer, as SVG or PNG, and
 * then writes the buffer to the file. The Save button runs through runGuarded with the report
 * given at construction.
 */
#include "ChartWindow.h"

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QSvgGenerator>
#include <QVBoxLayout>

#include <algorithm>

#include "FileIO.h"

ChartWindow::ChartWindow(const QString& title, const WindowSeams& seams, ErrorReport report, QWidget* parent)
    : QDialog(parent), seams_(seams), report_(std::move(report)) {
    setWindowTitle(title);
    setModal(false);
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    // With no horizontal scroll bar the area always has the window's width, so charts that do not
    // fit side by side go one above another.
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setFrameShape(QFrame::NoFrame);
    area_ = new QWidget;
    area_->setObjectName(QStringLiteral("ChartArea"));
    auto* areaColumn = new QVBoxLayout(area_);
    areaColumn->setContentsMargins(0, 0, 0, 0);
    key_ = new QLabel(area_);
    key_->setObjectName(QStringLiteral("ChartKey"));
    key_->setTextFormat(Qt::RichText);
    key_->setWordWrap(true);
    key_->setAlignment(Qt::AlignHCenter);
    // Stays hidden until setCharts gives it at least one name.
    key_->hide();
    // The key above the charts: in view however far down they go.
    areaColumn->addWidget(key_);
    grid_ = new QGridLayout;
    // Stretch 1 gives the chart grid all the spare height; the key keeps only its own.
    areaColumn->addLayout(grid_, 1);
    scroll_->setWidget(area_);
    auto* save = new QPushButton(QStringLiteral("Save Picture..."), this);
    save->setObjectName(QStringLiteral("ChartSave"));
    save->setToolTip(QStringLiteral("Save the charts as a PNG or an SVG picture"));
    // Neither button becomes the default on focus, so Return does not press Save or Close.
    save->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* column = new QVBoxLayout(this);
    column->addWidget(scroll_, 1);
    column->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, [this] { runGuarded(report_, [this] { this->save(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // As large as suits two charts, within the screen.
    const QRect room = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    resize(std::min(1000, room.width() - 40), std::min(560, room.height() - 80));
}

namespace {

// The least height a chart reads at: a bar chart's bars each a line of text high, else a plot
// with its axes' titles.
int chartHeight(const QChart* chart, int lineHeight) {
    int bars = 0;
    for (const QAbstractSeries* series : chart->series())
        if (const auto* barSeries = qobject_cast<const QAbstractBarSeries*>(series); barSeries && !barSeries->barSets().isEmpty())
            bars = std::max(bars, barSeries->barSets().front()->count());
    // Takes the longest first bar set over all series. For example, 10 bars with 16-pixel lines
    // give 10 * 24 + 110 = 350; 5 bars give 230, which is raised to the floor of 260.
    return std::max(260, bars * (lineHeight + 8) + 110);
}

}  // namespace

void ChartWindow::setCharts(const std::vector<QChart*>& charts, const std::vector<ChartKey>& keys) {
    for (QChartView* view : views_) delete view;
    views_.clear();
    for (QChart* chart : charts) {
        auto* view = new QChartView(chart, area_);
        view->setRenderHint(QPainter::Antialiasing);
        // The least height depends on the dialog's font, so long bar charts grow taller instead of
        // squeezing their labels.
        view->setMinimumSize(200, chartHeight(chart, fontMetrics().height()));
        views_.push_back(view);
    }
    // The names each kept whole on one line; the key wraps between them.
    QStringList entries;
    for (const ChartKey& key : keys)
        entries << QStringLiteral("<span style=\"color:%1\">&#9632;</span>&nbsp;%2")
                       .arg(key.colour.name(), key.name.toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;")));
    key_->setText(entries.join(QStringLiteral(" &nbsp; ")));
    key_->setVisible(!entries.isEmpty());
    // arrange never computes 0 columns, so this reset makes it place the new views even when the
    // column count stays the same.
    columns_ = 0;
    arrange();
}

QString ChartWindow::keyText() const { return key_->text(); }

void ChartWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    arrange();
}

void ChartWindow::arrange() {
    const int count = int(views_.size());
    // From the window's own width: on a resize the scroll area has not been laid out yet.
    const QMargins margins = layout()->contentsMargins();
    // Leaves room for the vertical scroll bar, so the columns still fit once that bar appears.
    const int room = contentsRect().width() - margins.left() - margins.right() - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // For example, 1000 pixels of room with three charts give 1000 / 460 = 2 columns, so rows of
    // two and one; 400 pixels still give 1; a single chart never gets more than 1.
    const int columns = std::clamp(room / kChartWidth, 1, std::max(1, count));
    // A resize that keeps the count leaves the layout untouched.
    if (columns == columns_) return;
    columns_ = columns;
    for (QChartView* view : views_) grid_->removeWidget(view);
    for (int i = 0; i < count; ++i) grid_->addWidget(views_[size_t(i)], i / columns, i % columns);
    // Columns past those in use get stretch 0, so columns left over from a wider arrangement take
    // no width.
    for (int c = 0; c < std::max(count, 1); ++c) grid_->setColumnStretch(c, c < columns ? 1 : 0);
}

void ChartWindow::save() {
    // A cancelled dialog writes nothing.
    if (!saveDialog_.execute(this, seams_)) return;
    saveTo(saveDialog_.fileName());
}

void ChartWindow::saveTo(const QString& fileName) const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The suffix is compared without regard to case: "charts.SVG" gives SVG, while any other
    // suffix, or none, gives PNG.
    if (QFileInfo(fileName).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        // Size and view box are the area's current ones, so the SVG shows the key and the charts
        // as laid out on screen.
        svg.setSize(area_->size());
        svg.setViewBox(area_->rect());
        svg.setTitle(windowTitle());
        QPainter painter(&svg);
        area_->render(&painter);
    } else {
        area_->grab().save(&buffer, "PNG");
    }
    // The file is written in one call, once the whole picture is in memory.
    kestrow::WriteFileText(QFile::encodeName(fileName).toStdString(), std::string_view(bytes.constData(), size_t(bytes.size())));
}
