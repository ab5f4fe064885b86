/*
 * Connects a scene button to the rewarded video service. Start hooks the button to ShowAd and
 * initialises the service, Update mirrors the service's readiness onto the button, and ShowAd
 * requests a video whose result comes back through HandleShowResult. Of the results, Finished
 * alone reaches Payout, which derived classes supply.
 */
#include "core/RewardedVideoOffer.h"
#include "ui/AdsConsent.h"
#include "platform/Engine.h"
#include "platform/Ui.h"

RewardedVideoOffer::RewardedVideoOffer() = default;
RewardedVideoOffer::~RewardedVideoOffer() { *m_alive = false; }

ClassInfo RewardedVideoOffer::OfferInfo(std::string className, std::vector<FieldInfo> fields,
                                        std::vector<MethodInfo> methods) {
    ClassInfo info{std::move(className), 0,
                   {Field("gameId", &RewardedVideoOffer::gameId),
                    Field("placementId", &RewardedVideoOffer::placementId)},
                   {Method("ShowAd", &RewardedVideoOffer::ShowAd)}};
    for (auto& f : fields) info.fields.push_back(std::move(f));
    for (auto& m : methods) info.methods.push_back(std::move(m));
    return info;
}

void RewardedVideoOffer::Start() {
    TakeButton();
    InitializeVideoService();
}

void RewardedVideoOffer::TakeButton() {
    m_Button = GetComponent<Button>();
    // The label uses the derived class's name from Info(), and the lambda calls ShowAd virtually,
    // so an override takes effect on the press.
    if (m_Button) m_Button->AddListener(Info().name + ".ShowAd", [this] { ShowAd(); });
}

void RewardedVideoOffer::InitializeVideoService() {
    AdsConsent::InitializeVideoService(engine(), gameId);
}

void RewardedVideoOffer::Update() {
    if (!m_Button) return;
    RewardedVideoService* video = engine().services.video;
    m_Button->interactable = video && video->IsReady(placementId);
}

void RewardedVideoOffer::ShowAd() {
    RewardedVideoService* video = engine().services.video;
    if (!video) {
        log().Error("Video failed to show");
        return;
    }
    // The callback holds a weak pointer, so the flag dies with the offer. A late answer then fails
    // lock(); one arriving while the destructor is still running finds the flag false.
    std::weak_ptr<bool> alive = m_alive;
    video->Show(placementId, [this, alive](AdResult r) {
        if (auto a = alive.lock(); a && *a) HandleShowResult(r);
    });
}

void RewardedVideoOffer::HandleShowResult(AdResult result) {
    switch (result) {
    case AdResult::Failed:
        log().Error("Video failed to show");
        break;
    case AdResult::Skipped:
        log().Warning("Video was skipped - Do NOT reward the player");
        break;
    case AdResult::Finished:
        log().Info("Video completed - Offer a reward to the player");
        Payout();
        break;
    }
}
