/*
 * Resets the scene for another life when the video pays out: the SecondLife object is hidden, and
 * the ball is shown, moved to its restart point and handed back to physics. Each component is
 * looked up separately, so a missing one skips just its own step.
 */
#include "rewards/SecondLifeAds.h"
#include "store/ProgressStore.h"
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
    SetActive(SecondLife, false);
    SetActive(Player, true);
    if (GameObject* ball = Ref(Player)) {
        ball->SetPosition(kBallRestart);
        if (auto* sprite = ball->GetComponent<SpriteRenderer>()) sprite->color = Colour::White();
        if (auto* anim = ball->GetComponent<Animator>()) anim->SetEnabled(false);
    }
    SetActive(StartGame, true);
    SetActive(RayonLumiere, true);
    // Set on the PlayerControllerState type rather than through the ball, so it is raised even
    // when Player is missing.
    PlayerControllerState::secondLife = true;
    // Simulation is turned on after the move, so the body starts from kBallRestart.
    if (auto* rb = RefOn<Rigidbody2D>(Player)) rb->SetSimulated(true);
    if (auto* canvas = RefOn<Canvas>(CanvasAccueil)) canvas->sortingOrder = 1;
}
