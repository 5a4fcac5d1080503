#pragma once
// The about panel's links and the about box.

#include "WindowSeams.h"

class QLabel;
class QWidget;

enum class MakerLink { Mail, Web };

/// A link's look: red and plain under the pointer, else navy and underlined.
void setLinkLook(QLabel* link, bool hovered);

/// Hands the maker's mail address or web address to the desktop; the result is ignored.
void openMakerLink(const WindowSeams& seams, MakerLink link);

/// The program's name, version, purpose and the maker's addresses, in the about box.
void showAboutBox(const WindowSeams& seams, QWidget* parent);
