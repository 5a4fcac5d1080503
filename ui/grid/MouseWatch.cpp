/*
 * Installs an event filter, parented to the widget, that turns pointer moves and left-button
 * releases inside the widget into calls to the given handlers. Mouse tracking is switched on so
 * that moves arrive without a button held.
 */
#include "MouseWatch.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

#include <utility>

namespace {

class MouseWatcher : public QObject {
public:
    MouseWatcher(QWidget* widget, std::function<void()> moved, std::function<void()> clicked)
        : QObject(widget), moved_(std::move(moved)), clicked_(std::move(clicked)) {
        setObjectName(QStringLiteral("MouseWatch"));
        widget->setMouseTracking(true);
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseMove && moved_) {
            moved_();
            // The move is consumed, so the widget itself no longer receives moves while a handler
            // is set.
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && clicked_) {
            // A click is a release of the left button over the widget that was pressed.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton &&
                static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint())) {
                clicked_();
                return true;
            }
        }
        // All other events, including releases outside the widget, reach the widget unchanged.
        return false;
    }

private:
    std::function<void()> moved_;
    std::function<void()> clicked_;
};

}  // namespace

void watchMouse(QWidget* widget, std::function<void()> moved, std::function<void()> clicked) {
    // The watcher is owned by the widget as its parent and is deleted with it.
    new MouseWatcher(widget, std::move(moved), std::move(clicked));
}
