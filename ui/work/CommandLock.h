#pragma once
// While long work runs the map cannot change: the commands that would change it, or start more
// work, are greyed out and come back as they were; Esc stops the work; a command that still
// reaches the window (a click on the grid, a dropped file) is explained in the hint line.

#include <QObject>

#include <utility>
#include <vector>

class HintLine;
class QShortcut;
class QWidget;
class WorkRunner;

class CommandLock : public QObject {
    Q_OBJECT
public:
    /// Follows `runner`: locks while a job runs, and its Esc works in `window`.
    CommandLock(WorkRunner& runner, HintLine* hints, QWidget* window);

    /// The commands (widgets and actions) to grey out while work runs.
    void setCommands(std::vector<QObject*> commands) { commands_ = std::move(commands); }

private:
    void lock(bool on);
    void explain();

    WorkRunner& runner_;
    HintLine* hints_;
    QShortcut* stop_;
    std::vector<QObject*> commands_;
    std::vector<std::pair<QObject*, bool>> unlocked_;  // the locked commands and whether each was enabled
};
