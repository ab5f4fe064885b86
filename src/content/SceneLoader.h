// Loads a scene a moment after its object starts: the pass-through of the start-up scenes.
#pragma once
#include "platform/Component.h"

class SceneLoader : public Component {
public:
    int sceneIndex = 2;
    float delaySeconds = 0.5f;   ///< long enough for the splash to be seen

    void Start() override;
    const ClassInfo& Info() const override;

private:
    TimedSequence LoadLater();
};
