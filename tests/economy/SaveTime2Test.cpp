#include "economy/SaveTime2.h"
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include "economy/TimeAnswer.h"
#include "economy/TimeAway.h"
#include "play/PlayFixture.h"
#include "platform/desktop/DesktopHttpClient.h"
#include "support/MisbehavingServer.h"

namespace {
constexpr const char* kUrl = "http://127.0.0.1:8642/getdate.php";

class SaveTime2Test : public PlayTest {
protected:
    int gameSceneLoads = 0;

    void SetUp() override {
        PlayTest::SetUp();
        // Stands in for the game scene and counts its loads, since how often play restarts is part
        // of what the tests check.
        e.RegisterScene(2, [this](Engine& en) {
            ++gameSceneLoads;
            en.CreateObject("GameScene");
        });
    }
    /// The loading scene with its time client, built and started: the first request is out.
    void Launch(const std::string& url = kUrl) {
        // The address is set while the scene is being built, before the component starts and sends
        // its first request.
        t.Load(1, [url](Engine& en) { en.CreateObject("TimeService")->AddComponent<SaveTime2>()->_url = url; });
    }
    /// From now on the service answers `text` to every request.
    void Answers(std::string text) {
        // The text is captured by value, so the handler stays usable after this function returns.
        // It replies at once, and one frame is enough to process the answer.
        t.services.httpHandler = [text](const std::string&) {
            HttpResult r;
            r.ok = true;
            r.status = 200;
            r.body = text;
            return r;
        };
    }
    // Puts the store in the state a finished first launch leaves behind. "start" at 1 makes the
    // next answer count as the end reading, and "startDaily" at 1 makes its day be compared with
    // the stored one.
    void StoreStartReading(float h, float m, float s, float day) {
        store.WriteInt("start", 1);
        TimeAway::WriteStart(store, {h, m, s});
        store.WriteInt("startDaily", 1);
        store.WriteFloat("currentDay", day);
    }
    ClockReading StartReading() { return TimeAway::ReadStart(store); }
    ClockReading EndReading() { return TimeAway::ReadEnd(store); }
};

// Exact float comparison: the expected readings are whole numbers, which a float holds exactly. A
// NaN field would make this false.
bool Same(ClockReading a, ClockReading b) { return a.hours == b.hours && a.minutes == b.minutes && a.seconds == b.seconds; }
}  // namespace

TEST(TimeAway, CountsTheWholeDaysAndTheTimeOfDayUpToADayLessASecond) {
    struct Case { ClockReading start, end; int64_t days; float total; };
    const Case cases[] = {
        {{23, 50, 0}, {0, 10, 0}, 0, 1200},      // over midnight, no dates to tell (an older store)
        {{23, 50, 0}, {0, 10, 0}, 1, 1200},      // over midnight, the next date
        {{10, 50, 30}, {11, 10, 10}, 0, 1180},   // within an hour
        {{10, 50, 0}, {10, 10, 0}, 1, 84000},    // a day later, earlier in the hour
        {{10, 50, 0}, {10, 10, 0}, 0, 84000},
        {{10, 50, 0}, {10, 50, 0}, 0, 0},        // equal readings
        {{0, 0, 0}, {23, 59, 59}, 0, 86399},
        {{23, 0, 0}, {22, 59, 59}, 1, 86399},
        // More time away never pays less: 24 h and 26 h pay the most a measurement pays.
        {{10, 0, 0}, {10, 0, 0}, 1, 86399},
        {{10, 0, 0}, {12, 0, 0}, 1, 86399},
        {{10, 0, 0}, {9, 0, 0}, 2, 86399},
        {{10, 0, 0}, {10, 0, 0}, 400, 86399},
        {{10, 0, 0}, {12, 0, 0}, -3, 7200},      // a date set back counts no days
    };
    for (const Case& c : cases) {
        auto away = TimeAway::Between(c.start, c.end, c.days);
        ASSERT_TRUE(away);
        EXPECT_EQ(away->total, c.total) << c.start.hours << ":" << c.start.minutes << " -> " << c.end.hours << ":"
                                        << c.end.minutes << " " << c.days << " days later";
    }
    // Readings a store may hold that no answer gives: they cannot be compared.
    for (ClockReading bad : {ClockReading{10, NAN, 0}, ClockReading{-3e38f, 0, 0}, ClockReading{999999, 0, 0},
                             ClockReading{24, 0, 0}, ClockReading{10, 60, 0}, ClockReading{10, 0, 0.5f},
                             ClockReading{10, 0, INFINITY}})
        EXPECT_FALSE(TimeAway::Between(bad, {11, 0, 0})) << bad.hours << ":" << bad.minutes << ":" << bad.seconds;
}

