// On a canvas of hints: a pointer is drawn only while what it points at is shown. The level-2
// lesson shows its hand at the bonus buttons when the scene starts, before a run brings the
// buttons; it pointed at nothing. The hints keep their own state (the lesson's steps switch them
// on and off); only their picture waits.
#pragma once
#include <vector>
#include "platform/Component.h"

class HintWaitsFor : public Component {
public:
    /// Pairs: Hints[i] is drawn only while Targets[i] is shown.
    std::vector<GameObject*> Hints;
    std::vector<GameObject*> Targets;

    void Update() override;
    const ClassInfo& Info() const override;
};
