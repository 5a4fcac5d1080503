// Destroying the shown window in the middle of an edit: no handler may run on a window whose
// workspace is being released, whatever the closing controls do on their way out.

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyleOptionSpinBox>

#include <functional>

#include "FormFixture.h"

namespace {

struct UnfinishedEdit {
    const char* what;
    std::function<void(TForm1&)> begin;  // leaves the edit pending
};

// Types into a control's edit field after selecting all of it, so the text replaces the old one.
void TypeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

QLineEdit* FieldOf(QSpinBox* spin) { return spin->findChild<QLineEdit*>(); }

// Presses the spin box's up arrow and keeps it held.
void HoldUpArrow(QSpinBox* spin) {
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.subControls = QStyle::SC_SpinBoxUp;
    option.frame = true;
    const QRect up = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, spin);
    QTest::mousePress(spin, Qt::LeftButton, {}, up.center());
}

using WindowLifetimeTest = FormTest;

TEST_F(WindowLifetimeTest, DestroyingTheWindowMidEditRunsNoHandler) {
    const UnfinishedEdit edits[] = {
        {"move list text typed", [](TForm1& f) { TypeInto(Controls(f).ComboBox1->lineEdit(), "(8"); }},
        {"push list text typed", [](TForm1& f) { TypeInto(Controls(f).ComboBox2->lineEdit(), "A"); }},
        {"map width below its range", [](TForm1& f) { TypeInto(FieldOf(Controls(f).SEMapWidth), "5"); }},
        {"map height below its range", [](TForm1& f) { TypeInto(FieldOf(Controls(f).SEMapHeight), "3"); }},
        {"cell size below its range", [](TForm1& f) { TypeInto(FieldOf(Controls(f).SECellWidth), "1"); }},
        {"spin arrow held", [](TForm1& f) { HoldUpArrow(Controls(f).SEMapWidth); }},
        {"grid stroke held", [](TForm1& f) {
             QWidget* view = Controls(f).StringGrid1->viewport();
             QTest::mousePress(view, Qt::LeftButton, {}, Controls(f).StringGrid1->cellRect(2, 2).center());
         }},
    };
    for (const UnfinishedEdit& edit : edits) {
        SCOPED_TRACE(edit.what);
        StartForm();
        form->activateWindow();
        edit.begin(*form);
        const QByteArray settings = ReadBytes(SettingsFile());
        form.reset();
        QCoreApplication::processEvents();
        // A handler that ran on the way out would have written its setting.
        EXPECT_EQ(ReadBytes(SettingsFile()), settings);
        EXPECT_TRUE(errors.empty());
    }
}

}  // namespace
