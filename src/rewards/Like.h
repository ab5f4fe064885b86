// The page offer: 50 gems for visiting the studio's Facebook page, then 50 for its Instagram
// page; "like" moves 0 → 1 → 2 and never back. Once both are visited the free-gems slot shows
// the gems video instead.
//
// The label follows the stored state every frame; Click opens the page through the URL opener
// and starts WaitLike, which pays 3 s later whatever the player did on the page.
#pragma once
#include <string>
#include "platform/Component.h"
#include "platform/TimedSequence.h"

class TextLabel;

class Like : public Component {
public:
    TextLabel* uiText = nullptr;
    /// Hidden after each payment.
    GameObject* LikePage = nullptr;
    /// The free-gems slot's two offers: this one, and the gems video shown once it is spent.
    GameObject* FreeGems = nullptr;
    GameObject* FreeGemsVid = nullptr;
    /// The studio's page addresses (settings).
    std::string facebookPage;
    std::string instagramPage;

    int like = 0;   ///< the stored "like", refreshed every frame

    static constexpr int kGems = 50;
    static constexpr float kPaySeconds = 3;

    void Start() override;
    void Update() override;
    const ClassInfo& Info() const override;

    void Click();
    TimedSequence WaitLike();

private:
    void Refresh();
    void Open(const std::string& url);
};
