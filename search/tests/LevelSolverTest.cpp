// The level solver against a plain breadth-first search over (box cells, man region) on small
// levels: the same answer, the same fewest pushes, and every solution played back by hand.
// Then the levels it must call unsolvable, the deadlock checks as a table, and its limits.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "CorralDeadlock.h"
#include "GraphSearch.h"
#include "LowerBound.h"
#include "PackingOrder.h"
#include "Searcher.h"
#include "SolverLevel.h"

namespace {

using kestrow::DeadSquares;
using kestrow::PushDeadlock;
using kestrow::SolveLevel;
using kestrow::TSolveAim;
using kestrow::TSolveOptions;
using kestrow::TSolveProgress;
using kestrow::TSolveResult;
using kestrow::TSolveVerdict;

// ---- Levels from pictures ----------------------------------------------------------------------

// '#' wall, ' ' floor, '.' goal, '$' box, '*' box on a goal, '@' man, '+' man on a goal; rows
// filled out with walls to the widest.
TMapData LevelFromPicture(const std::vector<std::string>& rows) {
    TMapData map;
    map.Height = int32_t(rows.size());
    for (const std::string& row : rows) map.Width = std::max(map.Width, int32_t(row.size()));
    map.Map.assign(map.Height, std::vector<int32_t>(map.Width, 0));
    for (int32_t r = 0; r < map.Height; ++r)
        for (int32_t c = 0; c < int32_t(rows[r].size()); ++c) {
            const char ch = rows[r][c];
            if (ch == '#') continue;
            map.Map[r][c] = 1;
            if (ch == '.' || ch == '*' || ch == '+') map.Level.Goals.push_back({r, c});
            if (ch == '$' || ch == '*') map.Level.OtherBoxes.push_back({r, c});
            if (ch == '@' || ch == '+') map.SokoPos = {r, c};
        }
    return map;
}

// ---- The oracle: every push, breadth-first, no deadlock checks ---------------------------------

struct Plain {
    int32_t width = 0;
    std::vector<uint8_t> open;
    std::set<int32_t> goals;
};

Plain PlainLevel(const TMapData& map) {
    Plain p;
    p.width = map.Width;
    for (const auto& row : map.Map)
        for (const int32_t v : row) p.open.push_back(v != 0);
    for (const TPoint g : map.Level.Goals) p.goals.insert(g.X * map.Width + g.Y);
    return p;
}

int32_t Step(const Plain& p, int32_t cell, int32_t d) {
    static constexpr int32_t dr[4] = {0, -1, 0, 1}, dc[4] = {-1, 0, 1, 0};
    const int32_t r = cell / p.width + dr[d], c = cell % p.width + dc[d];
    if (r < 0 || c < 0 || c >= p.width || size_t(r * p.width + c) >= p.open.size() || !p.open[r * p.width + c]) return -1;
    return r * p.width + c;
}

// The man's region as its least cell, around `boxes`.
int32_t Region(const Plain& p, int32_t man, const std::set<int32_t>& boxes, std::vector<uint8_t>* reached = nullptr) {
    std::vector<uint8_t> seen(p.open.size(), 0);
    std::vector<int32_t> stack{man};
    seen[man] = 1;
    int32_t least = man;
    while (!stack.empty()) {
        const int32_t c = stack.back();
        stack.pop_back();
        least = std::min(least, c);
        for (int32_t d = 0; d < 4; ++d) {
            const int32_t n = Step(p, c, d);
            if (n >= 0 && !seen[n] && !boxes.count(n)) {
                seen[n] = 1;
                stack.push_back(n);
            }
        }
    }
    if (reached) *reached = seen;
    return least;
}

// The fewest pushes that put every box on a goal, or -1 when nothing does.
int32_t FewestPushesByBruteForce(const TMapData& map) {
    const Plain p = PlainLevel(map);
    std::set<int32_t> start;
    for (const TPoint b : map.Level.OtherBoxes) start.insert(b.X * map.Width + b.Y);
    using State = std::pair<std::set<int32_t>, int32_t>;
    std::map<State, int32_t> pushes;
    std::vector<State> layer{{start, Region(p, map.SokoPos.X * map.Width + map.SokoPos.Y, start)}};
    pushes[layer[0]] = 0;
    for (int32_t depth = 0; !layer.empty(); ++depth) {
        std::vector<State> nextLayer;
        for (const auto& [boxes, man] : layer) {
            if (std::includes(p.goals.begin(), p.goals.end(), boxes.begin(), boxes.end())) return depth;
            std::vector<uint8_t> reached;
            Region(p, man, boxes, &reached);
            for (const int32_t b : boxes)
                for (int32_t d = 0; d < 4; ++d) {
                    const int32_t behind = Step(p, b, (d + 2) % 4), to = Step(p, b, d);
                    if (behind < 0 || !reached[behind] || to < 0 || boxes.count(to)) continue;
                    std::set<int32_t> moved = boxes;
                    moved.erase(b);
                    moved.insert(to);
                    State child{moved, Region(p, b, moved)};
                    if (pushes.emplace(child, depth + 1).second) nextLayer.push_back(child);
                }
        }
        layer.swap(nextLayer);
    }
    return -1;
}

// ---- Playing a solution back by hand ------------------------------------------------------------

// Empty when `lurd` is legal, ends with every box on a goal and holds `pushes` pushes.
std::string ReplayProblem(const TMapData& map, const std::string& lurd, int32_t pushes) {
    const Plain p = PlainLevel(map);
    std::set<int32_t> boxes;
    for (const TPoint b : map.Level.OtherBoxes) boxes.insert(b.X * map.Width + b.Y);
    int32_t man = map.SokoPos.X * map.Width + map.SokoPos.Y, pushed = 0;
    const std::string letters = "lurd";
    for (size_t i = 0; i < lurd.size(); ++i) {
        const bool push = std::isupper(static_cast<unsigned char>(lurd[i]));
        const size_t d = letters.find(char(std::tolower(static_cast<unsigned char>(lurd[i]))));
        if (d == std::string::npos) return "a letter that is no move at " + std::to_string(i);
        const int32_t to = Step(p, man, int32_t(d));
        if (to < 0) return "into a wall at " + std::to_string(i);
        if (boxes.count(to) != size_t(push)) return (push ? "a push of no box at " : "a walk into a box at ") + std::to_string(i);
        if (push) {
            const int32_t beyond = Step(p, to, int32_t(d));
            if (beyond < 0 || boxes.count(beyond)) return "a blocked push at " + std::to_string(i);
            boxes.erase(to);
            boxes.insert(beyond);
            ++pushed;
        }
        man = to;
    }
    if (!std::includes(p.goals.begin(), p.goals.end(), boxes.begin(), boxes.end())) return "a box ends off a goal";
    if (pushed != pushes) return "pushes " + std::to_string(pushed) + ", told " + std::to_string(pushes);
    return "";
}

TSolveResult Solve(const TMapData& map, TSolveAim aim, int32_t threads = 1) {
    TSolveOptions options;
    options.Aim = aim;
    options.Threads = threads;
    options.TimeLimitSeconds = 100;
    options.MemoryLimitMB = 64;
    return SolveLevel(map, options);
}

// ---- Levels with known fewest pushes -------------------------------------------------------------

struct KnownLevel {
    const char* name;
    std::vector<std::string> rows;
    int32_t fewestPushes;  // -1: no solution
};

const KnownLevel kKnownLevels[] = {
    {"one push", {"#####", "#@$.#", "#####"}, 1},
    {"already solved", {"#####", "#@* #", "#####"}, 0},
    {"around a pillar", {"#######", "#     #", "# #$# #", "#  @  #", "#  .  #", "#######"}, 2},
    {"two boxes, a swap of order",
     {"######", "#    #", "# $$ #", "#.@ .#", "######"}, 4},
    {"a tunnel", {"##########", "#@$     .#", "##########"}, 6},
    {"more goals than boxes", {"######", "#.@$.#", "#  . #", "######"}, 1},
    {"the box on a goal moves on first", {"#######", "#.*@  #", "#  $  #", "#     #", "#######"}, 3},
    {"three boxes in a room",
     {"########", "#  .   #", "# $$$  #", "#  @ ..#", "#      #", "########"}, 8},
    {"box in a corner", {"#####", "#$  #", "# @.#", "#####"}, -1},
    {"frozen pair on a wall", {"######", "#@   #", "# $$ #", "#    #", "#.  .#", "######"}, 6},
    {"a pair frozen from the start", {"######", "#$$  #", "#  @ #", "#.  .#", "######"}, -1},
    {"two boxes for one goal lane", {"#######", "#  $  #", "#.@$  #", "#######"}, -1},
    {"a goal corridor filled from its far end",
     {"#########", "#...    #", "####    #", "####$$$ #", "####   @#", "#########"}, 15},
};

class KnownLevels : public testing::TestWithParam<KnownLevel> {};

TEST_P(KnownLevels, FewestPushesMatchTheBruteForceAndReplay) {
    const TMapData map = LevelFromPicture(GetParam().rows);
    const int32_t fewest = FewestPushesByBruteForce(map);
    ASSERT_EQ(fewest, GetParam().fewestPushes) << "the table disagrees with the brute-force search";
    for (const int32_t threads : {1, 2}) {
        const TSolveResult optimal = Solve(map, TSolveAim::FewestPushes, threads);
        const TSolveResult any = Solve(map, TSolveAim::AnySolution, threads);
        if (fewest < 0) {
            EXPECT_EQ(optimal.Verdict, TSolveVerdict::Unsolvable);
            EXPECT_EQ(any.Verdict, TSolveVerdict::Unsolvable);
            continue;
        }
        ASSERT_EQ(optimal.Verdict, TSolveVerdict::Solved);
        EXPECT_TRUE(optimal.Optimal);
        EXPECT_EQ(optimal.Pushes, fewest);
        EXPECT_EQ(optimal.Moves, int32_t(optimal.Lurd.size()));
        EXPECT_EQ(ReplayProblem(map, optimal.Lurd, optimal.Pushes), "");
        ASSERT_EQ(any.Verdict, TSolveVerdict::Solved);
        EXPECT_GE(any.Pushes, fewest);
        EXPECT_EQ(ReplayProblem(map, any.Lurd, any.Pushes), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, KnownLevels, testing::ValuesIn(kKnownLevels),
                         [](const testing::TestParamInfo<KnownLevel>& info) {
                             std::string name;
                             for (const char ch : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

// ---- Random small levels against the brute force --------------------------------------------------

// 7 x 7 inside a wall ring, 0 to 30 % walls, 1 to 3 boxes and as many goals, the man apart.
TMapData RandomLevel(std::mt19937& rng) {
    for (;;) {
        std::vector<std::string> rows(9, std::string(9, '#'));
        const int32_t walls = int32_t(rng() % 31);
        std::vector<std::pair<int32_t, int32_t>> open;
        for (int32_t r = 1; r < 8; ++r)
            for (int32_t c = 1; c < 8; ++c)
                if (int32_t(rng() % 100) >= walls) {
                    rows[r][c] = ' ';
                    open.push_back({r, c});
                }
        const int32_t boxes = 1 + int32_t(rng() % 3);
        if (int32_t(open.size()) < 2 * boxes + 1) continue;
        std::shuffle(open.begin(), open.end(), rng);
        for (int32_t k = 0; k < boxes; ++k) {
            char& goal = rows[open[k].first][open[k].second];
            goal = '.';
            char& box = rows[open[boxes + k].first][open[boxes + k].second];
            box = (rng() % 5 == 0) ? '*' : '$';
            if (box == '*') goal = ' ';  // a box on a goal brings its own
        }
        rows[open[2 * boxes].first][open[2 * boxes].second] = '@';
        return LevelFromPicture(rows);
    }
}

TEST(LevelSolverOracle, RandomLevelsAgreeWithTheBruteForce) {
    std::mt19937 rng(38);
    int32_t solvable = 0, unsolvable = 0;
    for (int32_t k = 0; k < 300; ++k) {
        const TMapData map = RandomLevel(rng);
        const int32_t fewest = FewestPushesByBruteForce(map);
        (fewest < 0 ? unsolvable : solvable)++;
        const TSolveResult optimal = Solve(map, TSolveAim::FewestPushes);
        const TSolveResult any = Solve(map, TSolveAim::AnySolution, 1 + k % 2);
        SCOPED_TRACE("level " + std::to_string(k));
        if (fewest < 0) {
            EXPECT_EQ(optimal.Verdict, TSolveVerdict::Unsolvable);
            EXPECT_EQ(any.Verdict, TSolveVerdict::Unsolvable);
            continue;
        }
        ASSERT_EQ(optimal.Verdict, TSolveVerdict::Solved);
        EXPECT_EQ(optimal.Pushes, fewest);
        EXPECT_EQ(ReplayProblem(map, optimal.Lurd, optimal.Pushes), "");
        ASSERT_EQ(any.Verdict, TSolveVerdict::Solved);
        EXPECT_EQ(ReplayProblem(map, any.Lurd, any.Pushes), "");
    }
    // The draw holds both kinds in number, so both paths are exercised.
    EXPECT_GT(solvable, 50);
    EXPECT_GT(unsolvable, 50);
}

// The matching started again from the parent's for one moved box gives what a matching from
// scratch gives, on random boxes of random levels (more goals than boxes among them).
TEST(LevelSolverBound, OneBoxMatchedAgainEqualsTheWholeMatching) {
    std::mt19937 rng(7);
    int32_t compared = 0;
    for (int32_t k = 0; k < 200; ++k) {
        TMapData map = RandomLevel(rng);
        if (k % 3 == 0 && !map.Level.OtherBoxes.empty()) map.Level.OtherBoxes.pop_back();
        const kestrow::solver::LevelBuild build = kestrow::solver::BuildLevel(map);
        if (build.verdict != TSolveVerdict::Solved || build.level.Boxes() == 0) continue;
        const kestrow::solver::Level& level = build.level;
        kestrow::solver::LowerBound incremental(level), whole(level);
        std::vector<kestrow::solver::Cell> boxes = level.startBoxes;
        incremental(boxes.data());
        for (int32_t c = 0; c < level.Cells(); ++c) {
            const int32_t i = int32_t(rng() % boxes.size());
            std::vector<kestrow::solver::Cell> moved = boxes;
            moved[i] = kestrow::solver::Cell(c);
            EXPECT_EQ(incremental.Moved(i, moved[i]), whole(moved.data())) << "level " << k << " cell " << c;
            ++compared;
        }
    }
    EXPECT_GT(compared, 1000);
}

// ---- The deadlock checks as a table ----------------------------------------------------------------

struct DeadlockCase {
    const char* name;
    std::vector<std::string> rows;
    TPoint box;
    int32_t code;
    const char* expected;  // a word of the name given, or "" for no deadlock
};

const DeadlockCase kDeadlockCases[] = {
    {"onto a goal in a corner", {"######", "#.$@ #", "#    #", "######"}, {1, 2}, dirLeft, ""},
    {"into a corner off the goal", {"######", "#  $@#", "#    #", "#.   #", "######"}, {1, 3}, dirLeft, "never reach"},
    {"onto a wall with a goal on it", {"######", "#  . #", "#    #", "#  $ #", "#  @ #", "######"}, {3, 3}, dirUp, ""},
    {"beside a box on a wall", {"#######", "#. $  #", "#   $ #", "#  @ .#", "#######"}, {2, 4}, dirUp, "frozen"},
    {"beside a box, both on goals", {"######", "#  *.#", "#   $#", "#    #", "######"}, {2, 4}, dirUp, ""},
    {"a square of four", {"#######", "#     #", "# $$  #", "# $ $@#", "#.... #", "#######"}, {3, 4}, dirLeft, "frozen"},
    {"a second box on a wall with one goal", {"########", "#. $   #", "#    $ #", "#  @  .#", "########"}, {2, 5}, dirUp, "goal of their own"},
    {"into the mouth of a dead end", {"#####", "## ##", "#   #", "# $ #", "# @ #", "#  .#", "#####"}, {3, 2}, dirUp, "seals off"},
    {"a corral shut by two boxes", {"########", "###  ###", "###$ ###", "#   $  #", "#.. @  #", "########"}, {3, 4}, dirUp, "fence off"},
    // The box pushed on down lets the man step into the corral, and then blocks it for good.
    {"a corral the man steps into but cannot open",
     {"#########", "#@  . ..#", "###$## ##", "### ## ##", "### ## ##", "# $ $  ##", "#   #####", "#########"}, {2, 3}, dirDown, "fence off"},
    {"a corral left open beside", {"########", "###  ###", "###$ ###", "#   $  #", "#.. @  #", "########"}, {3, 4}, dirRight, ""},
    {"a free push in the open", {"#######", "#     #", "# $   #", "#    .#", "#######"}, {2, 2}, dirRight, ""},
    // A box frozen on the goal at the foot of a column of goals: the column fills by pushes up
    // from the man standing on that goal, so its empty goals are shut off; with the column
    // full the last goal is still open from the side.
    {"frozen on the goal below an empty column", {"########", "#*######", "#.######", "#.  $$ #", "#.$@   #", "########"}, {4, 2}, dirLeft, "shuts goals off"},
    {"frozen on the goal below a full column", {"########", "#*######", "#*######", "#.  $  #", "#.$@   #", "########"}, {4, 2}, dirLeft, ""},
};

class DeadlockTable : public testing::TestWithParam<DeadlockCase> {};

TEST_P(DeadlockTable, NamesThePushThatMakesIt) {
    const DeadlockCase& c = GetParam();
    const std::string name = PushDeadlock(LevelFromPicture(c.rows), c.box, c.code);
    if (std::string(c.expected).empty()) EXPECT_EQ(name, "");
    else EXPECT_NE(name.find(c.expected), std::string::npos) << name;
}

INSTANTIATE_TEST_SUITE_P(Table, DeadlockTable, testing::ValuesIn(kDeadlockCases),
                         [](const testing::TestParamInfo<DeadlockCase>& info) {
                             std::string name;
                             for (const char ch : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

// For every push out of the level's start that lets the man onto no new floor (when the start
// has no corral deadlock): the corral check over the corrals the push changed against the check
// over every corral. Gives the pushes compared and those found deadlocked.
std::pair<int32_t, int32_t> CompareCorralChecksAfterPushes(const std::vector<std::string>& rows, int32_t wholeFloorBoxes = 4) {
    namespace s = kestrow::solver;
    const s::LevelBuild build = s::BuildLevel(LevelFromPicture(rows));
    if (build.verdict != TSolveVerdict::Solved) return {0, 0};
    const s::Level& level = build.level;
    std::vector<uint16_t> boxAt(level.Cells(), 0);
    for (const auto b : level.startBoxes) boxAt[b] = 1;
    const auto flood = [&](int32_t from) {
        std::vector<uint32_t> reach(level.Cells(), 0);
        std::vector<int32_t> stack{from};
        reach[from] = 1;
        while (!stack.empty()) {
            const int32_t c = stack.back();
            stack.pop_back();
            for (const int32_t n : level.next[c])
                if (n != s::kNoCell && !boxAt[n] && !reach[n]) {
                    reach[n] = 1;
                    stack.push_back(n);
                }
        }
        return reach;
    };
    const std::vector<uint32_t> parentReach = flood(level.startMan);
    s::CorralDeadlock whole(level, 2000, wholeFloorBoxes), changed(level, 2000, wholeFloorBoxes);
    if (whole.Deadlocked(boxAt, parentReach, 1, level.startMan)) return {0, 0};
    int32_t compared = 0, deadlocked = 0;
    std::vector<int32_t> cells;
    for (const auto from : level.startBoxes)
        for (int32_t d = 0; d < s::kDirections; ++d) {
            const int32_t to = level.next[from][d], behind = level.next[from][s::Opposite(d)];
            if (to == s::kNoCell || behind == s::kNoCell || boxAt[to] || !parentReach[behind]) continue;
            boxAt[from] = 0;
            boxAt[to] = 1;
            const std::vector<uint32_t> reach = flood(from);
            bool opened = false;
            for (int32_t c = 0; c < level.Cells(); ++c) opened |= reach[c] && !parentReach[c] && c != from;
            if (!opened) {
                s::CorralsChangedBy(level, boxAt, from, to, cells);
                const bool verdict = whole.Deadlocked(boxAt, reach, 1, from);
                EXPECT_EQ(changed.Deadlocked(boxAt, reach, 1, from, &cells), verdict) << "the push from cell " << from;
                ++compared;
                deadlocked += verdict;
            }
            boxAt[to] = 0;
            boxAt[from] = 1;
        }
    return {compared, deadlocked};
}

// The corral check after a push looks only at the corrals the push changed, and gives the
// verdict of the check over every corral.
TEST(CorralDeadlockAfterAPush, LookingAtTheChangedCorralsGivesTheWholeVerdict) {
    // The middle box pushed up splits one corral in two: the left one is locked (its box goes
    // left only, and from there into a corner), though neither touches the box's new cell. (The
    // corral before the push is open to the first small search alone.)
    const auto [splitCompared, splitDeadlocked] =
        CompareCorralChecksAfterPushes({"#########", "#  #.# .#", "#  $$$ .#", "####@####", "#########"}, 0);
    EXPECT_EQ(splitCompared, 1);
    EXPECT_EQ(splitDeadlocked, 1);
    // Random crowded levels: 7 x 7 inside a wall ring, 0 to 20 % walls, 6 to 13 boxes.
    std::mt19937 rng(12);
    int32_t compared = 0, deadlocked = 0;
    for (int32_t k = 0; k < 400; ++k) {
        std::vector<std::string> rows(9, std::string(9, '#'));
        std::vector<std::pair<int32_t, int32_t>> open;
        const int32_t walls = int32_t(rng() % 21);
        for (int32_t r = 1; r < 8; ++r)
            for (int32_t c = 1; c < 8; ++c)
                if (int32_t(rng() % 100) >= walls) {
                    rows[r][c] = ' ';
                    open.push_back({r, c});
                }
        const int32_t boxes = 6 + int32_t(rng() % 8);
        if (int32_t(open.size()) < 2 * boxes + 1) continue;
        std::shuffle(open.begin(), open.end(), rng);
        for (int32_t b = 0; b < boxes; ++b) {
            rows[open[b].first][open[b].second] = '$';
            rows[open[boxes + b].first][open[boxes + b].second] = '.';
        }
        rows[open[2 * boxes].first][open[2 * boxes].second] = '@';
        SCOPED_TRACE("random level " + std::to_string(k));
        const auto [c, d] = CompareCorralChecksAfterPushes(rows);
        compared += c;
        deadlocked += d;
    }
    EXPECT_GT(compared, 1000);
    EXPECT_GT(deadlocked, 20);
}

TEST(DeadSquares, MarkCornersAndWallRunsWithoutAGoal) {
    const TMapData map = LevelFromPicture({"#######", "#     #", "# $ @ #", "#    .#", "#######"});
    const std::vector<std::vector<bool>> dead = DeadSquares(map);
    ASSERT_EQ(dead.size(), 5u);
    const std::vector<std::string> expected = {"       ", " xxxxx ", " x     ", " x     ", "       "};
    for (int32_t r = 0; r < 5; ++r)
        for (int32_t c = 0; c < 7; ++c) EXPECT_EQ(dead[r][c], expected[r][c] == 'x') << r << "," << c;
}

// ---- What the solver refuses, and its limits -------------------------------------------------------

TEST(LevelSolverLimits, BadLevelsAndOptionsAreInvalidNotThrown) {
    TMapData noMan = LevelFromPicture({"#####", "# $.#", "#####"});
    EXPECT_EQ(Solve(noMan, TSolveAim::AnySolution).Verdict, TSolveVerdict::Invalid);
    const TMapData level = LevelFromPicture({"#####", "#@$.#", "#####"});
    for (const auto& change : std::vector<void (*)(TSolveOptions&)>{
             [](TSolveOptions& o) { o.TimeLimitSeconds = 0; }, [](TSolveOptions& o) { o.MemoryLimitMB = 0; },
             [](TSolveOptions& o) { o.Threads = 3; }}) {
        TSolveOptions options;
        change(options);
        const TSolveResult result = SolveLevel(level, options);
        EXPECT_EQ(result.Verdict, TSolveVerdict::Invalid);
        EXPECT_FALSE(result.Why.empty());
    }
}

TEST(LevelSolverLimits, AShutAwayBoxOffItsGoalIsUnsolvable) {
    EXPECT_EQ(Solve(LevelFromPicture({"#######", "#@ .#$#", "#######"}), TSolveAim::AnySolution).Verdict, TSolveVerdict::Unsolvable);
    EXPECT_EQ(Solve(LevelFromPicture({"#######", "#@$.#*#", "#######"}), TSolveAim::AnySolution).Verdict, TSolveVerdict::Solved);
}

// A goal room (the column at the left, the man below it) whose deepest goal, filled first,
// freezes its box where it shuts the goal below off: the goal-room macro is not taken there
// (it ran out of states before), and greedy best-first solves the level with the macros as
// without them.
TEST(LevelSolverMacros, AMacroThatWouldShutTheRoomOffIsNotTaken) {
    const TMapData map = LevelFromPicture({"########", "#     ##", "###$  ##", "#..  $##", "#. $ $ #", "#. #   #", "#@##  ##", "########"});
    ASSERT_GT(FewestPushesByBruteForce(map), 0);
    const kestrow::solver::LevelBuild build = kestrow::solver::BuildLevel(map);
    ASSERT_EQ(build.verdict, TSolveVerdict::Solved);
    const auto run = [&](bool roomMacros) {
        kestrow::solver::SearchWatch watch;
        watch.deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        watch.memoryBytes = int64_t(64) << 20;
        return kestrow::solver::Searcher(build.level, kestrow::solver::SearchOrder::Greedy, watch, roomMacros).Run();
    };
    for (const bool roomMacros : {true, false}) {
        SCOPED_TRACE(roomMacros ? "with room macros" : "without room macros");
        const kestrow::solver::SearchOutcome outcome = run(roomMacros);
        ASSERT_EQ(outcome.verdict, TSolveVerdict::Solved);
        EXPECT_FALSE(outcome.gaveUp);
        EXPECT_EQ(ReplayProblem(map, kestrow::solver::LurdText(build.level, outcome.pushes), outcome.pushCount), "");
    }
    // The whole solve on one thread answers with a replayed solution, whichever search finds it.
    const TSolveResult solved = Solve(map, TSolveAim::AnySolution);
    ASSERT_EQ(solved.Verdict, TSolveVerdict::Solved);
    EXPECT_EQ(ReplayProblem(map, solved.Lurd, solved.Pushes), "");
}

// ---- The feature space search on its own ----------------------------------------------------------

kestrow::solver::SearchOutcome FeatureSearch(const kestrow::solver::Level& level, kestrow::solver::SearchOrder order) {
    kestrow::solver::SearchWatch watch;
    watch.deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    watch.memoryBytes = int64_t(64) << 20;
    return kestrow::solver::Searcher(level, order, watch).Run();
}

// The table's levels and random ones against the brute force, with and without the packing
// advisor: a solution wherever there is one, played back, and no solution claimed where there is
// none (running out of states proves unsolvable only when no corral pruning or room macro guessed).
TEST(LevelSolverFeatureSpace, SolvesWhatTheBruteForceSolvesAndReplays) {
    std::vector<TMapData> maps;
    for (const KnownLevel& known : kKnownLevels) maps.push_back(LevelFromPicture(known.rows));
    std::mt19937 rng(40);
    for (int32_t k = 0; k < 150; ++k) maps.push_back(RandomLevel(rng));
    for (size_t k = 0; k < maps.size(); ++k) {
        SCOPED_TRACE("level " + std::to_string(k));
        const int32_t fewest = FewestPushesByBruteForce(maps[k]);
        const kestrow::solver::LevelBuild build = kestrow::solver::BuildLevel(maps[k]);
        if (build.verdict != TSolveVerdict::Solved) {
            EXPECT_LT(fewest, 0);
            continue;
        }
        for (const auto order : {kestrow::solver::SearchOrder::Feature, kestrow::solver::SearchOrder::FeaturePacking}) {
            SCOPED_TRACE(order == kestrow::solver::SearchOrder::Feature ? "plain" : "packing advisor");
            const kestrow::solver::SearchOutcome outcome = FeatureSearch(build.level, order);
            if (fewest < 0) {
                EXPECT_NE(outcome.verdict, TSolveVerdict::Solved);
                continue;
            }
            if (!outcome.gaveUp) {
                EXPECT_EQ(outcome.verdict, TSolveVerdict::Solved);
            }
            if (outcome.verdict != TSolveVerdict::Solved) continue;
            EXPECT_GE(outcome.pushCount, fewest);
            EXPECT_EQ(ReplayProblem(maps[k], kestrow::solver::LurdText(build.level, outcome.pushes), outcome.pushCount), "");
        }
    }
}

// Connectivity, the feature: the pieces the boxes cut the floor into.
TEST(LevelSolverFeatureSpace, FloorPiecesCountTheRegionsBetweenBoxes) {
    const struct {
        std::vector<std::string> rows;
        int32_t pieces;
    } cases[] = {
        {{"#######", "#@ $ .#", "#######"}, 2},
        {{"#########", "#@ $ $..#", "#   #####", "#########"}, 3},
        {{"######", "#@ $.#", "#    #", "######"}, 1},
        {{"#####", "#@$.#", "#$  #", "#.  #", "#####"}, 2},
    };
    for (const auto& c : cases) {
        const kestrow::solver::LevelBuild build = kestrow::solver::BuildLevel(LevelFromPicture(c.rows));
        ASSERT_EQ(build.verdict, TSolveVerdict::Solved);
        std::vector<uint16_t> boxAt(build.level.Cells(), 0);
        for (const auto b : build.level.startBoxes) boxAt[b] = 1;
        std::vector<uint32_t> mark(build.level.Cells(), 0);
        uint32_t stamp = 0;
        std::vector<int32_t> stack;
        EXPECT_EQ(kestrow::solver::FloorPieces(build.level, boxAt, mark, stamp, stack), c.pieces) << c.rows[1];
    }
}

// The fill order found by pulling the boxes off the goals backwards: a dead end fills from its
// far end, and a goal in the way to others (the lone goal on the corridor) fills after them.
TEST(LevelSolverFeatureSpace, PackingOrderFillsTheGoalsThatOthersBlockLast) {
    const struct {
        std::vector<std::string> rows;
        std::vector<std::pair<int32_t, int32_t>> order;  // goals' row and column, first filled first
    } cases[] = {
        {{"########", "#@ $$..#", "########"}, {{1, 6}, {1, 5}}},
        {{"#########", "#@      #", "# $$$   #", "#  ######", "#   . ..#", "#########"}, {{4, 7}, {4, 6}, {4, 4}}},
    };
    for (const auto& c : cases) {
        const kestrow::solver::LevelBuild build = kestrow::solver::BuildLevel(LevelFromPicture(c.rows));
        ASSERT_EQ(build.verdict, TSolveVerdict::Solved) << c.rows[1];
        const std::vector<int32_t> stage = kestrow::solver::PackingStages(build.level);
        std::vector<int32_t> goals(stage.size());
        for (size_t g = 0; g < goals.size(); ++g) goals[g] = int32_t(g);
        std::stable_sort(goals.begin(), goals.end(), [&](int32_t a, int32_t b) { return stage[a] < stage[b]; });
        std::vector<std::pair<int32_t, int32_t>> order;
        for (const int32_t g : goals)
            order.emplace_back(build.level.rowOf[build.level.goals[g]], build.level.colOf[build.level.goals[g]]);
        EXPECT_EQ(order, c.order) << c.rows[1];
    }
}

// A level with room enough that the search for its fewest pushes outgrows a small memory limit
// (a megabyte holds about 12,000 states of it): a 28 x 28 room, twenty boxes on a diagonal, the
// goals down the far side.
TMapData LargeRoom() {
    std::vector<std::string> rows(30, std::string(30, ' '));
    rows.front() = rows.back() = std::string(30, '#');
    for (auto& row : rows) row.front() = row.back() = '#';
    for (int32_t k = 0; k < 20; ++k) {
        rows[3 + k][2 + k] = '$';
        rows[2 + k][27] = '.';
    }
    rows[28][1] = '@';
    return LevelFromPicture(rows);
}

TEST(LevelSolverLimits, MemoryLimitEndsTheSearchWithinTheLimit) {
    TSolveOptions options;
    options.Aim = TSolveAim::FewestPushes;
    options.MemoryLimitMB = 1;
    const TSolveResult result = SolveLevel(LargeRoom(), options);
    EXPECT_EQ(result.Verdict, TSolveVerdict::MemoryLimit);
    EXPECT_LE(result.PeakBytes, 1 << 20);
    EXPECT_GT(result.States, 0);
}

TEST(LevelSolverLimits, TheStopFlagAndTheHookEndTheSolve) {
    std::atomic<bool> stop{true};
    {
        const TSearchProgressScope scope(nullptr, &stop);
        for (const int32_t threads : {1, 2}) {
            TSolveOptions options;
            options.Threads = threads;
            options.Aim = TSolveAim::FewestPushes;
            EXPECT_EQ(SolveLevel(LargeRoom(), options).Verdict, TSolveVerdict::Stopped);
        }
    }
    // The hook hears of the solve as it starts, whatever its length.
    TSolveOptions options;
    int32_t calls = 0;
    options.Progress = [&calls](const TSolveProgress&) { return ++calls < 1; };
    EXPECT_EQ(SolveLevel(LargeRoom(), options).Verdict, TSolveVerdict::Stopped);
    EXPECT_EQ(calls, 1);
    calls = -100;
    EXPECT_EQ(SolveLevel(LevelFromPicture({"#####", "#@$.#", "#####"}), options).Verdict, TSolveVerdict::Solved);
    EXPECT_GT(calls, -100);
}

}  // namespace
