#pragma once
// Playing a found path back letter by letter: where the man and the box stand after the first
// k letters, and which cells they have walked and pushed over by then.

#include <cstdint>
#include <string_view>
#include <vector>

#include "GraphSearch.h"

namespace kestrow {

/// One letter of a path text: the man's step, whether it pushes the box, and where the letter
/// lies in the text ("(2)" is one letter of three characters).
struct TPathLetter {
    int32_t DRow = 0;
    int32_t DCol = 0;
    bool Push = false;
    int32_t TextStart = 0;
    int32_t TextLength = 1;
};

/// The letters of a path text: l u r d, L U R D (pushes), (0) (1) (2) (3) (diagonal moves up-left,
/// up-right, down-left, down-right). Throws std::invalid_argument for anything else.
std::vector<TPathLetter> ReadPathLetters(std::string_view pathText);

/// A path text played on its map from the start point and the box. Built once; every step k
/// from 0 (before the first letter) to StepCount() is then answered without playing again.
class PathPlayback {
public:
    /// Throws std::invalid_argument for a letter outside the alphabet or a step off the map.
    PathPlayback(const TMapData& map, std::string_view pathText);

    int32_t StepCount() const { return int32_t(letters_.size()); }
    const TPathLetter& Letter(int32_t k) const { return letters_.at(size_t(k - 1)); }  ///< k from 1
    TPoint Man(int32_t k) const { return men_.at(size_t(k)); }
    TPoint Box(int32_t k) const { return boxes_.at(size_t(k)); }  ///< (-1, -1) with no box

    /// The man has left or entered the cell within the first k letters.
    bool Walked(TPoint cell, int32_t k) const { return Within(firstWalk_, cell, k); }
    /// The box has left or entered the cell within the first k letters.
    bool Pushed(TPoint cell, int32_t k) const { return Within(firstPush_, cell, k); }

    /// Every cell whose look can differ between step a and step b: the man's and the box's cells
    /// at both, and the cells walked or pushed over by the letters between them.
    std::vector<TPoint> ChangedCells(int32_t a, int32_t b) const;

private:
    bool Within(const std::vector<int32_t>& first, TPoint cell, int32_t k) const;
    void Mark(std::vector<int32_t>& first, TPoint cell, int32_t k);

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<TPathLetter> letters_;
    std::vector<TPoint> men_;     // StepCount() + 1 positions
    std::vector<TPoint> boxes_;
    // Per flat cell: the first letter that walked (pushed) over it, 0 for none.
    std::vector<int32_t> firstWalk_;
    std::vector<int32_t> firstPush_;
};

}  // namespace kestrow
