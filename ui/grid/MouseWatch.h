#pragma once
// Pointer moves and clicks on a plain widget (a label, a panel), as handlers to call.

#include <QObject>

#include <functional>

class QWidget;

/// Calls `moved` for every pointer move over the widget and `clicked` for a release of the left
/// button over it; both may be empty. The watch, named "MouseWatch", lives as long as the widget.
void watchMouse(QWidget* widget, std::function<void()> moved, std::function<void()> clicked = {});
