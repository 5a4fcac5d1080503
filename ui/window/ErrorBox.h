#pragma once
// How an error reaches the user: the error box over the window, never in the middle of work
// that must not be broken off.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractSpinBox;
class QWidget;

/// Shows messages in the desktop's error box over `window`. Messages of the start-up wait until
/// the window is up, so they show over it; a spin box's message waits until the spin box's input
/// event is over (the user may be holding its arrow), and the spin box's own stepping is ended
/// before the box opens. Never throws.
class ErrorBox : public QObject {
    Q_OBJECT
public:
    using ShowFn = std::function<void(QWidget* parent, const QString& message)>;

    ErrorBox(ShowFn show, QWidget* window);

    void report(const QString& message, QAbstractSpinBox* input = nullptr) noexcept;
    /// From now until startUpOver, messages wait.
    void startUp() { startingUp_ = true; }
    /// Shows the messages that waited, once the event loop runs.
    void startUpOver();

private:
    ShowFn show_;
    QWidget* window_;
    bool startingUp_ = false;
    QStringList waiting_;
};
