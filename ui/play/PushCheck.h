#pragma once
// The deadlock check of a push in play, on a thread of its own: the solver's corral search can
// take a few hundred milliseconds on a large level, too long for the window's thread.

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "BackgroundWork.h"
#include "MapRecords.h"

/// One check at a time. A push made while one runs waits for it, the newest push only (the
/// ones before it are no longer where the level stands); a verdict is told only when no step of
/// the history came after the push it checked.
class PushCheck : public QObject {
    Q_OBJECT

public:
    explicit PushCheck(QObject* parent);
    ~PushCheck() override;

    /// Checks the push of the box at `box` one cell in direction `code` on `before`, the level as
    /// it stood before that push.
    void check(TMapData before, TPoint box, int32_t code);
    /// A step of the history came: what is being checked or waits is no longer the level.
    void forget() { ++generation_; }

signals:
    /// The level's last push checked: the deadlock's name, or "" for none.
    void checked(const QString& deadlock);
    /// The check itself failed (a fault: it throws nothing for any level).
    void failed(const QString& error);

private:
    struct Push {
        TMapData Before;
        TPoint Box;
        int32_t Code = 0;
        uint64_t Generation = 0;
    };

    void start(Push push);
    void ended();

    uint64_t generation_ = 0;
    uint64_t runningGeneration_ = 0;
    std::optional<Push> waiting_;
    std::unique_ptr<kestrow::TBackgroundWork<std::string>> work_;
};
