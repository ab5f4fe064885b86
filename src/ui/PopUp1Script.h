// Scene 0: the first terms dialog of a new player. Once the consent dialogs were answered
// ("popup" 1) it goes straight on to the loading scene.
//   "Terms of Use": the terms open in the browser, then scene 3 asks again.
//   "ACCEPT":       scene 4 asks about personalised ads.
#pragma once
#include <string>
#include "platform/Component.h"

class PopUp1Script : public Component {
public:
    static constexpr const char* kTitle = "Important";
    static constexpr const char* kMessage = "By choosing ACCEPT, I agree with the Terms of Use and Privacy Policy.";

    std::string termsUrl;   ///< the terms of use on the web

    PopUp1Script();
    void Awake() override;
    const ClassInfo& Info() const override;
};
