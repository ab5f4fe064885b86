// The sound switch of the settings panel ("Sound"): the global volume. Turning it off turns the
// music off too ("Mus" 1), and the music stays off when sound comes back.
#pragma once
#include "platform/Component.h"

class TextLabel;
class Toggle;
class UIImage;

class ToggleSound : public Component {
public:
    Toggle* touchToggle = nullptr;
    TextLabel* soundText = nullptr;
    TextLabel* musText = nullptr;     ///< the music switch's label
    UIImage* button = nullptr;
    UIImage* buttonMus = nullptr;     ///< the music switch's image
    Colour orange = Colour::Hex(0xff9f1c);
    Colour rouge = Colour::Hex(0xe63946);

    void Start() override;
    const ClassInfo& Info() const override;

    /// Bound to the toggle's value-changed event.
    void Volume();

private:
    void MusicOff() const;
};
