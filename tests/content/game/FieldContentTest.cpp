// The game scene's field as built, played by the physics: the shape of the perfect zone and
// where the saws catch a ball.
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "content/game/FieldLayout.h"
#include "content/game/GameScene.h"
#include "core/InstallSettings.h"
#include "platform/Graphics.h"
#include "platform/Physics2D.h"
#include "platform/Ui.h"
#include "play/PlayerController.h"
#include "play/PlayFixture.h"
#include "ui/MenuManager.h"

namespace {
// Writes down every contact the ball begins, by the name of what it touched.
class ContactLog : public Component {
public:
    std::vector<std::string> names;
    std::string firstSaw;
    void OnContactBegin(GameObject& other) override {
        names.push_back(other.name());
        if (other.tag() == "Scie" && firstSaw.empty()) firstSaw = other.name();
    }
    int Count(std::string_view name) const {
        int n = 0;
        for (const std::string& s : names) n += s == name;
        return n;
    }
};

class Field : public PlayTest {
protected:
    GameObject* ball = nullptr;
    ContactLog* contacts = nullptr;

    /// The game scene at `level` after the tutorial, its bars too strong to break.
    void LoadLevel(int level, uint64_t seed = 1) {
        e.random.Seed(seed);
        e.visualRandom.Seed(seed);
        store.WriteInt("Tuto", 1);
        store.WriteInt("GameLevel", level);
        store.WriteFloat("BarHealth", 1e9f);
        store.WriteFloat("Dommage", 20);
        store.WriteInt("isActive", 1);   // no welcome-back reward to collect first
        Load([](Engine& en) { BuildGameScene(en, InstallSettings{}); });
        ball = e.registry().FindAny("Player");
        ASSERT_NE(ball, nullptr);
        contacts = ball->AddComponent<ContactLog>();
        t.Frames(2);
    }

    void Start() {
        GameObject* prompt = e.registry().FindActive("StartGame");
        ASSERT_NE(prompt, nullptr);
        prompt->GetComponent<Button>()->Click();
        t.Frames(1);
    }

    void Tap() {
        ScreenPoint at = e.input().letterbox().ToScreen({540, 1000});
        e.input().PointerDown(0, at);
        t.Frames(1);
        e.input().PointerUp(0, at);
    }
};
}  // namespace

// A perfect hit is one contact: the pad is wider than the ball and stands proud of the bar, so
// a ball coming down on it, in its middle or half over its edge, is pushed away before it can
// touch the bar around it. Whichever place the pad jumps to after the hit, nothing follows.
TEST_F(Field, ABallLandingOnThePerfectZoneMakesOnePerfectContactAndNoBottomContact) {
    struct Case { const char* where; float overEdge; float downSpeed; };
    const Case cases[] = {
        {"centre, dropped", -1, 0},          // overEdge: ball radii past the pad's edge, -1 its middle
        {"centre, thrown down", -1, 6.5f},
        {"on the edge, dropped", 0, 0},
        {"half over the edge, dropped", 0.5f, 0},
        {"half over the edge, thrown down", 0.5f, 6.5f},
    };
    for (const Case& c : cases)
        for (float side : {-1.f, 1.f}) {
            std::set<float> jumps;   // where the pad went next: every place, over the seeds
            for (uint64_t seed = 1; seed <= 40; ++seed) {
                SCOPED_TRACE(std::string(c.where) + (side < 0 ? ", left" : ", right") + ", seed " + std::to_string(seed));
                LoadLevel(3, seed);
                Start();
                GameObject* zone = e.registry().FindActive("Perfect");
                ASSERT_NE(zone, nullptr);
                const float halfWidth = zone->GetComponent<BoxCollider2D>()->size.x * 0.5f;
                const float across = c.overEdge < 0 ? 0 : side * (halfWidth + c.overEdge * field::kBallRadius);
                const Vector3 z = zone->position();
                ball->SetPosition({z.x + across, z.y + 0.8f, ball->position().z});
                Body(ball)->SetVelocity({0, -c.downSpeed});
                contacts->names.clear();
                Seconds(0.8);   // down onto the pad and well on the way back up
                EXPECT_EQ(contacts->Count("Perfect"), 1);
                EXPECT_EQ(contacts->Count("BarreBas1"), 0);
                EXPECT_GT(Body(ball)->velocity().y, 0) << "the ball should be on its way up";
                jumps.insert(zone->localPosition().x);
            }
            EXPECT_EQ(jumps.size(), 10u) << c.where << ": the seeds should send the pad to all its places";
        }
}

