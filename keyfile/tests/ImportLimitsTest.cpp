// What the readers of other formats refuse early: a message quotes a short piece of a huge line,
// a run-length row or a level too large is refused at the first one, a collection's levels are
// counted, and a level's cells are drawn only when asked for.

#include <gtest/gtest.h>

#include "GridBenchmarkMap.h"
#include "ImportTesting.h"
#include "MapFile.h"
#include "ScenarioFile.h"
#include "XsbLevels.h"

namespace {

using importtest::ErrorOf;

TEST(ImportLimitsTest, AMessageQuotesAtMost80CharactersOfTheOffendingText) {
    const std::string huge(1 << 20, 'x');
    const std::string cut = std::string(80, 'x') + "...";
    const std::string accents = "x" + [] {
        std::string text;
        for (int i = 0; i < 100; ++i) text += "\xC3\xA9";  // 'é', two bytes each
        return text;
    }();
    const auto grid = [](const std::string& text) { return [text] { kestrow::ParseGridBenchmarkMap(text, "g.map"); }; };
    const auto scen = [](const std::string& text) { return [text] { kestrow::ParseScenario(text, "s.scen"); }; };
    const struct {
        const char* what;
        std::function<void()> read;
        std::string quoted;
    } cases[] = {
        {"a header line", grid("type octile\n" + huge + "\n"), "found \"" + cut + "\""},
        {"a map type", grid("type " + huge + "\n"), "map type \"" + cut + "\""},
        {"a side", grid("type octile\nheight " + huge + "\n"), "\"" + cut + "\" is not a whole number"},
        {"a version line", scen(huge + "\n"), "not \"" + cut + "\""},
        {"a number field", scen("version 1\n" + huge + "\tm\t8\t8\t0\t0\t1\t1\t1\n"), "the bucket \"" + cut + "\""},
        {"a map path", scen("version 1\n0\t" + huge + "\t8\t8\t0\t0\t1\t1\t1\n"), "the map path \"" + cut + "\" is longer"},
        {"a length", scen("version 1\n0\tm\t8\t8\t0\t0\t1\t1\t" + accents + "\n"),
         "\"" + accents.substr(0, 79) + "...\" is not a number"},  // not cut inside a character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = ErrorOf(c.read);
        EXPECT_NE(message.find(c.quoted), std::string::npos) << message.substr(0, 300);
        EXPECT_LT(message.size(), 200u);
    }
}

TEST(ImportLimitsTest, AnXsbLevelTooLargeIsRefusedAtItsFirstRowTooMany) {
    // One line of run-length rows, each a thousand walls: the 1001st row is refused as it is
    // measured, before any row is drawn.
    std::string rows;
    for (int i = 0; i < 200000; ++i) rows += "1000#|";
    EXPECT_EQ(ErrorOf([&] { kestrow::ParseXsb(rows + "\n", "tall.xsb"); }), "Map height 1001 is outside the range 8 to 1000");
    EXPECT_EQ(ErrorOf([&] { kestrow::ParseXsb("#@#\n" + std::string(1 << 20, '9') + "#\n", "wide.xsb"); }),
              "Map width 2147483647 is outside the range 8 to 1000");
}

TEST(ImportLimitsTest, ACollectionHoldsAtMost100000LevelsEachDrawnWhenAskedFor) {
    std::string levels;
    for (size_t i = 0; i < kestrow::kMaxXsbLevels; ++i) levels += "#\n\n";
    const kestrow::TXsbCollection most = kestrow::ParseXsb(levels, "many.xsb");
    EXPECT_EQ(most.Levels.size(), kestrow::kMaxXsbLevels);
    EXPECT_EQ(most.Source.size(), 2 * kestrow::kMaxXsbLevels);  // the levels' own lines, nothing drawn
    EXPECT_EQ(kestrow::XsbLevelCells(most, 100000).Rows, std::vector<std::string>{"#"});
    EXPECT_EQ(ErrorOf([&] { kestrow::ParseXsb(levels + "#\n", "many.xsb"); }),
              "\"many.xsb\" holds more than 100000 levels, the most a collection may hold");
    EXPECT_EQ(ErrorOf([&] { kestrow::XsbLevelCells(most, 100001); }),
              "There is no level 100001 in \"many.xsb\"; it holds 100000 levels");
}

}  // namespace
