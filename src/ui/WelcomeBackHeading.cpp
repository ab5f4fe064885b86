/*
 * Rewrites the welcome-back panel as an explanation of offline earnings when there is no time away
 * and no reward to report; otherwise it leaves the panel's texts and button alone.
 */
#include "ui/WelcomeBackHeading.h"
#include <string>
#include "core/AmountFormat.h"
#include "store/ProgressStore.h"
#include "platform/Ui.h"

const ClassInfo& WelcomeBackHeading::Info() const {
    static const ClassInfo info{"WelcomeBackHeading", 0,
                                {Field("Title", &WelcomeBackHeading::Title), Field("Line", &WelcomeBackHeading::Line),
                                 Field("TwiceButton", &WelcomeBackHeading::TwiceButton),
                                 Field("CollectText", &WelcomeBackHeading::CollectText)},
                                {}};
    return info;
}

void WelcomeBackHeading::Start() {
    const KeyValueStore& s = store();
    // No time away measured yet: the first reading of a new install.
    if (s.ReadFloat("Total") > 0 || s.ReadFloat("coinsReward") > 0) return;
    float rate = s.ReadFloat("autoCount");
    if (Ref(Title)) Title->SetText("SAWS AT WORK");
    // A rate of 0 or less is shown as 1, so the line never promises nothing.
    std::string amount = FormatRate(rate > 0 ? rate : 1, kAmountTierBase, "dd");
    // The plural is chosen from the formatted text, so it matches what the player reads: "1" takes
    // "coin", and other amounts take "coins".
    if (Ref(Line))
        Line->SetText("While the game is closed your saws earn " + amount + (amount == "1" ? " coin" : " coins") +
                      " a second");
    SetActive(TwiceButton, false);
    if (Ref(CollectText)) CollectText->SetText("OK");
}
