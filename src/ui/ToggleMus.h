// The music switch of the settings panel ("Mus"): the background music is the audio source of
// the main camera. It follows the sound switch: while "Sound" is 1 it ticks itself every frame.
#pragma once
#include "platform/Component.h"

class TextLabel;
class Toggle;
class UIImage;

class ToggleMus : public Component {
public:
    Toggle* touchToggle = nullptr;
    TextLabel* musText = nullptr;
    UIImage* button = nullptr;   ///< its colour shows the state
    Colour orange = Colour::Hex(0xff9f1c);   ///< on
    Colour rouge = Colour::Hex(0xe63946);    ///< off

    void Start() override;
    void Update() override;
    const ClassInfo& Info() const override;

    /// Bound to the toggle's value-changed event.
    void Volume();

private:
    void Show(bool off) const;
};
