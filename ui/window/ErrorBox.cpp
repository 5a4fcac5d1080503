/*
 * Sends error messages to a show function over the window, holding them back during start-up and
 * putting off those tied to a spin box until a later pass of the event loop.
 */
#include "ErrorBox.h"

#include <QAbstractSpinBox>
#include <QPointer>
#include <QTimer>

#include <utility>

#include "HeldArrow.h"

ErrorBox::ErrorBox(ShowFn show, QWidget* window) : QObject(window), show_(std::move(show)), window_(window) {}

void ErrorBox::report(const QString& message, QAbstractSpinBox* input) noexcept {
    try {
        if (startingUp_) {
            waiting_ << message;
            return;
        }
        if (input) {
            // The later call reports without a spin box, so it shows the message at once unless
            // start-up began again; the QPointer skips endHeldArrow when the spin box was deleted
            // meanwhile.
            QTimer::singleShot(0, this, [this, spin = QPointer<QAbstractSpinBox>(input), message] {
                if (spin) endHeldArrow(spin);
                report(message);
            });
            return;
        }
        if (show_) show_(window_, message);
    } catch (...) {
        // Nothing is left to tell the user with.
    }
}

void ErrorBox::startUpOver() {
    startingUp_ = false;
    if (waiting_.isEmpty()) return;
    QTimer::singleShot(0, this, [this] {
        for (const QString& message : std::exchange(waiting_, {})) report(message);
    });
}
