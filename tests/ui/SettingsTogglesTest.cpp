/*
 * Loads the settings panel with its music, sound and vibration switches and checks that label,
 * colour, audio and store agree. A ticked switch means off: it is stored as 1, an unticked one as
 * 2, and a missing key means that the player never changed it. A change goes through the toggle's
 * listener to Volume(), which stores and applies it at once. Sound also rules music: turning sound
 * off stores music as off, and the music switch follows on the next frame.
 */
#include <gtest/gtest.h>
#include "play/PlayFixture.h"
#include "platform/Ui.h"
#include "ui/ToggleMus.h"
#include "ui/ToggleSound.h"
#include "ui/ToggleVib.h"

namespace {
// Orange marks a switch that is on, rouge one that is off.
const Colour kOrange = Colour::Hex(0xff9f1c), kRouge = Colour::Hex(0xe63946);

// The settings panel's three switches, wired as the scene wires them; `ticked` is the state the
// scene gives every toggle.
class SettingsTogglesTest : public PlayTest {
protected:
    ToggleMus* mus = nullptr;
    ToggleSound* sound = nullptr;
    ToggleVib* vib = nullptr;

    void LoadPanel(bool ticked = false) {
        Load([this, ticked](Engine& en) {
            GameObject* cam = MainCamera(en);
            cam->GetComponent<AudioSource>()->playOnAwake = true;
            auto make = [&](const char* name) {
                GameObject* o = en.CreateObject(name);
                o->AddComponent<UIImage>();
                // Inside this lambda t is the toggle and hides the fixture's t.
                auto* t = o->AddComponent<Toggle>();
                // Sets the state without calling listeners, because the scene's own state is not a
                // change made by the player and must not be stored as one.
                t->SetIsOnWithoutNotify(ticked);
                // The label has to be the first child, since the wiring below takes it from
                // children()[0].
                en.CreateObject(std::string(name) + "Text", o)->AddComponent<TextLabel>();
                return o;
            };
            GameObject* m = make("Music");
            GameObject* s = make("Sound");
            GameObject* v = make("Vibration");
            mus = m->AddComponent<ToggleMus>();
            mus->touchToggle = m->GetComponent<Toggle>();
            mus->musText = m->children()[0]->GetComponent<TextLabel>();
            mus->button = m->GetComponent<UIImage>();
            sound = s->AddComponent<ToggleSound>();
            sound->touchToggle = s->GetComponent<Toggle>();
            sound->soundText = s->children()[0]->GetComponent<TextLabel>();
            // The sound switch also gets the music's label and picture, since turning sound off
            // changes how the music switch looks.
            sound->musText = mus->musText;
            sound->button = s->GetComponent<UIImage>();
            sound->buttonMus = mus->button;
            vib = v->AddComponent<ToggleVib>();
            vib->touchToggle = v->GetComponent<Toggle>();
            vib->vibText = v->children()[0]->GetComponent<TextLabel>();
            vib->button = v->GetComponent<UIImage>();
            for (Colour* c : {&mus->orange, &sound->orange, &vib->orange}) *c = kOrange;
            for (Colour* c : {&mus->rouge, &sound->rouge, &vib->rouge}) *c = kRouge;
            // The listener drops the new value, and Volume() takes none, so it has to find the
            // state itself. SetIsOn reaches this listener.
            mus->touchToggle->onValueChanged.push_back({"ToggleMus.Volume", [this](bool) { mus->Volume(); }});
            sound->touchToggle->onValueChanged.push_back({"ToggleSound.Volume", [this](bool) { sound->Volume(); }});
            vib->touchToggle->onValueChanged.push_back({"ToggleVib.Volume", [this](bool) { vib->Volume(); }});
        });
    }
    AudioSource* music() { return Music(e); }
    // Compares exactly, so a colour that is only close counts as different.
    static bool Same(Colour a, Colour b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
};
}  // namespace

TEST_F(SettingsTogglesTest, RestoreTheStoredStatesWhenTheyStart) {
    // In the third row music is stored as on (2) but sound as off (1), so music has to come up
    // off.
    struct Case { int mus, sound, vib; bool musOff, soundOff, vibOff; };
    // 1 is off (ticked), 2 on; sound off takes the music off whatever "Mus" says.
    for (const Case& c : {Case{1, 2, 1, true, false, true}, Case{2, 2, 2, false, false, false}, Case{2, 1, 2, true, true, false}}) {
        SCOPED_TRACE("Mus " + std::to_string(c.mus) + " Sound " + std::to_string(c.sound) + " Vib " + std::to_string(c.vib));
        store.WriteInt("Mus", c.mus);
        store.WriteInt("Sound", c.sound);
        store.WriteInt("Vib", c.vib);
        // One value goes to all three toggles and is chosen against the music's state. In row 1
        // the scene gives unticked while the stored 1 asks for ticked.
        LoadPanel(/*ticked=*/!c.musOff);   // the scene's state is the opposite: the store wins
        t.Frames(1);
        EXPECT_EQ(mus->musText->text(), c.musOff ? "Music: OFF" : "Music: ON");
        EXPECT_EQ(sound->soundText->text(), c.soundOff ? "Sound: OFF" : "Sound: ON");
        EXPECT_EQ(vib->vibText->text(), c.vibOff ? "Vibration: OFF" : "Vibration: ON");
        EXPECT_EQ(music()->enabled(), !c.musOff);
        EXPECT_EQ(e.audio().globalVolume(), c.soundOff ? 0.f : 1.f);
        EXPECT_TRUE(Same(mus->button->color, c.musOff ? kRouge : kOrange));
        EXPECT_TRUE(Same(sound->button->color, c.soundOff ? kRouge : kOrange));
        EXPECT_TRUE(Same(vib->button->color, c.vibOff ? kRouge : kOrange));
    }
}

TEST_F(SettingsTogglesTest, AFreshInstallShowsTheScenesStateAndStoresNothingUntilAChange) {
    for (bool ticked : {false, true}) {
        SCOPED_TRACE(ticked ? "scene ticked" : "scene unticked");
        // Both rounds use the same store, so the second has to start without keys again.
        store.EraseAll();
        LoadPanel(ticked);
        // Two frames, so that anything written by a later frame would show as well.
        t.Frames(2);
        EXPECT_EQ(mus->musText->text(), ticked ? "Music: OFF" : "Music: ON");
        EXPECT_EQ(sound->soundText->text(), ticked ? "Sound: OFF" : "Sound: ON");
        EXPECT_EQ(vib->vibText->text(), ticked ? "Vibration: OFF" : "Vibration: ON");
        // Reading with -1 as the default tells a missing key from a stored 0.
        for (const char* key : {"Mus", "Sound", "Vib"}) EXPECT_EQ(store.ReadInt(key, -1), -1) << key << " was stored";
    }
}

TEST_F(SettingsTogglesTest, EachSwitchStoresItsChangeAndAppliesIt) {
    LoadPanel();
    t.Frames(1);
    // The store, the audio and the label have changed by the time SetIsOn returns, without a frame
    // in between.
    mus->touchToggle->SetIsOn(true);
    EXPECT_EQ(store.ReadInt("Mus"), 1);
    EXPECT_FALSE(music()->enabled());
    EXPECT_EQ(mus->musText->text(), "Music: OFF");
    mus->touchToggle->SetIsOn(false);
    // Switching back on stores 2 and does not remove the key, so it stays distinct from never
    // having been changed.
    EXPECT_EQ(store.ReadInt("Mus"), 2);
    EXPECT_TRUE(music()->enabled());
    vib->touchToggle->SetIsOn(true);
    EXPECT_EQ(store.ReadInt("Vib"), 1);
    EXPECT_TRUE(Same(vib->button->color, kRouge));
    vib->touchToggle->SetIsOn(false);
    EXPECT_EQ(store.ReadInt("Vib"), 2);
    EXPECT_EQ(vib->vibText->text(), "Vibration: ON");
}

TEST_F(SettingsTogglesTest, SoundOffTurnsMusicOffAndMusicStaysOffWhenSoundComesBack) {
    LoadPanel();
    t.Frames(1);
    ASSERT_TRUE(music()->enabled());
    sound->touchToggle->SetIsOn(true);
    EXPECT_EQ(store.ReadInt("Sound"), 1);
    // Turning sound off overwrites the player's music choice, which is why music does not come
    // back along with sound.
    EXPECT_EQ(store.ReadInt("Mus"), 1);
    EXPECT_EQ(e.audio().globalVolume(), 0.f);
    EXPECT_FALSE(music()->enabled());
    // The picture changes with the press, through buttonMus, before the music switch itself is
    // ticked.
    EXPECT_TRUE(Same(mus->button->color, kRouge));
    t.Frames(1);   // the music switch follows on the next frame
    EXPECT_TRUE(mus->touchToggle->isOn());
    EXPECT_EQ(mus->musText->text(), "Music: OFF");

    sound->touchToggle->SetIsOn(false);
    // Two frames give the music switch time to follow if it were going to; it must stay off until
    // the player turns it on.
    t.Frames(2);
    EXPECT_EQ(store.ReadInt("Sound"), 2);
    EXPECT_EQ(e.audio().globalVolume(), 1.f);
    EXPECT_EQ(store.ReadInt("Mus"), 1);
    EXPECT_EQ(mus->musText->text(), "Music: OFF");
    EXPECT_FALSE(music()->enabled());
    // While sound is off, the music cannot be switched on: it is ticked again the next frame.
    sound->touchToggle->SetIsOn(true);
    mus->touchToggle->SetIsOn(false);
    t.Frames(1);
    EXPECT_TRUE(mus->touchToggle->isOn());
    // Whatever the press stored, the music ends up stored as off.
    EXPECT_EQ(store.ReadInt("Mus"), 1);
}
