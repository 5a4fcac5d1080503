#pragma once
// The legend of the cell colours, shown beside the grid on request.

#include <QFrame>

/// A column of colour swatches, each with the name of what it stands for, in the order
/// road, wall, start, box, end, searched, path, path crossed again.
class CellLegend : public QFrame {
    Q_OBJECT
public:
    explicit CellLegend(QWidget* parent = nullptr);
};
