#include "ManWalk.h"

#include <algorithm>
#include <cstdlib>

#include "Directions.h"
#include "FixedDetours.h"

namespace kestrow {

ManWalks::ManWalks(const TMapData& map)
    : width_(map.Width), height_(map.Height), flags_(size_t(map.Width) * map.Height) {
    const int32_t W = width_, H = height_;
    for (int32_t r = 0; r < H; ++r) {
        const int32_t* row = map.Map[r].data();
        for (int32_t c = 0; c < W; ++c) {
            const int32_t v = row[c];
            flags_[size_t(r) * W + c] = uint8_t((v > 0 ? kOpen : 0) | (v == 1 ? kFree : 0));
            hasDigits_ |= v > 1;
        }
    }
    if (hasDigits_) {
        wallMask_.resize(flags_.size());
        for (int32_t r = 0; r < H; ++r)
            for (int32_t c = 0; c < W; ++c) {
                const int32_t v = map.Map[r][c];
                wallMask_[size_t(r) * W + c] = v <= 0 ? -1 : v - 1;
            }
    }
    // Dead corners: a wall to the left or right and one above or below; the grid's edge is no
    // wall. Rows off the grid read as open, and each row's corners are worked out apart from the
    // row they go into, so that the loop over a row's cells has no branch and no dependence from
    // cell to cell.
    static_assert(kDeadCorner == kOpen << 2);
    const std::vector<uint8_t> openRow(static_cast<size_t>(W), kOpen);
    std::vector<uint8_t> corners(static_cast<size_t>(W));
    for (int32_t r = 0; r < H; ++r) {
        uint8_t* row = &flags_[size_t(r) * W];
        const uint8_t* above = r > 0 ? row - W : openRow.data();
        const uint8_t* below = r < H - 1 ? row + W : openRow.data();
        const auto corner = [&](int32_t c, uint8_t left, uint8_t right) {
            return uint8_t((~(left & right) & ~(above[c] & below[c]) & kOpen) << 2);
        };
        for (int32_t c = 1; c < W - 1; ++c) corners[c] = corner(c, row[c - 1], row[c + 1]);
        corners[0] = corner(0, kOpen, W > 1 ? row[1] : uint8_t(kOpen));
        if (W > 1) corners[W - 1] = corner(W - 1, row[W - 2], kOpen);
        for (int32_t c = 0; c < W; ++c) row[c] |= corners[c];
    }
    if (!hasDigits_) nearBits_.emplace(W, H, [this](int32_t cell) { return IsFree(cell); });
    for (size_t code = 0; code < 16; ++code)
        for (size_t i = 0; i < 3; ++i) fixedWalkCells_[code][i] = kFixedWalks[code].cells[i].dRow * W + kFixedWalks[code].cells[i].dCol;
}

std::optional<DetourChoice> ManWalks::ChooseDetour(int32_t A, int32_t B, int32_t x, int32_t d) {
    return ChooseDetour(PushGeometry{A, A / width_, A % width_, B, x, x / width_, x % width_, d});
}

std::optional<DetourChoice> ManWalks::ChooseDetour(const PushGeometry& push) {
    if (push.A == push.B) return DetourChoice{kDetourNoWalk, 0};
    if (auto fixed = FixedDetour(push)) return fixed;
    // A walk to the far side of the box is mostly short: settle it near the box when the man
    // stands there.
    const int32_t manDRow = push.manRow - push.boxRow, manDCol = push.manCol - push.boxCol;
    if (nearBits_ && manDRow >= -kNearReach && manDRow <= kNearReach && manDCol >= -kNearReach &&
        manDCol <= kNearReach) {
        const GridMove& d = Direction(push.d);
        const int32_t length = NearWalkLength(*nearBits_, width_, height_, push.boxRow, push.boxCol, push.manRow,
                                              push.manCol, push.boxRow - d.dRow, push.boxCol - d.dCol);
        if (length == -1) return std::nullopt;
        if (length != kWalkUndecided) return DetourChoice{kDetourSearched, length};
    }
    // A walk that cannot get round the box would search the man's whole region: ask first.
    // A man on a free cell beside the box asks the walls' groups. Any other man is the start
    // state's, whose pushes all walk from one cell with one cell blocked: one breadth-first
    // search answers them all (on maps with digit cells, the regions ask first).
    const bool besideBox = std::abs(manDRow) + std::abs(manDCol) == 1;
    if (besideBox && !IsWall(push.A)) {
        if (!wallGroups_) wallGroups_.emplace(flags_, kOpen, width_, height_);
        if (wallGroups_->BoxCutsApart(push.A, push.B, push.x)) return std::nullopt;
        if (nearBits_) {
            const GridMove& d = Direction(push.d);
            const int32_t length = WideWalkLength(*nearBits_, width_, height_, push.boxRow, push.boxCol, push.manRow,
                                                  push.manCol, push.boxRow - d.dRow, push.boxCol - d.dCol);
            if (length == -1) return std::nullopt;
            if (length != kWalkUndecided) return DetourChoice{kDetourSearched, length};
        }
    } else if (!hasDigits_) {
        const int32_t length = WalkLengthFrom(push.A, push.B, push.x);
        if (length < 0) return std::nullopt;
        return DetourChoice{kDetourSearched, length};
    } else {
        if (!regions_) regions_.emplace(flags_, kOpen, width_, height_);
        if (!regions_->MayConnect(push.A, push.B, push.x)) return std::nullopt;
    }
    const int32_t length = ShortestWalkLength(push.A, push.B, push.x);
    if (length < 0) return std::nullopt;
    return DetourChoice{kDetourSearched, length};
}

std::optional<DetourChoice> ManWalks::FixedDetour(const PushGeometry& push) const {
    // Only a man on a cell that shares a side with the box walks round it.
    const int32_t sideRow = push.manRow - push.boxRow, sideCol = push.manCol - push.boxCol;
    if (std::abs(sideRow) + std::abs(sideCol) != 1) return std::nullopt;
    const uint8_t side = sideRow == 0 ? (sideCol < 0 ? kLeft : kRight) : (sideRow < 0 ? kUp : kDown);
    const FixedWalkChoices& choices = kFixedWalksBySide[size_t(push.d - dirLeft)][side];
    for (uint8_t i = 0; i < choices.count; ++i) {
        const uint8_t code = choices.codes[i];
        const FixedWalk& walk = kFixedWalks[code];
        if (walk.awayFrom != kNoEdge && !InBounds(kMoves[walk.awayFrom], push.boxRow, push.boxCol, width_, height_))
            continue;
        bool free = true;
        for (uint8_t k = 0; k < walk.cellCount && free; ++k) free = IsFree(push.A + fixedWalkCells_[code][k]);
        if (free) return DetourChoice{code, int32_t(walk.cellCount) + 1};
    }
    return std::nullopt;
}

void ManWalks::StartNewWalk() {
    if (manMarks_.empty()) manMarks_.resize(flags_.size());
    if (++walkStamp_ == 0) {  // the stamps went round: forget every old mark once
        std::fill(manMarks_.begin(), manMarks_.end(), ManMark{});
        walkStamp_ = 1;
    }
}

bool ManWalks::FindManWalk(int32_t from, int32_t to, int32_t blocked, int32_t& length, std::string* letters) {
    const int32_t W = width_, H = height_;
    StartNewWalk();
    if (stepMoves_.empty()) stepMoves_.resize(flags_.size());
    SetMark(blocked, -1);
    SetMark(from, 0);
    walkQueue_.clear();
    walkQueue_.push_back({from, from / W, from % W});
    bool found = false;
    for (size_t head = 0; head < walkQueue_.size() && !found; ++head) {
        const WalkCell h = walkQueue_[head];
        const int32_t next = MarkDistance(h.cell) + 1;
        // Left, up, right, down; finding the goal still lets the other neighbours in.
        for (const uint8_t k : kCodeOrder) {
            const GridMove& dir = kMoves[k];
            if (!InBounds(dir, h.row, h.col, W, H)) continue;
            const int32_t n = h.cell + dir.dRow * W + dir.dCol;
            const int32_t distance = MarkDistance(n);
            if (distance == 0 || distance > next) {
                SetMark(n, next);
                stepMoves_[n] = k;
                walkQueue_.push_back({n, h.row + dir.dRow, h.col + dir.dCol});
                if (n == to) found = true;
            }
        }
    }
    if (!found) return false;

    length = MarkDistance(to);
    if (letters) {
        letters->clear();
        for (int32_t y = to; y != from;) {
            const GridMove& move = kMoves[stepMoves_[y]];
            letters->push_back(move.letters[0]);
            y -= Offset(move, W);
        }
        std::reverse(letters->begin(), letters->end());
    }
    return true;
}

int32_t ManWalks::WalkLengthFrom(int32_t from, int32_t to, int32_t blocked) {
    const int32_t W = width_, H = height_;
    if (from != walksFrom_.from || blocked != walksFrom_.blocked) {
        // Breadth-first over the free cells from `from`, which counts as free whatever lies
        // under it; -1 for every cell not reached.
        walksFrom_.from = from;
        walksFrom_.blocked = blocked;
        std::vector<int32_t>& distance = walksFrom_.distance;
        distance.assign(flags_.size(), -1);
        distance[from] = 0;
        walkQueue_.clear();
        walkQueue_.push_back({from, from / W, from % W});
        for (size_t head = 0; head < walkQueue_.size(); ++head) {
            const WalkCell h = walkQueue_[head];
            for (const uint8_t k : kCodeOrder) {
                const GridMove& dir = kMoves[k];
                if (!InBounds(dir, h.row, h.col, W, H)) continue;
                const int32_t n = h.cell + dir.dRow * W + dir.dCol;
                if (distance[n] >= 0 || n == blocked || !IsFree(n)) continue;
                distance[n] = distance[h.cell] + 1;
                walkQueue_.push_back({n, h.row + dir.dRow, h.col + dir.dCol});
            }
        }
    }
    return walksFrom_.distance[to];
}

int32_t ManWalks::ShortestWalkLength(int32_t from, int32_t to, int32_t blocked) {
    const int32_t W = width_, H = height_;
    if (hasDigits_) {
        int32_t length = 0;
        return FindManWalk(from, to, blocked, length, nullptr) ? length : -1;
    }
    // Estimate: rows and columns to `to`. Each move changes it by one, so a cell's estimate
    // plus moves is the level of its parent or two more: two lists hold every waiting cell.
    const int32_t toRow = to / W, toCol = to % W;
    const auto estimate = [&](int32_t row, int32_t col) { return std::abs(row - toRow) + std::abs(col - toCol); };
    StartNewWalk();
    SetMark(blocked, -1);
    SetMark(from, 0);
    const WalkCell start{from, from / W, from % W};
    int32_t level = estimate(start.row, start.col);
    walkQueue_.clear();
    nextLevel_.clear();
    walkQueue_.push_back(start);
    for (;;) {
        if (walkQueue_.empty()) {
            if (nextLevel_.empty()) return -1;
            walkQueue_.swap(nextLevel_);
            level += 2;
        }
        const WalkCell h = walkQueue_.back();
        walkQueue_.pop_back();
        const int32_t moves = MarkDistance(h.cell);
        if (moves + estimate(h.row, h.col) != level) continue;  // reached more cheaply since it was queued
        if (h.cell == to) return moves;
        for (const uint8_t k : kCodeOrder) {
            const GridMove& dir = kMoves[k];
            if (!InBounds(dir, h.row, h.col, W, H)) continue;
            const int32_t n = h.cell + dir.dRow * W + dir.dCol;
            const ManMark& mark = manMarks_[n];
            const bool seen = mark.stamp == walkStamp_;
            if (seen ? mark.distance <= moves + 1 : !IsFree(n)) continue;  // walls, the box, no gain
            SetMark(n, moves + 1);
            const WalkCell cell{n, h.row + dir.dRow, h.col + dir.dCol};
            (moves + 1 + estimate(cell.row, cell.col) == level ? walkQueue_ : nextLevel_).push_back(cell);
        }
    }
}

}  // namespace kestrow
