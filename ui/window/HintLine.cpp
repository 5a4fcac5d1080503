#include "HintLine.h"

#include <QPainter>

namespace {
// Where QStatusBar starts its message, kept so the line looks as it always has.
constexpr int kTextMargin = 6;
}  // namespace

HintLine::HintLine(QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(false);
    setFixedHeight(19);
    // The whole of a hint cut short (a narrow window, a long title) is its tool tip.
    connect(this, &QStatusBar::messageChanged, this, &HintLine::fitToolTip);
}

void HintLine::fitToolTip() {
    const QString message = currentMessage();
    setToolTip(fontMetrics().horizontalAdvance(message) > textWidth() ? message : QString());
}

void HintLine::resizeEvent(QResizeEvent* event) {
    QStatusBar::resizeEvent(event);
    fitToolTip();
}

void HintLine::showHint(const QString& hint) { showMessage(hint.isEmpty() ? note_ : hint); }

void HintLine::showNote(const QString& note) {
    note_ = note;
    showMessage(note);
}

int HintLine::textWidth() const { return width() - 2 * kTextMargin; }

void HintLine::paintEvent(QPaintEvent*) {
    // A hint wider than the line ends in an ellipsis instead of being cut off mid-word.
    QPainter painter(this);
    painter.setPen(palette().windowText().color());
    const QRect area = rect().adjusted(kTextMargin, 0, -kTextMargin, 0);
    painter.drawText(area, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(currentMessage(), Qt::ElideRight, area.width()));
}
