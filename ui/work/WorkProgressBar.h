#pragma once
// The status bar's view of long work on a worker thread: what it does and how far it has come,
// a bar, and the Cancel button.

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
struct TWorkProgressText;

class WorkProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit WorkProgressBar(QWidget* parent = nullptr);

    /// Shows the words and moves the bar; a progress without a known end sweeps.
    void showProgress(const TWorkProgressText& progress);
    QString text() const;
    int value() const;

signals:
    void cancelClicked();

private:
    QLabel* text_;
    QProgressBar* bar_;
    QPushButton* cancel_;
};
