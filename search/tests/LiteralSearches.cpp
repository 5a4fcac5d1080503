// The searches done the long way. Every container is bounds-checked (at()), so a walk that
// strays shows up as an exception in the test rather than as a wrong figure.

#include "LiteralSearches.h"

#include <climits>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace literal {
namespace {

constexpr int32_t kNone = INT32_MAX;  // "no solution yet" and "no pair yet"

// ---------------------------------------------------------------------------------------
// Shared pieces: positions, records, the (distance, step) marks.
// ---------------------------------------------------------------------------------------

struct Mark {
    int32_t distance = 0;  // -1 blocked, 0 free and not entered, n >= 1 entered after n moves
    int32_t step = 0;      // offset by which the cell was entered
};
using Marks = std::vector<Mark>;

bool InGrid(TPoint p, int32_t w, int32_t h) { return p.X >= 0 && p.Y >= 0 && p.X < h && p.Y < w; }

// Map holds Height rows of Width values and Cells at least as many pairs.
bool RecordsHaveShape(const TMapData& map, const TSearchedMap& result) {
    if (map.Width <= 0 || map.Height <= 0) return false;
    if (map.Map.size() < size_t(map.Height) || result.Cells.size() < size_t(map.Height)) return false;
    for (int32_t r = 0; r < map.Height; ++r)
        if (map.Map[r].size() < size_t(map.Width) || result.Cells[r].size() < size_t(map.Width)) return false;
    return true;
}

int32_t Index(TPoint p, int32_t w) { return p.X * w + p.Y; }

// The entering rule: a free cell, or one reached by a longer way so far.
bool MayEnter(const Marks& marks, int32_t from, int32_t to) {
    const int32_t d = marks.at(to).distance;
    return d == 0 || d > marks.at(from).distance + 1;
}

void Enter(Marks& marks, int32_t from, int32_t to) {
    marks.at(to).distance = marks.at(from).distance + 1;
    marks.at(to).step = to - from;
}

// ---------------------------------------------------------------------------------------
// Move searches
// ---------------------------------------------------------------------------------------

// A move search's record: the shape, the man and the end on the grid, the box on it or
// unplaced at (-1, -1); a box anywhere else off the grid counts as a malformed record.
bool MoveRecordUsable(const TMapData& map, const TSearchedMap& result) {
    if (!RecordsHaveShape(map, result)) return false;
    const int32_t w = map.Width, h = map.Height;
    if (!InGrid(map.SokoPos, w, h) || !InGrid(map.TargetPos, w, h)) return false;
    return map.BoxPos == TPoint{-1, -1} || InGrid(map.BoxPos, w, h);
}

// Steps 1 and 2 of every move search: PathText emptied first; false for a record the search
// cannot use, true for the man already on the end point; nothing when the search must run.
std::optional<bool> AnswerBeforeSearching(const TMapData& map, TSearchedMap& result) {
    result.PathText.clear();
    if (!MoveRecordUsable(map, result)) return false;
    if (map.SokoPos == map.TargetPos) return true;
    return std::nullopt;
}

// Distance = map value - 1, the box blocked; then the man's own cell is free whatever lies there.
Marks BuildCellMarks(const TMapData& map) {
    const int32_t w = map.Width, h = map.Height;
    Marks marks(size_t(w) * h);
    for (int32_t r = 0; r < h; ++r)
        for (int32_t c = 0; c < w; ++c) marks.at(r * w + c).distance = map.Map[r][c] - 1;
    if (!(map.BoxPos == TPoint{-1, -1})) marks.at(Index(map.BoxPos, w)).distance = -1;
    marks.at(Index(map.SokoPos, w)).distance = 0;
    return marks;
}

// Letters of the moves by offset: four straight ones, and the diagonals of the eight-way search.
// Below three columns two offsets coincide (-1 is also "up" one column wide and "up-right" two
// columns wide), so the letter is only certain on maps at least three cells wide.
std::string MoveLetter(int32_t step, int32_t w) {
    if (step == -1) return "l";
    if (step == 1) return "r";
    if (step == -w) return "u";
    if (step == w) return "d";
    if (step == -w - 1) return "(0)";
    if (step == -w + 1) return "(1)";
    if (step == w - 1) return "(2)";
    if (step == w + 1) return "(3)";
    throw std::logic_error("no letter for step " + std::to_string(step));
}

// Walk back from the end to the start: Path gets distance(e) entries, end cell first.
void WalkBack(const Marks& marks, int32_t e, int32_t s, int32_t w, TSearchedMap& result) {
    result.Path.assign(size_t(marks.at(e).distance), TPoint{0, 0});
    std::string text;
    size_t i = 0;
    do {
        result.Path.at(i) = TPoint{e / w, e % w};
        text = MoveLetter(marks.at(e).step, w) + text;
        e -= marks.at(e).step;
        i += 1;
    } while (e != s);
    result.PathText = text;
}

// Every cell's (distance, step) into Cells.
void CopyMarksOut(const Marks& marks, int32_t w, int32_t h, TSearchedMap& result) {
    for (int32_t r = 0; r < h; ++r)
        for (int32_t c = 0; c < w; ++c) {
            const Mark& m = marks.at(r * w + c);
            result.Cells[r][c] = TPoint{m.distance, m.step};
        }
}

// The direction codes in the order left, up, right, down, with their bound tests and offsets.
bool Allowed(int32_t code, int32_t row, int32_t col, int32_t w, int32_t h) {
    switch (code) {
        case dirLeft: return col > 0;
        case dirUp: return row > 0;
        case dirRight: return col < w - 1;
        case dirDown: return row < h - 1;
    }
    throw std::logic_error("bad direction code");
}

int32_t Offset(int32_t code, int32_t w) {
    switch (code) {
        case dirLeft: return -1;
        case dirUp: return -w;
        case dirRight: return 1;
        case dirDown: return w;
    }
    throw std::logic_error("bad direction code");
}

// The breadth-first loop of the four-direction move search, which the man's walk repeats:
// cells taken in queue order, each trying left, up, right, down, all four even after `to` is
// entered; the queue grows instead of wrapping. `tail` counts the entries after the first.
bool FourWayBreadthFirst(Marks& marks, int32_t from, int32_t to, int32_t w, int32_t h, size_t& tail) {
    std::vector<int32_t> queue{from};
    size_t head = 0;
    tail = 0;
    bool found = false;
    do {
        const int32_t cell = queue.at(head);
        const int32_t row = cell / w, col = cell % w;
        for (int32_t code = dirLeft; code <= dirDown; ++code) {
            if (!Allowed(code, row, col, w, h)) continue;
            const int32_t n = cell + Offset(code, w);
            if (!MayEnter(marks, cell, n)) continue;
            tail += 1;
            queue.push_back(n);
            Enter(marks, cell, n);
            if (n == to) found = true;
        }
        head += 1;
    } while (!(head > tail || found));
    return found;
}

}  // namespace

