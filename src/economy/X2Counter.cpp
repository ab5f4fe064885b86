/*
 * Counts the stored double-income time down each frame and shows the rest. When "X2Active" is 0
 * and the network is reachable, Update first subtracts the measured time away and sets the gate to
 * 1. The frame's own countdown, the clamping and the label follow on every frame, with the store
 * carrying the value between the steps.
 */
#include "economy/X2Counter.h"
#include "economy/TimeAway.h"
#include <cstdio>
#include "store/ProgressStore.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/Ui.h"

const ClassInfo& X2Counter::Info() const {
    static const ClassInfo info{"X2Counter", 0,
                                {Field("uiText", &X2Counter::uiText), Field("button", &X2Counter::button),
                                 Field("timeLeft", &X2Counter::timeLeft), Field("Total", &X2Counter::Total),
                                 Field("X2Active", &X2Counter::X2Active)},
                                {}};
    return info;
}

void X2Counter::Start() {
    X2Active = store().ReadInt("X2Active");
    timeLeft = store().ReadFloat("timeLeft");
}

void X2Counter::Update() {
    KeyValueStore& s = store();
    X2Active = s.ReadInt("X2Active");
    if (X2Active == 0) {
        NetworkStatus* net = engine().services.network;
        // Without a reachable network the gate stays 0, so the charge is tried again next frame
        // while the countdown below goes on.
        if (net && net->Reachable()) {
            // Charged once per measurement: the gate goes to 1 until the next answer.
            Total = TimeAway::StoredTotal(s);
            timeLeft = timeLeft - Total;
            if (timeLeft <= 0) timeLeft = 0;
            // Must be stored before the countdown, which reads the key again: 7200 s left and 1800
            // s away continue from 5400.
            s.WriteFloat("timeLeft", timeLeft);
            X2Active = 1;
            s.WriteInt("X2Active", X2Active);
        } else {
            log().Info("Error. Check internet connection!");
        }
    }
    timeLeft = s.ReadFloat("timeLeft") - Time::deltaTime();
    if (timeLeft <= 0) {
        timeLeft = 0;
        s.WriteFloat("timeLeft", timeLeft);
        if (Ref(button)) button->interactable = false;
    } else if (timeLeft >= kCapSeconds) {
        timeLeft = kCapSeconds;
        s.WriteFloat("timeLeft", timeLeft);
        if (Ref(button)) button->interactable = true;
    }
    s.WriteFloat("timeLeft", timeLeft);
    if (Ref(uiText)) uiText->SetText(Label(timeLeft));
}

std::string X2Counter::Label(float seconds) {
    // The clamps above keep the stock in 0…86400; a damaged value shows as nothing left.
    int s = seconds >= 0 && seconds <= kCapSeconds ? int(seconds) : 0;
    int hours = s / 3600;
    // 3725 s gives 1 h, 62 - 60 = 2 min and 3725 - 3720 = 5 s, "01:02:05"; the full stock shows
    // "24:00:00".
    int minutes = s / 60 - hours * 60;
    int secs = s - (s / 60) * 60;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hours, minutes, secs);
    return buf;
}
