/*
 * Scales the amount by the share of time elapsed since the label was enabled and writes it as text
 * every frame.
 */
#include "ui/CountUp.h"
#include <algorithm>
#include "core/AmountFormat.h"
#include "platform/Time.h"
#include "platform/Ui.h"

const ClassInfo& CountUp::Info() const {
    static const ClassInfo info{"CountUp", 0,
                                {Field("uiText", &CountUp::uiText), Field("prefix", &CountUp::prefix),
                                 Field("seconds", &CountUp::seconds)},
                                {}};
    return info;
}

void CountUp::OnEnable() {
    m_elapsed = 0;
    Refresh();
}

void CountUp::Update() {
    m_elapsed += Time::deltaTime();
    Refresh();
}

void CountUp::Refresh() {
    float target = amount ? amount() : 0;
    // With 0.8 seconds and an amount of 765, 0.4 seconds in gives a share of 0.5 and shows 382.5.
    // Zero or negative seconds skip the count.
    float share = seconds > 0 ? std::clamp(m_elapsed / seconds, 0.f, 1.f) : 1.f;
    // The last step lands on the amount itself, never a rounding short of it.
    float shown = share >= 1 ? target : target * share;
    if (Ref(uiText)) uiText->SetText(prefix + FormatAmount(shown, kAmountTierBase, "ee"));
}