bool MoveSearchBFS4(const TMapData& map, TSearchedMap& result) {
    // 1.-2. PathText emptied; the answer without searching.
    if (const std::optional<bool> answer = AnswerBeforeSearching(map, result)) return *answer;
    // 3. Indices and marks.
    const int32_t w = map.Width, h = map.Height;
    const int32_t s = Index(map.SokoPos, w), e = Index(map.TargetPos, w);
    Marks marks = BuildCellMarks(map);
    // 4.-5. The queue from the start cell, left, up, right, down from each cell.
    size_t tail = 0;
    const bool found = FourWayBreadthFirst(marks, s, e, w, h, tail);
    // 6. No path: nothing but the emptied text.
    if (!found) return false;
    // 7.-9. Path, text, Cells and the figures.
    WalkBack(marks, e, s, w, result);
    CopyMarksOut(marks, w, h, result);
    result.SearchedNodes = int32_t(tail);
    result.Steps = int32_t(result.PathText.size());
    return true;
}

size_t InsertPosition(const std::vector<int32_t>& F, int32_t f) {
    const size_t n = F.size();
    // 1. Empty list: the only entry.
    if (n == 0) return 0;
    // 2. At least the front's estimate: in front of all.
    if (f >= F[0]) return 0;
    // 3. At most the end's estimate: after all.
    if (f <= F[n - 1]) return n;
    // 4. Halving: in front of an equal entry if one is met, else between lo and hi.
    size_t lo = 0, hi = n - 1;
    do {
        const size_t mid = (lo + hi) / 2;
        if (f < F[mid]) lo = mid;
        else if (f > F[mid]) hi = mid;
        else return mid;
    } while (hi - lo > 1);
    return hi;
}

