#include "upgrades/BallsManager.h"
#include "store/ProgressStore.h"
#include "core/SceneCalls.h"
#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/Ui.h"

namespace {
// A target is met when the count equals it. Counts rise one at a time and the offer's button
// lies on the locked cover, which goes with the win, so a count in play stops at its target;
// a count past it (4 of 3) comes only from outside the game and wins nothing. A negative
// target (the page offer's) is no target.
bool Reached(int count, int needed) { return needed >= 0 && count == needed; }

std::string Progress(int done, int needed) { return std::to_string(done) + "/" + std::to_string(needed); }
}  // namespace

const ClassInfo& BallsManager::Info() const {
    static const ClassInfo info = OfferInfo(
        "BallsManager",
        {Field("videos", &BallsManager::videos), Field("amis", &BallsManager::amis),
         Field("videosVues", &BallsManager::videosVues), Field("amisInvité", &BallsManager::amisInvité),
         Field("amisBool", &BallsManager::amisBool), Field("index", &BallsManager::index),
         Field("Achete", &BallsManager::Achete), Field("NonAchete", &BallsManager::NonAchete),
         Field("uiText", &BallsManager::uiText), Field("image", &BallsManager::image),
         Field("facebookPage", &BallsManager::facebookPage)},
        {Method("Facebook", &BallsManager::Facebook), Method("Share", &BallsManager::Share)});
    return info;
}

std::string BallsManager::VideosKey(int i) { return "videosVue" + std::to_string(i); }
std::string BallsManager::FriendsKey(int i) { return "amisInvité" + std::to_string(i); }

const std::string& BallsManager::KeyOfVideos() {
    if (m_keysFor != index) {
        m_keysFor = index;
        m_videosKey = VideosKey(index);
        m_friendsKey = FriendsKey(index);
    }
    return m_videosKey;
}

const std::string& BallsManager::KeyOfFriends() {
    KeyOfVideos();
    return m_friendsKey;
}

void BallsManager::Start() {
    if (store().ReadInt("FacebookLike") == 1) MarkBought(0);
    if (videos != 0 && videos != -1) TakeButton();
    InitializeVideoService();
}

void BallsManager::Update() {
    const KeyValueStore& s = store();
    videosVues = s.ReadInt(KeyOfVideos());
    amisInvité = s.ReadInt(KeyOfFriends());
    if (videos >= 1 && Ref(uiText)) uiText->SetText(Progress(videosVues, videos));
    if (amis >= 1 && Ref(uiText)) uiText->SetText(Progress(amisInvité, amis));
    if (!amisBool && Reached(videosVues, videos)) MarkBought(index);
    if (amisBool && Reached(amisInvité, amis)) MarkBought(index);
    if (s.ReadInt("FacebookLike") == 1) MarkBought(0);
    // The video button follows the service's readiness.
    RewardedVideoOffer::Update();
}

void BallsManager::MarkBought(int ball) {
    if (GameObject* bought = Ref(Achete, ball)) bought->SetActive(true);
    if (GameObject* locked = Ref(NonAchete, ball)) locked->SetActive(false);
}

void BallsManager::Payout() {
    KeyValueStore& s = store();
    videosVues = SceneCalls::AddToInt(s, KeyOfVideos(), 1);
    SceneCalls::AddToInt(s, "VB", 1);
}

void BallsManager::Facebook() {
    UrlOpener* urls = engine().services.urls;
    // The visit is what wins the ball: a page that did not open wins nothing.
    if (!urls || !urls->Open(facebookPage)) {
        log().Warning("The page could not be opened: " + facebookPage);
        return;
    }
    StartSequence(Wait().Named("Wait"));
}

TimedSequence BallsManager::Wait() {
    co_await ::Wait(kCountDelay);
    store().WriteInt("FacebookLike", 1);
    MarkBought(index);
}

void BallsManager::Share() {
    ShareSheet* sheet = engine().services.share;
    const Image* picture = image ? image->image : nullptr;
    // Only a share that was handed over counts.
    if (!sheet || !sheet->Share(kShareText, picture)) {
        log().Warning("The share sheet could not share; nothing counted");
        return;
    }
    StartSequence(WaitShare().Named("WaitShare"));
}

TimedSequence BallsManager::WaitShare() {
    // The button comes back however the wait ends: an offer switched off during it (the menu
    // closed) counts nothing, but must not be left unpressable for the rest of the run.
    struct PressableAgain {
        Button* button;
        ~PressableAgain() {
            if (button) button->interactable = true;
        }
    } again{GetComponent<Button>()};
    if (again.button) again.button->interactable = false;
    co_await ::Wait(kCountDelay);
    amisInvité = SceneCalls::AddToInt(store(), KeyOfFriends(), 1);
}
