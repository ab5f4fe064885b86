// The gem upgrade pattern, run on each of the three bonus panels.
#include <climits>
#include "play/PlayFixture.h"
#include "platform/Ui.h"
#include "upgrades/EclairUpgrade.h"
#include "upgrades/ForceUpgrade.h"
#include "upgrades/FrozenUpgrade.h"

namespace {

// Each Kind gives the store keys and expected values of one panel, so the tests below can be
// written once and run on all three. A further panel needs a struct with the same members and an
// entry in Kinds.
struct EclairKind {
    using Panel = EclairUpgrade;
    static constexpr const char* levelKey = "eclairLevel";
    static constexpr const char* barKey = "levelBarEclair";
    static constexpr const char* strengthKey = "eclairForce";
    // Whether the panel logs its starting strength when it replaces the stored one.
    static constexpr bool logs = true;
    /// Strength after 0 … 5 purchases, in float sums.
    static constexpr float strengths[6] = {0.25f, 0.3f, 0.35000002f, 0.40000004f, 0.45000005f,
                                           0.50000006f};
    // The text shows whole percentages, so 0.35000002f must still read as 35%.
    static constexpr const char* labels[6] = {"- 25% life of bars", "- 30% life of bars", "- 35% life of bars",
                                              "- 40% life of bars", "- 45% life of bars", "- 50% life of bars"};
    // The strength field has a different name in each panel; this gives the tests one way to reach
    // it.
    static float& Strength(Panel& p) { return p.eclairForce; }
};
struct FrozenKind {
    using Panel = FrozenUpgrade;
    static constexpr const char* levelKey = "frozenLevel";
    static constexpr const char* barKey = "levelBarFrozen";
    static constexpr const char* strengthKey = "frozenTime";
    static constexpr bool logs = false;
    static constexpr float strengths[6] = {7, 8, 9, 10, 11, 12};
    static constexpr const char* labels[6] = {"7 seconds of frozen", "8 seconds of frozen", "9 seconds of frozen",
                                              "10 seconds of frozen", "11 seconds of frozen", "12 seconds of frozen"};
    static float& Strength(Panel& p) { return p.frozenTime; }
};
struct ForceKind {
    using Panel = ForceUpgrade;
    static constexpr const char* levelKey = "forceLevel";
    static constexpr const char* barKey = "levelBarForce";
    static constexpr const char* strengthKey = "force";
    static constexpr bool logs = false;
    static constexpr float strengths[6] = {5, 6, 7, 8, 9, 10};
    static constexpr const char* labels[6] = {"x5 attack", "x6 attack", "x7 attack",
                                              "x8 attack", "x9 attack", "x10 attack"};
    static float& Strength(Panel& p) { return p.force; }
};

// The typed tests derive from this template through a dependent base, which is why they reach its
// members, and those of PlayTest, with this-> or a qualified name.
template <class Kind> class BonusUpgradeTest : public PlayTest {
protected:
    using Panel = typename Kind::Panel;
    Panel* up = nullptr;
    Button* button = nullptr;

    // The price is set while the scene is being built. Stored level, bar, strength and gems are
    // left alone, so tests write them before calling this.
    void LoadPanel(int cost = 40) {
        Load([&, cost](Engine& e) {
            Sound(e, "SoundBuy");
            up = Object(e, "Panel")->template AddComponent<Panel>();
            up->cost = cost;
            button = Object(e, "Buy")->template AddComponent<Button>();
            up->Button = button;
            up->Level = Object(e, "Level")->template AddComponent<TextLabel>();
            up->mainText = Object(e, "Effect")->template AddComponent<TextLabel>();
            up->LevelBar = Object(e, "LevelBar")->template AddComponent<UIImage>();
            up->LevelBar1 = Object(e, "LevelBar1");
            up->Gems = Object(e, "Gems");
            up->TextButton = Object(e, "TextButton");
        });
    }
    // True when the button is blocked and all three extras are hidden. A false result means that
    // at least one of them is still on, not that the whole panel is.
    bool ShowsComplete() const {
        return !button->interactable && !up->LevelBar1->activeSelf() && !up->Gems->activeSelf() &&
               !up->TextButton->activeSelf();
    }
};

using Kinds = ::testing::Types<EclairKind, FrozenKind, ForceKind>;
TYPED_TEST_SUITE(BonusUpgradeTest, Kinds);

}  // namespace

