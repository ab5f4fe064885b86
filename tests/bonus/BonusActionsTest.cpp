/*
 * Runs the bonus button handlers against an in-memory store and a small scene, then checks the
 * request flag, the button, the stored stock and the tutorial pointers. A test writes its stocks
 * first and loads the scene second, because the component reads them when it starts. The request
 * flags and the level are static state shared between tests, so each ActionsWorld resets them as
 * it is built.
 */
#include <gtest/gtest.h>
#include <climits>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "bonus/BonusActions.h"
#include "store/ProgressStore.h"
#include "core/SharedState.h"
#include "platform/Ui.h"
#include "support/TestEngine.h"

namespace {

struct ActionsWorld {
    TestEngine t;
    std::unique_ptr<ProgressStore> store = ProgressStore::OpenInMemory();
    BonusActions* actions = nullptr;
    Button* button = nullptr;
    std::vector<GameObject*> tap, stop;

    ActionsWorld() {
        ResetSharedState();
        t.engine.store = store.get();
    }
    // Kept apart from the constructor so that a test can fill the store and set the level before
    // the component starts.
    void Load() {
        t.Load(2, [&](Engine& e) {
            GameObject* o = e.CreateObject("BonusEclair");
            // The button sits on the same object as BonusActions. The three handlers are each
            // tested against this one button, whatever the object is called.
            button = o->AddComponent<Button>();
            actions = o->AddComponent<BonusActions>();
            for (int i = 0; i < 5; ++i) tap.push_back(e.CreateObject("Tap" + std::to_string(i)));
            for (int i = 0; i < 3; ++i) stop.push_back(e.CreateObject("Stop" + std::to_string(i)));
            // The component gets its own copies of the lists, so a test can shorten actions->Tap
            // and still look at every object through tap.
            actions->Tap = tap;
            actions->Stop = stop;
        });
    }
    /// Which pointers and hints are shown, as "T01234 S012" with the shown indexes only.
    std::string Shown() const {
        std::string s = "T";
        for (size_t i = 0; i < tap.size(); ++i) if (tap[i]->activeSelf()) s += char('0' + i);
        s += " S";
        for (size_t i = 0; i < stop.size(); ++i) if (stop[i]->activeSelf()) s += char('0' + i);
        return s;
    }
};

// One row per handler: the stock's key, the method to call, the shared flag it must raise and the
// member that mirrors the stock.
struct Handler {
    const char* key;
    void (BonusActions::*press)();
    bool* request;
    int BonusActions::*copy;
};
const Handler kHandlers[] = {
    {"eclairCount", &BonusActions::Eclair, &BonusManagerState::bonusEclair, &BonusActions::eclairCount},
    {"frozenCount", &BonusActions::Frozen, &BonusManagerState::bonusFrozen, &BonusActions::frozenCount},
    {"forceCount", &BonusActions::Force, &BonusManagerState::bonusForce, &BonusActions::forceCount},
};

}  // namespace

TEST(BonusActions, AHandlerRequestsItsBonusDisablesItsButtonAndTakesOneFromTheStock) {
    struct Stock { int before, after; };
    for (const Handler& h : kHandlers) {
        // A stock of 5 drops to 4, while zero and negative stocks end at 0. INT_MIN is there
        // because subtracting 1 from it before clamping would overflow.
        for (Stock s : {Stock{5, 4}, Stock{1, 0}, Stock{0, 0}, Stock{-3, 0}, Stock{INT_MIN, 0}}) {
            ActionsWorld w;
            w.store->WriteInt(h.key, s.before);
            w.Load();
            (w.actions->*h.press)();
            EXPECT_TRUE(*h.request) << h.key << " " << s.before;
            EXPECT_FALSE(w.button->interactable) << h.key << " " << s.before;
            EXPECT_EQ(w.store->ReadInt(h.key), s.after) << h.key << " " << s.before;
            EXPECT_EQ(w.actions->*h.copy, s.after) << h.key << " " << s.before;
        }
    }
}

