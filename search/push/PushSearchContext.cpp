#include "PushSearchContext.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>

#include "CellRows.h"
#include "Directions.h"
#include "LargePages.h"
#include "RecordChecks.h"

namespace kestrow {

namespace {

// A state tries its pushes up, down, left, right.
constexpr uint8_t kPushOrder[4] = {kUp, kDown, kLeft, kRight};

}  // namespace

PushPlacement CheckPushPlacement(const TMapData& map, const TSearchedMap& result) {
    if (!RecordsHaveShape(map, result)) return PushPlacement::Unsearchable;
    const int32_t W = map.Width, H = map.Height;
    if (!InGrid(map.SokoPos, W, H) || !InGrid(map.BoxPos, W, H) || !InGrid(map.TargetPos, W, H))
        return PushPlacement::Unsearchable;
    // The man may stand on anything (he steps off it as from a free cell); the box may not.
    if (map.Map[map.BoxPos.X][map.BoxPos.Y] != 1 || map.SokoPos == map.BoxPos) return PushPlacement::Unsearchable;
    if (map.BoxPos == map.TargetPos) return PushPlacement::BoxOnTarget;
    return PushPlacement::Searchable;
}

void WriteZeroPushResult(const TMapData& map, TSearchedMap& result) {
    for (int32_t r = 0; r < map.Height; ++r)
        for (int32_t c = 0; c < map.Width; ++c)
            result.Cells[r][c] = map.Map[r][c] <= 0 ? TPoint{-1, -1} : TPoint{0, 0};
    result.PathText.clear();
    result.Path.clear();
    result.Steps = 0;
    result.Cost = 0;
    result.SearchedNodes = 1;
}

PushSearchContext::PushSearchContext(const TMapData& map, bool movesFirst)
    : width_(map.Width),
      height_(map.Height),
      manStart_(map.SokoPos.X * map.Width + map.SokoPos.Y),
      boxStart_(map.BoxPos.X * map.Width + map.BoxPos.Y),
      end_(map.TargetPos.X * map.Width + map.TargetPos.Y),
      endRow_(map.TargetPos.X),
      endCol_(map.TargetPos.Y),
      movesFirst_(movesFirst),
      walks_(map),
      reach_(walks_, width_, height_, manStart_, end_, progress_) {
    if (progress_.Report(0) && BoxCanReachEnd()) InitPushSearch();
}

void PushSearchContext::InitPushSearch() {
    for (int32_t k = 0; k < 4; ++k) {
        boxStep_[k] = DirOffset(dirLeft + k, width_);
        manStep_[k] = -boxStep_[k];
    }
    // Every record starts unreached, the start state's among them, and no fact is known: all
    // zero. A wall or a digit cell is told by the map, not by the record (PresetPushes). One
    // place more than there are cells: the start state of a box in the last cell is filed one
    // past it. A large zeroed block comes fresh from the system, untouched: its pages are
    // cleared as the search first touches them, and once only.
    const size_t bytes = (size_t(width_) * height_ + 1) * sizeof(StateBlock) + alignof(StateBlock);
    blockMemory_.reset(std::calloc(1, bytes));
    if (!blockMemory_) throw std::bad_alloc();
    void* first = blockMemory_.get();
    size_t room = bytes;
    blocks_ = static_cast<StateBlock*>(std::align(alignof(StateBlock), bytes - alignof(StateBlock), first, room));
    AskForLargePages(blocks_, bytes - alignof(StateBlock));
    stretchWritten_.assign((size_t(width_) * height_ >> kStretchBits) + 1, 0);
    useFacts_ = !walks_.HasDigits();
}

uint8_t PushSearchContext::OpenPushes(int32_t x, int32_t row, int32_t col) const {
    // A push needs the cells on both sides of the box along it: the box's new cell and the
    // man's place behind it.
    uint8_t open = 0;
    const auto allow = [&](uint8_t k) {
        const int32_t N = x + boxStep_[k], B = x - boxStep_[k];
        if (!IsWall(N) && !IsWall(B) && (N == end_ || !walks_.IsDeadCorner(N))) open |= uint8_t(1u << k);
    };
    if (col > 0 && col < width_ - 1) {
        allow(kLeft);
        allow(kRight);
    }
    if (row > 0 && row < height_ - 1) {
        allow(kUp);
        allow(kDown);
    }
    return open;
}

void PushSearchContext::WorkOutFacts(BoxCellFacts& facts, int32_t x) const {
    const int32_t r = x / width_, c = x - r * width_;
    const uint8_t nearer = uint8_t((c > endCol_) << kLeft | (r > endRow_) << kUp | (c < endCol_) << kRight |
                                   (r < endRow_) << kDown);
    facts.SetPlace(OpenPushes(x, r, c), std::abs(r - endRow_) + std::abs(c - endCol_), nearer);
}

int32_t PushSearchContext::PresetPushes(int32_t cell) const {
    if (walks_.IsWall(cell)) return -1;
    return walks_.HasDigits() ? std::min(walks_.WallDistance(cell), kMaxRecordPushes) : 0;
}

bool PushSearchContext::Better(int64_t pushes, int64_t moves, int64_t otherPushes, int64_t otherMoves) const {
    if (movesFirst_) return moves < otherMoves || (moves == otherMoves && pushes < otherPushes);
    return pushes < otherPushes || (pushes == otherPushes && moves < otherMoves);
}

int32_t PushSearchContext::ManCell(int32_t pd, int32_t x) const {
    // Only the start state is taken up (or named as a parent) without a push behind it.
    return Record(pd, x).Pushes == 0 ? manStart_ : x - DirOffset(pd, width_);
}

inline void PushSearchContext::AdmitIfBetter(PushRecord& R, int32_t x, int32_t pd, int32_t d, int32_t N, int32_t hN,
                                             int32_t P, int32_t M, DetourChoice detour, int64_t Rp, int64_t Rm) {
    const int64_t h = hN, pushesAfter = int64_t(P) + 1;
    const int64_t newMoves = int64_t(M) + 1 + detour.Cost;
    // Beyond any figure the record (and an estimate of distance + moves) can hold.
    if (h + newMoves >= INT32_MAX || pushesAfter > kMaxRecordPushes) return;
    if (movesFirst_ && h + newMoves > bestMoves_) return;

    // The first way found to a state at a given cost stays.
    if (Rp != 0 && !Better(pushesAfter, newMoves, Rp, Rm)) return;

    const int32_t newPushes = int32_t(pushesAfter);
    admitted_[admittedCount_++] = Admission{PackPushState(d, N), newPushes, int32_t(newMoves), hN};
    R = PushRecord{newPushes, detour.Code, uint32_t(pd - dirLeft), 0, int32_t(newMoves)};
    stretchWritten_[size_t(x) >> kStretchBits] = 1;  // R is filed under x, where the man now stands

    if (N == end_ && Better(newPushes, newMoves, bestPushes_, bestMoves_)) {
        bestPushes_ = newPushes;
        bestMoves_ = int32_t(newMoves);
        bestDir_ = d;
    }
}

void PushSearchContext::ExpandFromAnywhere(int32_t pd, int32_t x, int32_t pushes, int32_t moves) {
    const int32_t W = width_, r = x / W, c = x - r * W;
    StateInView s{pd, x, r, c, 0, 0, 0, pushes, moves};
    // After a push the man stands where the box came from; at the start he may stand anywhere.
    if (s.P == 0) {
        s.A = manStart_;
        s.manRow = manStart_ / W;
        s.manCol = manStart_ % W;
    } else {
        const GridMove& last = Direction(pd);
        s.manRow = r - last.dRow;
        s.manCol = c - last.dCol;
        s.A = s.manRow * W + s.manCol;
    }
    // Both neighbours along the push must be open: the box's new cell and the man's place behind
    // it. The man's own cell counts as open whatever lies under it: he may start on a wall.
    const auto open = [&](int32_t cell) { return cell == s.A || !IsWall(cell); };
    const bool upDown = r > 0 && r < height_ - 1 && open(x - W) && open(x + W);
    const bool leftRight = c > 0 && c < W - 1 && open(x - 1) && open(x + 1);
    for (const uint8_t k : kPushOrder) {
        const GridMove& push = kMoves[k];
        if (!(push.dRow != 0 ? upDown : leftRight)) continue;
        const int32_t step = boxStep_[k];
        TryPush(s, push.code, x + step, x - step, std::abs(r + push.dRow - endRow_) + std::abs(c + push.dCol - endCol_));
    }
}

template <bool kMovesFirst>
void PushSearchContext::ExpandBesideBox(int32_t pd, int32_t x, int32_t P, int32_t M) {
    // The push trial of TryPush for the common case, the man beside the box on a map without
    // digit cells: every record a push writes, and the facts of the box's cell, lie in the
    // block of x, and the mode is fixed.
    StateBlock& block = blocks_[x];
    if (!block.facts.Known()) WorkOutFacts(block.facts, x);
    const uint8_t open = block.facts.Pushes();
    const uint8_t manSide = OppositeSide(uint8_t(pd - dirLeft));
    const int64_t leastMoves = int64_t(M) + 1, pushesAfter = int64_t(P) + 1;
    // Written out once per push, each with its direction fixed.
    const auto trial = [&](const uint8_t k) __attribute__((always_inline)) {
        if (!(open >> k & 1)) return;
        PushRecord& R = block.byDir[k];
        const int64_t Rp = R.Pushes, Rm = R.Moves;
        if constexpr (kMovesFirst) {
            if (Rm > 0 && (leastMoves > Rm || (leastMoves == Rm && Rp < pushesAfter))) return;
        } else {
            if (Rp > 0 && (Rp < pushesAfter || (Rp == pushesAfter && leastMoves > Rm))) return;
        }
        const int32_t hN = block.facts.DistanceAfter(k);
        if (kMovesFirst ? hN + leastMoves > bestMoves_ : hN + pushesAfter > bestPushes_) return;
        const int32_t N = x + boxStep_[k];
        if (skipDeadCells_ && !reach_.CanReachEnd(N)) return;
        const GridMove& push = kMoves[k];
        DetourChoice detour{kDetourNoWalk, 0};
        if (k != pd - dirLeft) {
            detour = block.facts.Walk(manSide, push.code, [&] {
                const int32_t r = x / width_, c = x - r * width_;
                const GridMove& last = Direction(pd);
                return walks_.ChooseDetour(PushGeometry{x - boxStep_[pd - dirLeft], r - last.dRow, c - last.dCol,
                                                        x - boxStep_[k], x, r, c, push.code});
            });
            if (detour.Cost < 0) return;
        }
        AdmitIfBetter(R, x, pd, push.code, N, hN, P, M, detour, Rp, Rm);
    };
    trial(kUp);
    trial(kDown);
    trial(kLeft);
    trial(kRight);
}
template void PushSearchContext::ExpandBesideBox<true>(int32_t, int32_t, int32_t, int32_t);
template void PushSearchContext::ExpandBesideBox<false>(int32_t, int32_t, int32_t, int32_t);

void PushSearchContext::TryPush(const StateInView& s, int32_t d, int32_t N, int32_t B, int32_t hN) {
    PushRecord& R = Record(d, N);
    // A record no push has written holds what the map presets: -1 on a wall, and a digit
    // cell's value - 1 with no moves.
    const int64_t Rp = R.Pushes != 0 ? R.Pushes : PresetPushes(N), Rm = R.Moves;
    if (Rp < 0) return;

    // Cannot improve the state even with the cheapest walk.
    const int64_t leastMoves = int64_t(s.M) + 1, pushesAfter = int64_t(s.P) + 1;
    if (movesFirst_) {
        if (Rm > 0 && (leastMoves > Rm || (leastMoves == Rm && Rp < pushesAfter))) return;
    } else {
        if (Rp > 0 && (Rp < pushesAfter || (Rp == pushesAfter && leastMoves > Rm))) return;
    }

    // Cannot beat the best solution: every push moves the box one cell nearer at most.
    // A bound equal to the best passes, the second criterion may still improve.
    const int64_t h = hN;
    if (movesFirst_ ? h + leastMoves > bestMoves_ : h + pushesAfter > bestPushes_) return;

    // A box where two walls meet at a right angle never moves again.
    if (N != end_ && walks_.IsDeadCorner(N)) return;
    if (skipDeadCells_ && !reach_.CanReachEnd(N)) return;

    const std::optional<DetourChoice> detour = walks_.ChooseDetour(PushGeometry{s.A, s.manRow, s.manCol, B, s.x, s.row, s.col, d});
    if (!detour) return;

    AdmitIfBetter(R, s.x, s.pd, d, N, hN, s.P, s.M, *detour, Rp, Rm);
}

bool PushSearchContext::BuildPushResult(TSearchedMap& result, int32_t searchedNodes) {
    const int32_t W = width_;
    // Per cell the best state with the box on it; only states reached by a push count, so a
    // digit cell's preset value never shows as reached. The states in the order left, up,
    // right, down, each filed under the man's cell, which must lie on the grid. A stretch of
    // cells whose states all file their records where no push wrote reads none of them: a search
    // that reached a small part of the map never touches the rest of the layers' memory.
    const auto written = [&](int32_t first, int32_t last) {  // blocks first..last
        for (size_t k = size_t(first) >> kStretchBits; k <= size_t(last) >> kStretchBits; ++k)
            if (stretchWritten_[k]) return true;
        return false;
    };
    std::vector<uint8_t> stretchRead(size_t(W >> kStretchBits) + 1);
    for (int32_t r = 0; r < height_; ++r) {
        if (r % 64 == 0 && !progress_.StillGoing()) return false;
        // Per stretch of the row: the blocks beside it in the row, and those above and below.
        for (int32_t c0 = 0; c0 < W; c0 += 1 << kStretchBits) {
            const int32_t i0 = r * W + c0, i1 = std::min(i0 + (1 << kStretchBits), (r + 1) * W) - 1;
            stretchRead[size_t(c0 >> kStretchBits)] = written(std::max(i0 - 1, 0), i1 + 1) ||
                                                      (r > 0 && written(i0 - W, i1 - W)) ||
                                                      (r < height_ - 1 && written(i0 + W, i1 + W));
        }
        WriteCellRow(result.Cells[r].data(), W, [&](int32_t c) {
            const int32_t i = r * W + c;
            if (IsWall(i)) return TPoint{-1, -1};
            if (!stretchRead[size_t(c >> kStretchBits)]) return TPoint{0, 0};
            const bool onGrid[4] = {c < W - 1, r < height_ - 1, c > 0, r > 0};
            TPoint best{INT32_MAX, INT32_MAX};
            for (int32_t k = 0; k < 4; ++k) {
                if (!onGrid[k]) continue;
                const PushRecord& rec = blocks_[i + manStep_[k]].byDir[k];
                if (rec.Pushes > 0 && rec.Moves > 0 && Better(rec.Pushes, rec.Moves, best.X, best.Y))
                    best = TPoint{rec.Pushes, rec.Moves};
            }
            return best.X == INT32_MAX ? TPoint{0, 0} : best;
        });
    }
    FinishCellRows();

    result.Steps = bestPushes_;
    result.Cost = bestPushes_;
    result.SearchedNodes = searchedNodes;
    result.Path.resize(size_t(bestPushes_));

    // Walk back from the best end state; the text is gathered backwards and turned round once.
    std::string backwards, walk;
    backwards.reserve(size_t(bestMoves_));
    int32_t d = bestDir_, x = end_;
    for (int32_t k = 0; k < bestPushes_; ++k) {
        backwards += PushLetters[d - dirLeft][0];
        const PushRecord& R = Record(d, x);
        const int32_t p = x - DirOffset(d, W);
        const int32_t parentDir = dirLeft + int32_t(R.ParentDir);
        result.Path[k] = TPoint{x / W, x % W};
        const int32_t from = k == bestPushes_ - 1 ? manStart_ : ManCell(parentDir, p);
        if (R.Detour < kDetourNoWalk) {
            backwards.append(DetourText[R.Detour].rbegin(), DetourText[R.Detour].rend());
        } else if (R.Detour == kDetourSearched) {
            // The same from, to and blocked cells as during the search give the same walk.
            int32_t length = 0;
            walks_.FindManWalk(from, p - DirOffset(d, W), p, length, &walk);
            backwards.append(walk.rbegin(), walk.rend());
        }
        d = parentDir;
        x = p;
    }
    result.PathText.assign(backwards.rbegin(), backwards.rend());
    return true;
}

}  // namespace kestrow
