/*
 * A replay bar whose buttons, slider, step label and speed box all work on one step index from 0
 * to count_. setStep is the one place a step the user chooses is set; it emits stepChanged. The
 * timer calls tick every 1000 / speed milliseconds until the last step. The Space and Ctrl keys
 * are added to the bar and, through addKeysTo, to other views, and they work only while the bar
 * shows. The plain arrow, Home and End keys work only while the focus is in the bar. showStep and
 * showPlaying keep the slider, the label and the play button in line with the state, and showStep
 * quiets the slider so that setting its value does not call setStep again.
 */
#include "PlayerBar.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace {

QToolButton* newPlayerButton(QWidget* parent, const char* name, QStyle::StandardPixmap picture, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(parent->style()->standardIcon(picture));
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setAutoRaise(true);
    // A click on a button gives the bar the focus, and with it the player's keys.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

PlayerBar::PlayerBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PlayerBar"));
    setFocusPolicy(Qt::ClickFocus);
    setToolTip(keysHelp());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(2);
    start_ = newPlayerButton(this, "bbReplayStart", QStyle::SP_MediaSkipBackward, "To the start (Ctrl+Shift+Left)");
    back_ = newPlayerButton(this, "bbReplayBack", QStyle::SP_MediaSeekBackward, "One step back (Ctrl+Left)");
    play_ = newPlayerButton(this, "bbReplayPlay", QStyle::SP_MediaPlay, "Play or pause (Space)");
    forward_ = newPlayerButton(this, "bbReplayForward", QStyle::SP_MediaSeekForward, "One step forward (Ctrl+Right)");
    end_ = newPlayerButton(this, "bbReplayEnd", QStyle::SP_MediaSkipForward, "To the end (Ctrl+Shift+Right)");
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("ReplaySlider"));
    slider_->setFocusPolicy(Qt::NoFocus);
    slider_->setToolTip(QStringLiteral("The step of the path shown"));
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("ReplayStep"));
    label_->setTextFormat(Qt::PlainText);
    // The label's width is reserved for a seven-digit step and count, so it does not widen as the
    // numbers grow.
    label_->setMinimumWidth(label_->fontMetrics().horizontalAdvance(QStringLiteral("Step 8888888 / 8888888")));
    speed_ = new QSpinBox(this);
    speed_->setObjectName(QStringLiteral("SEReplaySpeed"));
    // The lowest speed of 1 keeps the divisor in 1000 / stepsPerSecond above zero: 10 steps/s
    // gives 100 ms, and 200 gives 5 ms.
    speed_->setRange(1, 200);
    speed_->setValue(10);
    speed_->setSuffix(QStringLiteral(" steps/s"));
    speed_->setToolTip(QStringLiteral("Steps per second"));
    for (QWidget* control : std::initializer_list<QWidget*>{start_, back_, play_, forward_, end_}) row->addWidget(control);
    row->addWidget(slider_, 1);
    row->addWidget(label_);
    row->addWidget(speed_);

    connect(start_, &QToolButton::clicked, this, &PlayerBar::toStart);
    connect(back_, &QToolButton::clicked, this, &PlayerBar::stepBack);
    connect(play_, &QToolButton::clicked, this, &PlayerBar::togglePlay);
    connect(forward_, &QToolButton::clicked, this, &PlayerBar::stepForward);
    connect(end_, &QToolButton::clicked, this, &PlayerBar::toEnd);
    // A drag of the slider goes through setStep, which clamps it and emits stepChanged.
    connect(slider_, &QSlider::valueChanged, this, &PlayerBar::setStep);
    connect(speed_, &QSpinBox::valueChanged, this, [this](int stepsPerSecond) { timer_.setInterval(1000 / stepsPerSecond); });
    timer_.setInterval(1000 / speed_->value());
    connect(&timer_, &QTimer::timeout, this, &PlayerBar::tick);
    showStep();
    showPlaying();
    addKeysTo(this);
    // Focused, the bar takes the plain keys of a player as well.
    const std::pair<QKeySequence, void (PlayerBar::*)()> own[] = {
        {QKeySequence(Qt::Key_Left), &PlayerBar::stepBack},
        {QKeySequence(Qt::Key_Right), &PlayerBar::stepForward},
        {QKeySequence(Qt::Key_Home), &PlayerBar::toStart},
        {QKeySequence(Qt::Key_End), &PlayerBar::toEnd},
    };
    for (const auto& [sequence, action] : own) {
        // WidgetWithChildrenShortcut: these keys fire only while the focus is in the bar or one of
        // its children.
        auto* key = new QShortcut(sequence, this, this, action, Qt::WidgetWithChildrenShortcut);
        keys_.push_back(key);
    }
}

