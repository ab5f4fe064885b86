// One unlock offer of the ball collection: a ball is won by watching rewarded videos, by sharing
// the game with friends, or by visiting the studio's page. Progress is counted in the store per
// ball ("videosVue" and "amisInvité" followed by the ball's index), shown as done/needed, and the
// ball's bought marker goes on once the target is reached.
//
// Kinds, by the scene's values:
//   video offer    videos = N >= 1, amisBool false   the button on this object shows a video
//   friends offer  amis = N >= 1, amisBool true       its button calls Share
//   page offer     videos = -1, amisBool false        its button calls Facebook; index 0
//
// Lifecycle: Start restores the page offer's marker, wires the video button and initialises the
// video service; Update refreshes label, markers and the video button from the store every frame.
// A share and a page visit count 5 seconds later (WaitShare, Wait); switching the offer off in
// between cancels them.
#pragma once
#include <string>
#include <vector>
#include "core/RewardedVideoOffer.h"

class Sprite;
class TextLabel;

class BallsManager : public RewardedVideoOffer {
public:
    int videos = 0;              ///< videos needed; 0 or -1 when this is not a video offer
    int amis = 0;                ///< shares needed
    int videosVues = 0;          ///< videos watched for this ball, as last read
    int amisInvité = 0;          ///< shares counted for this ball, as last read
    bool amisBool = false;       ///< a friends offer
    /// The ball: entry of Achete and NonAchete, and suffix of the progress keys.
    int index = 0;
    /// Bought and not-bought markers of every collectable ball.
    std::vector<GameObject*> Achete;
    std::vector<GameObject*> NonAchete;
    TextLabel* uiText = nullptr;
    /// The picture that goes with a share.
    const Sprite* image = nullptr;
    /// The studio's page, opened by the page offer.
    std::string facebookPage = "https://social.zorblet.example/facebook";

    static constexpr float kCountDelay = 5;   ///< seconds between a share or a visit and its count
    static constexpr const char* kShareText =
        "Hey! Download a new cool game Zorblet! It's hilarious!!! :) Download Zorblet FOR FREE right now on "
        "the AppStore or GooglePlay Store!     ";

    void Start() override;
    void Update() override;
    const ClassInfo& Info() const override;

    /// The page offer's button: opens the page; the ball is won 5 seconds later.
    void Facebook();
    /// The friends offer's button: opens the share sheet; the share counts 5 seconds later.
    void Share();

    /// "videosVue" and "amisInvité" followed by the ball's index in decimal.
    static std::string VideosKey(int index);
    static std::string FriendsKey(int index);

protected:
    void Payout() override;

private:
    TimedSequence Wait();
    TimedSequence WaitShare();
    void MarkBought(int ball);
    const std::string& KeyOfVideos();
    const std::string& KeyOfFriends();

    // The keys of `index`, made once rather than every frame.
    int m_keysFor = -1;
    std::string m_videosKey, m_friendsKey;
};
