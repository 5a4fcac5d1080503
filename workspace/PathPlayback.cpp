#include "PathPlayback.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace kestrow {

namespace {

bool OnMap(TPoint p, int32_t width, int32_t height) { return p.X >= 0 && p.Y >= 0 && p.X < height && p.Y < width; }

TPathLetter Orthogonal(char letter) {
    switch (letter) {
        case 'l': case 'L': return {0, -1, letter == 'L'};
        case 'u': case 'U': return {-1, 0, letter == 'U'};
        case 'r': case 'R': return {0, 1, letter == 'R'};
        case 'd': case 'D': return {1, 0, letter == 'D'};
        default: throw std::invalid_argument(std::string("the path text holds the letter '") + letter + "'");
    }
}

}  // namespace

std::vector<TPathLetter> ReadPathLetters(std::string_view text) {
    // The diagonals in the order of their digits: up-left, up-right, down-left, down-right.
    static constexpr int32_t kDiagonal[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    std::vector<TPathLetter> letters;
    letters.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        TPathLetter letter;
        if (text[i] == '(') {
            if (i + 2 >= text.size() || text[i + 2] != ')' || text[i + 1] < '0' || text[i + 1] > '3')
                throw std::invalid_argument("the path text holds a broken diagonal letter at " + std::to_string(i + 1));
            letter.DRow = kDiagonal[text[i + 1] - '0'][0];
            letter.DCol = kDiagonal[text[i + 1] - '0'][1];
            letter.TextLength = 3;
        } else {
            letter = Orthogonal(text[i]);
        }
        letter.TextStart = int32_t(i);
        i += size_t(letter.TextLength);
        letters.push_back(letter);
    }
    return letters;
}

PathPlayback::PathPlayback(const TMapData& map, std::string_view pathText)
    : width_(map.Width), height_(map.Height), letters_(ReadPathLetters(pathText)) {
    const size_t cells = size_t(width_) * size_t(height_);
    firstWalk_.assign(cells, 0);
    firstPush_.assign(cells, 0);
    men_.reserve(letters_.size() + 1);
    boxes_.reserve(letters_.size() + 1);
    TPoint man = map.SokoPos, box = map.BoxPos;
    if (!OnMap(man, width_, height_)) throw std::invalid_argument("the path has no start point");
    if (!OnMap(box, width_, height_)) box = {-1, -1};
    men_.push_back(man);
    boxes_.push_back(box);
    for (int32_t k = 1; k <= StepCount(); ++k) {
        const TPathLetter& letter = letters_[size_t(k - 1)];
        const TPoint next{man.X + letter.DRow, man.Y + letter.DCol};
        if (!OnMap(next, width_, height_)) throw std::invalid_argument("the path leaves the map at letter " + std::to_string(k));
        Mark(firstWalk_, man, k);
        Mark(firstWalk_, next, k);
        if (letter.Push) {
            if (!(next == box)) throw std::invalid_argument("letter " + std::to_string(k) + " pushes no box");
            const TPoint ahead{box.X + letter.DRow, box.Y + letter.DCol};
            if (!OnMap(ahead, width_, height_)) throw std::invalid_argument("the box leaves the map at letter " + std::to_string(k));
            Mark(firstPush_, box, k);
            Mark(firstPush_, ahead, k);
            box = ahead;
        }
        man = next;
        men_.push_back(man);
        boxes_.push_back(box);
    }
}

void PathPlayback::Mark(std::vector<int32_t>& first, TPoint cell, int32_t k) {
    int32_t& at = first[size_t(cell.X) * size_t(width_) + size_t(cell.Y)];
    if (at == 0) at = k;
}

bool PathPlayback::Within(const std::vector<int32_t>& first, TPoint cell, int32_t k) const {
    if (!OnMap(cell, width_, height_)) return false;
    const int32_t at = first[size_t(cell.X) * size_t(width_) + size_t(cell.Y)];
    return at > 0 && at <= k;
}

std::vector<TPoint> PathPlayback::ChangedCells(int32_t a, int32_t b) const {
    if (a > b) std::swap(a, b);
    a = std::clamp(a, 0, StepCount());
    b = std::clamp(b, 0, StepCount());
    std::vector<TPoint> cells;
    // Every cell a letter walks or pushes over is the man's or the box's cell on one side of it.
    for (int32_t k = a; k <= b; ++k) {
        cells.push_back(men_[size_t(k)]);
        if (OnMap(boxes_[size_t(k)], width_, height_) && (k == a || letters_[size_t(k - 1)].Push))
            cells.push_back(boxes_[size_t(k)]);
    }
    return cells;
}

}  // namespace kestrow
