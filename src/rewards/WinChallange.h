// The contest screen: unlock every ball, photograph the last one, send it to the studio's
// Facebook page. Its eight texts are French on a French device; elsewhere they stay as designed.
#pragma once
#include <string>
#include <vector>
#include "platform/Component.h"

class TextLabel;

class WinChallange : public Component {
public:
    /// The screen's texts: title, prize, the four steps, the send button, the close button.
    std::vector<TextLabel*> uiText;
    /// The studio's Facebook page address (a setting).
    std::string facebookPage;

    static constexpr int kTexts = 8;

    void Start() override;
    const ClassInfo& Info() const override;

    /// The send button's handler: opens the studio's Facebook page.
    void SEND();
};
