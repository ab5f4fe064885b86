// The free-gems video: a completed video pays 25 gems and plays a short animation in place of
// the offer's label (a gems video is not counted among the reward videos, "VG").
#pragma once
#include "platform/TimedSequence.h"
#include "core/RewardedVideoOffer.h"

class FreeGems : public RewardedVideoOffer {
public:
    /// The object holding the offer's label, hidden while the animation plays.
    GameObject* uiText = nullptr;
    /// Played after a completed video.
    GameObject* Anim = nullptr;

    static constexpr int kGems = 25;
    static constexpr float kAnimSeconds = 1.5f;

    const ClassInfo& Info() const override;
    TimedSequence WaitAnim();

protected:
    void Payout() override;
};
