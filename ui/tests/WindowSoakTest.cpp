// A short seeded soak of the real window, the one CI runs; `make soak` runs the long one.

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "WindowSoak.h"

TEST(WindowSoakTest, TwoThousandSeededEventsKeepTheWorkspaceWhole) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    soak::TWindowSoak soak(20241212, folder.path());
    soak.Run(2000);
    const soak::TSoakFigures& figures = soak.Figures();
    ASSERT_TRUE(figures.Faults.empty()) << figures.Faults.front();
    EXPECT_EQ(figures.EventsRun, 2000);
    // The run reaches the searches and the error box, not only the editing.
    EXPECT_GT(figures.SearchesRun, 50);
    EXPECT_GT(figures.SearchesOverlapped, 5);
    EXPECT_GT(figures.ErrorsShown, 10);
}
