/*
 * Styles the about panel's links and shows the maker's addresses and the about box. The address
 * and about-box functions each go through a WindowSeams callback and return doing nothing when
 * that callback is empty.
 */
#include "AboutPanel.h"

#include <QLabel>
#include <QUrl>

#include "AboutLinks.h"

// Font and palette are taken as copies, changed and set back on the label, so only this link
// changes.
void setLinkLook(QLabel* link, bool hovered) {
    QFont font = link->font();
    font.setUnderline(!hovered);
    link->setFont(font);
    QPalette colours = link->palette();
    colours.setColor(QPalette::WindowText, hovered ? QColor(255, 0, 0) : QColor(0, 0, 128));
    link->setPalette(colours);
}

// A mail link becomes a mailto: URL made from the address; a web link is read from Latin-1 text.
void openMakerLink(const WindowSeams& seams, MakerLink link) {
    if (!seams.openUrl) return;
    seams.openUrl(link == MakerLink::Mail ? QUrl(QStringLiteral("mailto:") + kMakerMail)
                                          : QUrl(QString::fromLatin1(kMakerUrl)));
}

// The placeholder %4 appears twice in the template, and one arg fills both with the mail address.
void showAboutBox(const WindowSeams& seams, QWidget* parent) {
    if (!seams.showAbout) return;
    const QString text = QStringLiteral(
                             "<p><b>Kestrow</b> %1</p>"
                             "<p>A test bench for path searching on box-pushing grids: move paths and push "
                             "paths, found by breadth-first search and A*.</p>"
                             "<p>%2<br>%3</p>"
                             "<p><a href=\"mailto:%4\">%4</a><br><a href=\"%5\">%5</a></p>")
                             .arg(QStringLiteral(KESTROW_VERSION), QString::fromUtf8(kAuthorLine),
                                  QString::fromUtf8(kRightsNotice), QString::fromUtf8(kMakerMail),
                                  QString::fromUtf8(kMakerUrl));
    seams.showAbout(parent, QStringLiteral("About Kestrow"), text);
}
