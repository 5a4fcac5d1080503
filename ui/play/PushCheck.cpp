/*
 * Runs the deadlock check of one push at a time on a background thread and hands its verdict back
 * on this object's thread through a queued call to ended(). Each push carries the generation
 * current when it was asked for, and forget() raises that generation. A push asked for while a
 * check runs replaces any push already waiting. When a check ends, the waiting push starts only if
 * it is still current, and checked() or failed() is emitted only if the finished check is still
 * current.
 */
#include "PushCheck.h"

#include <utility>

#include "GraphSearch.h"

PushCheck::PushCheck(QObject* parent) : QObject(parent) {}

// The work is destroyed first: it waits for its thread, whose last act may post ended().
PushCheck::~PushCheck() { work_.reset(); }

void PushCheck::check(TMapData before, TPoint box, int32_t code) {
    Push push{std::move(before), box, code, generation_};
    if (work_) {
        waiting_ = std::move(push);
        return;
    }
    start(std::move(push));
}

void PushCheck::start(Push push) {
    runningGeneration_ = push.Generation;
    work_ = std::make_unique<kestrow::TBackgroundWork<std::string>>(
        [push = std::move(push)](kestrow::TWorkControl&) { return kestrow::PushDeadlock(push.Before, push.Box, push.Code); },
        [this] { QMetaObject::invokeMethod(this, &PushCheck::ended, Qt::QueuedConnection); });
}

// A queued call that finds no work, or work that has not finished yet, does nothing.
void PushCheck::ended() {
    if (!work_ || !work_->Done()) return;
    kestrow::TWorkEnd<std::string> end = work_->Take();
    work_.reset();  // its thread has ended: the join is immediate
    // Measured before the waiting push starts, because start() overwrites runningGeneration_.
    const bool current = runningGeneration_ == generation_;
    if (waiting_) {
        Push next = std::move(*waiting_);
        waiting_.reset();
        if (next.Generation == generation_) start(std::move(next));
    }
    if (!current) return;
    if (!end.Error.empty()) {
        emit failed(QString::fromStdString(end.Error));
        return;
    }
    emit checked(QString::fromStdString(end.Value.value_or(std::string())));
}
