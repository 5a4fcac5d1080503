/*
 * Builds the about panel's labels, gives the two link labels their hover look, and opens the
 * maker's addresses or the about box through the window's seams. newAboutLabels places five labels
 * at fixed points, styles the mail and web labels with setLinkLook, and attaches a filter that
 * hides any label that would reach past the panel's content edge. openMakerLink and showAboutBox
 * do nothing when the seam they need is empty.
 */
#include "AboutPanel.h"

#include <QEvent>
#include <QLabel>
#include <QUrl>

#include <utility>
#include <vector>

#include "AboutLinks.h"
#include "ClassicControls.h"

namespace {

// Shows only the labels a panel holds whole: a short window leaves no line cut in half at the
// panel's foot (the Help menu's About box has them all).
class WholeLabelsOnly : public QObject {
public:
    // The filter is made a child of the panel, so the panel deletes it, and it reacts only to the
    // panel's own events.
    WholeLabelsOnly(QWidget* panel, std::vector<QLabel*> labels) : QObject(panel), panel_(panel), labels_(std::move(labels)) {
        panel->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == panel_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
            const int foot = panel_->contentsRect().bottom();
            // A label shows only when its bottom is at or above the content bottom: in a panel
            // whose content ends at y 110, a label ending at 120 is hidden.
            for (QLabel* label : labels_) label->setVisible(label->geometry().bottom() <= foot);
        }
        // Returning false lets the panel still handle its resize and show events itself.
        return false;
    }

private:
    QWidget* panel_;
    std::vector<QLabel*> labels_;
};

}  // namespace

AboutLabels newAboutLabels(QWidget* panel, int width) {
    AboutLabels about{};
    about.name = newLabel(panel, "Label5", {8, 8}, "Kestrow\n              Ver 1.1.0   2004.06.01");
    about.author = newLabel(panel, "LabelAuthor", {8, 40}, kAuthorLine);
    about.mail = newLabel(panel, "LabelMail", {8, 63}, QStringLiteral("EMail: ") + kMakerMail);
    setHint(about.mail, "Mail the author");
    about.url = newLabel(panel, "LabelURL", {8, 83}, QStringLiteral("URL: ") + kMakerUrl);
    setHint(about.url, "Visit the author's website");
    // Made here rather than with newLabel, so that the notice can wrap within a set width.
    about.rights = new QLabel(kRightsNotice, panel);
    about.rights->setObjectName(QStringLiteral("LabelRights"));
    about.rights->setTextFormat(Qt::PlainText);
    about.rights->setWordWrap(true);
    // With width 196 the notice is 180 pixels wide, and heightForWidth gives its wrapped height at
    // that width.
    const int rightsWidth = width - 4 - 12;
    about.rights->setGeometry(6, 104, rightsWidth, about.rights->heightForWidth(rightsWidth));
    for (QLabel* link : {about.mail, about.url}) {
        link->setCursor(Qt::PointingHandCursor);
        link->setAttribute(Qt::WA_TranslucentBackground);
        setLinkLook(link, false);
    }
    for (QLabel* text : {about.name, about.author, about.rights}) text->setAttribute(Qt::WA_NoMousePropagation);
    new WholeLabelsOnly(panel, {about.name, about.author, about.mail, about.url, about.rights});
    return about;
}

void setLinkLook(QLabel* link, bool hovered) {
    QFont font = link->font();
    font.setUnderline(!hovered);
    link->setFont(font);
    QPalette colours = link->palette();
    colours.setColor(QPalette::WindowText, hovered ? QColor(255, 0, 0) : QColor(0, 0, 128));
    link->setPalette(colours);
}

void openMakerLink(const WindowSeams& seams, MakerLink link) {
    if (!seams.openUrl) return;
    // The mail address gets the mailto: scheme; the web address is used as it stands.
    seams.openUrl(link == MakerLink::Mail ? QUrl(QStringLiteral("mailto:") + kMakerMail)
                                          : QUrl(QString::fromLatin1(kMakerUrl)));
}

void showAboutBox(const WindowSeams& seams, QWidget* parent) {
    if (!seams.showAbout) return;
    // The one arg call fills %1 to %5 in order; %4 and %5 each appear twice, as link target and as
    // link text.
    const QString text = QStringLiteral(
                             "<p><b>Kestrow</b> %1</p>"
                             "<p>A test bench for path searching on box-pushing grids: move paths and push "
                             "paths, found by breadth-first searches, Dijkstra, A* and its weighted, greedy and "
                             "bidirectional forms, Jump Point Search and a search on a prepared map; "
                             "Compare All and the scenario list set them side by side.</p>"
                             "<p>%2<br>%3</p>"
                             "<p><a href=\"mailto:%4\">%4</a><br><a href=\"%5\">%5</a></p>")
                             .arg(QStringLiteral(KESTROW_VERSION), QString::fromUtf8(kAuthorLine),
                                  QString::fromUtf8(kRightsNotice), QString::fromUtf8(kMakerMail),
                                  QString::fromUtf8(kMakerUrl));
    seams.showAbout(parent, QStringLiteral("About Kestrow"), text);
}
