/*
 * Builds one row of a unit label, a slider and a count label, and passes every slider value change
 * on as layerChanged. setLayers rebuilds the range and moves to the deepest layer without
 * emitting, so its caller must set the count text itself; setLayer goes through the slider and
 * does emit when the value changes.
 */
#include "WavefrontBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>

#include <algorithm>

WavefrontBar::WavefrontBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("WavefrontBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 1, 2, 1);
    row->setSpacing(4);
    unit_ = new QLabel(QStringLiteral("Wavefront:"), this);
    unit_->setObjectName(QStringLiteral("WavefrontUnit"));
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("WavefrontSlider"));
    slider_->setFocusPolicy(Qt::NoFocus);
    slider_->setToolTip(QStringLiteral("Show the cells the search had reached up to a distance"));
    slider_->setStatusTip(slider_->toolTip());
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("WavefrontCount"));
    count_->setTextFormat(Qt::PlainText);
    // The minimum width fits a seven-digit move count and a seven-digit cell count, so the slider
    // keeps its length while the count text changes within that size.
    count_->setMinimumWidth(count_->fontMetrics().horizontalAdvance(QStringLiteral("Moves 8888888: 8888888 cells")));
    row->addWidget(unit_);
    row->addWidget(slider_, 1);
    row->addWidget(count_);
    connect(slider_, &QSlider::valueChanged, this, &WavefrontBar::layerChanged);
}

void WavefrontBar::setLayers(int deepest, const QString& unit) {
    // Without the blocker, setRange and setValue(deepest) would each fire layerChanged on a
    // half-built range.
    const QSignalBlocker quiet(slider_);
    slider_->setRange(0, deepest);
    // A page step of one twentieth of the range: deepest 100 gives 5, and deepest 10 gives 0,
    // raised to 1.
    slider_->setPageStep(std::max(1, deepest / 20));
    slider_->setValue(deepest);
    unit_->setText(QStringLiteral("Wavefront (%1):").arg(unit));
}

int WavefrontBar::layer() const { return slider_->value(); }

// The slider clamps d into 0..deepest and emits layerChanged only if the value actually changes.
void WavefrontBar::setLayer(int d) { slider_->setValue(d); }

void WavefrontBar::setCountText(const QString& text) { count_->setText(text); }
