#include "play/GameManager.h"
#include <cfloat>
#include <cmath>
#include "ui/AdsConsent.h"
#include "store/ProgressStore.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "core/SceneCalls.h"

const ClassInfo& GameManager::Info() const {
    static const ClassInfo info{"GameManager", 0,
                                {Field("BarreB", &GameManager::BarreB), Field("BarreG", &GameManager::BarreG),
                                 Field("BarreD", &GameManager::BarreD),
                                 Field("TransitionEnd", &GameManager::TransitionEnd),
                                 Field("NewLevel", &GameManager::NewLevel),
                                 Field("SuperReward", &GameManager::SuperReward),
                                 Field("CoinsWin", &GameManager::CoinsWin),
                                 Field("PlayerTrail", &GameManager::PlayerTrail),
                                 Field("ParticlesBonus", &GameManager::ParticlesBonus),
                                 Field("PerfectText", &GameManager::PerfectText),
                                 Field("PerfectTrail", &GameManager::PerfectTrail),
                                 Field("uiText", &GameManager::uiText), Field("gameId", &GameManager::gameId)},
                                {}};
    return info;
}

void GameManager::Awake() {
    AdsConsent::InitializeVideoService(engine(), gameId);
    prestigeCount0 = store().ReadInt("prestigeCount0");
}

void GameManager::Update() {
    // From a volume of 1 the fade takes 1.25 s, and lose stays set until it ends.
    if (lose) {
        FadeMusic();
        AudioSource* music = SceneCalls::Music(engine());
        // Without music there is nothing to fade: the loss is over at once.
        if (!music || music->volume() <= 0) lose = false;
    }
    // This block runs on every frame while the bars are inactive, which keeps the fade going;
    // repeat alone limits the processing below to one run.
    if (Gone(BarreB) && Gone(BarreD) && Gone(BarreG)) {
        FadeMusic();
        win = true;
        BonusManagerState::timeUpForce = false;
    }
    if (win && repeat) ProcessWin();
}

bool GameManager::Gone(GameObject* const& bar) {
    // A bar the scene did not wire must not hand out a free win.
    return Ref(bar) && !bar->activeSelf();
}

void GameManager::FadeMusic() {
    if (AudioSource* music = SceneCalls::Music(engine()))
        music->SetVolume(music->volume() - kFadePerSecond * Time::deltaTime());
}

void GameManager::ProcessWin() {
    repeat = false;
    KeyValueStore& s = store();
    int& level = LevelCounterState::level;
    if (level == kLastLevel) {
        s.WriteInt("GameLevel", kLastLevel);
    } else {
        level = SceneCalls::AddSaturated(level, 1);
        s.WriteInt("GameLevel", level);
        float& maxHealth = BarreHealthState::maxHealth;
        // Levels past the last one (debug buttons) keep growing: stop at the largest float.
        float next = maxHealth * 1.5f;
        maxHealth = std::isfinite(next) ? next : FLT_MAX;
        s.WriteFloat("BarHealth", maxHealth);
    }
    StartSequence(LevelPass().Named("LevelPass"));

    int r = s.ReadInt("prestigeReward");
    int points = 0;
    if (level >= 5 && level <= 14) points = 2;
    else if (level >= 15 && level <= 29) points = 4;
    else if (level >= 30 && level <= 44) points = 10;
    else if (level >= 45 && level <= 59) points = 20;
    if (points > 0) {
        if (r >= 4) points *= 2;
        // The stored count, not the copy read at the scene's start: the tutorial's prestige
        // reset converts the pending points in between, and the copy would pay them again.
        prestigeCount0 = SceneCalls::AddSaturated(s.ReadInt("prestigeCount0"), points);
        s.WriteInt("prestigeCount0", prestigeCount0);
    }
    if (level == 10 && Ref(uiText)) {
        Vector3 p = uiText->gameObject().position();
        uiText->gameObject().SetPosition({p.x, p.y, 0});
    }
}

TimedSequence GameManager::LevelPass() {
    SceneCalls::PlaySound(engine(), "SoundWin");
    SceneCalls::PlaySound(engine(), "CoinsReward");
    // The boost alone decides, as on the ball's death: a lightning strike or a freeze that ends
    // clears isActive while the force still runs, and the boosted damage would stay stored.
    if (BonusManagerState::isActiveForce &&
        !SceneCalls::CallOperation(engine().mainCamera(), "BonusManager", "StopForce"))
        ReportOnce("the main camera has no BonusManager with StopForce");

    if (GameObject* ball = Find("Player")) ball->SetActive(false);
    SetActive(PerfectText, false);
    SetActive(PerfectTrail, false);
    SetActive(ParticlesBonus, false);
    SetActive(PlayerTrail, false);
    SetActive(NewLevel, true);
    SetActive(CoinsWin, true);

    KeyValueStore& s = store();
    float c = s.ReadFloat("coinsCount");
    float scie = s.ReadFloat("costScie");
    float ball = s.ReadFloat("costBall");
    if (s.ReadInt("Tuto") != 0) {
        // The first levels pay as if nothing had been bought yet.
        if (LevelCounterState::level <= 2) {
            scie = 500;
            ball = 10;
        }
        c += (scie + ball) * (s.ReadInt("prestigeReward") < 2 ? 1.5f : 2.f);
    } else {
        c += 500;
    }
    paid = c - s.ReadFloat("coinsCount");
    coinsCount = c;
    costScie = scie;
    s.WriteFloat("coinsCount", c);

    co_await Wait(2.2f);
    NetworkStatus* net = engine().services.network;
    if (!net || !net->Reachable()) log().Info("Error. Check internet connection!");
    co_await Wait(0.2f);
    SetActive(SuperReward, true);
}