// The pad jumps after every ordinary bounce too, while the ball is still on the bar: landing
// under the ball, it must not count the bounce a second time as a perfect hit.
TEST_F(Field, ThePerfectZoneJumpingUnderABallThatBouncedOffTheBarCountsNothing) {
    int underTheBall = 0;
    for (float x : PlayerController::kPerfectZoneOffsets)
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE("ball at " + std::to_string(x) + ", seed " + std::to_string(seed));
            LoadLevel(3, seed);
            Start();
            GameObject* zone = e.registry().FindActive("Perfect");
            ASSERT_NE(zone, nullptr);
            // The pad away from where the ball comes down on the bar.
            zone->SetLocalPosition({x < -0.5f ? 0.442f : -1.391f, zone->localPosition().y, zone->localPosition().z});
            ball->SetPosition({x, field::kBottomBarY + 1.2f, ball->position().z});
            contacts->names.clear();
            for (int i = 0; i < 300 && contacts->Count("BarreBas1") == 0; ++i) t.Frames(1);
            ASSERT_EQ(contacts->Count("BarreBas1"), 1);
            ASSERT_EQ(contacts->Count("Perfect"), 0);
            underTheBall += std::abs(zone->localPosition().x - x) < 0.3f;
            Seconds(0.4);
            EXPECT_EQ(contacts->Count("Perfect"), 0);
            EXPECT_EQ(contacts->Count("BarreBas1"), 1);
        }
    EXPECT_GT(underTheBall, 10) << "the seeds should send the pad under the ball often";
}

// A player tapping at random moments, once a second on average (each wait drawn between 0.5 and
// 1.5 s), five minutes on each of 8 seeds, meets every saw: none of them guards nothing. (How the
// deaths of players who aim are shared between the saws is what `--bench players` measures.)
// The table goes to the test's output.
TEST_F(Field, ARandomTapperIsCaughtByEverySaw) {
    constexpr int kSeeds = 8;
    constexpr double kSecondsPerSeed = 300;
    std::map<int, std::map<std::string, int>> deaths;   // level → saw → deaths
    for (int level : {5, 10}) {
        for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
            Random tapper(seed * 7919);
            double played = 0;
            while (played < kSecondsPerSeed) {
                LoadLevel(level, seed * 31 + uint64_t(level));
                Start();
                double nextTap = tapper.Range(0.5f, 1.5f);
                double t0 = e.time();
                while (Body(ball)->simulated() && e.time() - t0 < 60) {
                    if (e.time() - t0 >= nextTap) {
                        Tap();
                        nextTap += tapper.Range(0.5f, 1.5f);
                    } else {
                        t.Frames(1);
                    }
                }
                played += e.time() - t0;
                if (!contacts->firstSaw.empty()) ++deaths[level][contacts->firstSaw];
            }
        }
    }
    std::string table = "deaths by saw (random tapper, " + std::to_string(kSeeds) + " seeds):\n";
    for (auto& [level, bySaw] : deaths) {
        int total = 0;
        for (auto& [saw, n] : bySaw) total += n;
        table += "  level " + std::to_string(level) + ", " + std::to_string(total) + " deaths:";
        for (auto& [saw, n] : bySaw) table += " " + saw + " " + std::to_string(n);
        table += "\n";
        ASSERT_GT(total, 0);
        for (const char* saw : {"SciesBas", "SciesHautG", "SciesHautD"}) {
            SCOPED_TRACE(std::string("level ") + std::to_string(level) + ", " + saw);
            EXPECT_GT(bySaw[saw], 0) << "a saw that never catches anyone guards nothing";
        }
    }
    std::printf("%s", table.c_str());
    RecordProperty("deaths", table);
}


// A ball left to bounce on its own (no tap at all) never reaches a top bar, so after the
// tutorial no level is won by doing nothing; and the saw that ends such a run is the low one,
// which guards the left wall on that loop, with the bars standing still or moving.
TEST_F(Field, ABallLeftToBounceOnItsOwnReachesNoTopBarAndOnlyTheLowSawMeetsIt) {
    for (int level : {5, 10, 20, 45})
        for (uint64_t seed : {1, 7}) {
            SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
            LoadLevel(level, seed);
            Start();
            for (int i = 0; i < 60 * 60 && Body(ball)->simulated(); ++i) t.Frames(1);
            EXPECT_EQ(contacts->Count("BarreHautG"), 0);
            EXPECT_EQ(contacts->Count("BarreHautD"), 0);
            if (!contacts->firstSaw.empty()) {
                EXPECT_EQ(contacts->firstSaw, "SciesBas");
            }
        }
}

