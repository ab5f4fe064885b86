#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <string>
#include "content/Scenes.h"
#include "core/ProgressStore.h"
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
