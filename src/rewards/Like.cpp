#include "rewards/Like.h"
#include "store/ProgressStore.h"
#include "platform/Engine.h"
#include "platform/Ui.h"
#include "rewards/Prizes.h"

const ClassInfo& Like::Info() const {
    static const ClassInfo info{"Like", 0,
                                {Field("uiText", &Like::uiText), Field("LikePage", &Like::LikePage),
                                 Field("FreeGems", &Like::FreeGems), Field("FreeGemsVid", &Like::FreeGemsVid),
                                 Field("facebookPage", &Like::facebookPage), Field("instagramPage", &Like::instagramPage),
                                 Field("like", &Like::like)},
                                {Method("Click", &Like::Click), Method("WaitLike", &Like::WaitLike)}};
    return info;
}

void Like::Start() { Refresh(); }
void Like::Update() { Refresh(); }

// A value other than 0 or 1 leaves the label with its last text.
void Like::Refresh() {
    like = store().ReadInt("like");
    if (like == 0) {
        if (Ref(uiText)) uiText->SetText("Like our Facebook Page");
    } else if (like == 1) {
        if (Ref(uiText)) uiText->SetText("Like our Instagram Page");
    }
}

void Like::Click() {
    like = store().ReadInt("like");
    if (like == 0) {
        Open(facebookPage);
        store().WriteInt("like", 1);
    } else if (like == 1) {
        Open(instagramPage);
        store().WriteInt("like", 2);
    } else {
        return;
    }
    // The offer sits in the menu, which a run start or another menu hides: a sequence of its
    // own would end there and the gems would be lost. The main camera is never hidden.
    Component* payer = this;
    if (GameObject* cam = engine().mainCamera(); cam && cam->activeInHierarchy() && !cam->components().empty())
        payer = cam->components().front().get();
    engine().StartSequence(*payer, WaitLike().Named("WaitLike"));
}

void Like::Open(const std::string& url) {
    if (UrlOpener* urls = engine().services.urls) urls->Open(url);
    else ReportOnce("no URL opener to open " + url);
}

TimedSequence Like::WaitLike() {
    co_await Wait(kPaySeconds);
    Prizes::AddGems(store(), kGems);
    SetActive(LikePage, false);
    like = store().ReadInt("like");   // the label's refresh stops while the menu is hidden
    if (like == 2) {
        SetActive(FreeGems, false);
        SetActive(FreeGemsVid, true);
    }
}
