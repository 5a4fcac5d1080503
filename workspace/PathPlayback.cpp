/*
 * Reads a path text into letters and plays it once on the map, keeping the man's and the box's
 * cell after every letter and, for each cell, the first letter that walked or pushed over it.
 * Questions about any step then become lookups: positions by index, visits by comparing the stored
 * letter with k, and changed cells from the positions between two steps.
 */
#include "PathPlayback.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

#include "Directions.h"
#include "RecordChecks.h"

namespace kestrow {

namespace {

/// The move whose letters begin the text at `at`: a straight move by its letter in either case
/// (upper case pushes), a diagonal by its three characters. nullptr for none.
const GridMove* MoveAt(std::string_view text, size_t at) {
    // A single-letter move matches the lower-cased character, so both cases give the same step. A
    // diagonal must match all its characters, so a text ending inside one matches nothing.
    for (const GridMove& move : kMoves) {
        if (move.letters.size() == 1) {
            if (std::tolower(static_cast<unsigned char>(text[at])) == move.letters[0]) return &move;
        } else if (text.substr(at, move.letters.size()) == move.letters) {
            return &move;
        }
    }
    return nullptr;
}

}  // namespace

std::vector<TPathLetter> ReadPathLetters(std::string_view text) {
    std::vector<TPathLetter> letters;
    letters.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const GridMove* move = MoveAt(text, i);
        // A '(' that begins no whole diagonal, such as a text ending at "(2", gets its own
        // message, with the position counted from 1.
        if (!move && text[i] == '(')
            throw std::invalid_argument("the path text holds a broken diagonal letter at " + std::to_string(i + 1));
        if (!move) throw std::invalid_argument(std::string("the path text holds the letter '") + text[i] + "'");
        TPathLetter letter;
        letter.DRow = move->dRow;
        letter.DCol = move->dCol;
        // Only a straight letter can push, since a diagonal starts with '(', which is never upper
        // case.
        letter.Push = std::isupper(static_cast<unsigned char>(text[i])) != 0;
        letter.TextStart = int32_t(i);
        letter.TextLength = int32_t(move->letters.size());
        i += move->letters.size();
        letters.push_back(letter);
    }
    return letters;
}

PathPlayback::PathPlayback(const TMapData& map, std::string_view pathText)
    : width_(map.Width), height_(map.Height), letters_(ReadPathLetters(pathText)) {
    // Cells are flat, row X times width plus column Y, which matches the X+DRow stepping below.
    const size_t cells = size_t(width_) * size_t(height_);
    firstWalk_.assign(cells, 0);
    firstPush_.assign(cells, 0);
    men_.reserve(letters_.size() + 1);
    boxes_.reserve(letters_.size() + 1);
    TPoint man = map.SokoPos, box = map.BoxPos;
    if (!InGrid(man, width_, height_)) throw std::invalid_argument("the path has no start point");
    // A box off the grid becomes (-1, -1), which no step inside the grid equals, so any push
    // letter on such a map throws.
    if (!InGrid(box, width_, height_)) box = {-1, -1};
    men_.push_back(man);
    boxes_.push_back(box);
    for (int32_t k = 1; k <= StepCount(); ++k) {
        const TPathLetter& letter = letters_[size_t(k - 1)];
        const TPoint next{man.X + letter.DRow, man.Y + letter.DCol};
        if (!InGrid(next, width_, height_)) throw std::invalid_argument("the path leaves the map at letter " + std::to_string(k));
        // Both the cell left and the cell entered are marked.
        Mark(firstWalk_, man, k);
        Mark(firstWalk_, next, k);
        if (letter.Push) {
            if (!(next == box)) throw std::invalid_argument("letter " + std::to_string(k) + " pushes no box");
            const TPoint ahead{box.X + letter.DRow, box.Y + letter.DCol};
            if (!InGrid(ahead, width_, height_)) throw std::invalid_argument("the box leaves the map at letter " + std::to_string(k));
            Mark(firstPush_, box, k);
            Mark(firstPush_, ahead, k);
            box = ahead;
        }
        man = next;
        men_.push_back(man);
        boxes_.push_back(box);
    }
}

// Letters count from 1, so 0 can mean none and the first mark stays: a cell walked at letters 3
// and 7 keeps 3.
void PathPlayback::Mark(std::vector<int32_t>& first, TPoint cell, int32_t k) {
    int32_t& at = first[size_t(cell.X) * size_t(width_) + size_t(cell.Y)];
    if (at == 0) at = k;
}

// A cell marked at letter 3 is outside for k = 2 and inside from k = 3 on; a cell off the grid is
// never inside.
bool PathPlayback::Within(const std::vector<int32_t>& first, TPoint cell, int32_t k) const {
    if (!InGrid(cell, width_, height_)) return false;
    const int32_t at = first[size_t(cell.X) * size_t(width_) + size_t(cell.Y)];
    return at > 0 && at <= k;
}

std::vector<TPoint> PathPlayback::ChangedCells(int32_t a, int32_t b) const {
    // The ends may come in either order and are clamped, so any step numbers can be passed.
    if (a > b) std::swap(a, b);
    a = std::clamp(a, 0, StepCount());
    b = std::clamp(b, 0, StepCount());
    std::vector<TPoint> cells;
    // Every cell a letter walks or pushes over is the man's or the box's cell on one side of it.
    for (int32_t k = a; k <= b; ++k) {
        cells.push_back(men_[size_t(k)]);
        // The box moves only on pushes, so its cells from a to b are its cell at a plus its cell
        // after each push: for a = 2, b = 4 with only letter 4 pushing, that adds Box(2) and
        // Box(4).
        if (InGrid(boxes_[size_t(k)], width_, height_) && (k == a || letters_[size_t(k - 1)].Push))
            cells.push_back(boxes_[size_t(k)]);
    }
    return cells;
}

}  // namespace kestrow
