/*
 * Greys out the window's commands while a WorkRunner job runs, and puts each back as it was. The
 * constructor makes a disabled Esc shortcut tied to the runner's cancel. The runner's busyChanged
 * drives lock(), and refused drives explain(). setCommands() chooses which commands lock() touches
 * on its next call.
 */
#include "CommandLock.h"

#include <QAction>
#include <QShortcut>
#include <QWidget>

#include "HintLine.h"
#include "WorkRunner.h"

namespace {

// A command may be an action or a widget. Whichever cast succeeds is used.
void setEnabled(QObject* command, bool enabled) {
    if (auto* action = qobject_cast<QAction*>(command)) action->setEnabled(enabled);
    if (auto* widget = qobject_cast<QWidget*>(command)) widget->setEnabled(enabled);
}

bool isEnabled(QObject* command) {
    if (auto* action = qobject_cast<QAction*>(command)) return action->isEnabled();
    return qobject_cast<QWidget*>(command)->isEnabled();
}

}  // namespace

CommandLock::CommandLock(WorkRunner& runner, HintLine* hints, QWidget* window)
    : QObject(window), runner_(runner), hints_(hints), stop_(new QShortcut(QKeySequence(Qt::Key_Escape), window)) {
    stop_->setObjectName(QStringLiteral("EscCancelSearch"));
    // Esc is live only while locked, so at other times it still reaches the window's own controls.
    stop_->setEnabled(false);
    connect(stop_, &QShortcut::activated, &runner_, &WorkRunner::cancel);
    connect(&runner_, &WorkRunner::busyChanged, this, &CommandLock::lock);
    connect(&runner_, &WorkRunner::refused, this, &CommandLock::explain);
}

void CommandLock::lock(bool on) {
    stop_->setEnabled(on);
    if (!on) {
        // Each command as it was: nothing that decides whether it may run has changed meanwhile.
        for (const auto& [command, enabled] : std::exchange(unlocked_, {})) setEnabled(command, enabled);
        return;
    }
    // A second lock(true) before an unlock would otherwise record the greyed state as the original
    // and leave commands greyed after the work.
    if (!unlocked_.empty()) return;
    for (QObject* command : commands_) {
        unlocked_.emplace_back(command, isEnabled(command));
        setEnabled(command, false);
    }
}

void CommandLock::explain() { hints_->showMessage(runner_.activity() + QStringLiteral(": Esc stops it")); }
