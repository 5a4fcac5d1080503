/*
 * Lets a single local file dropped on the window open as a map. The filter sits on the window and
 * accepts a drag only when it brings exactly one local file. On the drop, unless the runner
 * refuses, it hands the open to the event loop.
 */
#include "FileDrop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "MapDocument.h"
#include "WorkRunner.h"

namespace {

/// The one local file a drag brings, or empty.
QString draggedFile(const QMimeData* data) {
    // Several files, a remote URL or no URLs at all give empty, so such a drag is never accepted.
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile()) return {};
    return data->urls().front().toLocalFile();
}

}  // namespace

FileDrop::FileDrop(QWidget* window, MapDocument& document, WorkRunner& runner)
    : QObject(window), document_(document), runner_(runner) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::DragEnter) {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        if (!draggedFile(enter->mimeData()).isEmpty()) enter->acceptProposedAction();
        // The drag-enter is consumed either way; left unaccepted, no drop follows.
        return true;
    }
    if (event->type() != QEvent::Drop) return QObject::eventFilter(watched, event);
    auto* drop = static_cast<QDropEvent*>(event);
    const QString path = draggedFile(drop->mimeData());
    // A refused drop is still consumed, so the window sees none.
    if (path.isEmpty() || runner_.refuses()) return true;
    drop->acceptProposedAction();
    // Opened once the drop is over: the question about unsaved changes may show first.
    QTimer::singleShot(0, &document_, [document = &document_, path] { document->openAsking(path); });
    return true;
}
