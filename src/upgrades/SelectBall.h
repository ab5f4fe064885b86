// One button of the ball collection: pressing it puts that ball in play, remembers the choice
// under "indexBall" and greys this button while the others become pressable again. Every button
// also watches the collection: once all 20 collectable balls are bought, the last ball is
// revealed and the analytics hear of it, once.
//
// Ball numbers (`index`, "indexBall"): -1 the first ball of the collection (Balls[0]), 1 to 19
// ball n (Balls[n]), 20 the upgrade ball (whatever skin the ball upgrade has reached), 0 nothing
// chosen yet. Select does not check that the ball is bought: the scene keeps a locked ball's
// button under its not-bought marker.
//
// Lifecycle: Start greys the button of the stored choice and runs the unlock check without the
// event; Update runs it every frame with the event.
#pragma once
#include <vector>
#include "platform/Component.h"

class Sprite;

class SelectBall : public Component {
public:
    /// Ball sprites by ball number; [0] is ball -1's.
    std::vector<const Sprite*> Balls;
    /// Every ball button of the screen, 21 of them.
    std::vector<GameObject*> Boutons;
    /// Bought markers: [0] to [19] the collectable balls, [20] the last ball.
    std::vector<GameObject*> Acheté;
    /// The last ball's not-bought marker.
    GameObject* NonAcheté = nullptr;
    /// The ball this button selects.
    int index = 0;
    /// The stored choice, as read at start.
    int indexSauv = 0;

    static constexpr int kUpgradeBall = 20;
    static constexpr int kCollectable = 20;   ///< markers [0] to [19]
    static constexpr int kButtons = 21;
    static constexpr const char* kAllBoughtEvent = "AllBallUnclock";
    /// Set once the event was sent, so that it is sent once per game, not every frame.
    static constexpr const char* kAllBoughtSentKey = "AllBallUnclockSent";

    void Start() override;
    void Update() override;
    const ClassInfo& Info() const override;

    /// The button's handler.
    void Select();

private:
    void UnlockCheck(bool sendEvent);
};
