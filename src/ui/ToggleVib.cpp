/*
 * Carries the vibration choice between the toggle and the stored "Vib" value, with Show painting
 * the label and colour for both directions. It starts no vibration itself.
 */
#include "ui/ToggleVib.h"
#include "store/ProgressStore.h"
#include "platform/Ui.h"
#include "ui/SettingsToggles.h"

const ClassInfo& ToggleVib::Info() const {
    static const ClassInfo info{"ToggleVib", 0,
                                {Field("touchToggle", &ToggleVib::touchToggle), Field("vibText", &ToggleVib::vibText),
                                 Field("button", &ToggleVib::button), Field("orange", &ToggleVib::orange),
                                 Field("rouge", &ToggleVib::rouge)},
                                {Method("Volume", &ToggleVib::Volume)}};
    return info;
}

void ToggleVib::Start() {
    Toggle* toggle = Ref(touchToggle);
    if (!toggle) return;
    int vib = store().ReadInt("Vib");
    // A stored 2 unticks the toggle and so shows "Vibration: ON"; 0 matches neither branch and
    // keeps the scene's state. No event is raised, so nothing is written back.
    if (vib == SettingsToggles::kOff) toggle->SetIsOnWithoutNotify(true);
    else if (vib == SettingsToggles::kOn) toggle->SetIsOnWithoutNotify(false);
    Show(toggle->isOn());
}

// A ticked toggle means off, so the new state goes to Show unchanged and is stored as 1.
void ToggleVib::Volume() {
    Toggle* toggle = Ref(touchToggle);
    if (!toggle) return;
    Show(toggle->isOn());
    store().WriteInt("Vib", toggle->isOn() ? SettingsToggles::kOff : SettingsToggles::kOn);
}

void ToggleVib::Show(bool off) const {
    if (TextLabel* label = Ref(vibText)) label->SetText(off ? "Vibration: OFF" : "Vibration: ON");
    if (UIImage* image = Ref(button)) image->color = off ? rouge : orange;
}
