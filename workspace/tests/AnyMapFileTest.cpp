// The hint after opening a level: only a level with more than one box or goal has one.

#include "AnyMapFile.h"

#include <gtest/gtest.h>

namespace {

using namespace kestrow;

TEST(AnyMapFileTest, TheNoteNamesTheBoxesAndGoalsOfALevelWithMoreThanOne) {
    const struct {
        TMapFileKind kind;
        int32_t boxes, goals;
        const char* note;
    } cases[] = {
        {TMapFileKind::XsbLevels, 1, 1, ""},
        {TMapFileKind::XsbLevels, 4, 4, "Uses box 1 of 4, goal 1 of 4"},
        {TMapFileKind::XsbLevels, 1, 3, "Uses box 1 of 1, goal 1 of 3"},
        {TMapFileKind::XsbLevels, 0, 2, "Uses no box, goal 1 of 2"},
        {TMapFileKind::GridBenchmarkMap, 0, 0, ""},
    };
    for (const auto& c : cases) {
        TOpenedMap opened;
        opened.Kind = c.kind;
        opened.BoxCount = c.boxes;
        opened.GoalCount = c.goals;
        EXPECT_EQ(OpenedMapNote(opened), c.note) << c.boxes << " boxes, " << c.goals << " goals";
    }
}

}  // namespace
