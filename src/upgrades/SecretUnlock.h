// The hidden element of the secret bird: its tenth tap in one life of the component unlocks the
// bird ("SecretDodo" 1), which the next start-up configuration shows. The taps are not stored:
// a scene load starts the count again.
#pragma once
#include "platform/Component.h"

class SecretUnlock : public Component {
public:
    static constexpr int kTaps = 10;

    int count = 0;                          ///< taps so far
    GameObject* SecretParticul = nullptr;   ///< the sparkle shown on unlock

    const ClassInfo& Info() const override;
    /// Button handler of the hidden element.
    void Click();
};
