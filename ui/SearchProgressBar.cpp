/*
 * Provides a status-bar row made of a stretching label, a fixed-width bar and a Cancel button,
 * whose clicks are passed on as cancelClicked. showProgress rebuilds the label and the bar from
 * each progress snapshot, and text() and value() read back what is currently shown.
 */
#include "SearchProgressBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>

SearchProgressBar::SearchProgressBar(QWidget* parent)
    : QWidget(parent), text_(new QLabel(this)), bar_(new QProgressBar(this)), cancel_(new QPushButton(this)) {
    setObjectName(QStringLiteral("SearchProgress"));
    text_->setObjectName(QStringLiteral("LabelSearchProgress"));
    // Plain text keeps labels taken from progress from being read as rich text.
    text_->setTextFormat(Qt::PlainText);
    bar_->setObjectName(QStringLiteral("BarSearchProgress"));
    bar_->setTextVisible(false);
    bar_->setFixedWidth(120);
    cancel_->setObjectName(QStringLiteral("bbCancelSearch"));
    cancel_->setText(QStringLiteral("Cancel"));
    cancel_->setToolTip(QStringLiteral("Stop the search (Esc); the result shown stays as it was"));
    cancel_->setStatusTip(cancel_->toolTip());
    cancel_->setAutoDefault(false);
    // With no focus and no auto-default, the button never takes keyboard focus from the window and
    // never reacts to Enter.
    cancel_->setFocusPolicy(Qt::NoFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(6);
    row->addWidget(text_, 1);
    row->addWidget(bar_);
    row->addWidget(cancel_);
    connect(cancel_, &QPushButton::clicked, this, &SearchProgressBar::cancelClicked);
}

void SearchProgressBar::showProgress(const kestrow::TWorkProgress& progress) {
    const QLocale locale;
    const QString label = QString::fromStdString(progress.Label);
    QString text = progress.Items > 1
                       ? QStringLiteral("Comparing %1 of %2: %3").arg(progress.Item + 1).arg(progress.Items).arg(label)
                       : QStringLiteral("Searching: %1").arg(label);
    if (progress.Runs > 1) text += QStringLiteral(", run %1 of %2").arg(progress.Run + 1).arg(progress.Runs);
    text += QStringLiteral(": %1 states").arg(locale.toString(qlonglong(progress.StatesTakenUp)));
    text_->setText(text);
    // The total counts every run of every item, each factor at least 1. For example, with Items 7
    // and Runs 10 the range is 0..70, and Item 2, Run 1 gives the value 2×10+1 = 21; the cap of
    // 2^30 keeps the range within int.
    const int64_t runs = int64_t(std::max(progress.Items, 1)) * std::max(progress.Runs, 1);
    if (runs > 1) {
        // Whole runs ended; the running one counts from the moment it started.
        bar_->setRange(0, int(std::min<int64_t>(runs, 1 << 30)));
        bar_->setValue(int(int64_t(progress.Item) * std::max(progress.Runs, 1) + progress.Run));
    } else {
        bar_->setRange(0, 0);  // a single run has no known end: the bar sweeps
    }
}

QString SearchProgressBar::text() const { return text_->text(); }

int SearchProgressBar::value() const { return bar_->value(); }
