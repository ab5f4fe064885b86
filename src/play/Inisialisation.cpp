#include "play/Inisialisation.h"
#include <string>
#include "core/ProgressStore.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/Ui.h"
#include "core/SceneCalls.h"

const ClassInfo& Inisialisation::Info() const {
    static const ClassInfo info{
        "Inisialisation", 0,
        {Field("B0", &Inisialisation::B0), Field("B1", &Inisialisation::B1), Field("B2", &Inisialisation::B2),
         Field("B3", &Inisialisation::B3), Field("B4", &Inisialisation::B4),
         Field("LevelUp", &Inisialisation::LevelUp), Field("Balls", &Inisialisation::Balls),
         Field("Balls2", &Inisialisation::Balls2), Field("Scies", &Inisialisation::Scies),
         Field("PerfectTrail", &Inisialisation::PerfectTrail), Field("scieB", &Inisialisation::scieB),
         Field("scieD", &Inisialisation::scieD), Field("scieG", &Inisialisation::scieG),
         Field("BallImage", &Inisialisation::BallImage), Field("GameBallImage", &Inisialisation::GameBallImage),
         Field("ScieImage", &Inisialisation::ScieImage), Field("Button", &Inisialisation::Button),
         Field("ButtonS", &Inisialisation::ButtonS), Field("LevelBar1", &Inisialisation::LevelBar1),
         Field("LevelBar1S", &Inisialisation::LevelBar1S), Field("FreeGems", &Inisialisation::FreeGems),
         Field("FreeGemsVid", &Inisialisation::FreeGemsVid), Field("SecretDodo", &Inisialisation::SecretDodo)},
        {}};
    return info;
}

void Inisialisation::Awake() {
    ProgressStore& s = store();
    if (s.ReadInt("scieLevel") < 1) s.WriteFloat("autoCount", 1);
    if (s.ReadInt("SecretDodo") == 1) m_refs.SetActive(SecretDodo, true, "SecretDodo");
    int mus = s.ReadInt("Mus");
    if (mus == 2 || mus == 0)
        if (AudioSource* music = SceneCalls::Music(engine())) music->SetEnabled(true);
    if (s.ReadInt("Sound") == 1) engine().audio().SetGlobalVolume(0);
    if (s.ReadInt("like") == 2) {
        m_refs.SetActive(FreeGems, false, "FreeGems");
        m_refs.SetActive(FreeGemsVid, true, "FreeGemsVid");
    }

    index = s.ReadInt("index");
    indexBall = s.ReadInt("indexBall");
    indexS = s.ReadInt("indexS");
    dommage = s.ReadFloat("Dommage");
    if (dommage <= 0) {
        dommage = 20;
        s.WriteFloat("Dommage", 20);
    }

    // Exactly one skin trail ends up active: all off first, then the chosen one.
    if (index != 0 || indexBall != 0) {
        for (GameObject* trail : PerfectTrail)
            if (trail) trail->SetActive(false);
    } else {
        ActivateTrail(0);
    }

    // The pictures of the ball upgrade follow its skin stage.
    if (index == 0) {
        ShowUpgradePictures(m_refs.At(Balls2, 0, "Balls2"));
    } else if (index >= 1 && index < kLastBallStage) {
        ShowUpgradePictures(m_refs.At(Balls, index - 1, "Balls"));
    } else if (index >= kLastBallStage) {
        ShowUpgradePictures(m_refs.At(Balls, kLastBallStage - 1, "Balls"));
        BallUpgradeComplete();
    }

    // The ball in play wears the chosen skin, or the upgrade's skin (20).
    if (indexBall == -1) {
        SetBallSprite(m_refs.At(Balls2, 0, "Balls2"));
        ActivateTrail(0);
    } else if (indexBall >= 1 && indexBall <= 19) {
        SetBallSprite(m_refs.At(Balls2, indexBall, "Balls2"));
        ActivateTrail(indexBall);
    } else if (indexBall == 20) {
        if (index == 0) {
            const Sprite* skin = m_refs.At(Balls2, 0, "Balls2");
            SetBallSprite(skin);
            ShowUpgradePictures(skin);
            ActivateTrail(0);
        } else if (index >= 1 && index < kLastBallStage) {
            const Sprite* skin = m_refs.At(Balls, index - 1, "Balls");
            SetBallSprite(skin);
            ShowUpgradePictures(skin);
            ActivateTrail(index);
        } else if (index >= kLastBallStage) {
            const Sprite* skin = m_refs.At(Balls, kLastBallStage - 1, "Balls");
            SetBallSprite(skin);
            ShowUpgradePictures(skin);
            ActivateTrail(kLastBallStage);
            BallUpgradeComplete();
        }
    }

    DressSaws();
    DressPrestigeStage();
}