// The time away grows with the time between the answers, a day apart or more included, until
// the day's cap: 26 hours away pays a day, not 2 hours.
TEST_F(SaveTime2Test, LongerAwayNeverPaysLessAndAnOlderStoreWithoutTheStartDateReadsAsToday) {
    struct Case { std::function<void()> start; const char* answer; float total; };
    auto dated = [this] {
        StoreStartReading(10, 0, 0, 17);
        TimeAway::WriteStart(store, {10, 0, 0}, 19860);   // 2024-05-17
    };
    const Case cases[] = {
        {dated, "05-17-2024/12:00:00", 7200},
        {dated, "05-18-2024/09:00:00", 82800},
        {dated, "05-18-2024/10:00:00", 86399},    // 24 h away: a full day's income, not nothing
        {dated, "05-18-2024/12:00:00", 86399},    // 26 h away: not 2 h
        {dated, "05-20-2024/09:00:00", 86399},
        {dated, "06-17-2024/10:00:00", 86399},
        {[this] { StoreStartReading(10, 0, 0, 17); }, "05-18-2024/12:00:00", 7200},   // no start date: as of today
        {[this] { StoreStartReading(10, 0, 0, 17); }, "05-18-2024/09:00:00", 82800},
    };
    for (const Case& c : cases) {
        ResetSharedState();
        store.EraseAll();
        c.start();
        Answers(c.answer);
        Launch();
        t.Frames(3);
        EXPECT_EQ(store.ReadFloat("Total"), c.total) << c.answer;
        // The second answer of the launch is the next start reading, with its date.
        EXPECT_EQ(TimeAway::ReadStartDays(store), TimeAnswer::Read(c.answer).days) << c.answer;
    }
}

// Answers whose numbers are out of range are malformed: the reading and "Total" stay as they
// were, and no reward or timer charge can come of them.
TEST_F(SaveTime2Test, AnAnswerWithNumbersOutOfRangeStoresNoReadingAndNoTimeAway) {
    for (const char* answer : {"05-17-2024/999999:00:00", "05-17-2024/1e30:00:00", "05-17-2024/-999999:00:00",
                               "05-17-2024/10:00:3e38", "05-17-2024/24:00:00", "02-30-2024/10:50:30"}) {
        ResetSharedState();
        store.EraseAll();
        StoreStartReading(10, 40, 30, 16);
        store.WriteFloat("Total", 77);
        Answers(answer);
        t.services.httpRequests.clear();
        Launch();
        t.Frames(3);
        EXPECT_EQ(store.ReadFloat("Total"), 77) << answer;
        EXPECT_EQ(store.ReadInt("start"), 1) << answer;
        EXPECT_TRUE(Same(StartReading(), {10, 40, 30})) << answer;
        EXPECT_TRUE(Same(EndReading(), {})) << answer;
        EXPECT_EQ(t.services.httpRequests.size(), 1u) << answer << ": no second request without an end reading";
    }
}

TEST_F(SaveTime2Test, ALaunchWithInternetAsksOnceRaisesTheThreeFlagsAndLoadsTheGameScene) {
    // The flags start at 1, a value left by an earlier launch, to show that the launch overwrites
    // them. "isActiveADS" is absent and becomes 2 as well.
    store.WriteInt("isActive", 1);
    store.WriteInt("X2Active", 1);
    Launch();
    EXPECT_EQ(t.services.httpRequests, std::vector<std::string>{kUrl});
    // The flags are already at 2 here, before any answer and before the game scene exists, so that
    // scene finds a measurement under way.
    EXPECT_EQ(store.ReadInt("isActive"), 2);
    EXPECT_EQ(store.ReadInt("X2Active"), 2);
    EXPECT_EQ(store.ReadInt("isActiveADS"), 2);
    EXPECT_EQ(Logged("TimeManager script is Ready."), 1);
    EXPECT_EQ(Logged("connecting to php"), 1);
    t.Frames(1);
    EXPECT_EQ(e.activeScene(), 2);
    EXPECT_EQ(gameSceneLoads, 1);
    ASSERT_NE(SaveTime2::sharedInstance, nullptr) << "the client survives the load";
    // The object found by name must be the one the static pointer refers to, so the load has kept
    // the object itself and not just the pointer.
    EXPECT_EQ(&SaveTime2::sharedInstance->gameObject(), e.registry().FindAny("TimeService"));
    // No answer (the double has none): the request error changes nothing.
    t.Frames(2);
    EXPECT_EQ(Logged("Error"), 1);
    EXPECT_EQ(store.ReadInt("isActive"), 2);
    // Still one load: a failed request must not send the player through the game scene a second
    // time.
    EXPECT_EQ(gameSceneLoads, 1);
}

