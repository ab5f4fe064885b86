/*
 * Turns a press on a bonus button into a request flag that BonusManager::Update picks up, and
 * takes one bonus from the stored stock. Each of the three handlers first moves the tutorial
 * pointers, then hands Fire its own field, store key and flag, so they differ only in that data.
 * Nothing here plays the bonus or waits for it.
 */
#include "bonus/BonusActions.h"
#include "store/ProgressStore.h"
#include "core/SharedState.h"
#include "platform/Engine.h"
#include "platform/Ui.h"

namespace {
// The tutorial level that teaches the bonuses.
constexpr int kBonusTutorialLevel = 2;
}  // namespace

const ClassInfo& BonusActions::Info() const {
    static const ClassInfo info = ClassInfo{"BonusActions", 0, {
        Field("eclairCount", &BonusActions::eclairCount),
        Field("frozenCount", &BonusActions::frozenCount),
        Field("forceCount", &BonusActions::forceCount),
        Field("nombre", &BonusActions::nombre),
        Field("Tap", &BonusActions::Tap),
        Field("Stop", &BonusActions::Stop),
    }, {
        Method("Eclair", &BonusActions::Eclair),
        Method("Frozen", &BonusActions::Frozen),
        Method("Force", &BonusActions::Force),
    }};
    return info;
}

void BonusActions::Awake() { nombre = engine().random.Range(1, 5); }

void BonusActions::Start() {
    eclairCount = store().ReadInt("eclairCount");
    frozenCount = store().ReadInt("frozenCount");
    forceCount = store().ReadInt("forceCount");
}

void BonusActions::Eclair() {
    // Each entry reads tap, index, active: Tap 1 and Stop 0 go off while Tap 2 and Stop 1 come on,
    // the very pair that Frozen switches off next.
    AdvanceTutorial({{true, 1, false}, {true, 2, true}, {false, 0, false}, {false, 1, true}});
    Fire(eclairCount, "eclairCount", BonusManagerState::bonusEclair);
}

void BonusActions::Frozen() {
    AdvanceTutorial({{true, 2, false}, {true, 3, true}, {false, 1, false}, {false, 2, true}});
    Fire(frozenCount, "frozenCount", BonusManagerState::bonusFrozen);
}

void BonusActions::Force() {
    // Last step of the chain: no further Stop hint comes on, but Tap 0 and Tap 4 do.
    AdvanceTutorial({{true, 3, false}, {true, 0, true}, {true, 4, true}, {false, 2, false}});
    Fire(forceCount, "forceCount", BonusManagerState::bonusForce);
}

void BonusActions::AdvanceTutorial(std::initializer_list<PointerChange> changes) {
    // Outside the bonus tutorial this returns at once, so the same handlers serve ordinary play.
    if (store().ReadInt("Tuto") != 0 || LevelCounterState::level != kBonusTutorialLevel) return;
    for (const PointerChange& c : changes)
        if (GameObject* pointer = Ref(c.tap ? Tap : Stop, c.index)) pointer->SetActive(c.active);
}

void BonusActions::Fire(int& count, std::string_view key, bool& request) {
    count = store().ReadInt(key);
    // Raised whatever the stock is; BonusCounter is what disables the button at 0 or less.
    request = true;
    if (auto* button = GetComponent<Button>()) button->interactable = false;
    else ReportOnce("no Button on this object to switch off");
    // Tested before subtracting: a stored minimum int must not wrap.
    count = count > 0 ? count - 1 : 0;
    // A stock of 3 is stored as 2; 0 or a negative one is stored as 0.
    store().WriteInt(key, count);
}
