/*
 * A fixed-height status line that shows the pointer's hint, or the last kept note when there is
 * none.
 */
#include "HintLine.h"

HintLine::HintLine(QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(false);
    setFixedHeight(19);
}

void HintLine::showHint(const QString& hint) { showMessage(hint.isEmpty() ? note_ : hint); }

void HintLine::showNote(const QString& note) {
    note_ = note;
    showMessage(note);
}
