/*
 * Shows one row in the status bar for a running job: a stretching label, a fixed-width bar and a
 * Cancel button. Clicking Cancel only emits cancelClicked, and the owner decides what to stop.
 * showProgress() sets the words and either moves the bar or switches it to a sweep.
 */
#include "WorkProgressBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

#include "WorkProgressText.h"

WorkProgressBar::WorkProgressBar(QWidget* parent)
    : QWidget(parent), text_(new QLabel(this)), bar_(new QProgressBar(this)), cancel_(new QPushButton(this)) {
    setObjectName(QStringLiteral("SearchProgress"));
    text_->setObjectName(QStringLiteral("LabelSearchProgress"));
    // Plain text, so that a job's label is never read as rich text.
    text_->setTextFormat(Qt::PlainText);
    bar_->setObjectName(QStringLiteral("BarSearchProgress"));
    bar_->setTextVisible(false);
    bar_->setFixedWidth(120);
    cancel_->setObjectName(QStringLiteral("bbCancelSearch"));
    cancel_->setText(QStringLiteral("Cancel"));
    cancel_->setToolTip(QStringLiteral("Stop the work (Esc); the result shown stays as it was"));
    cancel_->setStatusTip(cancel_->toolTip());
    cancel_->setAutoDefault(false);
    // The button never takes keyboard focus, so clicking it leaves the keys with the control that
    // had them.
    cancel_->setFocusPolicy(Qt::NoFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(6);
    row->addWidget(text_, 1);
    row->addWidget(bar_);
    row->addWidget(cancel_);
    connect(cancel_, &QPushButton::clicked, this, &WorkProgressBar::cancelClicked);
}

void WorkProgressBar::showProgress(const TWorkProgressText& progress) {
    text_->setText(progress.Text);
    if (progress.Total > 0) {
        // Scaled to the bar's int range for very long counts.
        const int64_t scale = std::max<int64_t>(1, progress.Total >> 30);
        bar_->setRange(0, int(progress.Total / scale));
        // Done is capped at Total, so the bar never passes its maximum.
        bar_->setValue(int(std::min(progress.Done, progress.Total) / scale));
    } else {
        // A range of 0..0 makes QProgressBar show its busy sweep instead of a fraction.
        bar_->setRange(0, 0);
    }
}

QString WorkProgressBar::text() const { return text_->text(); }

int WorkProgressBar::value() const { return bar_->value(); }
