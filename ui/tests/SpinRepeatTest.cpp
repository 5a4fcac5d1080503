// A spin box whose change fails while its arrow is held (with the mouse, or with the key held
// down): the error box takes the release, and the spin box must not go on stepping by itself.

#include <QKeyEvent>
#include <QSpinBox>
#include <QStyleOptionSpinBox>

#include <functional>

#include "FormFixture.h"
#include "SaveFaultForTests.h"

namespace {

QPoint UpArrowOf(QSpinBox* spin) {
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.subControls = QStyle::SC_SpinBoxUp;
    option.frame = true;
    return spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, spin).center();
}

void PressUpKey(QSpinBox* spin, bool autoRepeat) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(spin, &press);
}

struct HeldArrow {
    const char* what;
    int savesThatWork;                       // before the one that fails
    std::function<void(QSpinBox*)> hold;     // the failing step happens here
    std::function<void(QSpinBox*)> release;  // what the box took: sent only after the check
};

using SpinRepeatTest = StartedForm;

TEST_F(SpinRepeatTest, AFailedChangeWhileTheArrowIsHeldEndsTheRepeat) {
    const HeldArrow arrows[] = {
        {"mouse on the up arrow", 0, [](QSpinBox* s) { QTest::mousePress(s, Qt::LeftButton, {}, UpArrowOf(s)); },
         [](QSpinBox* s) { QTest::mouseRelease(s, Qt::LeftButton, {}, UpArrowOf(s)); }},
        {"up key held down", 1,
         [](QSpinBox* s) {
             s->setFocus();
             PressUpKey(s, false);
             PressUpKey(s, true);  // the key repeats: this step fails, and the spin box takes over
         },
         [](QSpinBox* s) { QTest::keyRelease(s, Qt::Key_Up); }},
    };
    QSpinBox* spin = ui().SECellWidth;
    // The error box takes the button's release, and on a desktop whose window manager is slow
    // to hand it the focus, the spin box learns of neither: the recording seam stands for that.
    for (const HeldArrow& arrow : arrows) {
        SCOPED_TRACE(arrow.what);
        spin->setValue(8);  // a save that works: the next failure is told again
        errors.clear();
        const int start = spin->value();
        const kestrow::test_seam::TScopedSaveHook failing(kestrow::test_seam::FailSavesAfter(arrow.savesThatWork, ENOSPC));
        arrow.hold(spin);
        QCoreApplication::processEvents();  // the input event is over: the box shows
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].left(18), "Cannot create file");
        const int stepped = spin->value();
        EXPECT_GT(stepped, start);
        // Long enough for a held arrow to step several times.
        const int threshold = spin->style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, spin);
        const int rate = spin->style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, spin);
        QTest::qWait(threshold + 4 * rate + 100);
        EXPECT_EQ(spin->value(), stepped);
        EXPECT_EQ(errors.size(), 1u);
        arrow.release(spin);
    }
}

}  // namespace
