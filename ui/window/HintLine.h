#pragma once
// The window's hint line, along its foot: the hint of the control under the pointer, and between
// hints a standing note the window leaves there (which level and box are chosen, why a command
// did nothing). A message wider than the line ends in an ellipsis and is whole in its tool tip.

#include <QStatusBar>

class HintLine : public QStatusBar {
    Q_OBJECT
public:
    explicit HintLine(QWidget* parent = nullptr);

    /// A control's hint, or the standing note again when the pointer is on no control with one.
    void showHint(const QString& hint);
    /// The note shown between hints from now on; empty for none.
    void showNote(const QString& note);
    const QString& note() const { return note_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int textWidth() const;
    void fitToolTip();

    QString note_;
};
