/*
 * Labels one calendar cell at its start by comparing its own day with the stored day.
 */
#include "rewards/DailyRewardIcone.h"
#include "store/ProgressStore.h"
#include "platform/Ui.h"

const ClassInfo& DailyRewardIcone::Info() const {
    static const ClassInfo info{"DailyRewardIcone", 0,
                                {Field("day", &DailyRewardIcone::day), Field("orange", &DailyRewardIcone::orange),
                                 Field("gris", &DailyRewardIcone::gris), Field("uiText", &DailyRewardIcone::uiText)},
                                {}};
    return info;
}

void DailyRewardIcone::Start() {
    // A stored 0 matches no cell from 1 to 15, so it is raised to 1 first.
    if (store().ReadInt("DailyGift") == 0) store().WriteInt("DailyGift", 1);
    uiText = GetComponent<TextLabel>();
    if (!uiText) {
        ReportOnce("no TextLabel on this object to mark the day");
        return;
    }
    int today = store().ReadInt("DailyGift");
    // With 6 stored, cell 6 reads "Today", cells 1 to 5 read "Claimed", and 7 to 15 match neither
    // branch.
    if (today == day) {
        uiText->color = orange;
        uiText->SetText("Today");
    } else if (day < today) {
        uiText->color = gris;
        uiText->SetText("Claimed");
    }
}
