/*
 * Dresses the game scene from the saved progress as it wakes: sound settings, ball skin and trail,
 * upgrade pictures, saw skin and prestige background. Awake reads the stored indices into fields,
 * and the helpers turn them into sprites and active objects. Some missing values are given a
 * starting value and written back on the way. The order matters for the trails, which are switched
 * off before the chosen one is lit.
 */
#include "play/Inisialisation.h"
#include <string>
#include "store/ProgressStore.h"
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
         Field("BalleImage", &Inisialisation::BalleImage),
         Field("ScieImage", &Inisialisation::ScieImage), Field("Button", &Inisialisation::Button),
         Field("ButtonS", &Inisialisation::ButtonS), Field("LevelBar1", &Inisialisation::LevelBar1),
         Field("LevelBar1S", &Inisialisation::LevelBar1S), Field("FreeGems", &Inisialisation::FreeGems),
         Field("FreeGemsVid", &Inisialisation::FreeGemsVid), Field("SecretDodo", &Inisialisation::SecretDodo)},
        {}};
    return info;
}

void Inisialisation::Awake() {
    KeyValueStore& s = store();
    // Below the first saw level, "autoCount" is put back to 1 at each start of the scene.
    if (s.ReadInt("scieLevel") < 1) s.WriteFloat("autoCount", 1);
    if (s.ReadInt("SecretDodo") == 1) SetActive(SecretDodo, true);
    // Both 0 and 2 turn the music on; with another value the source stays as the scene has it.
    int mus = s.ReadInt("Mus");
    if (mus == 2 || mus == 0)
        if (AudioSource* music = SceneCalls::Music(engine())) music->SetEnabled(true);
    // This setting is inverted: 1 means muted.
    if (s.ReadInt("Sound") == 1) engine().audio().SetGlobalVolume(0);
    if (s.ReadInt("like") == 2) {
        SetActive(FreeGems, false);
        SetActive(FreeGemsVid, true);
    }

    // Three separate choices: index is the ball's upgrade stage, indexBall the skin picked for
    // play, and indexS the saws' upgrade stage.
    index = s.ReadInt("index");
    indexBall = s.ReadInt("indexBall");
    indexS = s.ReadInt("indexS");
    dommage = s.ReadFloat("Dommage");
    // Damage of 0 or less would leave the bars unharmed, so it starts at 20 and is stored for
    // other readers.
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
        // Stage 0 has no entry in Balls; its picture is the first of Balls2. From stage 1 on the
        // entry is one lower than the stage, so stage 3 shows Balls[2].
        ShowUpgradePictures(Ref(Balls2, 0));
    } else if (index >= 1 && index < kLastBallStage) {
        ShowUpgradePictures(Ref(Balls, index - 1));
    } else if (index >= kLastBallStage) {
        // Stages past the last keep showing the last picture, so a larger stored index does not
        // read beyond it.
        ShowUpgradePictures(Ref(Balls, kLastBallStage - 1));
        BallUpgradeComplete();
    }

    // The ball in play wears the chosen skin, or the upgrade's skin (20).
    if (indexBall == -1) {
        SetBallSprite(Ref(Balls2, 0));
        ActivateTrail(0);
    } else if (indexBall >= 1 && indexBall <= 19) {
        SetBallSprite(Ref(Balls2, indexBall));
        ActivateTrail(indexBall);
    } else if (indexBall == 20) {
        // Skin 20 follows the upgrade stage. Trails are numbered by stage, with trail 0 for the
        // unupgraded ball, so stage 3 takes the sprite Balls[2] but trail 3.
        if (index == 0) {
            const Sprite* skin = Ref(Balls2, 0);
            SetBallSprite(skin);
            ShowUpgradePictures(skin);
            ActivateTrail(0);
        } else if (index >= 1 && index < kLastBallStage) {
            const Sprite* skin = Ref(Balls, index - 1);
            SetBallSprite(skin);
            ShowUpgradePictures(skin);
            ActivateTrail(index);
        } else if (index >= kLastBallStage) {
            const Sprite* skin = Ref(Balls, kLastBallStage - 1);
            SetBallSprite(skin);
            ShowUpgradePictures(skin);
            ActivateTrail(kLastBallStage);
            BallUpgradeComplete();
        }
    }

    DressSaws();
    DressPrestigeStage();
}

// A null skin leaves the present pictures alone. The loop goes over the addresses of the fields,
// so that RefOn receives the member itself and not a copy of its pointer.
void Inisialisation::ShowUpgradePictures(const Sprite* s) {
    if (!s) return;
    for (GameObject* const* field : {&BallImage, &GameBallImage, &BalleImage})
        if (auto* image = RefOn<UIImage>(*field)) image->sprite = s;
}

// The ball in play is found by its name, "Player", not through a wired field.
void Inisialisation::SetBallSprite(const Sprite* s) {
    if (!s) return;
    if (auto* sprite = FindOn<SpriteRenderer>("Player")) sprite->sprite = s;
}

void Inisialisation::ActivateTrail(int i) {
    if (GameObject* trail = Ref(PerfectTrail, i)) trail->SetActive(true);
}

// Nothing is left to buy at the last stage: the button stops reacting and its level bar goes away.
void Inisialisation::BallUpgradeComplete() {
    if (Ref(Button)) Button->interactable = false;
    SetActive(LevelBar1, false);
}

// Below stage 1 the saws keep the scene's own look. Stage 2 takes Scies[1], and every stage from
// kLastSawStage up takes that stage's skin.
void Inisialisation::DressSaws() {
    if (indexS < 1) return;
    bool complete = indexS >= kLastSawStage;
    const Sprite* skin = Ref(Scies, complete ? kLastSawStage - 1 : indexS - 1);
    if (!skin) return;
    for (GameObject* const* field : {&scieB, &scieG, &scieD})
        if (auto* sprite = RefOn<SpriteRenderer>(*field)) sprite->sprite = skin;
    if (auto* image = RefOn<UIImage>(ScieImage)) image->sprite = skin;
    // The rest belongs to the finished upgrade: the object tagged "Scie" gets the skin too, and
    // the saw button and its bar are retired as for the ball.
    if (!complete) return;
    if (GameObject* saw = FindWithTag("Scie"))
        if (auto* sprite = saw->GetComponent<SpriteRenderer>()) sprite->sprite = skin;
    if (Ref(ButtonS)) ButtonS->interactable = false;
    SetActive(LevelBar1S, false);
}

void Inisialisation::DressPrestigeStage() {
    KeyValueStore& s = store();
    prestigeLevel = s.ReadInt("prestigeLevel", 0);
    log().Info(std::to_string(prestigeLevel));
    // Prestige counts from 1. A stored 0 is raised to 1 and read again, so the code below already
    // sees stage 1 on that same start.
    if (prestigeLevel == 0) s.WriteInt("prestigeLevel", 1);
    prestigeLevel = s.ReadInt("prestigeLevel", 0);

    // Holds the addresses of the fields, so Ref gets the real member. The range test on the next
    // line guards the index: stage 3 picks B2, and a stage above 5 keeps the scene's background.
    const Sprite* const* stages[] = {&B0, &B1, &B2, &B3, &B4};
    if (prestigeLevel >= 1 && prestigeLevel <= 5)
        if (const Sprite* background = Ref(*stages[prestigeLevel - 1]))
            if (auto* sprite = FindOn<SpriteRenderer>("Background")) sprite->sprite = background;
    // The prestige offer stays until the last stage is reached.
    if (prestigeLevel < 5) SetActive(LevelUp, true);
}
