#include "HeldArrow.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

void endHeldArrow(QAbstractSpinBox* spin) {
    // A spin box ends its repeat on any release of the left button, and on any key release
    // that is not itself repeated; without a repeat going on it ignores both.
    QMouseEvent mouseUp(QEvent::MouseButtonRelease, QPointF(-1, -1), spin->mapToGlobal(QPointF(-1, -1)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(spin, &mouseUp);
    QKeyEvent keyUp(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(spin, &keyUp);
}
