#pragma once
// The bar that plays a found path back: play and pause, a step back and forward, to the start
// and to the end, the speed in steps per second, and a slider over the steps.

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <vector>

class QLabel;
class QShortcut;
class QSlider;
class QSpinBox;
class QToolButton;

class PlayerBar : public QWidget {
    Q_OBJECT
public:
    explicit PlayerBar(QWidget* parent = nullptr);

    /// The player's keys, which work while the bar is shown and the focus is in it or in `view`
    /// (the grid it plays on): Space plays and pauses, Ctrl+Left and Ctrl+Right step, Ctrl+Shift+Left
    /// and Ctrl+Shift+Right go to the start and the end. The bar itself, focused by a click, also
    /// takes Left, Right, Home and End. Keys that the focused control uses stay its own.
    void addKeysTo(QWidget* view);
    /// The keys' help, for a tool tip or a hint.
    static QString keysHelp();

    /// A new path of `count` steps: back at step 0, paused.
    void setStepCount(int count);
    int stepCount() const { return count_; }
    int step() const { return step_; }
    bool isPlaying() const { return timer_.isActive(); }

    /// Goes to step k (clamped); tells stepChanged when it moved.
    void setStep(int k);
    void stepBack() { setStep(step_ - 1); }
    void stepForward() { setStep(step_ + 1); }
    void toStart() { setStep(0); }
    void toEnd() { setStep(count_); }
    /// Plays from where it stands (from the start when at the end), or pauses.
    void togglePlay();
    void pause();

signals:
    void stepChanged(int step);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void tick();
    void showStep();
    void showPlaying();

    int count_ = 0;
    int step_ = 0;
    QTimer timer_;
    QToolButton* start_ = nullptr;
    QToolButton* back_ = nullptr;
    QToolButton* play_ = nullptr;
    QToolButton* forward_ = nullptr;
    QToolButton* end_ = nullptr;
    QSlider* slider_ = nullptr;
    QSpinBox* speed_ = nullptr;
    QLabel* label_ = nullptr;
    std::vector<QPointer<QShortcut>> keys_;  // some belong to the view they act in
};
