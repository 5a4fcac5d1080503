#pragma once
// A small picture of the whole map in a corner of the grid, with the part in view framed: shown
// while the map is clearly larger than the view; a click or a drag on it moves the view there.

#include <QFrame>
#include <QImage>
#include <QTimer>

class CellGrid;

class MapOverview : public QFrame {
    Q_OBJECT
public:
    /// The picture's longest side, in pixels.
    static constexpr int kSide = 140;

    /// Lies over the grid's view, in its top right corner; follows the grid by its signals.
    explicit MapOverview(CellGrid* grid);

    /// The view shows less than this part of the map across or down: the overview shows. A map
    /// only a little larger than the view is seen by a short scroll, and the picture would only
    /// cover a corner of it.
    static constexpr double kShownPart = 0.9;
    /// Whether a view of `view` pixels on a map of `map` pixels shows less than kShownPart of it
    /// across or down.
    static bool mapClearlyLarger(QSize view, QSize map);

    /// Whether it may show at all (the View menu's entry); it shows only while the map is
    /// clearly larger than the view.
    void setWanted(bool wanted);
    bool wanted() const { return wanted_; }
    /// The picture as last drawn: a pixel for each block of cells a side.
    const QImage& picture() const { return picture_; }
    /// Cells a side for each of the picture's pixels.
    int cellsPerPixel() const { return cells_; }
    /// Draws the picture again from the grid's cells (a burst of changes does so once, later).
    void redraw();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void follow();
    void place();
    void moveViewTo(QPoint pixel);

    CellGrid* grid_;
    QImage picture_;
    int cells_ = 1;
    bool wanted_ = true;
    bool stale_ = true;
    QTimer redrawSoon_;  // changes of cells come in bursts (a stroke, a search): drawn once after
};
