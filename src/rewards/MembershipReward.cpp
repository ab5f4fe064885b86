/*
 * Start works out the coin prize from the stored upgrade prices and shows it; Claim pays that same
 * amount plus a fixed number of gems. Start has to run first, since totalClaim is 0 until then.
 */
#include "rewards/MembershipReward.h"
#include "core/AmountFormat.h"
#include "store/ProgressStore.h"
#include "platform/Ui.h"
#include "rewards/Prizes.h"

const ClassInfo& MembershipReward::Info() const {
    static const ClassInfo info{"MembershipReward", 0,
                                {Field("uiText", &MembershipReward::uiText), Field("gemsCount", &MembershipReward::gemsCount),
                                 Field("coinsCount", &MembershipReward::coinsCount),
                                 Field("costScie", &MembershipReward::costScie),
                                 Field("costBall", &MembershipReward::costBall),
                                 Field("totalClaim", &MembershipReward::totalClaim), Field("a", &MembershipReward::a)},
                                {Method("Claim", &MembershipReward::Claim)}};
    return info;
}

void MembershipReward::Start() {
    // Set before the label is built, because FormatAmount takes it as an argument.
    a = kAmountTierBase;
    const KeyValueStore& s = store();
    gemsCount = s.ReadInt("gemsCount");
    coinsCount = s.ReadFloat("coinsCount");
    costScie = s.ReadFloat("costScie");
    costBall = s.ReadFloat("costBall");
    // Prices of 200 and 300 give (300 + 200) * 3 = 1500 coins.
    totalClaim = (costBall + costScie) * kPriceFactor;
    if (Ref(uiText)) uiText->SetText("+ " + FormatAmount(totalClaim, a, "ee"));
}

void MembershipReward::Claim() {
    KeyValueStore& s = store();
    Prizes::AddGems(s, kGems);
    Prizes::AddCoins(s, totalClaim);
    // Read back after both payments so the fields hold the new balances instead of those from the
    // start.
    gemsCount = s.ReadInt("gemsCount");
    coinsCount = s.ReadFloat("coinsCount");
}