namespace {

template <class Node>
void InsertNode(std::vector<Node>& list, const Node& node) {
    std::vector<int32_t> estimates;
    for (const Node& other : list) estimates.push_back(other.F);
    list.insert(list.begin() + std::ptrdiff_t(InsertPosition(estimates, node.F)), node);
}

struct SearchNode {
    int32_t cell = 0;
    int32_t F = 0;
};

}  // namespace

bool MoveSearchAStar4(const TMapData& map, TSearchedMap& result) {
    // 1.-2. PathText emptied; the answer without searching.
    if (const std::optional<bool> answer = AnswerBeforeSearching(map, result)) return *answer;
    // 3. Indices, marks and the estimate |row - end row| + |column - end column|.
    const int32_t w = map.Width, h = map.Height;
    const int32_t s = Index(map.SokoPos, w), e = Index(map.TargetPos, w);
    Marks marks = BuildCellMarks(map);
    const auto estimate = [&](int32_t cell) {
        return std::abs(cell / w - map.TargetPos.X) + std::abs(cell % w - map.TargetPos.Y);
    };
    // 4. The start node, f = h alone.
    std::vector<SearchNode> open{SearchNode{s, estimate(s)}};
    int32_t nodeCount = 1;
    bool found = false;
    // 6. Entering a neighbour makes a node of f = distance + h and inserts it.
    const auto tryNeighbour = [&](int32_t c, int32_t n) {
        if (!MayEnter(marks, c, n)) return;
        Enter(marks, c, n);
        const SearchNode node{n, marks.at(n).distance + estimate(n)};
        nodeCount += 1;
        InsertNode(open, node);
        if (n == e) found = true;
    };
    // 5. Take the last node; try up, left, down, right, all four even after the end.
    do {
        const SearchNode node = open.back();
        open.pop_back();
        const int32_t c = node.cell;
        const int32_t row = c / w, col = c % w;
        if (row > 0) tryNeighbour(c, c - w);
        if (col > 0) tryNeighbour(c, c - 1);
        if (row < h - 1) tryNeighbour(c, c + w);
        if (col < w - 1) tryNeighbour(c, c + 1);
    } while (!(open.empty() || found));
    // 8. Path, text and Cells only when found.
    if (found) {
        WalkBack(marks, e, s, w, result);
        CopyMarksOut(marks, w, h, result);
    }
    // 9. The figures are written either way.
    result.SearchedNodes = nodeCount;
    result.Steps = int32_t(result.PathText.size());
    // 10.
    return found;
}

bool MoveSearchBFS8(const TMapData& map, TSearchedMap& result) {
    // 1.-2. PathText emptied; the answer without searching.
    if (const std::optional<bool> answer = AnswerBeforeSearching(map, result)) return *answer;
    // 3. Indices and marks.
    const int32_t w = map.Width, h = map.Height;
    const int32_t s = Index(map.SokoPos, w), e = Index(map.TargetPos, w);
    Marks marks = BuildCellMarks(map);
    // 4. The queue, growing.
    std::vector<int32_t> queue{s};
    size_t head = 0, tail = 0;
    bool found = false;
    // 5. The eight moves: up, left, down, right, then up-left, up-right, down-left, down-right.
    do {
        const int32_t cell = queue.at(head);
        const int32_t row = cell / w, col = cell % w;
        const bool up = row > 0, left = col > 0, down = row < h - 1, right = col < w - 1;
        const struct {
            bool allowed;
            int32_t offset;
        } moves[8] = {{up, -w},           {left, -1},         {down, w},            {right, 1},
                      {up && left, -w - 1}, {up && right, -w + 1}, {left && down, w - 1}, {right && down, w + 1}};
        for (const auto& move : moves) {
            if (!move.allowed) continue;
            const int32_t n = cell + move.offset;
            if (!MayEnter(marks, cell, n)) continue;
            tail += 1;
            queue.push_back(n);
            Enter(marks, cell, n);
            if (n == e) found = true;
        }
        head += 1;
    } while (!(head > tail || found));
    // 6. No path.
    if (!found) return false;
    // 7.-8. Path of distance(e) entries, Steps = distance(e), the text walked back.
    result.Steps = marks.at(e).distance;
    WalkBack(marks, e, s, w, result);
    // 9.-10.
    result.SearchedNodes = int32_t(tail);
    CopyMarksOut(marks, w, h, result);
    return true;
}

// ---------------------------------------------------------------------------------------
// Push searches
// ---------------------------------------------------------------------------------------

