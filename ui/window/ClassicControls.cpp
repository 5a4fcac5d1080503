#include "ClassicControls.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "Pictures.h"
#include "SearchCatalog.h"

namespace {

// Every control carries its name, so that a test or a style finds it by that name.
template <class Control>
Control* named(Control* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

}  // namespace

void useWindowFont(QWidget* window) {
    const QFont& windowFont = window->font();
    for (QWidget* control : window->findChildren<QWidget*>())
        if (control->font().family() != windowFont.family() || control->font().pointSize() != windowFont.pointSize()) {
            QFont own = control->font();
            own.setFamily(windowFont.family());
            own.setPointSize(windowFont.pointSize());
            control->setFont(own);
        }
}

void setHint(QWidget* control, const QString& hint) {
    control->setToolTip(hint);
    control->setStatusTip(hint);
}

QFrame* newPanel(QWidget* parent, const char* name, QFrame::Shadow bevel) {
    auto* panel = named(new QFrame(parent), name);
    panel->setFrameStyle(bevel == QFrame::Plain ? QFrame::NoFrame : (QFrame::Panel | bevel));
    panel->setLineWidth(1);
    return panel;
}

QToolButton* newSpeedButton(QWidget* parent, const char* name, int left, const QString& caption, const QString& hint,
                            const QColor& paints) {
    auto* button = named(new QToolButton(parent), name);
    button->setGeometry(left, 8, 32, 37);
    button->setText(caption);
    setHint(button, hint);
    button->setIcon(pictures::paintTool(paints));
    button->setIconSize({16, 16});
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setCheckable(true);
    return button;
}

QPushButton* newButton(QWidget* parent, const char* name, QRect place, const QString& caption, const QString& hint,
                       const QIcon& picture) {
    auto* button = named(new QPushButton(caption, parent), name);
    button->setGeometry(place);
    if (!hint.isEmpty()) setHint(button, hint);
    if (!picture.isNull()) {
        button->setIcon(picture);
        button->setIconSize({16, 16});
    }
    button->setAutoDefault(false);
    return button;
}

QSpinBox* newSpinEdit(QWidget* parent, const char* name, QRect place, int minimum, int maximum, int value,
                      const QString& hint) {
    auto* spin = named(new QSpinBox(parent), name);
    spin->setGeometry(place);
    spin->setRange(minimum, maximum);
    spin->setSingleStep(1);
    spin->setValue(value);
    // Typed text is one change when the typing ends (Enter, or the field losing the focus), so
    // that a map never passes through the sizes its digits spell on the way; an arrow or a
    // wheel step is a change at once. Text out of range is held back by the validator and
    // corrected to the nearest bound when the field is left.
    spin->setKeyboardTracking(false);
    spin->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    setHint(spin, hint);
    return spin;
}

QLabel* newLabel(QWidget* parent, const char* name, QPoint at, const QString& caption) {
    auto* label = named(new QLabel(caption, parent), name);
    label->setTextFormat(Qt::PlainText);
    label->move(at);
    label->adjustSize();
    return label;
}

QComboBox* newSearchList(QWidget* parent, const char* name, QRect place, kestrow::TSearchKind kind) {
    auto* combo = named(new QComboBox(parent), name);
    combo->setGeometry(place);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (const kestrow::TSearchEntry& search : kestrow::SearchCatalog())
        if (search.Kind == kind) combo->addItem(QString::fromUtf8(search.Caption.data(), qsizetype(search.Caption.size())));
    // The grid searches follow the move searches, so that the first entries keep their indices.
    if (kind == kestrow::TSearchKind::Move)
        for (const kestrow::TSearchEntry& search : kestrow::GridSearchCatalog())
            combo->addItem(QString::fromUtf8(search.Caption.data(), qsizetype(search.Caption.size())));
    combo->setEditText(QStringLiteral("Breadth-First Search"));
    setHint(combo, QStringLiteral("Select the algorithm"));
    return combo;
}

QBoxLayout* newTightBox(QBoxLayout::Direction direction, QWidget* owner, int spacing) {
    auto* box = new QBoxLayout(direction, owner);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(spacing);
    return box;
}
