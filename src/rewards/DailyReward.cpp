/*
 * Opens both reward panels at a start that finds the stored flag at 1, and otherwise touches
 * neither.
 */
#include "rewards/DailyReward.h"
#include "store/ProgressStore.h"

const ClassInfo& DailyReward::Info() const {
    static const ClassInfo info{"DailyReward", 0,
                                {Field("DailyRewardInter", &DailyReward::DailyRewardInter),
                                 Field("MembershipReward", &DailyReward::MembershipReward)},
                                {}};
    return info;
}

void DailyReward::Start() {
    if (store().ReadInt("DailyReward") != 1) return;
    SetActive(DailyRewardInter, true);
    SetActive(MembershipReward, true);
    // Without this write the next start would open both panels again.
    store().WriteInt("DailyReward", 0);
}