// The ball bursts on the saw (its sprite gone in a few hundredths of a second, the burst where
// it died) and is seen again, whole, when a second life puts it back.
TEST_F(Field, TheBallBurstsOnASawAndIsSeenAgainInItsSecondLife) {
    LoadLevel(2);
    Start();
    GameObject* saw = e.registry().FindActive("SciesBas");
    ASSERT_NE(saw, nullptr);
    for (int i = 0; i < 30 && Body(ball)->simulated(); ++i) {
        ball->SetPosition({saw->position().x, saw->position().y, ball->position().z});
        t.Frames(1);
    }
    ASSERT_FALSE(Body(ball)->simulated());
    GameObject* burst = e.registry().FindAny("BallExplode");
    ASSERT_TRUE(burst->activeInHierarchy());
    EXPECT_NEAR(burst->position().x, ball->position().x, 1e-4f);
    EXPECT_NEAR(burst->position().y, ball->position().y, 1e-4f);
    Seconds(0.2);
    EXPECT_EQ(ball->GetComponent<SpriteRenderer>()->color.a, 0) << "gone into its burst";
    Seconds(1.5);
    GameObject* offer = e.registry().FindActive("SecondLifeVideo");
    ASSERT_NE(offer, nullptr);
    offer->GetComponent<Button>()->Click();
    t.Frames(2);
    EXPECT_EQ(ball->GetComponent<SpriteRenderer>()->color, Colour::White());
    EXPECT_EQ(ball->localScale(), (Vector3{1, 1, ball->localScale().z}));
}

// A screen taller than 9:16 keeps the field's width and sees more above and below it: at 20:9,
// 6.25 units either side of the camera. The background covers that at its main-screen height
// and raised to the prestige screen (where its bottom edge once showed a dark band).
TEST_F(Field, TheBackgroundCoversATwentyByNineViewOnTheMainAndThePrestigeScreens) {
    LoadLevel(1);
    GameObject* back = e.registry().FindAny("Background");
    GameObject* camera = e.registry().FindAny("Main Camera");
    ASSERT_NE(back, nullptr);
    ASSERT_NE(camera, nullptr);
    const SpriteRenderer* picture = back->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(picture && picture->sprite);
    const float half = MenuManager::kCameraMain * (20.f / 9) / (16.f / 9), centre = camera->position().y;
    const float pivot = picture->sprite->pivot.y, height = picture->size.y;
    for (Vector3 place : {MenuManager::kBackgroundMain, MenuManager::kBackgroundPrestige}) {
        SCOPED_TRACE(place.y);
        back->SetLocalPosition(place);
        const float y = back->position().y;
        EXPECT_LE(y - pivot * height, centre - half) << "the view's bottom shows below the background";
        EXPECT_GE(y + (1 - pivot) * height, centre + half) << "the view's top shows above the background";
        EXPECT_GE(picture->size.x / 2, MenuManager::kCameraMain * 9 / 16) << "the view's sides show";
    }
}

// The field takes taps and swipes together: the finger landing gives the tap's push (up and to
// the left), and a swipe, when the finger lifts, throws the ball the way the finger moved (the
// speed limit applies from the next frame); a tap that does not move throws nothing.
TEST_F(Field, ASwipeGivesTheTapsPushWhenTheFingerLandsAndThrowsTheBallTheWayItMovedWhenItLifts) {
    struct Case { const char* name; Vector2 move; };   // reference pixels, y down
    const Case cases[] = {{"right", {300, 0}}, {"down", {0, 300}}, {"up and to the left", {-220, -220}}, {"a tap", {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadLevel(5);
        Start();
        ball->SetPosition({0, 0.5f, ball->position().z});
        Body(ball)->SetVelocity({0, 0});
        const Letterbox& lb = e.input().letterbox();
        const ReferencePoint from{540, 1400};
        e.input().PointerDown(0, lb.ToScreen(from));
        t.Frames(3);
        auto along = [](Vector2 v, Vector2 way) {
            return (v.x * way.x + v.y * way.y) / (v.Length() * way.Length());
        };
        EXPECT_GT(along(Body(ball)->velocity(), {-100, 350}), 0.995f) << "the tap's push";
        EXPECT_GT(Body(ball)->velocity().Length(), 5);
        for (int i = 1; i <= 4; ++i) {
            e.input().PointerMove(0, lb.ToScreen({from.x + c.move.x * i / 4, from.y + c.move.y * i / 4}));
            t.Frames(1);
        }
        const Vector2 before = Body(ball)->velocity();
        e.input().PointerUp(0, lb.ToScreen({from.x + c.move.x, from.y + c.move.y}));
        t.Frames(3);
        const Vector2 v = Body(ball)->velocity();
        EXPECT_LE(v.Length(), PlayerController::kMaxSpeed + 1e-3f);
        if (c.move.x == 0 && c.move.y == 0) {
            EXPECT_NEAR(v.x, before.x, 0.01f) << "a tap throws nothing";
            continue;
        }
        // The screen's y runs down, the world's up.
        EXPECT_GT(along(v, {c.move.x, -c.move.y}), 0.9f) << "v " << v.x << " " << v.y;
    }
}
