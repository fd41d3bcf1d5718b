#include "engine/core/recent_lines.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

// A recorder fed far past its window keeps its counts and its latest lines,
// and a reader that last looked `seen` lines ago gets what came after.
TEST(RecentLines, CountsEveryLineButKeepsOnlyTheLatestWindow) {
    engine::RecentLines lines;
    const size_t n = engine::RecentLines::kWindow * 3 + 5;
    for (size_t i = 0; i < n; ++i)
        lines.add(i % 2 ? "sound a" : "sound b " + std::to_string(i % 7));
    lines.add("vibrate 60");
    EXPECT_EQ(lines.total(), n + 1);
    EXPECT_EQ(lines.size(), engine::RecentLines::kWindow);
    EXPECT_EQ(lines.count("sound a"), n / 2);
    EXPECT_EQ(lines.count("vibrate 60"), 1u);
    EXPECT_EQ(lines.count("never"), 0u);
    EXPECT_EQ(lines.back(), "vibrate 60");

    EXPECT_THAT(lines.since(n - 2),
                ElementsAre("sound a", "sound b " + std::to_string((n - 1) % 7), "vibrate 60"));
    EXPECT_TRUE(lines.since(n + 1).empty());
    // Further back than the window reaches: as much as is kept.
    EXPECT_EQ(lines.since(0).size(), engine::RecentLines::kWindow);

    lines.clear();
    EXPECT_EQ(lines.total(), 0u);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(lines.count("sound a"), 0u);
}

// Past the number of distinct lines it counts one by one, a new line still
// counts in the total and is kept in the window.
TEST(RecentLines, ALineBeyondTheDistinctLimitIsStillKeptAndTotalled) {
    engine::RecentLines lines;
    for (size_t i = 0; i < engine::RecentLines::kMaxDistinct; ++i)
        lines.add("music-volume " + std::to_string(i));
    lines.add("music-volume new");
    lines.add("music-volume 3");
    EXPECT_EQ(lines.total(), engine::RecentLines::kMaxDistinct + 2);
    EXPECT_EQ(lines.count("music-volume 3"), 2u);
    EXPECT_EQ(lines.count("music-volume new"), 0u);
    EXPECT_THAT(lines.since(lines.total() - 2), ElementsAre("music-volume new", "music-volume 3"));
}

}  // namespace
