/*
 * Applies the sound toggle to the global volume and, when sound goes off, to the music as well.
 * Start restores the stored state and writes nothing; Volume reacts to the player and stores the
 * result. Both silence the game through MusicOff, and they share the "Sound" and "Mus" values with
 * the music switch.
 */
#include "ui/ToggleSound.h"
#include "store/ProgressStore.h"
#include "core/SceneCalls.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Ui.h"
#include "ui/SettingsToggles.h"

const ClassInfo& ToggleSound::Info() const {
    static const ClassInfo info{"ToggleSound", 0,
                                {Field("touchToggle", &ToggleSound::touchToggle), Field("soundText", &ToggleSound::soundText),
                                 Field("musText", &ToggleSound::musText), Field("button", &ToggleSound::button),
                                 Field("buttonMus", &ToggleSound::buttonMus), Field("orange", &ToggleSound::orange),
                                 Field("rouge", &ToggleSound::rouge)},
                                {Method("Volume", &ToggleSound::Volume)}};
    return info;
}

void ToggleSound::Start() {
    Toggle* toggle = Ref(touchToggle);
    if (!toggle) return;
    int sound = store().ReadInt("Sound");
    // No event is raised here; otherwise restoring "off" would run Volume, which also overwrites
    // "Mus".
    if (sound == SettingsToggles::kOff) toggle->SetIsOnWithoutNotify(true);
    else if (sound == SettingsToggles::kOn) toggle->SetIsOnWithoutNotify(false);
    // Decided by the toggle, so with a stored 0 the scene's own tick mark settles it.
    if (toggle->isOn()) {
        if (TextLabel* label = Ref(soundText)) label->SetText("Sound: OFF");
        if (TextLabel* label = Ref(musText)) label->SetText("Music: OFF");
        MusicOff();
    } else {
        if (TextLabel* label = Ref(soundText)) label->SetText("Sound: ON");
        engine().audio().SetGlobalVolume(1);
        // The music's label, source and colour are the music switch's own.
        if (UIImage* image = Ref(button)) image->color = orange;
    }
}

// The toggle has already changed when this runs, so isOn gives the new state: ticked stores 1,
// unticked stores 2.
void ToggleSound::Volume() {
    Toggle* toggle = Ref(touchToggle);
    if (!toggle) return;
    if (toggle->isOn()) {
        if (TextLabel* label = Ref(soundText)) label->SetText("Sound: OFF");
        MusicOff();
        store().WriteInt("Sound", SettingsToggles::kOff);
        // Stored here as well, so the music counts as off even before the music switch reacts to
        // "Sound".
        store().WriteInt("Mus", SettingsToggles::kOff);
    } else {
        if (TextLabel* label = Ref(soundText)) label->SetText("Sound: ON");
        engine().audio().SetGlobalVolume(1);
        if (UIImage* image = Ref(button)) image->color = orange;
        // "Mus" stays 1: the music comes back only when the player turns it on.
        store().WriteInt("Sound", SettingsToggles::kOn);
    }
}

// Disabling the source and zeroing the volume are both needed: with the volume alone, setting it
// back to 1 would bring the music back with the sound. The labels are left to the callers.
void ToggleSound::MusicOff() const {
    if (AudioSource* music = SceneCalls::Music(engine())) music->SetEnabled(false);
    engine().audio().SetGlobalVolume(0);
    if (UIImage* image = Ref(button)) image->color = rouge;
    if (UIImage* image = Ref(buttonMus)) image->color = rouge;
}
