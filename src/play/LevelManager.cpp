#include "play/LevelManager.h"
#include "core/ProgressStore.h"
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
    if (store().ReadInt("Tuto") != 0) ApplyLevelPlan();
    else ArrangeLesson();
}

void LevelManager::ApplyLevelPlan() {
    ProgressStore& s = store();
    if (s.ReadInt("Lose") >= 3 && level >= 5) {
        m_refs.SetActive(LoseBonusChest, true, "LoseBonusChest");
        s.WriteInt("Lose", 0);
    }
    if (level == 1) {
        m_refs.SetActive(BarreBas, true, "BarreBas");
        m_refs.SetActive(BarreHautG, false, "BarreHautG");
        m_refs.SetActive(BarreHautD, false, "BarreHautD");
        m_refs.SetActive(BarreHaut, false, "BarreHaut");
        BarreHealthState::maxHealth = 100;
        s.WriteFloat("BarHealth", 100);
        if (m_refs.Has(Level, "Level")) {
            if (auto* counter = Level->GetComponent<LevelCounter>()) counter->Awake();
            else m_refs.Report("the scene field Level has no LevelCounter");
        }
    } else if (level <= 4) {
        m_refs.SetActive(BarreBas, true, "BarreBas");
    } else if (level <= 9) {
        m_refs.SetActive(BarreBas, true, "BarreBas");
        m_refs.SetActive(BarreHautG, true, "BarreHautG");
        m_refs.SetActive(BarreHaut, true, "BarreHaut");
    } else if (level <= 14) {
        ShowAllBars();
    } else if (level <= 29) {
        ShowAllBars();
        EnableBarAnimator("BarreG");
    } else if (level <= 44) {
        if (level == 30)
            if (GameObject* prompt = m_refs.At(PassPrestige, 1, "PassPrestige")) prompt->SetActive(true);
        ShowAllBars();
        EnableBarAnimator("BarreG");
        EnableBarAnimator("BarreD");
    } else if (level <= 59) {
        ShowAllBars();
        EnableBarAnimator("BarreG");
        EnableBarAnimator("BarreD");
        EnableBarAnimator("BarreBas");
    } else if (level <= 1000) {
        if (GameObject* prompt = m_refs.At(PassPrestige, 0, "PassPrestige")) prompt->SetActive(true);
        ShowAllBars();
        EnableBarAnimator("BarreG");
        EnableBarAnimator("BarreD");
        EnableBarAnimator("BarreBas");
    }
}

void LevelManager::ShowAllBars() {
    m_refs.SetActive(BarreBas, true, "BarreBas");
    m_refs.SetActive(BarreHautG, true, "BarreHautG");
    m_refs.SetActive(BarreHautD, true, "BarreHautD");
    m_refs.SetActive(BarreHaut, true, "BarreHaut");
}

void LevelManager::EnableBarAnimator(const char* objectName) {
    if (GameObject* bar = Find(objectName))
        if (auto* anim = bar->GetComponent<Animator>()) anim->SetEnabled(true);
}

void LevelManager::ArrangeLesson() {
    auto on = [this](GameObject* o, const char* field) { m_refs.SetActive(o, true, field); };
    auto off = [this](GameObject* o, const char* field) { m_refs.SetActive(o, false, field); };
    if (level == 0 || level == 1) {
        // First flight: nothing but the ball and a pointer.
        off(Interface, "Interface");
        off(ScieBas, "ScieBas");
        on(Tap, "Tap");
        off(Perfect, "Perfect");
        on(FreeChest, "FreeChest");
        off(VideoChest, "VideoChest");
        off(SkipVid, "SkipVid");
    } else if (level == 2) {
        // The bonuses: one of each to try.
        off(Interface, "Interface");
        on(Tap1, "Tap1");
        off(Perfect, "Perfect");
        on(FreeChest, "FreeChest");
        off(VideoChest, "VideoChest");
        off(BonusBlock, "BonusBlock");
        on(TextEscape, "TextEscape");
        off(SkipVid, "SkipVid");
        off(StartGame, "StartGame");
        on(Stop1, "Stop1");
        store().WriteInt("eclairCount", 1);
        store().WriteInt("frozenCount", 1);
        store().WriteInt("forceCount", 1);
    } else if (level == 3) {
        // The perfect zone, held in one place.
        off(Interface, "Interface");
        on(Perfect, "Perfect");
        if (Perfect) Perfect->SetLocalPosition({0.05f, -0.07f, -0.1f});
        on(FreeChest, "FreeChest");
        off(VideoChest, "VideoChest");
        off(BonusBlock, "BonusBlock");
        on(TextPerfect, "TextPerfect");
        off(SkipVid, "SkipVid");
    } else if (level == 4) {
        // The upgrades.
        on(TextUpgrade, "TextUpgrade");
        on(Tap4, "Tap4");
        on(FreeChest, "FreeChest");
        off(VideoChest, "VideoChest");
        off(CroixMenu, "CroixMenu");
        off(NotNow, "NotNow");
        off(SkipVid, "SkipVid");
        off(StartGame, "StartGame");
        on(UnclickableTuto, "UnclickableTuto");
        if (m_refs.Has(ScrollPanel, "ScrollPanel")) {
            if (auto* panel = ScrollPanel->GetComponent<::ScrollPanel>()) panel->vertical = false;
            else m_refs.Report("the scene field ScrollPanel has no ScrollPanel");
        }
    }
}

TimedSequence LevelManager::GravityChange() {
    SpriteRenderer* sprite = Player ? Player->GetComponent<SpriteRenderer>() : nullptr;
    if (!sprite) {
        m_refs.Report("the scene field Player is not set or has no SpriteRenderer");
        co_return;
    }
    for (;;) {
        sprite->color = transparent;
        co_await Wait(1);
        sprite->color = blanc;
        co_await Wait(0.5f);
    }
}
