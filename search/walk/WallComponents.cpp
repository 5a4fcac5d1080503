#include "WallComponents.h"

#include "Directions.h"

namespace kestrow {

namespace {

// The eight cells round the box, clockwise from the one above.
constexpr uint8_t kRing[8] = {kUp, kUpRight, kRight, kDownRight, kDown, kDownLeft, kLeft, kUpLeft};

// The place in the ring of a cell sharing a side with the box: 0, 2, 4 or 6.
int RingPlace(int32_t dRow, int32_t dCol) {
    for (int k = 0; k < 8; k += 2)
        if (kMoves[kRing[k]].dRow == dRow && kMoves[kRing[k]].dCol == dCol) return k;
    return -1;
}

}  // namespace

WallComponents::WallComponents(const std::vector<uint8_t>& cells, uint8_t openBits, int32_t width, int32_t height)
    : width_(width), height_(height), labels_(cells.size(), kOpenCell) {
    // Connected-component labelling of the walls by a breadth-first flood fill, eight ways; a
    // wall on the grid's edge touches the outside. Unlabelled walls get their group when reached.
    constexpr int32_t kUnseen = -2;
    for (size_t i = 0; i < cells.size(); ++i)
        if (!(cells[i] & openBits)) labels_[i] = kUnseen;
    std::vector<int32_t> queue;
    const auto flood = [&](int32_t label) {
        for (size_t head = 0; head < queue.size(); ++head) {
            const int32_t cell = queue[head], row = cell / width, col = cell % width;
            for (const GridMove& m : kMoves) {
                if (!InBounds(m, row, col, width, height)) continue;
                const int32_t n = cell + Offset(m, width);
                if (labels_[n] != kUnseen) continue;
                labels_[n] = label;
                queue.push_back(n);
            }
        }
        queue.clear();
    };
    // First the group of the outside: every wall on the edge.
    const auto edgeWall = [&](int32_t r, int32_t c) {
        const int32_t i = r * width + c;
        if (labels_[i] != kUnseen) return;
        labels_[i] = kOutside;
        queue.push_back(i);
    };
    for (int32_t c = 0; c < width; ++c) {
        edgeWall(0, c);
        edgeWall(height - 1, c);
    }
    for (int32_t r = 0; r < height; ++r) {
        edgeWall(r, 0);
        edgeWall(r, width - 1);
    }
    flood(kOutside);
    int32_t next = kOutside + 1;
    for (int32_t i = 0; i < int32_t(cells.size()); ++i) {
        if (labels_[i] != kUnseen) continue;
        labels_[i] = next;
        queue.push_back(i);
        flood(next++);
    }
}

int32_t WallComponents::LabelAt(int32_t row, int32_t col) const {
    if (row < 0 || row >= height_ || col < 0 || col >= width_) return kOutside;
    return labels_[size_t(row) * width_ + col];
}

bool WallComponents::BoxCutsApart(int32_t from, int32_t to, int32_t blocked) const {
    const int32_t boxRow = blocked / width_, boxCol = blocked % width_;
    const int a = RingPlace(from / width_ - boxRow, from % width_ - boxCol);
    const int b = RingPlace(to / width_ - boxRow, to % width_ - boxCol);
    if (a < 0 || b < 0 || a == b) return false;
    // The groups met going round clockwise from `from` to `to`, then those on the other way.
    int32_t oneWay[7];
    int found = 0;
    for (int k = (a + 1) % 8; k != b; k = (k + 1) % 8) {
        const int32_t label = LabelAt(boxRow + kMoves[kRing[k]].dRow, boxCol + kMoves[kRing[k]].dCol);
        if (label != kOpenCell) oneWay[found++] = label;
    }
    for (int k = (b + 1) % 8; k != a; k = (k + 1) % 8) {
        const int32_t label = LabelAt(boxRow + kMoves[kRing[k]].dRow, boxCol + kMoves[kRing[k]].dCol);
        if (label == kOpenCell) continue;
        for (int i = 0; i < found; ++i)
            if (oneWay[i] == label) return true;
    }
    return false;
}

}  // namespace kestrow
