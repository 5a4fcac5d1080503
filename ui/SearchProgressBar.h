#pragma once
// The status bar's view of a search that runs on a worker thread: which search, run k of n,
// the states taken up so far, a bar, and the Cancel button.

#include <QWidget>

#include "BackgroundWork.h"

class QLabel;
class QProgressBar;
class QPushButton;

class SearchProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit SearchProgressBar(QWidget* parent = nullptr);

    /// Shows how far the work has come: "Comparing 3 of 7: A* H=dx+dy (BM), run 2 of 10: 1,310,720
    /// states"; the bar counts the runs of a comparison and only moves for a single run.
    void showProgress(const kestrow::TWorkProgress& progress);
    QString text() const;
    int value() const;

signals:
    void cancelClicked();

private:
    QLabel* text_;
    QProgressBar* bar_;
    QPushButton* cancel_;
};
