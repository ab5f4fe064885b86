// The button rule and label of the three bonus counters, run on each counter class.
#include <gtest/gtest.h>
#include <memory>
#include "bonus/EclairCounter.h"
#include "bonus/ForceCounter.h"
#include "bonus/FrozenCounter.h"
#include "store/ProgressStore.h"
#include "core/SharedState.h"
#include "platform/Graphics.h"
#include "platform/Ui.h"
#include "support/TestEngine.h"

namespace {

// Gives the typed tests one shape for counters whose stock member has a different name in each
// class: the key, the button's object name and access to the count.
struct EclairKind {
    using Counter = EclairCounter;
    static constexpr const char* key = "eclairCount";
    static constexpr const char* button = "BonusEclair";
    static int& Count(Counter& c) { return c.eclairCount; }
};
struct FrozenKind {
    using Counter = FrozenCounter;
    static constexpr const char* key = "frozenCount";
    static constexpr const char* button = "BonusFrozen";
    static int& Count(Counter& c) { return c.frozenCount; }
};
struct ForceKind {
    using Counter = ForceCounter;
    static constexpr const char* key = "forceCount";
    static constexpr const char* button = "BonusForce";
    static int& Count(Counter& c) { return c.forceCount; }
};

// The colour given to the counter; the ball showing exactly this colour disables the button.
constexpr Colour kDisabledColour{1, 0, 0, 1};

// Builds one scene per counter class with a button, a ball and a label. The pointers are null
// until Load has run.
template <class Kind> class BonusCounterTest : public ::testing::Test {
protected:
    TestEngine t;
    std::unique_ptr<ProgressStore> store = ProgressStore::OpenInMemory();
    typename Kind::Counter* counter = nullptr;
    Button* button = nullptr;
    SpriteRenderer* ball = nullptr;
    TextLabel* label = nullptr;

    void SetUp() override {
        ResetSharedState();
        t.engine.store = store.get();
    }
    // Writes the stock before the scene starts. It may be called again within a test, and the
    // pointers then refer to the newest scene.
    void Load(int stock) {
        store->WriteInt(Kind::key, stock);
        t.Load(2, [&](Engine& e) {
            GameObject* buttonObject = e.CreateObject(Kind::button);
            button = buttonObject->AddComponent<Button>();
            GameObject* player = e.CreateObject("Player");
            ball = player->AddComponent<SpriteRenderer>();
            label = e.CreateObject("Label")->AddComponent<TextLabel>();
            counter = e.CreateObject("Counter")->template AddComponent<typename Kind::Counter>();
            counter->Player = player;
            counter->uiText = label;
            counter->color = kDisabledColour;
        });
    }
};

using Kinds = ::testing::Types<EclairKind, FrozenKind, ForceKind>;
// The fixture is a template base class, so the test bodies reach its members through this->.
TYPED_TEST_SUITE(BonusCounterTest, Kinds);

}  // namespace

TYPED_TEST(BonusCounterTest, AnEmptyStockDisablesTheButtonAndShowsXZero) {
    this->Load(0);
    this->t.Frames(1);
    EXPECT_FALSE(this->button->interactable);
    EXPECT_EQ(this->label->text(), "x0");
    // Further frames must not switch the button back on.
    this->t.Frames(5);
    EXPECT_FALSE(this->button->interactable);
}

TYPED_TEST(BonusCounterTest, ARaisedStockEnablesTheButtonFromTheFollowingFrame) {
    this->Load(0);
    this->t.Frames(1);
    // Frame 1 read 0. Frame 2 applies the rule to that 0, then reads 3 and writes "x3". Frame 3
    // applies the rule to 3 and enables the button.
    this->store->WriteInt(TypeParam::key, 3);
    this->t.Frames(1);
    // The rule uses the count read in the previous frame; the label is already fresh.
    EXPECT_FALSE(this->button->interactable);
    EXPECT_EQ(this->label->text(), "x3");
    EXPECT_EQ(TypeParam::Count(*this->counter), 3);
    this->t.Frames(1);
    EXPECT_TRUE(this->button->interactable);
}

TYPED_TEST(BonusCounterTest, TheBallShowingTheCounterColourDisablesTheButtonWhateverTheStock) {
    this->Load(4);
    this->t.Frames(1);
    EXPECT_TRUE(this->button->interactable);
    this->ball->color = kDisabledColour;
    this->t.Frames(1);
    EXPECT_FALSE(this->button->interactable);
    // Only alpha differs, 0.99 against 1, and that is enough to enable the button again while the
    // stock is still 4.
    this->ball->color = Colour{1, 0, 0, 0.99f};   // the colour must match exactly
    this->t.Frames(1);
    EXPECT_TRUE(this->button->interactable);
}

TYPED_TEST(BonusCounterTest, ARunningBonusBlocksEnablingButNotDisabling) {
    struct Case { int stock; bool before; bool after; };
    // With stock 2 the button keeps whichever state it had, so a disabled one is not enabled. With
    // stock 0 an enabled one is still disabled.
    for (Case c : {Case{2, false, false}, Case{2, true, true}, Case{0, true, false}}) {
        this->Load(c.stock);
        this->t.Frames(1);
        BonusManagerState::isActive = true;
        // Set by hand after the first frame, which ran without a bonus and has already applied the
        // rule once.
        this->button->interactable = c.before;
        this->t.Frames(3);
        EXPECT_EQ(this->button->interactable, c.after) << "stock " << c.stock << ", enabled before " << c.before;
        // The flag is static, so leaving it set would carry the running bonus into the next case's
        // first frame.
        BonusManagerState::isActive = false;
    }
}

TYPED_TEST(BonusCounterTest, StoresTheStockBackEvenWhenItWasMissing) {
    // Builds its own scene instead of calling the fixture's Load, which would write the key and
    // hide what is tested here.
    this->t.Load(2, [&](Engine& e) {
        auto* c = e.CreateObject("Counter")->template AddComponent<typename TypeParam::Counter>();
        c->uiText = e.CreateObject("Label")->AddComponent<TextLabel>();
    });
    this->t.Frames(1);
    bool stored = false;
    // Looks for the key itself, because reading a missing value could not be told apart from
    // reading a stored default.
    for (auto& entry : this->store->Dump()) stored |= entry.key == TypeParam::key;
    EXPECT_TRUE(stored);
    // No ball and no button in this scene: named in the log, no crash.
    size_t errors = 0;
    for (auto& l : this->t.engine.log.Lines()) errors += l.level == LogLevel::Error;
    // One error for the ball and one for the button; the label is set and adds none.
    EXPECT_EQ(errors, 2u);
}
