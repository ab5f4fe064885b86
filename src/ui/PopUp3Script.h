// Scene 4: the personalised-ads dialog, the last consent question. Either answer is remembered
// (AdsConsent), marks the dialogs as answered ("popup" 1, written only here) and goes on to the
// loading scene. Quitting while the dialog is shown leaves "popup" at 0: it comes again.
#pragma once
#include "platform/Component.h"

class PopUp3Script : public Component {
public:
    static constexpr const char* kMessage =
        "Tap ACCEPT to get better experience in the game and receive personalized ads. When you tap ACCEPT, you let our "
        "ad partners to reach you with personalized ads, delivering high quality content that is relevant to you, and "
        "process your data for this purpose. Such processing should help to ensure the quality of relevant titles and "
        "improve experience of users. Check out our privacy policy to know who our ad partners are and what kind od "
        "data they process. You must be at least 16 years old to ACCEPT.";

    void Start() override;
    const ClassInfo& Info() const override;
};