namespace {

struct PushRecord {
    int32_t Pushes = 0;  // -1 wall, 0 not reached, n >= 1 pushes of the best way found
    int32_t Moves = 0;
    int32_t ManCell = 0;
    uint8_t Detour = 0;  // 0..15 fixed walk, 16 none, 17 searched walk
    uint8_t ParentDir = 0;
};

// Wall cells (map value 0 or less) give -1, other cells value - 1.
int32_t CellValue(int32_t mapValue) { return mapValue <= 0 ? -1 : mapValue - 1; }

struct Detour {
    bool possible = false;
    int32_t code = 0;
    int32_t cost = 0;
};

class PushContext {
public:
    PushContext(const TMapData& map, bool movesFirst) : map_(map), movesFirst_(movesFirst) {}

    std::function<void(int32_t d, int32_t N, int32_t pushes, int32_t moves)> AdmitState;

    int32_t b = 0;
    int32_t BestPushes = kNone;

    // 1. InitPushSearch.
    void Init() {
        W = map_.Width;
        H = map_.Height;
        s = Index(map_.SokoPos, W);
        b = Index(map_.BoxPos, W);
        // 1. No solution yet.
        BestPushes = kNone;
        BestMoves = kNone;
        BestDir = 0;
        e = Index(map_.TargetPos, W);
        // 2. WallMask from the map.
        WallMask.assign(size_t(W) * H, Mark{});
        for (int32_t r = 0; r < H; ++r)
            for (int32_t c = 0; c < W; ++c) WallMask.at(r * W + c).distance = CellValue(map_.Map[r][c]);
        // 3. The left layer: Pushes from the map, then the start record at b.
        std::vector<PushRecord>& left = Layer(dirLeft);
        left.assign(size_t(W) * H, PushRecord{});
        for (int32_t r = 0; r < H; ++r)
            for (int32_t c = 0; c < W; ++c) left.at(r * W + c).Pushes = CellValue(map_.Map[r][c]);
        left.at(b).ManCell = s;
        left.at(b).ParentDir = 0;
        // 4. The other three layers are copies of it.
        Layer(dirUp) = left;
        Layer(dirRight) = left;
        Layer(dirDown) = left;
        // 5. ManMarks starts as a copy of WallMask.
        ManMarks = WallMask;
    }

    // 3. ExpandPushState: up, down, left, right.
    void Expand(int32_t pd, int32_t x) {
        const PushRecord& rec = Layer(pd).at(x);
        const int32_t P = rec.Pushes, M = rec.Moves, A = rec.ManCell;
        const int32_t r = x / W, c = x % W;
        // A neighbour along the push is open unless it is a wall; the man's own cell always is.
        const auto open = [&](int32_t d, int32_t cell) { return cell == A || Layer(d).at(cell).Pushes >= 0; };
        if (0 < r && r < H - 1) {
            if (open(dirUp, x - W) && open(dirUp, x + W)) TryPush(pd, dirUp, x - W, x + W, x, A, P, M);
            if (open(dirDown, x - W) && open(dirDown, x + W)) TryPush(pd, dirDown, x + W, x - W, x, A, P, M);
        }
        if (0 < c && c < W - 1) {
            if (open(dirLeft, x - 1) && open(dirLeft, x + 1)) TryPush(pd, dirLeft, x - 1, x + 1, x, A, P, M);
            if (open(dirRight, x - 1) && open(dirRight, x + 1)) TryPush(pd, dirRight, x + 1, x - 1, x, A, P, M);
        }
    }

    int32_t ManhattanToEnd(int32_t y) const {
        return std::abs(y / W - map_.TargetPos.X) + std::abs(y % W - map_.TargetPos.Y);
    }

