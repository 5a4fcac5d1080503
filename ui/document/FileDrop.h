#pragma once
// A map file dropped on the window opens in the document, as "Open Map" opens it.

#include <QObject>

class MapDocument;
class QWidget;
class WorkRunner;

/// Watches `window` for a drag of one local file; the drop opens it after the unsaved-changes
/// question. While work runs the drop is refused and the hint line says why.
class FileDrop : public QObject {
public:
    FileDrop(QWidget* window, MapDocument& document, WorkRunner& runner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MapDocument& document_;
    WorkRunner& runner_;
};
