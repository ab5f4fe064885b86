/*
 * Checks that Log drops lines below minLevel before counting them, so Written and the LineAt index
 * pass over the hidden one.
 */
#include <gtest/gtest.h>
#include "platform/Log.h"

TEST(Log, DropsFilteredLevelsAndCountsWrittenLines) {
    Log log;
    log.minLevel = LogLevel::Warning;
    log.Info("hidden");
    log.Warning("kept");
    log.Error("also kept");
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "kept");
    EXPECT_EQ(log.Written(), 2u);
    ASSERT_NE(log.LineAt(1), nullptr);
    EXPECT_EQ(log.LineAt(1)->level, LogLevel::Error);
}