    // 5. BuildPushResult.
    void BuildResult(TSearchedMap& result, int32_t searchedNodes) {
        // 1. Cells: walls (-1, -1); else the best reached pair over the four layers, or (0, 0).
        for (int32_t r = 0; r < H; ++r)
            for (int32_t c = 0; c < W; ++c) {
                const int32_t i = r * W + c;
                if (WallMask.at(i).distance == -1) {
                    result.Cells[r][c] = TPoint{-1, -1};
                    continue;
                }
                // A pair counts only when a push reached it (a digit's preset has no moves).
                const auto reached = [](const PushRecord& rec) { return rec.Pushes > 0 && rec.Moves > 0; };
                const PushRecord& leftRec = Layer(dirLeft).at(i);
                TPoint pair = reached(leftRec) ? TPoint{leftRec.Pushes, leftRec.Moves} : TPoint{kNone, kNone};
                for (const int32_t d : {dirUp, dirRight, dirDown}) {
                    const PushRecord& rec = Layer(d).at(i);
                    if (reached(rec) && Better(rec.Pushes, rec.Moves, pair.X, pair.Y)) pair = {rec.Pushes, rec.Moves};
                }
                if (pair.X == kNone) pair = TPoint{0, 0};
                result.Cells[r][c] = pair;
            }
        // 2. The text afresh, the figures, Path sized to the pushes.
        result.PathText.clear();
        result.Steps = BestPushes;
        result.SearchedNodes = searchedNodes;
        result.Path.assign(size_t(BestPushes), TPoint{0, 0});
        // 3. Walk back from the best end state, each push preceded by the man's walk.
        int32_t d = BestDir, x = e;
        for (int32_t k = 0; k < BestPushes; ++k) {
            result.PathText = std::string(PushLetters[d - dirLeft]) + result.PathText;
            const PushRecord R = Layer(d).at(x);
            const int32_t p = x - Offset(d, W);
            result.Path.at(size_t(k)) = TPoint{x / W, x % W};
            const int32_t from = k == BestPushes - 1 ? s : Layer(R.ParentDir).at(p).ManCell;
            if (R.Detour <= 15) {
                result.PathText = std::string(DetourText[R.Detour]) + result.PathText;
            } else if (R.Detour == 17) {
                ResetManMarks();
                std::string letters;
                int32_t length = 0;
                if (!FindManWalk(from, R.ManCell - Offset(d, W), p, true, length, letters))
                    throw std::logic_error("the walk of a searched push is gone");
                result.PathText = letters + result.PathText;
            }
            d = R.ParentDir;
            x = p;
        }
    }

private:
    std::vector<PushRecord>& Layer(int32_t code) {
        if (code < dirLeft || code > dirDown) throw std::logic_error("bad layer code");
        return layers_[code - dirLeft];
    }

    // The mode's order: BP fewer pushes then fewer moves; BM fewer moves then fewer pushes.
    bool Better(int32_t p, int32_t m, int32_t bp, int32_t bm) const {
        if (movesFirst_) return m < bm || (m == bm && p < bp);
        return p < bp || (p == bp && m < bm);
    }

    bool Wall(int32_t d, int32_t cell) { return Layer(d).at(cell).Pushes < 0; }

    // 4. TryPush: every rejection in its order; an accepted push is admitted and recorded.
    void TryPush(int32_t pd, int32_t d, int32_t N, int32_t B, int32_t x, int32_t A, int32_t P, int32_t M) {
        const int32_t Rp = Layer(d).at(N).Pushes, Rm = Layer(d).at(N).Moves;
        // 1. The new cell is a wall.
        if (Rp < 0) return;
        // 2. Early rejection with M + 1 as the least new move count.
        if (movesFirst_) {
            if (Rm > 0 && M + 1 > Rm) return;
            if (Rm > 0 && M + 1 == Rm && Rp < P + 1) return;
        } else {
            if (Rp > 0 && Rp < P + 1) return;
            if (Rp > 0 && Rp == P + 1 && M + 1 > Rm) return;
        }
        // 3. Bound against the best solution; equal passes.
        const int64_t h = ManhattanToEnd(N);
        if (!movesFirst_ && h + P + 1 > BestPushes) return;
        if (movesFirst_ && h + M + 1 > BestMoves) return;
        // 4. Dead corner off the end point: two walls at a right angle, the edge not counting.
        if (N != e) {
            const int32_t row = N / W, col = N % W;
            if (row < H - 1 && col < W - 1 && Wall(d, N + 1) && Wall(d, N + W)) return;
            if (row > 0 && col < W - 1 && Wall(d, N + 1) && Wall(d, N - W)) return;
            if (row < H - 1 && col > 0 && Wall(d, N + W) && Wall(d, N - 1)) return;
            if (row > 0 && col > 0 && Wall(d, N - W) && Wall(d, N - 1)) return;
        }
        // 5. The man's walk to B.
        const Detour walk = ChooseDetour(A, B, x, d);
        if (!walk.possible) return;
        // 6. New values.
        const int32_t P1 = P + 1, M1 = M + walk.cost + 1;
        // 7. BM: the bound with the real moves.
        if (movesFirst_ && h + M1 > BestMoves) return;
        // 8. Only a strict improvement, or a state without a record, is taken.
        if (Rp != 0 && !Better(P1, M1, Rp, Rm)) return;
        // 9. Admission, then the record.
        AdmitState(d, N, P1, M1);
        Layer(d).at(N) = PushRecord{P1, M1, x, uint8_t(walk.code), uint8_t(pd)};
        // 10. The box on the end point: maybe a better solution.
        if (N == e && Better(P1, M1, BestPushes, BestMoves)) {
            BestPushes = P1;
            BestMoves = M1;
            BestDir = d;
        }
    }

