#include "play/LevelManager.h"
#include "store/ProgressStore.h"
#include "core/SharedState.h"
#include "platform/Animator.h"
#include "platform/Graphics.h"
#include "platform/Ui.h"
#include "play/LevelCounter.h"

const ClassInfo& LevelManager::Info() const {
    static const ClassInfo info{
        "LevelManager", 0,
        {Field("Tap", &LevelManager::Tap), Field("Tap1", &LevelManager::Tap1), Field("Tap4", &LevelManager::Tap4),
         Field("Interface", &LevelManager::Interface), Field("ScieBas", &LevelManager::ScieBas),
         Field("Perfect", &LevelManager::Perfect), Field("VideoChest", &LevelManager::VideoChest),
         Field("FreeChest", &LevelManager::FreeChest), Field("BonusBlock", &LevelManager::BonusBlock),
         Field("TextEscape", &LevelManager::TextEscape), Field("TextPerfect", &LevelManager::TextPerfect),
         Field("TextUpgrade", &LevelManager::TextUpgrade), Field("CroixMenu", &LevelManager::CroixMenu),
         Field("NotNow", &LevelManager::NotNow), Field("SkipVid", &LevelManager::SkipVid),
         Field("StartGame", &LevelManager::StartGame), Field("UnclickableTuto", &LevelManager::UnclickableTuto),
         Field("Stop1", &LevelManager::Stop1), Field("ScrollPanel", &LevelManager::ScrollPanel),
         Field("PassPrestige", &LevelManager::PassPrestige), Field("BarreBas", &LevelManager::BarreBas),
         Field("BarreHautG", &LevelManager::BarreHautG), Field("BarreHautD", &LevelManager::BarreHautD),
         Field("BarreHaut", &LevelManager::BarreHaut), Field("Level", &LevelManager::Level),
         Field("Player", &LevelManager::Player), Field("LoseBonusChest", &LevelManager::LoseBonusChest),
         Field("blanc", &LevelManager::blanc), Field("transparent", &LevelManager::transparent)},
        {Method("GravityChange", &LevelManager::GravityChange)}};
    return info;
}

void LevelManager::Awake() {
    // A fresh store reads 0 here when the level counter is created later: the lessons treat it as 1.
    level = store().ReadInt("GameLevel", 0);
    // Lessons exist for levels 0 to 4 only; with Tuto still 0 at a higher level, neither the plan
    // nor a lesson changes the scene.
    if (store().ReadInt("Tuto") != 0) ApplyLevelPlan();
    else ArrangeLesson();
}

void LevelManager::ApplyLevelPlan() {
    KeyValueStore& s = store();
    if (s.ReadInt("Lose") >= 3 && level >= 5) {
        SetActive(LoseBonusChest, true);
        s.WriteInt("Lose", 0);
    }
    if (level == 1) {
        SetActive(BarreBas, true);
        SetActive(BarreHautG, false);
        SetActive(BarreHautD, false);
        SetActive(BarreHaut, false);
        BarreHealthState::maxHealth = 100;
        s.WriteFloat("BarHealth", 100);
        if (auto* counter = RefOn<LevelCounter>(Level)) counter->Awake();
    } else if (level <= 4) {
        SetActive(BarreBas, true);
    } else if (level <= 9) {
        SetActive(BarreBas, true);
        SetActive(BarreHautG, true);
        SetActive(BarreHaut, true);
    } else if (level <= 14) {
        ShowAllBars();
    } else if (level <= 29) {
        ShowAllBars();
        EnableBarAnimator("BarreG");
    } else if (level <= 44) {
        if (level == 30)
            if (GameObject* prompt = Ref(PassPrestige, 1)) prompt->SetActive(true);
        ShowAllBars();
        EnableBarAnimator("BarreG");
        EnableBarAnimator("BarreD");
    } else if (level <= 59) {
        ShowAllBars();
        EnableBarAnimator("BarreG");
        EnableBarAnimator("BarreD");
        EnableBarAnimator("BarreBas");
    } else if (level <= 1000) {
        if (GameObject* prompt = Ref(PassPrestige, 0)) prompt->SetActive(true);
        ShowAllBars();
        EnableBarAnimator("BarreG");
        EnableBarAnimator("BarreD");
        EnableBarAnimator("BarreBas");
    }
}

void LevelManager::ShowAllBars() {
    SetActive(BarreBas, true);
    SetActive(BarreHautG, true);
    SetActive(BarreHautD, true);
    SetActive(BarreHaut, true);
}

// Looks the bar up by its name in the scene, not through a field of this class, so renaming that
// object leaves its animator untouched.
void LevelManager::EnableBarAnimator(const char* objectName) {
    if (GameObject* bar = Find(objectName))
        if (auto* anim = bar->GetComponent<Animator>()) anim->SetEnabled(true);
}

void LevelManager::ArrangeLesson() {
    // The helpers take the field itself by reference, not a copy of its pointer, so that a missing
    // one can be reported by name.
    auto on = [this](GameObject* const& field) { SetActive(field, true); };
    auto off = [this](GameObject* const& field) { SetActive(field, false); };
    if (level == 0 || level == 1) {
        // First flight: nothing but the ball and a pointer.
        off(Interface);
        off(ScieBas);
        on(Tap);
        off(Perfect);
        on(FreeChest);
        off(VideoChest);
        off(SkipVid);
    } else if (level == 2) {
        // The bonuses: one of each to try.
        off(Interface);
        on(Tap1);
        off(Perfect);
        on(FreeChest);
        off(VideoChest);
        off(BonusBlock);
        on(TextEscape);
        off(SkipVid);
        off(StartGame);
        on(Stop1);
        // Each load of this lesson overwrites the three stored counts with 1, whatever they held
        // before.
        store().WriteInt("eclairCount", 1);
        store().WriteInt("frozenCount", 1);
        store().WriteInt("forceCount", 1);
    } else if (level == 3) {
        // The perfect zone, held in one place.
        off(Interface);
        on(Perfect);
        // SetActive copes with an empty field, but this direct call does not, hence the separate
        // check.
        if (Perfect) Perfect->SetLocalPosition({0.05f, -0.07f, -0.1f});
        on(FreeChest);
        off(VideoChest);
        off(BonusBlock);
        on(TextPerfect);
        off(SkipVid);
    } else if (level == 4) {
        // The upgrades.
        on(TextUpgrade);
        on(Tap4);
        on(FreeChest);
        off(VideoChest);
        off(CroixMenu);
        off(NotNow);
        off(SkipVid);
        off(StartGame);
        on(UnclickableTuto);
        // The leading colons are required: inside this class the plain name ScrollPanel means the
        // field, which hides the type.
        if (auto* panel = RefOn<::ScrollPanel>(ScrollPanel)) panel->vertical = false;
    }
}

// One cycle lasts 1.5 seconds: one second in the transparent colour, then half a second in blanc.
// The loop has no exit of its own, and without a sprite the sequence ends before its first wait.
TimedSequence LevelManager::GravityChange() {
    SpriteRenderer* sprite = RefOn<SpriteRenderer>(Player);
    if (!sprite) co_return;
    for (;;) {
        sprite->color = transparent;
        co_await Wait(1);
        sprite->color = blanc;
        co_await Wait(0.5f);
    }
}
