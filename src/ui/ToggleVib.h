// The vibration switch of the settings panel ("Vib", read by the bonus effects).
#pragma once
#include "platform/Component.h"

class TextLabel;
class Toggle;
class UIImage;

class ToggleVib : public Component {
public:
    Toggle* touchToggle = nullptr;
    TextLabel* vibText = nullptr;
    UIImage* button = nullptr;
    Colour orange = Colour::Hex(0xff9f1c);
    Colour rouge = Colour::Hex(0xe63946);

    void Start() override;
    const ClassInfo& Info() const override;

    /// Bound to the toggle's value-changed event.
    void Volume();

private:
    void Show(bool off) const;
};
