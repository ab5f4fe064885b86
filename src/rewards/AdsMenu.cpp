/*
 * At its start, shows the contest panel if the stored flags call for it, then hands the game id to
 * the video service whether or not the panel opened.
 */
#include "rewards/AdsMenu.h"
#include "ui/AdsConsent.h"
#include "store/ProgressStore.h"
#include "platform/Engine.h"

const ClassInfo& AdsMenu::Info() const {
    static const ClassInfo info{"AdsMenu", 0, {Field("WinMenu", &AdsMenu::WinMenu), Field("gameId", &AdsMenu::gameId)},
                                {Method("CloseContest", &AdsMenu::CloseContest)}};
    return info;
}

void AdsMenu::Start() {
    KeyValueStore& s = store();
    if (s.ReadInt("isActiveADS") == 2 && s.ReadInt("Tuto") == 1) {
        if (!contestShown) SetActive(WinMenu, true);
        // Consumed even if the panel stayed closed, so this flag is not acted on twice.
        s.WriteInt("isActiveADS", 0);
    }
    AdsConsent::InitializeVideoService(engine(), gameId);
}

void AdsMenu::CloseContest() {
    SetActive(WinMenu, false);
    contestShown = true;
}