    // For ChooseDetour: which side of the box the man stands on, judged by rows and columns.
    enum Side { kNoSide, kRightOfBox, kLeftOfBox, kBelowBox, kAboveBox };
    enum Needs { kNothing, kBoxRowAbove, kBoxRowBelow, kBoxColLeft, kBoxColRight };
    struct FixedWalk {
        int32_t code;
        int32_t push;
        Side side;
        Needs needs;
        int32_t cells;          // how many of the cells below must be free
        int32_t cell[3][2];     // (rows, columns) from the man's cell
        int32_t cost;
    };

    Detour ChooseDetour(int32_t A, int32_t B, int32_t x, int32_t d) {
        // Code 16: the man already behind the box.
        if (A == B) return {true, 16, 0};
        const int32_t ar = A / W, ac = A % W, xr = x / W, xc = x % W;
        Side side = kNoSide;
        if (ar == xr && ac == xc + 1) side = kRightOfBox;
        if (ar == xr && ac == xc - 1) side = kLeftOfBox;
        if (ac == xc && ar == xr + 1) side = kBelowBox;
        if (ac == xc && ar == xr - 1) side = kAboveBox;
        // Codes 0 to 15 in order: the first whose side, condition and free cells hold.
        static const FixedWalk kWalks[16] = {
            {0, dirDown, kRightOfBox, kNothing, 1, {{-1, 0}}, 2},
            {1, dirRight, kBelowBox, kNothing, 1, {{0, -1}}, 2},
            {2, dirDown, kLeftOfBox, kNothing, 1, {{-1, 0}}, 2},
            {3, dirLeft, kBelowBox, kNothing, 1, {{0, 1}}, 2},
            {4, dirUp, kRightOfBox, kNothing, 1, {{1, 0}}, 2},
            {5, dirRight, kAboveBox, kNothing, 1, {{0, -1}}, 2},
            {6, dirUp, kLeftOfBox, kNothing, 1, {{1, 0}}, 2},
            {7, dirLeft, kAboveBox, kNothing, 1, {{0, 1}}, 2},
            {8, dirRight, kRightOfBox, kBoxRowAbove, 3, {{-1, 0}, {-1, -1}, {-1, -2}}, 4},
            {9, dirRight, kRightOfBox, kBoxRowBelow, 3, {{1, 0}, {1, -1}, {1, -2}}, 4},
            {10, dirLeft, kLeftOfBox, kBoxRowAbove, 3, {{-1, 0}, {-1, 1}, {-1, 2}}, 4},
            {11, dirLeft, kLeftOfBox, kBoxRowBelow, 3, {{1, 0}, {1, 1}, {1, 2}}, 4},
            {12, dirDown, kBelowBox, kBoxColLeft, 3, {{0, -1}, {-1, -1}, {-2, -1}}, 4},
            {13, dirDown, kBelowBox, kBoxColRight, 3, {{0, 1}, {-1, 1}, {-2, 1}}, 4},
            {14, dirUp, kAboveBox, kBoxColLeft, 3, {{0, -1}, {1, -1}, {2, -1}}, 4},
            {15, dirUp, kAboveBox, kBoxColRight, 3, {{0, 1}, {1, 1}, {2, 1}}, 4},
        };
        for (const FixedWalk& walk : kWalks) {
            if (walk.push != d || walk.side != side || side == kNoSide) continue;
            if (walk.needs == kBoxRowAbove && !(xr > 0)) continue;
            if (walk.needs == kBoxRowBelow && !(xr < H - 1)) continue;
            if (walk.needs == kBoxColLeft && !(xc > 0)) continue;
            if (walk.needs == kBoxColRight && !(xc < W - 1)) continue;
            bool allFree = true;
            for (int32_t k = 0; k < walk.cells; ++k) {
                const int32_t cell = A + walk.cell[k][0] * W + walk.cell[k][1];
                if (WallMask.at(cell).distance != 0) allFree = false;  // free = distance 0
            }
            if (allFree) return {true, walk.code, walk.cost};
        }
        // Code 17: the man's own breadth-first walk, the box's cell a wall.
        ResetManMarks();
        int32_t length = 0;
        std::string unused;
        if (!FindManWalk(A, B, x, false, length, unused)) return {false, 17, 0};
        return {true, 17, length};
    }

