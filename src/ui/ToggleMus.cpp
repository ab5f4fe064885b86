/*
 * Keeps the music toggle, its label and colour, the camera's audio source and the stored "Mus"
 * value in step. Start goes from store to toggle, Volume from toggle to store, and both use Show
 * for the visible and audible part.
 */
#include "ui/ToggleMus.h"
#include "store/ProgressStore.h"
#include "core/SceneCalls.h"
#include "platform/Audio.h"
#include "platform/Ui.h"
#include "ui/SettingsToggles.h"

const ClassInfo& ToggleMus::Info() const {
    static const ClassInfo info{"ToggleMus", 0,
                                {Field("touchToggle", &ToggleMus::touchToggle), Field("musText", &ToggleMus::musText),
                                 Field("button", &ToggleMus::button), Field("orange", &ToggleMus::orange),
                                 Field("rouge", &ToggleMus::rouge)},
                                {Method("Volume", &ToggleMus::Volume)}};
    return info;
}

void ToggleMus::Start() {
    Toggle* toggle = Ref(touchToggle);
    if (!toggle) return;
    int mus = store().ReadInt("Mus");
    // Set without notifying, so that loading a stored value does not run Volume and write it back.
    if (mus == SettingsToggles::kOff) toggle->SetIsOnWithoutNotify(true);
    else if (mus == SettingsToggles::kOn) toggle->SetIsOnWithoutNotify(false);
    // Reads the toggle, not the store, so a stored 0 shows the state the scene gave it.
    Show(toggle->isOn());
}

// While "Sound" is 1, a music toggle the player unticks is ticked again at the next update.
void ToggleMus::Update() {
    // Sound off takes the music with it; ticking raises the toggle's event and so runs Volume.
    if (store().ReadInt("Sound") == SettingsToggles::kOff && touchToggle) touchToggle->SetIsOn(true);
}

void ToggleMus::Volume() {
    Toggle* toggle = Ref(touchToggle);
    if (!toggle) return;
    bool off = toggle->isOn();
    Show(off);
    store().WriteInt("Mus", off ? SettingsToggles::kOff : SettingsToggles::kOn);
}

// Writes nothing to the store, so Start can use it freely. The source is switched, not its volume,
// which leaves the global volume to the sound switch.
void ToggleMus::Show(bool off) const {
    if (TextLabel* label = Ref(musText)) label->SetText(off ? "Music: OFF" : "Music: ON");
    if (AudioSource* music = SceneCalls::Music(engine())) music->SetEnabled(!off);
    if (UIImage* image = Ref(button)) image->color = off ? rouge : orange;
}
