/*
 * Replays LURD text on a level, step by step, and reports where the man and every box end up.
 * Points are (row, column): 'u' is {-1, 0}, and a cell's flat index is row × Width + column.
 * ReplayLurd keeps a grid that says which box stands on each cell. The replay stops at the first
 * illegal step, keeping the step's number and reason.
 */
#include "LurdReplay.h"

#include <algorithm>
#include <cctype>

#include "CellName.h"
#include "LevelBoxes.h"
#include "RecordChecks.h"
#include "XsbSolution.h"

namespace kestrow {

namespace {

// The step of a letter, or false for a character that is none.
bool StepOf(char letter, TPoint& step) {
    // The letter's case is dropped here, so 'L' and 'l' both give {0, -1}, one column left;
    // whether the step is a push is read by the caller.
    switch (std::tolower(static_cast<unsigned char>(letter))) {
        case 'l': step = {0, -1}; return true;
        case 'u': step = {-1, 0}; return true;
        case 'r': step = {0, 1}; return true;
        case 'd': step = {1, 0}; return true;
        default: return false;
    }
}


}  // namespace

TLurdReplay ReplayLurd(const TMapData& level, std::string_view lurd, bool checkSolved) {
    TLurdReplay play;
    play.Man = level.SokoPos;
    // The chosen box takes slot 0 and the others follow in list order, so a box's slot matches its
    // place in the level; the box grid stores these slots.
    if (IsPlaced(level.BoxPos)) play.Boxes.push_back(level.BoxPos);
    play.Boxes.insert(play.Boxes.end(), level.Level.OtherBoxes.begin(), level.Level.OtherBoxes.end());
    const size_t cells = size_t(level.Width) * size_t(level.Height);
    // Which box stands on each cell (-1: none), for a look-up per step, pushes included.
    std::vector<int32_t> box(cells, -1);
    const auto index = [&](TPoint p) { return size_t(p.X) * size_t(level.Width) + size_t(p.Y); };
    // A box off the grid stays in Boxes but gets no cell, so no step can reach it.
    for (size_t b = 0; b < play.Boxes.size(); ++b)
        if (OnMap(play.Boxes[b], level)) box[index(play.Boxes[b])] = int32_t(b);
    // The grid's edge is checked before Map is read, so Map is never indexed off the grid.
    const auto open = [&](TPoint p) { return OnMap(p, level) && level.Map[size_t(p.X)][size_t(p.Y)] != 0; };
    const auto illegal = [&](int32_t step, std::string why) {
        play.Legal = false;
        play.IllegalStep = step;
        play.Why = std::move(why);
    };

    int32_t step = 0;
    for (const char letter : lurd) {
        // Only letters count as steps, so in "r R" the 'R' is step 2.
        if (std::isspace(static_cast<unsigned char>(letter))) continue;
        ++step;
        TPoint d;
        if (!StepOf(letter, d)) {
            illegal(step, "'" + ShownLetter(letter) + "' is not a move (l, u, r, d) or a push (L, U, R, D)");
            break;
        }
        // SokoPos may be unplaced; then the first letter is refused.
        if (!OnMap(play.Man, level)) {
            illegal(step, "the man is not on the map");
            break;
        }
        const TPoint next{play.Man.X + d.X, play.Man.Y + d.Y};
        const bool push = std::isupper(static_cast<unsigned char>(letter)) != 0;
        if (!open(next)) {
            illegal(step, "the man would walk into the wall at " + CellName(next));
            break;
        }
        if (push) {
            const TPoint beyond{next.X + d.X, next.Y + d.Y};
            const int32_t pushed = box[index(next)];
            if (pushed < 0) {
                illegal(step, "a push, but no box stands at " + CellName(next));
                break;
            }
            // A push needs a free cell beyond: a second box or a wall there refuses it. The
            // message names which one, as an open cell can only be blocked by a box.
            if (!open(beyond) || box[index(beyond)] >= 0) {
                illegal(step, "the box at " + CellName(next) + " cannot move to " + CellName(beyond) + ", " +
                                  (open(beyond) ? "where another box stands" : "a wall"));
                break;
            }
            box[index(next)] = -1;
            box[index(beyond)] = pushed;
            play.Boxes[size_t(pushed)] = beyond;
            ++play.Pushes;
        } else if (box[index(next)] >= 0) {
            illegal(step, "a walk into the box at " + CellName(next) + "; a push is written in upper case");
            break;
        }
        // The man and the boxes move only after a step passes its checks; on a break they stay
        // where the last legal step left them.
        play.Man = next;
        ++play.Moves;
    }

    // An empty box list would pass AllOnGoals, so a level without boxes is never reported solved.
    play.Solved = checkSolved && !play.Boxes.empty() && AllOnGoals(level, play.Boxes);
    return play;
}

}  // namespace kestrow
