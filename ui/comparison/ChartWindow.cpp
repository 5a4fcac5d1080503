#include "ChartWindow.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSvgGenerator>
#include <QVBoxLayout>

#include <algorithm>

#include "FileIO.h"

ChartWindow::ChartWindow(const QString& title, const WindowSeams& seams, ErrorReport report, QWidget* parent)
    : QDialog(parent), seams_(seams), report_(std::move(report)) {
    setWindowTitle(title);
    setModal(false);
    area_ = new QWidget(this);
    area_->setObjectName(QStringLiteral("ChartArea"));
    row_ = new QHBoxLayout(area_);
    row_->setContentsMargins(0, 0, 0, 0);
    auto* save = new QPushButton(QStringLiteral("Save Picture..."), this);
    save->setObjectName(QStringLiteral("ChartSave"));
    save->setToolTip(QStringLiteral("Save the charts as a PNG or an SVG picture"));
    save->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* column = new QVBoxLayout(this);
    column->addWidget(area_, 1);
    column->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, [this] { runGuarded(report_, [this] { this->save(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // As large as suits two charts, within the screen.
    const QRect room = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    resize(std::min(1000, room.width() - 40), std::min(480, room.height() - 80));
}

void ChartWindow::setCharts(const std::vector<QChart*>& charts) {
    for (QChartView* view : views_) delete view;
    views_.clear();
    for (QChart* chart : charts) {
        auto* view = new QChartView(chart, area_);
        view->setRenderHint(QPainter::Antialiasing);
        view->setMinimumSize(200, 160);
        row_->addWidget(view, 1);
        views_.push_back(view);
    }
}

void ChartWindow::save() {
    if (!saveDialog_.execute(this, seams_)) return;
    saveTo(saveDialog_.fileName());
}

void ChartWindow::saveTo(const QString& fileName) const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (QFileInfo(fileName).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(area_->size());
        svg.setViewBox(area_->rect());
        svg.setTitle(windowTitle());
        QPainter painter(&svg);
        area_->render(&painter);
    } else {
        area_->grab().save(&buffer, "PNG");
    }
    kestrow::WriteFileText(QFile::encodeName(fileName).toStdString(), std::string_view(bytes.constData(), size_t(bytes.size())));
}
