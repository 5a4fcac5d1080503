#pragma once
// The bar that plays a found path back: play and pause, a step back and forward, to the start
// and to the end, the speed in steps per second, and a slider over the steps.

#include <QTimer>
#include <QWidget>

class QLabel;
class QSlider;
class QSpinBox;
class QToolButton;

class PlayerBar : public QWidget {
    Q_OBJECT
public:
    explicit PlayerBar(QWidget* parent = nullptr);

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
};