void Inisialisation::ShowUpgradePictures(const Sprite* s) {
    if (!s) return;
    for (auto [o, field] : {std::pair{BallImage, "BallImage"}, std::pair{GameBallImage, "GameBallImage"}}) {
        if (!m_refs.Has(o, field)) continue;
        if (auto* image = o->GetComponent<UIImage>()) image->sprite = s;
        else m_refs.Report(std::string("the scene field ") + field + " has no UIImage");
    }
}

void Inisialisation::SetBallSprite(const Sprite* s) {
    if (!s) return;
    GameObject* ball = Find("Player");
    if (!ball) {
        m_refs.Report("no active object named Player for the ball's skin");
        return;
    }
    if (auto* sprite = ball->GetComponent<SpriteRenderer>()) sprite->sprite = s;
}

void Inisialisation::ActivateTrail(int i) {
    if (GameObject* trail = m_refs.At(PerfectTrail, i, "PerfectTrail")) trail->SetActive(true);
}

void Inisialisation::BallUpgradeComplete() {
    if (m_refs.Has(Button, "Button")) Button->interactable = false;
    m_refs.SetActive(LevelBar1, false, "LevelBar1");
}

void Inisialisation::DressSaws() {
    if (indexS < 1) return;
    bool complete = indexS >= kLastSawStage;
    const Sprite* skin = m_refs.At(Scies, complete ? kLastSawStage - 1 : indexS - 1, "Scies");
    if (!skin) return;
    for (auto [o, field] : {std::pair{scieB, "scieB"}, std::pair{scieG, "scieG"}, std::pair{scieD, "scieD"}}) {
        if (!m_refs.Has(o, field)) continue;
        if (auto* sprite = o->GetComponent<SpriteRenderer>()) sprite->sprite = skin;
    }
    if (m_refs.Has(ScieImage, "ScieImage")) {
        if (auto* image = ScieImage->GetComponent<UIImage>()) image->sprite = skin;
        else m_refs.Report("the scene field ScieImage has no UIImage");
    }
    if (!complete) return;
    if (GameObject* saw = FindWithTag("Scie"))
        if (auto* sprite = saw->GetComponent<SpriteRenderer>()) sprite->sprite = skin;
    if (m_refs.Has(ButtonS, "ButtonS")) ButtonS->interactable = false;
    m_refs.SetActive(LevelBar1S, false, "LevelBar1S");
}

void Inisialisation::DressPrestigeStage() {
    ProgressStore& s = store();
    prestigeLevel = s.ReadInt("prestigeLevel", 0);
    log().Info(std::to_string(prestigeLevel));
    if (prestigeLevel == 0) s.WriteInt("prestigeLevel", 1);
    prestigeLevel = s.ReadInt("prestigeLevel", 0);

    const Sprite* stages[] = {B0, B1, B2, B3, B4};
    if (prestigeLevel >= 1 && prestigeLevel <= 5) {
        const Sprite* background = stages[prestigeLevel - 1];
        if (m_refs.Has(background, "B" + std::to_string(prestigeLevel - 1))) {
            if (GameObject* o = Find("Background")) {
                if (auto* sprite = o->GetComponent<SpriteRenderer>()) sprite->sprite = background;
            } else {
                m_refs.Report("no active object named Background");
            }
        }
    }
    // The prestige offer stays until the last stage is reached.
    if (prestigeLevel < 5) m_refs.SetActive(LevelUp, true, "LevelUp");
}
