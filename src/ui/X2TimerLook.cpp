/*
 * Repaints the timer's pictures and text from the stored "timeLeft": bright above 0, with a
 * separate bright colour for the text, and one shared grey otherwise.
 */
#include "ui/X2TimerLook.h"
#include "store/ProgressStore.h"
#include "platform/Ui.h"

const ClassInfo& X2TimerLook::Info() const {
    static const ClassInfo info{"X2TimerLook", 0,
                                {Field("Time", &X2TimerLook::Time), Field("lit", &X2TimerLook::lit),
                                 Field("timeLit", &X2TimerLook::timeLit), Field("greyed", &X2TimerLook::greyed)},
                                {}};
    return info;
}

// Sets the first colours at once, without waiting for a refresh.
void X2TimerLook::Start() { Update(); }

void X2TimerLook::Update() {
    bool on = store().ReadFloat("timeLeft") > 0;
    for (UIImage* image : Images)
        if (image) image->color = on ? lit : greyed;
    if (Ref(Time)) Time->color = on ? timeLit : greyed;
}