// Starts with gems for exactly five purchases, so the balance goes 200, 160, 120, 80, 40, 0. Each
// pass checks the state at one level and then buys the next.
TYPED_TEST(BonusUpgradeTest, FivePurchasesRaiseTheStrengthStepByStepAndCloseThePanel) {
    auto& s = this->store;
    s.WriteInt("gemsCount", 5 * 40);
    this->LoadPanel();
    this->t.Frames(1);
    float bar = 0;
    for (int level = 0; level <= 5; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(s.ReadInt(TypeParam::levelKey), level);
        EXPECT_EQ(s.ReadFloat(TypeParam::strengthKey), TypeParam::strengths[level]);
        EXPECT_EQ(s.ReadFloat(TypeParam::barKey), bar);
        EXPECT_EQ(s.ReadInt("gemsCount"), (5 - level) * 40);
        EXPECT_EQ(this->up->Level->text(), "lvl " + std::to_string(level));
        EXPECT_EQ(this->up->mainText->text(), TypeParam::labels[level]);
        // The stored bar is a running sum, while the image shows at most a full bar, hence the
        // limit of 1.
        EXPECT_EQ(this->up->LevelBar->fillAmount(), std::min(bar, 1.f));
        EXPECT_EQ(this->ShowsComplete(), level == 5);
        // Level 5 is checked but nothing is bought from it, so the sound count after the loop
        // stays at five.
        if (level == 5) break;
        this->up->Buy();
        // Adds the step the way the panel is expected to, one float addition per purchase, so the
        // exact comparison holds. Five additions of 0.2f end at exactly 1.
        bar = bar + 0.2f;
        this->t.Frames(1);
    }
    EXPECT_EQ(s.ReadFloat(TypeParam::barKey), 1.f);
    EXPECT_EQ(PlayTest::Plays(this->e, "SoundBuy"), 5);
}

// The pair 0 gems and price 0 is a valid purchase, because the balance only has to reach the
// price; 0 gems for a price of 1 is refused.
TYPED_TEST(BonusUpgradeTest, BuysWithExactlyThePriceAndRefusesWithLess) {
    struct Case { int gems, cost; bool bought; };
    for (Case c : {Case{40, 40, true}, Case{41, 40, true}, Case{39, 40, false}, Case{0, 0, true}, Case{0, 1, false}}) {
        SCOPED_TRACE(std::to_string(c.gems) + " gems for " + std::to_string(c.cost));
        // The store outlives each load, so level and bar are reset for each case. The strength
        // needs no reset: loading at level 0 writes the starting value over it.
        this->store.WriteInt(TypeParam::levelKey, 0);
        this->store.WriteFloat(TypeParam::barKey, 0);
        this->store.WriteInt("gemsCount", c.gems);
        this->LoadPanel(c.cost);
        this->up->Buy();
        EXPECT_EQ(this->store.ReadInt("gemsCount"), c.bought ? c.gems - c.cost : c.gems);
        EXPECT_EQ(this->store.ReadInt(TypeParam::levelKey), c.bought ? 1 : 0);
        EXPECT_EQ(this->store.ReadFloat(TypeParam::strengthKey), TypeParam::strengths[c.bought ? 1 : 0]);
        EXPECT_EQ(PlayTest::Plays(this->e, "SoundBuy"), c.bought ? 1 : 0);
    }
}

// A level of 0 or below counts as nothing bought, so both 0.4 and 99 are replaced. At level 3 the
// stored strength stays, even though 0.4 is not the value that panel reaches by three purchases.
TYPED_TEST(BonusUpgradeTest, WithNoLevelBoughtTheStartingStrengthReplacesAStoredOne) {
    struct Case { int level; float stored; bool replaced; };
    for (Case c : {Case{0, 0.4f, true}, Case{-2, 99, true}, Case{3, 0.4f, false}}) {
        SCOPED_TRACE(c.level);
        this->e.log.Clear();
        this->store.WriteInt(TypeParam::levelKey, c.level);
        this->store.WriteFloat(TypeParam::strengthKey, c.stored);
        this->LoadPanel();
        EXPECT_EQ(this->store.ReadFloat(TypeParam::strengthKey), c.replaced ? TypeParam::strengths[0] : c.stored);
        // The panel's own field must agree with the store straight after loading, before a frame
        // runs.
        EXPECT_EQ(TypeParam::Strength(*this->up), c.replaced ? TypeParam::strengths[0] : c.stored);
        // Only the lightning panel writes its starting value to the log.
        EXPECT_EQ(this->Logged("0.25"), c.replaced && TypeParam::logs ? 1 : 0);
    }
}

TYPED_TEST(BonusUpgradeTest, AGemBalanceAndPriceAtTheEdgesOfTheIntRangeNeverOverflow) {
    // A negative price set by mistake pays the player, at most up to the largest balance.
    this->store.WriteInt("gemsCount", INT_MAX - 1);
    this->LoadPanel(-10);
    this->up->Buy();
    // Taking away a price of -10 would give INT_MAX + 9, which does not fit an int, so the balance
    // must stop at the limit.
    EXPECT_EQ(this->store.ReadInt("gemsCount"), INT_MAX);
    // One more purchase from here would overflow the level; it has to stay at INT_MAX instead of
    // wrapping to a negative one, which the panel would treat as nothing bought.
    this->store.WriteInt(TypeParam::levelKey, INT_MAX);
    this->up->Buy();
    EXPECT_EQ(this->store.ReadInt(TypeParam::levelKey), INT_MAX);
    // A level far beyond the fifth must still show the panel as complete, not just a level of
    // exactly 5.
    this->t.Frames(1);
    EXPECT_TRUE(this->ShowsComplete());
}