QString PlayerBar::keysHelp() {
    return QStringLiteral("Player keys, with the focus on the grid or on this bar: Space plays and pauses, "
                          "Ctrl+Left and Ctrl+Right step, Ctrl+Shift+Left and Ctrl+Shift+Right go to the start "
                          "and the end");
}

void PlayerBar::addKeysTo(QWidget* view) {
    const std::pair<QKeySequence, void (PlayerBar::*)()> keys[] = {
        {QKeySequence(Qt::Key_Space), &PlayerBar::togglePlay},
        {QKeySequence(Qt::CTRL | Qt::Key_Left), &PlayerBar::stepBack},
        {QKeySequence(Qt::CTRL | Qt::Key_Right), &PlayerBar::stepForward},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Left), &PlayerBar::toStart},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Right), &PlayerBar::toEnd},
    };
    for (const auto& [sequence, action] : keys) {
        auto* key = new QShortcut(sequence, view, this, action, Qt::WidgetWithChildrenShortcut);
        // A key starts enabled only if the bar shows now; showEvent and hideEvent switch every
        // kept key after that.
        key->setEnabled(isVisible());
        keys_.push_back(key);
    }
}

void PlayerBar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    for (QShortcut* key : keys_)
        if (key) key->setEnabled(true);
}

void PlayerBar::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Hidden, the player takes no key: the grid has them all as before.
    for (QShortcut* key : keys_)
        if (key) key->setEnabled(false);
}

void PlayerBar::setStepCount(int count) {
    pause();
    // A negative count becomes 0. The step goes back to 0 without emitting stepChanged, and the
    // page step is a twentieth of the steps, at least 1 (400 steps give 20).
    count_ = std::max(0, count);
    step_ = 0;
    const QSignalBlocker quiet(slider_);
    slider_->setRange(0, count_);
    slider_->setPageStep(std::max(1, count_ / 20));
    showStep();
}

void PlayerBar::setStep(int k) {
    // Out-of-range steps are clamped (count_ + 5 becomes count_), and a step equal to the current
    // one emits nothing.
    k = std::clamp(k, 0, count_);
    if (k == step_) return;
    step_ = k;
    showStep();
    emit stepChanged(step_);
}

void PlayerBar::togglePlay() {
    if (isPlaying()) {
        pause();
        return;
    }
    // With no steps there is nothing to play. From the last step, playing starts again at 0, and
    // that emits stepChanged.
    if (count_ == 0) return;
    if (step_ == count_) setStep(0);
    timer_.start();
    showPlaying();
}

void PlayerBar::pause() {
    timer_.stop();
    showPlaying();
}

void PlayerBar::tick() {
    // With count 3, the ticks show steps 1, 2 and 3, and the timer stops at 3.
    setStep(step_ + 1);
    if (step_ >= count_) pause();
}

void PlayerBar::showStep() {
    const QSignalBlocker quiet(slider_);
    slider_->setValue(step_);
    label_->setText(QStringLiteral("Step %1 / %2").arg(step_).arg(count_));
}

void PlayerBar::showPlaying() {
    const bool playing = isPlaying();
    // The play button shows Pause while playing and Play otherwise, following isPlaying().
    play_->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    play_->setText(playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
}
