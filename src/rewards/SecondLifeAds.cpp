#include "rewards/SecondLifeAds.h"
#include "core/ProgressStore.h"
#include "core/SharedState.h"
#include "platform/Animator.h"
#include "platform/Graphics.h"
#include "platform/Physics2D.h"
#include "platform/Ui.h"
#include "core/SceneCalls.h"

const ClassInfo& SecondLifeAds::Info() const {
    static const ClassInfo info = OfferInfo(
        "SecondLifeAds", {Field("Player", &SecondLifeAds::Player), Field("SecondLife", &SecondLifeAds::SecondLife),
                          Field("StartGame", &SecondLifeAds::StartGame),
                          Field("RayonLumiere", &SecondLifeAds::RayonLumiere),
                          Field("CanvasAccueil", &SecondLifeAds::CanvasAccueil)});
    return info;
}

void SecondLifeAds::Payout() {
    SceneCalls::PlaySound(engine(), "SoundLife");
    SceneCalls::AddToInt(store(), "VG", 1);
    m_refs.SetActive(SecondLife, false, "SecondLife");
    m_refs.SetActive(Player, true, "Player");
    if (Player) {
        Player->SetPosition(kBallRestart);
        if (auto* sprite = Player->GetComponent<SpriteRenderer>()) sprite->color = Colour::White();
        if (auto* anim = Player->GetComponent<Animator>()) anim->SetEnabled(false);
    }
    m_refs.SetActive(StartGame, true, "StartGame");
    m_refs.SetActive(RayonLumiere, true, "RayonLumiere");
    PlayerControllerState::secondLife = true;
    if (Player)
        if (auto* rb = Player->GetComponent<Rigidbody2D>()) rb->SetSimulated(true);
    if (m_refs.Has(CanvasAccueil, "CanvasAccueil")) {
        if (auto* canvas = CanvasAccueil->GetComponent<Canvas>()) canvas->sortingOrder = 1;
        else m_refs.Report("the scene field CanvasAccueil has no Canvas");
    }
}
