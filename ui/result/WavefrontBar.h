#pragma once
// The slider over a search's layers: at layer d the grid shows the cells the search had reached
// up to that distance (in moves, or in pushes for a push search).

#include <QWidget>

class QLabel;
class QSlider;

class WavefrontBar : public QWidget {
    Q_OBJECT
public:
    explicit WavefrontBar(QWidget* parent = nullptr);

    /// Layers 0 to deepest, the slider at the deepest; `unit` names the distance, "moves" or "pushes".
    void setLayers(int deepest, const QString& unit);
    int layer() const;
    void setLayer(int d);
    /// What the bar says beside the slider.
    void setCountText(const QString& text);

signals:
    void layerChanged(int layer);

private:
    QLabel* unit_ = nullptr;
    QSlider* slider_ = nullptr;
    QLabel* count_ = nullptr;
};
