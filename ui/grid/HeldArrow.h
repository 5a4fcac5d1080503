#pragma once
// Ending a spin box's own stepping while an arrow is held.

class QAbstractSpinBox;

/// A spin box steps on by itself while its arrow (the mouse button or the arrow key) is held,
/// until it sees the release. A modal box opened meanwhile takes that release, so the spin box
/// would step on forever: this gives it the release of both at once. Without a held arrow it
/// changes nothing.
void endHeldArrow(QAbstractSpinBox* spin);
