#pragma once
// The about panel's links and the about box.

#include "WindowSeams.h"

class QLabel;
class QWidget;

enum class MakerLink { Mail, Web };

/// The about panel's labels: the program's name and version, the author, the two links and the
/// rights notice.
struct AboutLabels {
    QLabel* name;
    QLabel* author;
    QLabel* mail;
    QLabel* url;
    QLabel* rights;
};

/// Places the about panel's labels in `panel`, which is `width` pixels wide; the links look like
/// links, and the other labels keep the pointer from the panel's bare area, as the links' hover
/// rules expect.
AboutLabels newAboutLabels(QWidget* panel, int width);

/// A link's look: red and plain under the pointer, else navy and underlined.
void setLinkLook(QLabel* link, bool hovered);

/// Hands the maker's mail address or web address to the desktop; the result is ignored.
void openMakerLink(const WindowSeams& seams, MakerLink link);

/// The program's name, version, purpose and the maker's addresses, in the about box.
void showAboutBox(const WindowSeams& seams, QWidget* parent);
