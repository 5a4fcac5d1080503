/*
 * Restyles a form with one style sheet that matches only marked widgets. kindOf sorts a widget
 * into one TSkinControl kind, tagOf finds the tag it carries or inherits, and skins combines both
 * with Active and SkinControls. apply marks the form and every accepted control, then sets the
 * sheet once, so the marks are already in place when the sheet's selectors are matched.
 */
#include "SkinData.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// The first matching test wins; a widget of no listed kind gets 0, which no SkinControls mask can
// accept.
unsigned kindOf(const QWidget* w) {
    using S = TSkinData;
    if (qobject_cast<const QMenuBar*>(w)) return S::xcMainMenu;
    if (qobject_cast<const QMenu*>(w)) return S::xcPopupMenu;
    if (qobject_cast<const QToolBar*>(w)) return S::xcToolbar;
    if (qobject_cast<const QComboBox*>(w)) return S::xcCombo;
    if (qobject_cast<const QCheckBox*>(w)) return S::xcCheckBox;
    if (qobject_cast<const QRadioButton*>(w)) return S::xcRadioButton;
    if (qobject_cast<const QProgressBar*>(w)) return S::xcProgress;
    if (qobject_cast<const QScrollBar*>(w)) return S::xcScrollbar;
    if (qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w))
        return S::xcEdit;
    // A push button with an icon is xcBitBtn, one without is xcButton, so the mask can restyle one
    // kind and not the other.
    if (auto* b = qobject_cast<const QPushButton*>(w)) return b->icon().isNull() ? S::xcButton : S::xcBitBtn;
    if (qobject_cast<const QToolButton*>(w)) return S::xcSpeedButton;
    if (qobject_cast<const QStatusBar*>(w)) return S::xcStatusBar;
    if (qobject_cast<const QGroupBox*>(w)) return S::xcGroupBox;
    if (qobject_cast<const QTabBar*>(w)) return S::xcTab;
    // Bare frames are the panels, and so are framed labels (a panel showing a caption);
    // plain labels, splitters and scroll areas are frames too but no panels.
    if (w->metaObject() == &QFrame::staticMetaObject) return S::xcPanel;
    // A label counts as a panel only if it has a frame; a plain label is skipped.
    if (auto* l = qobject_cast<const QLabel*>(w); l && l->frameShape() != QFrame::NoFrame) return S::xcPanel;
    return 0;
}

// A control's tag, inherited by the parts a composite control is made of (a spin box's
// line edit, a scroll area's bars), so that tagging the control exempts all of it.
int tagOf(const QWidget* w, const QWidget* form) {
    // The nearest tagged widget wins, even with tag 0: a child tagged 0 inside a parent tagged
    // DisableTag is still skinned. The walk stops before the form, so a tag on the form itself is
    // never read.
    for (const QWidget* p = w; p && p != form; p = p->parentWidget()) {
        const QVariant tag = p->property("tag");
        if (tag.isValid()) return tag.toInt();
    }
    // With no tag anywhere the result is 0, which differs from the default DisableTag of 99.
    return 0;
}

}  // namespace

bool TSkinData::skins(const QWidget* control) const {
    const unsigned kind = kindOf(control);
    if (!Active || !(kind & SkinControls)) return false;
    // The walk ends at the control's top-level window.
    return tagOf(control, control->window()) != DisableTag;
}

void TSkinData::apply(QWidget* form) const {
    if (!Active || !form) return;
    // The form gets a string mark; the theme has a rule only for "form", so a dialog's own
    // background is left alone.
    form->setProperty(kMark, SkinFormtype == sfMainform ? "form" : "dialog");
    // findChildren reaches widgets at any depth, but only those present now; widgets added later
    // stay unmarked.
    for (QWidget* w : form->findChildren<QWidget*>())
        if (skins(w)) w->setProperty(kMark, true);
    form->setStyleSheet(theme());
}

// The sheet has rules only for frames, push and tool buttons, combo boxes, plain text edits,
// status bars and scroll bars; a marked control of any other kind keeps its platform look.
QString TSkinData::theme() {
    // A quiet blue-grey theme. Every rule asks for the mark, so unmarked controls keep the
    // platform's look.
    return QStringLiteral(R"(
*[skinned="form"] { background-color: #e4e9f0; }
QFrame[skinned="true"] { background-color: #e4e9f0; border: 1px solid #a7b3c4; }
QPushButton[skinned="true"] {
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbfcfe, stop:1 #d6dfeb);
    border: 1px solid #8496b0; border-radius: 3px; padding: 0px 2px; color: #1b2a3d;
}
QPushButton[skinned="true"]:hover { background-color: #eef3fa; border-color: #5a7bb0; }
QPushButton[skinned="true"]:pressed { background-color: #c5d3e6; }
QToolButton[skinned="true"] { border: 1px solid transparent; border-radius: 3px; padding: 0px; color: #1b2a3d; }
QToolButton[skinned="true"]:hover { border-color: #8496b0; background-color: #eef3fa; }
QToolButton[skinned="true"]:checked { border-color: #5a7bb0; background-color: #c5d3e6; }
QPushButton[skinned="true"]:disabled { color: #8d99a8; background-color: #e9edf2; border-color: #b4bfcd; }
QToolButton[skinned="true"]:disabled { color: #8d99a8; }
QToolButton[skinned="true"]:checked:disabled { border-color: #b4bfcd; background-color: #dde4ed; }
QComboBox[skinned="true"] { border: 1px solid #8496b0; border-radius: 2px; padding: 0px 2px; background: white;
    selection-background-color: #5a7bb0; selection-color: white; }
QComboBox[skinned="true"] QAbstractItemView { background: white; color: #1b2a3d;
    selection-background-color: #5a7bb0; selection-color: white; }
QPlainTextEdit[skinned="true"] { border: 1px solid #8496b0; background: white; }
QStatusBar[skinned="true"] { background-color: #d6dfeb; }
QScrollBar[skinned="true"]:horizontal { height: 14px; background: #e4e9f0; }
QScrollBar[skinned="true"]:vertical { width: 14px; background: #e4e9f0; }
QScrollBar[skinned="true"]::handle { background: #b4c2d6; border: 1px solid #8496b0; border-radius: 3px; }
QScrollBar[skinned="true"]::handle:horizontal { min-width: 16px; }
QScrollBar[skinned="true"]::handle:vertical { min-height: 16px; }
QScrollBar[skinned="true"]::add-line, QScrollBar[skinned="true"]::sub-line { width: 0px; height: 0px; }
)");
}
