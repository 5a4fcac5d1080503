// Playing a path back and cutting a search at a layer, checked against a plain replay of the
// path text and against the result record's cells, on the worked examples and on searches of
// random maps.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "CellDisplay.h"
#include "RandomMaps.h"
#include "ResultOverlay.h"
#include "SearchRun.h"
#include "TestMaps.h"
#include "WorkedExamples.h"

// Points in sets, row by row.
static bool operator<(TPoint a, TPoint b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; }

namespace {

using kestrow::TCellStates;
using kestrow::csBox;
using kestrow::csEnd;
using kestrow::csRoad;
using kestrow::csStart;

using kestrow::PathPlayback;
using kestrow::ResultOverlay;
using kestrow::SearchLayers;

// The oracle: the man and the box after every letter, played from the text in the simplest way.
struct PlainReplay {
    // Each list holds the position before the first letter and then one after each letter, so it
    // has one entry more than there are steps.
    std::vector<TPoint> men, boxes;
};

// Trusts the text completely: it checks no walls, no edges and no box next to the man. A '('
// starts a diagonal written as "(d)": a digit below 2 goes up, otherwise down; an even digit goes
// left, an odd one right. So "(3)" goes down and right.
PlainReplay PlainPlay(const TMapData& map, const std::string& text) {
    PlainReplay play{{map.SokoPos}, {map.BoxPos}};
    TPoint man = map.SokoPos, box = map.BoxPos;
    for (size_t i = 0; i < text.size(); ++i) {
        int dr = 0, dc = 0;
        char letter = text[i];
        if (letter == '(') {
            const int digit = text[i + 1] - '0';
            dr = digit < 2 ? -1 : 1;
            dc = digit % 2 == 0 ? -1 : 1;
            // Skips the digit and the closing parenthesis; the loop's own ++i then moves past
            // them.
            i += 2;
        } else {
            const char lower = char(std::tolower(letter));
            dr = lower == 'u' ? -1 : lower == 'd' ? 1 : 0;
            dc = lower == 'l' ? -1 : lower == 'r' ? 1 : 0;
        }
        man = {man.X + dr, man.Y + dc};
        // Only upper-case letters move the box, by the man's step. A diagonal starts with '(',
        // which is never upper case, so a diagonal never pushes.
        if (std::isupper(static_cast<unsigned char>(letter))) box = {box.X + dr, box.Y + dc};
        play.men.push_back(man);
        play.boxes.push_back(box);
    }
    return play;
}

void ExpectSamePlay(const TMapData& map, const std::string& text) {
    const PathPlayback playback(map, text);
    const PlainReplay plain = PlainPlay(map, text);
    // Positions run from step 0 to StepCount, so there is one more position than there are steps.
    ASSERT_EQ(size_t(playback.StepCount()) + 1, plain.men.size()) << text;
    for (int32_t k = 0; k <= playback.StepCount(); ++k) {
        EXPECT_EQ(playback.Man(k), plain.men[size_t(k)]) << text << " step " << k;
        EXPECT_EQ(playback.Box(k), plain.boxes[size_t(k)]) << text << " step " << k;
    }
    // Walked over by step k: every cell the man stood on up to k, once he has moved; pushed over:
    // every cell the box left or entered by then.
    for (int32_t k = 0; k <= playback.StepCount(); ++k) {
        std::set<TPoint> walked, pushed;
        for (int32_t j = 1; j <= k; ++j) {
            // Both ends of each step count as walked, so at step 0 not even the start is walked.
            // The sets count a cell visited twice only once.
            walked.insert({plain.men[size_t(j - 1)], plain.men[size_t(j)]});
            if (!(plain.boxes[size_t(j)] == plain.boxes[size_t(j - 1)])) pushed.insert({plain.boxes[size_t(j - 1)], plain.boxes[size_t(j)]});
        }
        for (int32_t r = 0; r < map.Height; ++r)
            for (int32_t c = 0; c < map.Width; ++c) {
                // ASSERT ends the check at the first wrong cell rather than reporting every cell
                // of every step.
                ASSERT_EQ(playback.Walked({r, c}, k), walked.count({r, c}) == 1) << text << " step " << k << " " << r << "," << c;
                ASSERT_EQ(playback.Pushed({r, c}, k), pushed.count({r, c}) == 1) << text << " step " << k << " " << r << "," << c;
            }
    }
}

// Runs the example's search on its map.
TSearchedMap Solve(const searchtest::WorkedExample& example) {
    using searchtest::WorkedSearch;
    const bool push = searchtest::IsPushSearch(example.search);
    // Picks the search's slot within its kind: AStar4 is slot 1, BFS8 is slot 2, and every other
    // example uses slot 0.
    const int index = example.search == WorkedSearch::AStar4 ? 1 : example.search == WorkedSearch::BFS8 ? 2 : 0;
    TSearchedMap result = kestrow::FreshResult(example.map);
    const auto* search = kestrow::SearchAt(push ? kestrow::TSearchKind::Push : kestrow::TSearchKind::Move, index);
    // EXPECT, not ASSERT, because gtest's ASSERT macros can only be used in functions that return
    // void. The last argument is true only for the PushBM example.
    EXPECT_TRUE(search->Run(example.map, result, example.search == WorkedSearch::PushBM));
    return result;
}

TEST(PathPlayback, WorkedExamplesPlayLikeTheirText) {
    for (const auto& example : searchtest::WorkedExamples()) {
        SCOPED_TRACE(example.name);
        ExpectSamePlay(example.map, example.pathText);
        const PathPlayback playback(example.map, example.pathText);
        const int32_t last = playback.StepCount();
        // A move path ends with the man on the end point, a push path with the box on it.
        EXPECT_EQ(searchtest::IsPushSearch(example.search) ? playback.Box(last) : playback.Man(last),
                  example.map.TargetPos);
    }
}

TEST(PathPlayback, LettersOfEveryKindAndTheirPlaceInTheText) {
    const TMapData map = searchtest::MapFromPicture({
        "........",
        "...@$...",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
    });
    // The texts cover pushes, all four diagonals, a walk round the box followed by a push back,
    // and the empty text with no steps.
    for (const std::string text : {"RR", "(3)(1)(0)(2)l", "RdrruL", "ldrrU", ""}) ExpectSamePlay(map, text);
    const PathPlayback playback(map, "l(3)rU");
    ASSERT_EQ(playback.StepCount(), 4);
    // Letters are numbered from 1 by step. "l(3)rU" has l at text index 0, "(3)" at indices 1 to
    // 3, r at 4 and U at 5.
    EXPECT_EQ(playback.Letter(2).TextStart, 1);
    EXPECT_EQ(playback.Letter(2).TextLength, 3);
    EXPECT_EQ(playback.Letter(4).TextStart, 5);
    EXPECT_TRUE(playback.Letter(4).Push);
    // Man (1, 3) goes l to (1, 2), (3) to (2, 3) and r to (2, 4). U then pushes the box from (1,
    // 4) to (0, 4).
    EXPECT_EQ(playback.Box(4), (TPoint{0, 4}));
}

TEST(PathPlayback, RefusesTextsThatCannotBePlayed) {
    const TMapData map = searchtest::MapFromPicture({"@$......", "........", "........", "........", "........",
                                                     "........", "........", "........"});
    // The refused texts are: an unknown letter; a diagonal digit above 3; an unclosed parenthesis;
    // 'u' and 'l', which step off the map from (0, 0); "dR", a push with no box ahead; and seven
    // pushes, which would take the box from column 1 to column 8, off the 8-wide map.
    for (const std::string text : {"x", "(4)", "(1", "u", "l", "dR", "RRRRRRR"})
        EXPECT_THROW(PathPlayback(map, text), std::invalid_argument) << text;
}

// What the cells show without the views: the map and its points, and the result when found.
static TCellStates DisplayStates(const TMapData& map, const TSearchedMap* found) {
    kestrow::TCellDisplay display;
    display.ShowMap(map);
    if (found) display.ShowResult(map, *found);
    // states is indexed [row][column] and holds the look display.State gives each cell.
    TCellStates states(size_t(map.Height), std::vector<int32_t>(size_t(map.Width)));
    for (int32_t r = 0; r < map.Height; ++r)
        for (int32_t c = 0; c < map.Width; ++c) states[r][c] = display.State(map, r, c);
    return states;
}

// Every cell whose look differs between two steps or two layers is among the changed cells
// the overlay names: the window repaints only those.
TEST(ResultOverlay, NamesEveryCellThatChangesItsLook) {
    for (uint32_t seed : {3u, 8u}) {
        TMapData map = searchtest::RandomWalls(24, 20, 15, seed);
        // Sets the start, the box, the cell beside the box and the end to 1, which makes them
        // floor.
        map.Map[2][2] = map.Map[2][3] = map.Map[2][4] = map.Map[17][20] = 1;
        map.SokoPos = {2, 2};
        map.BoxPos = {2, 3};
        map.TargetPos = {17, 20};
        for (const auto* search : {kestrow::SearchAt(kestrow::TSearchKind::Push, 0),
                                   kestrow::SearchAt(kestrow::TSearchKind::Move, 2)}) {
            TSearchedMap result = kestrow::FreshResult(map);
            // A search that finds no path on this seed is skipped, because the overlay then has
            // nothing to play.
            if (!search->Run(map, result, false)) continue;
            const TCellStates states = DisplayStates(map, &result);
            ResultOverlay overlay;
            overlay.Open(map, result);
            ASSERT_TRUE(overlay.HasPlayback());
            // Recomputes every cell's look through the overlay at its current step and layer.
            auto shownAll = [&] {
                TCellStates shown = states;
                for (int32_t r = 0; r < map.Height; ++r)
                    for (int32_t c = 0; c < map.Width; ++c)
                        shown[r][c] = overlay.Shown(map, result, states[r][c], r, c);
                return shown;
            };
            EXPECT_EQ(shownAll(), states) << "step 0 at the deepest layer shows the result as it is";
            const int32_t steps = overlay.Playback().StepCount(), deepest = overlay.Layers().Deepest();
            // The pairs move the step and the layer forward, back, to both ends and by small
            // jumps, each starting from where the last pair left it.
            for (auto [step, layer] : {std::pair{1, deepest}, {steps / 2, deepest / 2}, {steps, 0}, {2, deepest}, {0, 1}}) {
                const TCellStates before = shownAll();
                std::vector<TPoint> told = overlay.SetStep(step);
                const auto layerCells = overlay.SetLayer(layer);
                told.insert(told.end(), layerCells.begin(), layerCells.end());
                const std::set<TPoint> changed(told.begin(), told.end());
                const TCellStates after = shownAll();
                for (int32_t r = 0; r < map.Height; ++r)
                    for (int32_t c = 0; c < map.Width; ++c)
                        if (before[r][c] != after[r][c]) { EXPECT_TRUE(changed.count({r, c})) << search->Name << " " << r << "," << c; }
            }
        }
    }
}

TEST(ResultOverlay, ShowsTheManTheBoxAndTheCellsPassedAtAStep) {
    const TMapData map = searchtest::MapFromPicture({
        "........", ".@$..+..", "........", "........", "........", "........", "........", "........"});
    TSearchedMap result = kestrow::FreshResult(map);
    // The path text is set directly, with no search run; the overlay plays this text.
    result.PathText = "RRu";
    const TCellStates states = DisplayStates(map, nullptr);
    ResultOverlay overlay;
    overlay.Open(map, result);
    overlay.SetStep(2);  // the man on (1, 3), the box on (1, 4)
    auto shown = [&](int32_t r, int32_t c) { return overlay.Shown(map, result, states[r][c], r, c); };
    EXPECT_EQ(shown(1, 3), csStart);
    EXPECT_EQ(shown(1, 4), csBox);
    // The man walked from (1, 1) through (1, 2) to (1, 3). (1, 2) shows as pushed rather than
    // walked, and (1, 3) shows the man himself.
    EXPECT_EQ(shown(1, 1), kestrow::csWalked);
    EXPECT_EQ(shown(1, 2), kestrow::csPushed);
    EXPECT_EQ(shown(1, 5), csEnd);
    // The final 'u' to (0, 3) comes at step 3, so at step 2 that cell is still plain road.
    EXPECT_EQ(shown(0, 3), csRoad);
    overlay.Close();
    // Once closed, the overlay gives back the plain look: the start at (1, 1) again.
    EXPECT_EQ(shown(1, 1), csStart);
    EXPECT_FALSE(overlay.HasPlayback());
}

// The layers against the record: every count is the number of cells holding that first figure.
TEST(SearchLayers, CountsMatchTheCellsOfTheRecord) {
    std::vector<TSearchedMap> results;
    for (const auto& example : searchtest::WorkedExamples()) results.push_back(Solve(example));
    TMapData maze = searchtest::Maze(41, 5);
    maze.SokoPos = {1, 1};
    maze.TargetPos = {39, 39};
    TSearchedMap mazeResult = kestrow::FreshResult(maze);
    ASSERT_TRUE(kestrow::SearchAt(kestrow::TSearchKind::Move, 0)->Run(maze, mazeResult, false));
    results.push_back(mazeResult);
    for (const TSearchedMap& result : results) {
        // The record has one row per map row; X of each cell's pair is the layer it was reached
        // in, and 0 means not reached.
        const int32_t height = int32_t(result.Cells.size()), width = int32_t(result.Cells[0].size());
        const SearchLayers layers(result, width, height);
        int32_t deepest = 0, reached = 0;
        for (const auto& row : result.Cells)
            for (TPoint pair : row) deepest = std::max(deepest, pair.X), reached += pair.X > 0;
        EXPECT_EQ(layers.Deepest(), deepest);
        EXPECT_EQ(layers.CountUpTo(deepest), reached);
        // Layer 0 holds the cells never reached, and CountAt does not count them.
        EXPECT_EQ(layers.CountAt(0), 0);
        for (int32_t d = 1; d <= deepest; ++d) {
            int32_t at = 0;
            for (const auto& row : result.Cells)
                for (TPoint pair : row) at += pair.X == d;
            ASSERT_EQ(layers.CountAt(d), at) << d;
            // CountUpTo is cumulative: each layer adds exactly its own cells to the count of the
            // layers below it.
            ASSERT_EQ(layers.CountUpTo(d), layers.CountUpTo(d - 1) + at);
            // CellsBetween(d, d - 1) must give only cells whose layer is exactly d.
            for (TPoint cell : layers.CellsBetween(d, d - 1)) ASSERT_EQ(result.Cells[cell.X][cell.Y].X, d);
        }
    }
}

}  // namespace
