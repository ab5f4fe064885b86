/*
 * Runs TimeManager against a fake HTTP handler and checks the fields it fills, its log lines and
 * that the store stays empty. Answers must come before Launch, and a frame must run before the
 * results are read through the static sharedInstance.
 */
#include "economy/TimeManager.h"
#include "play/PlayFixture.h"

namespace {
class TimeManagerTest : public PlayTest {
protected:
    void Answers(std::string text) {
        // The text is captured by value because the handler outlives this call. The requested
        // address is ignored.
        t.services.httpHandler = [text](const std::string&) { return HttpResult{true, 200, text, ""}; };
    }
    void Launch() {
        t.Load(1, [](Engine& en) { en.CreateObject("TimeManager")->AddComponent<TimeManager>()->_url = "http://127.0.0.1:1/getdate.php"; });
    }
};
}  // namespace

TEST_F(TimeManagerTest, FetchesAndKeepsTheAnswerWithoutTouchingTheStore) {
    Answers("05-17-2024/10:50:30");
    Launch();
    t.Frames(1);
    TimeManager* tm = TimeManager::sharedInstance;
    ASSERT_NE(tm, nullptr);
    EXPECT_EQ(tm->_timeData, "05-17-2024/10:50:30");
    EXPECT_EQ(tm->getCurrentTimeNow(), "10:50:30");
    EXPECT_EQ(tm->getCurrentDateNow(), 5172024);
    EXPECT_EQ(tm->currentTimeHours, 10);
    EXPECT_EQ(tm->currentTimeMinuts, 50);
    EXPECT_EQ(tm->currentTimeSecond, 30);
    EXPECT_EQ(Logged("TimeManager script is Ready."), 1);
    EXPECT_EQ(Logged("TimeData05-17-2024/10:50:30"), 1);
    EXPECT_TRUE(store.Dump().empty());
    EXPECT_TRUE(tm->gameObject().surviveSceneLoads);
}

TEST_F(TimeManagerTest, StopsAtTheMissingPieceOfABadAnswerAndAtARequestError) {
    Answers("05-17-2024");
    Launch();
    t.Frames(1);
    EXPECT_EQ(TimeManager::sharedInstance->_timeData, "05-17-2024");
    // Without a slash there is no time part: the raw answer is kept, but the time stays empty and
    // the date line is not logged.
    EXPECT_EQ(TimeManager::sharedInstance->_currentTime, "");
    EXPECT_EQ(Logged("The date is : 05-17-2024"), 0);

    // The first TimeManager survives scene loads and is held in a static pointer, so shared state
    // is reset before the second launch.
    ResetSharedState();
    // With no handler the request fails, which must log one error and leave the answer empty.
    t.services.httpHandler = nullptr;
    Launch();
    t.Frames(1);
    EXPECT_EQ(Logged("Error"), 1);
    EXPECT_EQ(TimeManager::sharedInstance->_timeData, "");
    EXPECT_TRUE(store.Dump().empty());
}