TEST_F(SaveTime2Test, ALaunchWithoutInternetAsksNothingAndStillLoadsTheGameScene) {
    store.WriteInt("isActive", 1);
    t.services.reachable = false;
    Launch();
    t.Frames(1);
    EXPECT_TRUE(t.services.httpRequests.empty());
    EXPECT_EQ(Logged("Error. Check internet connection!"), 1);
    // Offline the flag keeps its old 1 instead of going to 2, because no measurement has begun.
    // "X2Active" was not stored and still reads 0.
    EXPECT_EQ(store.ReadInt("isActive"), 1);
    EXPECT_EQ(store.ReadInt("X2Active"), 0);
    EXPECT_EQ(gameSceneLoads, 1);
}

TEST_F(SaveTime2Test, TheFirstLaunchEverStoresTheStartReadingAndTheDayAndNoTimeAway) {
    Answers("05-17-2024/10:50:30");
    Launch();
    t.Frames(1);
    // With no start stored, the answer becomes the start reading, and "start" at 1 tells the next
    // launch to treat its answer as the end.
    EXPECT_EQ(store.ReadInt("start"), 1);
    EXPECT_TRUE(Same(StartReading(), {10, 50, 30}));
    EXPECT_EQ(store.ReadFloat("currentDay"), 17);
    EXPECT_EQ(store.ReadInt("startDaily"), 1);
    // There is no earlier day to compare with, so the first one is stored without granting a daily
    // reward.
    EXPECT_EQ(store.ReadInt("DailyReward"), 0);
    EXPECT_EQ(store.ReadFloat("Total"), 0);
    // 0 lets the income reward and the double-income timer go on: the measurement is over, even
    // though it found no time away.
    EXPECT_EQ(store.ReadInt("isActive"), 0);
    EXPECT_EQ(store.ReadInt("X2Active"), 0);
    EXPECT_EQ(t.services.httpRequests.size(), 1u) << "no second request without an end reading";
    EXPECT_EQ(Logged("The date is : 05-17-2024"), 1);
    EXPECT_EQ(Logged("The time is : 10:50:30"), 1);
    // The date fields are joined and read as one number, so the leading zero of the month
    // disappears.
    EXPECT_EQ(SaveTime2::sharedInstance->getCurrentDateNow(), 5172024);
    EXPECT_EQ(SaveTime2::sharedInstance->getCurrentTimeNow(), "10:50:30");
}

