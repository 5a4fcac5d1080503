// The level solver as a job: a solution handed back replayed, and a cancel that ends a long solve.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "LurdReplay.h"
#include "SolveLevelJob.h"

namespace {

using namespace kestrow;

// '#' wall, '.' goal, '$' box, '@' man; the first box is BoxPos, as a level opens.
TMapData Level(const std::vector<std::string>& rows) {
    TMapData map;
    map.Height = int32_t(rows.size());
    map.Width = int32_t(rows[0].size());
    map.Map.assign(map.Height, std::vector<int32_t>(map.Width, 1));
    for (int32_t r = 0; r < map.Height; ++r)
        for (int32_t c = 0; c < map.Width; ++c) {
            const char ch = rows[r][c];
            if (ch == '#') map.Map[r][c] = 0;
            if (ch == '.') map.Level.Goals.push_back({r, c});
            if (ch == '@') map.SokoPos = {r, c};
            if (ch != '$') continue;
            if (map.BoxPos.X < 0) map.BoxPos = {r, c};
            else map.Level.OtherBoxes.push_back({r, c});
        }
    return map;
}

TEST(SolveLevelJob, GivesASolutionThatReplays) {
    const TMapData level = Level({"########", "#      #", "# $$ @ #", "#.    .#", "########"});
    TSolveOptions options;
    options.Aim = TSolveAim::FewestPushes;
    const auto work = StartSolveLevel(level, options);
    const TWorkEnd<TSolveJobOutcome> end = work->Take();
    ASSERT_TRUE(end.Value) << end.Error;
    const TSolveResult& result = end.Value->Result;
    ASSERT_EQ(result.Verdict, TSolveVerdict::Solved);
    EXPECT_TRUE(result.Optimal);
    const TLurdReplay play = ReplayLurd(level, result.Lurd);
    EXPECT_TRUE(play.Legal && play.Solved);
    EXPECT_EQ(play.Pushes, result.Pushes);
    EXPECT_FALSE(end.Value->Cancelled);
}

TEST(SolveLevelJob, TheCallersHookHearsTheProgressAndMayStopIt) {
    const TMapData level = Level({"########", "#      #", "# $$ @ #", "#.    .#", "########"});
    TSolveOptions options;
    std::atomic<int32_t> heard{0};
    options.Progress = [&](const TSolveProgress&) {
        ++heard;
        return true;
    };
    TWorkEnd<TSolveJobOutcome> end = StartSolveLevel(level, options)->Take();
    ASSERT_TRUE(end.Value) << end.Error;
    EXPECT_EQ(end.Value->Result.Verdict, TSolveVerdict::Solved);
    EXPECT_GE(heard.load(), 1);  // the report as the solve starts, at least

    // Told false at its first report, the solve stops there, though nothing cancelled it.
    heard = 0;
    options.Progress = [&](const TSolveProgress&) {
        ++heard;
        return false;
    };
    end = StartSolveLevel(level, options)->Take();
    ASSERT_TRUE(end.Value) << end.Error;
    EXPECT_EQ(heard.load(), 1);
    EXPECT_EQ(end.Value->Result.Verdict, TSolveVerdict::Stopped);
    EXPECT_FALSE(end.Value->Cancelled);
}

TEST(SolveLevelJob, ACancelEndsALongSolve) {
    // Forty boxes scattered over a room to a block of goals in its corner: neither the proof of
    // the fewest pushes nor the greedy search beside it ends within seconds, so that nothing but
    // the cancel ends the solve. (A room whose greedy search solves it within milliseconds
    // let the helper's solution come back now and then in place of the stop.)
    const std::vector<std::string> rows = {
        "##############################",
        "#........                    #",
        "#........                    #",
        "#........   #           $    #",
        "#........                    #",
        "#........                 $  #",
        "#              $      $  $$  #",
        "#             #   #      #   #",
        "#           # $         # $  #",
        "#                   $    $   #",
        "#        #       $           #",
        "#            $        $ #    #",
        "#    #         $ # $         #",
        "#           $       #    $   #",
        "#                $           #",
        "#                     #      #",
        "#               $  $    $    #",
        "#   $    #               #   #",
        "#      #  $  $  #  #    $    #",
        "#     $$    @    $  $        #",
        "#      $        #            #",
        "#           # # $      $     #",
        "#   $ #  #   #          #$   #",
        "#              $#$    #      #",
        "#                    #       #",
        "#        $  $     $     $    #",
        "#         #     #      #     #",
        "#                            #",
        "#                            #",
        "##############################"};
    TSolveOptions options;
    options.Aim = TSolveAim::FewestPushes;
    options.Threads = 2;
    const auto work = StartSolveLevel(Level(rows), options);
    work->Cancel();
    ASSERT_TRUE(work->WaitFor(std::chrono::seconds(30)));
    const TWorkEnd<TSolveJobOutcome> end = work->Take();
    ASSERT_TRUE(end.Value) << end.Error;
    EXPECT_TRUE(end.Value->Cancelled);
    EXPECT_EQ(end.Value->Result.Verdict, TSolveVerdict::Stopped);
}

}  // namespace