    // Every cell's distance in ManMarks from WallMask; the steps stay.
    void ResetManMarks() {
        for (size_t i = 0; i < ManMarks.size(); ++i) ManMarks.at(i).distance = WallMask.at(i).distance;
    }

    // FindManWalk: breadth-first from `from` to `to`, the blocked cell a wall, queue growing.
    bool FindManWalk(int32_t from, int32_t to, int32_t blocked, bool lettersWanted, int32_t& length,
                     std::string& letters) {
        // The man stands on his own cell, whatever lies under it.
        ManMarks.at(from).distance = 0;
        // 1. The box's cell is a wall.
        ManMarks.at(blocked).distance = -1;
        // 2.-3. The queue from `from`, left, up, right, down from each cell.
        size_t tail = 0;
        const bool found = FourWayBreadthFirst(ManMarks, from, to, W, H, tail);
        // 4. Not reached.
        if (!found) return false;
        // 5. Length, and on request the letters walked back.
        length = ManMarks.at(to).distance;
        if (lettersWanted) {
            letters.clear();
            int32_t y = to;
            do {
                letters = MoveLetter(ManMarks.at(y).step, W) + letters;
                y -= ManMarks.at(y).step;
            } while (y != from);
        }
        return true;
    }

    const TMapData& map_;
    const bool movesFirst_;
    int32_t W = 0, H = 0, s = 0, e = 0;
    int32_t BestMoves = kNone;
    int32_t BestDir = 0;
    Marks WallMask, ManMarks;
    std::vector<PushRecord> layers_[4];
};

// The placements a push search takes; false leaves the record untouched.
bool PushPlacementsUsable(const TMapData& map, const TSearchedMap& result) {
    if (!RecordsHaveShape(map, result)) return false;
    const int32_t w = map.Width, h = map.Height;
    if (!InGrid(map.SokoPos, w, h) || !InGrid(map.BoxPos, w, h) || !InGrid(map.TargetPos, w, h)) return false;
    if (map.Map[map.BoxPos.X][map.BoxPos.Y] != 1) return false;
    return !(map.SokoPos == map.BoxPos);
}

// The box already on the end point: no pushes, one state, walls (-1, -1), the rest (0, 0).
void BoxAlreadyHome(const TMapData& map, TSearchedMap& result) {
    result.PathText.clear();
    result.Steps = 0;
    result.Path.clear();
    result.SearchedNodes = 1;
    for (int32_t r = 0; r < map.Height; ++r)
        for (int32_t c = 0; c < map.Width; ++c)
            result.Cells[r][c] = map.Map[r][c] <= 0 ? TPoint{-1, -1} : TPoint{0, 0};
}

}  // namespace

bool PushSearchBFS(const TMapData& map, TSearchedMap& result, bool MovesFirst) {
    if (!PushPlacementsUsable(map, result)) return false;
    if (map.BoxPos == map.TargetPos) {
        BoxAlreadyHome(map, result);
        return true;
    }
    // 1. Init; the queue holds the start state; every admission appends.
    PushContext context(map, MovesFirst);
    context.Init();
    struct Entry {
        int32_t Dir;
        int32_t Cell;
    };
    std::vector<Entry> queue{Entry{dirLeft, context.b}};
    context.AdmitState = [&](int32_t d, int32_t N, int32_t, int32_t) { queue.push_back(Entry{d, N}); };
    // 2. Expand entries in order until the queue is exhausted.
    size_t i = 0;
    do {
        const Entry entry = queue.at(i);
        context.Expand(entry.Dir, entry.Cell);
        i += 1;
    } while (i != queue.size());
    // 3. No solution.
    if (context.BestPushes == kNone) return false;
    // 4. The result, SearchedNodes = states admitted.
    context.BuildResult(result, int32_t(queue.size()));
    return true;
}

}  // namespace literal
