#pragma once
// The window's kinds of control as its stored description makes them: each carries its name as
// object name, its hint as tool tip and as the hint line's text, and its place in its panel.

#include <QBoxLayout>
#include <QFrame>
#include <QIcon>
#include <QRect>
#include <QString>

class QColor;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;
class QWidget;

namespace kestrow {
enum class TSearchKind;
}

/// Gives every control of the window the window's own font: some kinds of control bring the
/// platform's own, and popup menus take the application's.
void useWindowFont(QWidget* window);

/// A control's hint: its tool tip, and the text the hint line shows while the pointer is on it.
void setHint(QWidget* control, const QString& hint);

/// A panel with the bevel given (Plain: none).
QFrame* newPanel(QWidget* parent, const char* name, QFrame::Shadow bevel);
/// A speed button of the paint tools' group, its picture above its caption.
QToolButton* newSpeedButton(QWidget* parent, const char* name, int left, const QString& caption, const QString& hint,
                            const QColor& paints);
/// A button, with a 16 x 16 picture when one is given.
QPushButton* newButton(QWidget* parent, const char* name, QRect place, const QString& caption, const QString& hint,
                       const QIcon& picture = {});
/// A size field of the left column, stepping by 1.
QSpinBox* newSpinEdit(QWidget* parent, const char* name, QRect place, int minimum, int maximum, int value,
                      const QString& hint);
QLabel* newLabel(QWidget* parent, const char* name, QPoint at, const QString& caption);
/// The list of the searches of one kind, by their captions in the catalog; the user may type.
QComboBox* newSearchList(QWidget* parent, const char* name, QRect place, kestrow::TSearchKind kind);
/// A box layout of `owner` (none: to be added to another layout), edge to edge: no margins,
/// `spacing` pixels between its items.
QBoxLayout* newTightBox(QBoxLayout::Direction direction, QWidget* owner, int spacing = 0);