TEST(BonusActions, HandlersReadTheStockAgainBeforeTakingFromIt) {
    ActionsWorld w;
    w.store->WriteInt("forceCount", 1);
    w.Load();
    // The member holds 1 from the start. Taking from it would store 0, whereas taking from the
    // fresh 4 stores 3.
    EXPECT_EQ(w.actions->forceCount, 1);
    w.store->WriteInt("forceCount", 4);   // a chest paid out meanwhile
    w.actions->Force();
    EXPECT_EQ(w.store->ReadInt("forceCount"), 3);
}

TEST(BonusActions, StartReadsTheThreeStocks) {
    ActionsWorld w;
    w.store->WriteInt("eclairCount", 2);
    w.store->WriteInt("frozenCount", 3);
    w.store->WriteInt("forceCount", 4);
    w.Load();
    EXPECT_EQ(w.actions->eclairCount, 2);
    EXPECT_EQ(w.actions->frozenCount, 3);
    EXPECT_EQ(w.actions->forceCount, 4);
}

TEST(BonusActions, DrawsAPrizeKindFromOneToFourWhenCreated) {
    TestEngine t;
    auto store = ProgressStore::OpenInMemory();
    t.engine.store = store.get();
    std::vector<BonusActions*> slots;
    t.Load(2, [&](Engine& e) {
        // With uniform, independent draws, 40 slots miss one of the four kinds about 4 times in
        // 100,000.
        for (int i = 0; i < 40; ++i) slots.push_back(e.CreateObject("Slot")->AddComponent<BonusActions>());
    });
    std::set<int> kinds;
    for (auto* s : slots) kinds.insert(s->nombre);
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4}));
}

TEST(BonusActions, TheLevelTwoTutorialMovesThePointerFromButtonToButton) {
    ActionsWorld w;
    // Set after the world is built, since its constructor resets the shared state.
    LevelCounterState::level = 2;
    w.Load();
    // Created objects start active, so they are hidden here to leave just the tutorial's opening
    // state, "T1 S0".
    for (auto* o : w.tap) o->SetActive(false);
    for (auto* o : w.stop) o->SetActive(false);
    w.tap[1]->SetActive(true);   // the tutorial points at the lightning button
    w.stop[0]->SetActive(true);
    w.actions->Eclair();
    EXPECT_EQ(w.Shown(), "T2 S1");
    w.actions->Frozen();
    EXPECT_EQ(w.Shown(), "T3 S2");
    w.actions->Force();
    // The last step shows two pointers, 0 and 4, and no hint.
    EXPECT_EQ(w.Shown(), "T04 S");
}

TEST(BonusActions, LeavesThePointersAloneOutsideTheBonusTutorial) {
    struct Case { int level; int tuto; };
    // Each case breaks one condition: level 2 with Tuto at 1, then Tuto at 0 on the levels either
    // side of 2.
    for (Case c : {Case{2, 1}, Case{1, 0}, Case{3, 0}}) {
        ActionsWorld w;
        LevelCounterState::level = c.level;
        w.store->WriteInt("Tuto", c.tuto);
        w.Load();
        w.actions->Eclair();
        w.actions->Force();
        EXPECT_EQ(w.Shown(), "T01234 S012") << "level " << c.level << " Tuto " << c.tuto;
        EXPECT_TRUE(BonusManagerState::bonusEclair);
    }
}

TEST(BonusActions, MissingPointersAreNamedInTheLogAndTheBonusStillFires) {
    ActionsWorld w;
    LevelCounterState::level = 2;
    w.Load();
    // Eclair hides Tap 1 and Stop 0 and shows Tap 2 and Stop 1. Keeping two Tap entries leaves the
    // first of these working and the other three to be reported.
    w.actions->Tap.resize(2);
    w.actions->Stop.clear();
    w.actions->Eclair();
    EXPECT_FALSE(w.tap[1]->activeSelf());
    EXPECT_TRUE(BonusManagerState::bonusEclair);
    std::vector<std::string> errors;
    for (auto& l : w.t.engine.log.Lines()) if (l.level == LogLevel::Error) errors.push_back(l.text);
    EXPECT_EQ(errors, (std::vector<std::string>{"BonusActions.Tap has no entry 2 (it holds 2)",
                                                "BonusActions.Stop has no entry 0 (it holds 0)",
                                                "BonusActions.Stop has no entry 1 (it holds 0)"}));
}
