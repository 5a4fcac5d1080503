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

/// Three boxes, three goals, the man at (3, 3): the first box not on a goal is at (2, 2), the
/// first free goal at (3, 7). The play and the solver tests of the window share it.
inline constexpr const char* kThreeBoxes =
    "Title: Three boxes\n"
    "##########\n"
    "#        #\n"
    "# $  #   #\n"
    "#  @ $ . #\n"
    "# $  #   #\n"
    "#   . .  #\n"
    "#        #\n"
    "##########\n";

}  // namespace leveltest
