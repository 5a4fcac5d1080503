/*
 * Replays the pushes from the level's start on a grid of box flags, so each walk is planned around
 * the boxes as they stand at that moment. Before each push the man takes a breadth-first shortest
 * walk to the cell behind the box, then one push letter is written for each step of the run.
 */
#include "Solution.h"

#include <algorithm>
#include <deque>

namespace kestrow::solver {

namespace {

// The fewest moves from `from` to `to` around the boxes, as letters.
std::string Walk(const Level& level, const std::vector<uint8_t>& box, int32_t from, int32_t to) {
    if (from == to) return "";
    std::vector<int8_t> came(level.Cells(), -1);
    std::deque<int32_t> queue{from};
    // Marking the start with kDirections flags it as reached but arrived by no move, so the trace
    // back stops there.
    came[from] = kDirections;
    while (!queue.empty() && came[to] < 0) {
        const int32_t c = queue.front();
        queue.pop_front();
        for (int32_t d = 0; d < kDirections; ++d) {
            const int32_t n = level.next[c][d];
            if (n == kNoCell || box[n] || came[n] >= 0) continue;
            came[n] = int8_t(d);
            queue.push_back(n);
        }
    }
    std::string letters;
    if (came[to] < 0) return "?";  // never: the search only pushes from where the man can walk
    // Each cell's arrival direction leads back one step by its opposite, so the letters come out
    // last move first.
    for (int32_t c = to; c != from; c = level.next[c][Opposite(came[c])]) letters.push_back(kWalkLetters[came[c]]);
    std::reverse(letters.begin(), letters.end());
    return letters;
}

}  // namespace

std::string LurdText(const Level& level, const std::vector<Push>& pushes) {
    std::vector<uint8_t> box(level.Cells(), 0);
    for (const Cell b : level.startBoxes) box[b] = 1;
    int32_t man = level.startMan;
    std::string text;
    for (const Push& push : pushes) {
        // The man must stand on the side of the box opposite the push direction.
        text += Walk(level, box, man, level.next[push.from][Opposite(push.dir)]);
        int32_t at = push.from;
        for (int32_t k = 0; k < push.run; ++k) {
            text.push_back(kPushLetters[push.dir]);
            box[at] = 0;
            // After each step the man stands where the box was and the box moves one cell on, so
            // the next step of the run starts from the new cell.
            man = at;
            at = level.next[at][push.dir];
            box[at] = 1;
        }
    }
    return text;
}

}  // namespace kestrow::solver
