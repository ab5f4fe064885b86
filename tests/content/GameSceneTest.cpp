#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <string>
#include "content/Scenes.h"
#include "store/ProgressStore.h"
#include "core/SharedState.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"
#include "support/TestEngine.h"

// The wiring finds objects by name and takes the first it meets: a second object of the same
// name would quietly receive none of the components and references meant for it.
TEST(GameScene, NamesEveryObjectOnce) {
    ResetSharedState();
    auto store = ProgressStore::OpenInMemory();
    TestEngine t;
    t.engine.store = store.get();
    RegisterScenes(t.engine);
    t.engine.LoadSceneNow(2);
    std::map<std::string, int> seen;
    for (GameObject* o : t.engine.objects()) ++seen[o->name()];
    std::string twice;
    for (const auto& [name, count] : seen)
        if (count > 1) twice += " \"" + name + "\" (" + std::to_string(count) + ")";
    EXPECT_EQ(twice, "") << "names used more than once:" << twice;
}

// Read at 540 × 960 (half the reference size), the shop's texts and the main screen's offer
// caption are at least 14 pixels high: 28 reference pixels.
TEST(GameScene, TheShopsTextsAreReadableOnASmallPhone) {
    ResetSharedState();
    auto store = ProgressStore::OpenInMemory();
    TestEngine t;
    t.engine.store = store.get();
    RegisterScenes(t.engine);
    t.engine.LoadSceneNow(2);
    GameObject* shop = t.engine.registry().FindAny("PanelShop");
    ASSERT_NE(shop, nullptr);
    std::string small;
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (auto* label = o.GetComponent<TextLabel>(); label && label->fontSize < 28)
            small += " " + o.name() + " (" + std::to_string(label->fontSize) + ")";
        for (GameObject* c : o.children()) walk(*c);
    };
    walk(*shop);
    EXPECT_EQ(small, "") << "under 14 px at 540 x 960:" << small;
}

// The level-2 lesson's hand points at the lightning button: it is drawn only once a run has
// brought the button, not over the empty menu bar before.
TEST(GameScene, TheBonusLessonsHandWaitsForTheBonusButton) {
    ResetSharedState();
    auto store = ProgressStore::OpenInMemory();
    store->WriteInt("popup", 1);
    store->WriteInt("GameLevel", 2);
    TestEngine t;
    t.engine.store = store.get();
    t.services.reachable = false;
    RegisterScenes(t.engine);
    t.engine.LoadSceneNow(2);
    t.Frames(2);
    GameObject* hand = t.engine.registry().FindAny("Tap1");
    GameObject* button = t.engine.registry().FindAny("BonusEclair");
    ASSERT_TRUE(hand && button);
    ASSERT_TRUE(hand->activeInHierarchy()) << "the lesson shows its hand";
    ASSERT_FALSE(button->activeInHierarchy());
    EXPECT_FALSE(hand->GetComponent<UIImage>()->enabled());
    button->SetActive(true);   // as the run's start does
    t.Frames(1);
    EXPECT_TRUE(hand->GetComponent<UIImage>()->enabled());
}

// The upgrade lesson's hand points at the ball upgrade's button without covering its price.
TEST(GameScene, TheUpgradeLessonsHandLeavesThePriceInSight) {
    ResetSharedState();
    auto store = ProgressStore::OpenInMemory();
    TestEngine t;
    t.engine.store = store.get();
    RegisterScenes(t.engine);
    t.engine.LoadSceneNow(2);
    GameObject* hand = t.engine.registry().FindAny("TapBuyBallHand");
    GameObject* price = t.engine.registry().FindAny("BallUpgradeCost");
    GameObject* button = t.engine.registry().FindAny("BallUpgradeButton");
    ASSERT_TRUE(hand && price && button);
    auto rect = [](GameObject* o) {
        Vector2 half = o->GetComponent<RectTransform>()->size * 0.5f;
        Vector3 c = o->position();
        return std::pair{Vector2(c.x, c.y) - half, Vector2(c.x, c.y) + half};
    };
    auto overlap = [](auto a, auto b) {
        return a.first.x < b.second.x && b.first.x < a.second.x && a.first.y < b.second.y && b.first.y < a.second.y;
    };
    // The price's digits: the middle of its label, as wide as a short price.
    auto [lo, hi] = rect(price);
    Vector3 c = price->position();
    std::pair digits{Vector2(c.x - 50, lo.y), Vector2(c.x + 50, hi.y)};
    EXPECT_FALSE(overlap(rect(hand), digits));
    EXPECT_TRUE(overlap(rect(hand), rect(button))) << "it still points at the button";
}