TEST_F(SaveTime2Test, ALaterLaunchMeasuresTheTimeAwayThenAsksAgainForTheNextStartReading) {
    // A service that answers when the test says, as a real one does some frames later.
    struct LateService : HttpClient {
        std::vector<std::function<void(HttpResult)>> waiting;
        void Get(const std::string&, std::function<void(HttpResult)> done) override { waiting.push_back(std::move(done)); }
        void Reply(const std::string& text) {
            // The callback is taken out of the list before it is called, because it may send
            // another request, and adding that to the list could move the entry while it runs.
            auto done = std::move(waiting.front());
            waiting.erase(waiting.begin());
            done(HttpResult{true, 200, text, ""});
        }
    } service;
    // Replaces the fixture's service before the launch, so the first request already waits here.
    // The object is local, so the pointer has to be put back before the test ends.
    e.services.http = &service;
    StoreStartReading(10, 40, 30, 17);
    Launch();
    EXPECT_EQ(store.ReadInt("isActive"), 2);
    // These frames pass without an answer. The flags stay at 2 and the scene loads once, which
    // shows that waiting blocks nothing.
    t.Frames(3);
    EXPECT_EQ(gameSceneLoads, 1) << "the game scene plays while the answer is on its way";
    EXPECT_EQ(store.ReadInt("isActive"), 2);

    service.Reply("05-17-2024/10:50:30");
    t.Frames(1);   // answer 1: end reading, "Total", request 2, flags up again, game scene again
    EXPECT_TRUE(Same(EndReading(), {10, 50, 30}));
    // From 10:40:30 to 10:50:30 is 600 seconds.
    EXPECT_EQ(store.ReadFloat("Total"), 600);
    // 0 makes the next answer count as a start reading. If it stayed 1, the second answer would be
    // measured as another end.
    EXPECT_EQ(store.ReadInt("start"), 0);
    EXPECT_EQ(service.waiting.size(), 1u);
    EXPECT_EQ(store.ReadInt("isActive"), 2);
    EXPECT_EQ(store.ReadInt("X2Active"), 2);
    EXPECT_EQ(store.ReadInt("isActiveADS"), 2);
    EXPECT_EQ(gameSceneLoads, 2);

    t.Frames(3);
    service.Reply("05-17-2024/10:50:31");
    t.Frames(1);   // answer 2: the next start reading, flags down for the reward and the timer
    EXPECT_EQ(store.ReadInt("isActive"), 0);
    EXPECT_EQ(store.ReadInt("X2Active"), 0);
    EXPECT_EQ(store.ReadInt("start"), 1);
    EXPECT_TRUE(Same(StartReading(), {10, 50, 31}));
    // The second answer is one second later and must not touch the amount measured by the first.
    EXPECT_EQ(store.ReadFloat("Total"), 600);
    EXPECT_TRUE(service.waiting.empty());
    t.Frames(5);
    EXPECT_EQ(gameSceneLoads, 2) << "no third load, no third request";
    EXPECT_TRUE(service.waiting.empty());
    e.services.http = &t.services;
}

TEST_F(SaveTime2Test, AnyOtherDayNumberIsANewDayAndTheSameOneIsNot) {
    struct Case { float stored; const char* answer; int dailyReward; float day; };
    // The day number is compared for being different, not for being greater: from 16 to 17 and
    // from 31 to 1 both grant the reward, while 17 to 17 does not.
    const Case cases[] = {
        {16, "05-17-2024/10:00:00", 1, 17},
        {17, "05-17-2024/10:00:00", 0, 17},
        {31, "06-01-2024/10:00:00", 1, 1},   // a new month: smaller, and new all the same
    };
    for (const Case& c : cases) {
        // Clears the static pointer to the client of the case before; with it still set, the new
        // client could take itself for a second copy and do nothing.
        ResetSharedState();
        store.EraseAll();
        store.WriteInt("startDaily", 1);
        store.WriteFloat("currentDay", c.stored);
        Answers(c.answer);
        Launch();
        t.Frames(1);
        EXPECT_EQ(store.ReadInt("DailyReward"), c.dailyReward) << c.stored << " -> " << c.answer;
        EXPECT_EQ(store.ReadFloat("currentDay"), c.day) << c.stored << " -> " << c.answer;
    }
}

TEST_F(SaveTime2Test, ASecondCopyFromAnotherLoadOfTheLoadingSceneDoesNothing) {
    Launch();
    t.Frames(1);
    SaveTime2* first = SaveTime2::sharedInstance;
    size_t requests = t.services.httpRequests.size();
    // Runs the loading scene's builder again, which creates another object with a SaveTime2 while
    // the first one is still alive.
    e.LoadScene(1);
    t.Frames(1);
    EXPECT_EQ(SaveTime2::sharedInstance, first);
    EXPECT_EQ(t.services.httpRequests.size(), requests);
    // One more frame, so that the extra object is gone or marked as destroyed before the count.
    t.Frames(1);
    int clients = 0;
    for (GameObject* o : e.objects()) clients += o->GetComponent<SaveTime2>() != nullptr && !o->destroyed();
    EXPECT_EQ(clients, 1);
    // A working client would have moved on to scene 2 by now, so staying in scene 1 shows that the
    // copy did not start its work.
    EXPECT_EQ(e.activeScene(), 1) << "the copy loads nothing";
}

