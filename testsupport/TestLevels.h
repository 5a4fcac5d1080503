#pragma once
// Small box-pushing levels the tests share, as XSB text.

namespace leveltest {

/// Three boxes, three goals: the fourth row is "# @$$ #", two boxes side by side, and the box at
/// row 2, column 4 already stands on a goal. The first box of the row cannot go right, where
/// the second stands; a search blind to the second pushes it there.
inline constexpr const char* kTwoBoxesInARow =
    "Two in a row\n"
    "#######\n"
    "#     #\n"
    "#  .* #\n"
    "#     #\n"
    "# @$$ #\n"
    "#    .#\n"
    "#######\n";

}  // namespace leveltest
