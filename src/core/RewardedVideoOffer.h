// The behaviour every button that offers a rewarded video shares: usable only while a video is
// ready, a press shows one, only a completed video pays (through the offer's Payout).
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "platform/ClassInfo.h"
#include "platform/Component.h"
#include "platform/Services.h"

class Button;

class RewardedVideoOffer : public Component {
public:
    /// The video service's identifier of the game (the same for every offer).
    std::string gameId = "zorblet-game";
    std::string placementId = "rewardedVideo";

    RewardedVideoOffer();
    ~RewardedVideoOffer() override;

    /// Wires the button on this object and initialises the service.
    void Start() override;
    /// The button is pressable exactly while a video is ready.
    void Update() override;
    /// The button's handler: asks the service for a video.
    virtual void ShowAd();
    /// Called once by the service when the video ends.
    void HandleShowResult(AdResult result);

    Button* button() const { return m_Button; }

protected:
    /// What a completed video earns.
    virtual void Payout() = 0;
    /// The two halves of Start: the button on this object calls ShowAd and follows the
    /// service's readiness; the service is initialised with the game's identifier.
    void TakeButton();
    void InitializeVideoService();
    /// The inspector table of an offer class: the shared fields and ShowAd, then the class's own.
    static ClassInfo OfferInfo(std::string className, std::vector<FieldInfo> fields,
                               std::vector<MethodInfo> methods = {});

    Button* m_Button = nullptr;

private:
    // The service answers later; an offer destroyed meanwhile (scene load) must not be called.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