TEST_F(SaveTime2Test, ReadingsThatCannotBeComparedLeaveTheTimeAwayAndStillAskAgain) {
    store.WriteFloat("Total", 77);
    TimeAway::WriteStart(store, {NAN, 0, 0});
    Launch();
    // Called directly, as no answer arrives here. The NaN hour makes the comparison fail, so the
    // 77 stays, but the request for a new start must still go out: one from the launch and one
    // from this call make two.
    SaveTime2::sharedInstance->Reward();
    EXPECT_EQ(store.ReadFloat("Total"), 77);
    EXPECT_EQ(store.ReadInt("start"), 0);
    EXPECT_EQ(t.services.httpRequests.size(), 2u);
}

// Every kind of bad answer, from a real loopback server through the desktop client: each stops
// at the step that needs what is missing, the steps before stay done, and play goes on.
TEST_F(SaveTime2Test, EveryBadAnswerStopsAtTheStepThatNeedsTheMissingPiece) {
    MisbehavingServer server;
    enum Reached { Nothing, Flags, Day, Everything };
    struct Case { std::string path; Reached reached; bool requestError; };
    const Case cases[] = {
        {"/answer/05-17-2024%2F10:50:30", Everything, false},
        {"/answer/05-17-2024%2F10:50:30%0A", Everything, false},
        {"/silent", Nothing, true},                              // slow
        {"/drip", Nothing, true},                                // slow, a byte at a time
        {"/big/5000", Nothing, true},                            // oversized
        {"/refused", Nothing, true},                             // refused
        {"/status/500", Nothing, true},                          // HTTP error
        {"/status/404", Nothing, true},
        {"/redirect", Nothing, true},
        {"/hangup", Nothing, true},
        {"/answer/", Nothing, false},                            // empty
        {"/answer/garbage", Nothing, false},                     // malformed
        {"/answer/05-17-2024", Nothing, false},                  // partial: no time part
        {"/answer/05-17-2024%2F10:50", Day, false},              // partial: no seconds
        {"/answer/05-17-2024%2F10:50:3O", Day, false},           // non-numeric second
        {"/answer/05-xx-2024%2F10:50:30", Flags, false},         // non-numeric day
        {"/answer/0517%2F10:50:30", Flags, false},               // no middle date field
        {"/answer/05-17-2024%2F999999:00:00", Day, false},       // an hour out of range
        {"/answer/05-17-2024%2F10:00:3e38", Day, false},         // a second that is no integer
        {"/answer/02-30-2024%2F10:50:30", Flags, false},         // no such date
    };
    for (const Case& c : cases) {
        ResetSharedState();
        store.EraseAll();
        e.log.Clear();
        StoreStartReading(10, 40, 30, 16);
        store.WriteFloat("Total", 77);
        store.WriteInt("isActive", 1);
        store.WriteInt("X2Active", 1);
        DesktopHttpClient http(e, std::chrono::milliseconds(400));
        e.services.http = &http;
        std::string url = c.path == "/refused" ? "http://127.0.0.1:" + std::to_string(MisbehavingServer::ClosedPort()) + "/getdate.php"
                                               : server.Url(c.path);
        Launch(url);
        for (int i = 0; i < 400 && SaveTime2::sharedInstance && SaveTime2::sharedInstance->RunningSequences() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            t.Frames(1);
        }
        ASSERT_EQ(SaveTime2::sharedInstance->RunningSequences(), 0) << c.path << ": still waiting";
        e.services.http = &t.services;

        const std::string& p = c.path;
        EXPECT_EQ(Logged("Error"), c.requestError ? 1 : 0) << p;
        EXPECT_EQ(store.ReadInt("isActive"), c.reached >= Flags ? 0 : 2) << p;
        EXPECT_EQ(store.ReadInt("X2Active"), c.reached >= Flags ? 0 : 2) << p;
        EXPECT_EQ(store.ReadInt("DailyReward"), c.reached >= Day ? 1 : 0) << p;
        EXPECT_EQ(store.ReadFloat("currentDay"), c.reached >= Day ? 17 : 16) << p;
        EXPECT_EQ(store.ReadFloat("Total"), c.reached == Everything ? 600 : 77) << p;
        EXPECT_TRUE(Same(EndReading(), c.reached == Everything ? ClockReading{10, 50, 30} : ClockReading{})) << p;
        // The whole measurement ends with the next start reading stored, from request 2.
        EXPECT_TRUE(Same(StartReading(), c.reached == Everything ? ClockReading{10, 50, 30} : ClockReading{10, 40, 30})) << p;
        EXPECT_EQ(store.ReadInt("start"), 1) << p;
    }
}
