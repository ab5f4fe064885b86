// The prestige reset of the prestige screen: the pending points become spendable, and the player
// goes back to level 1 with the ball upgrade (and, in the tutorial, the saw upgrade) bought anew.
//
// After the tutorial the reset also empties the bonus stock and ends double income, then dresses
// the field again for level 1; the tutorial's reset keeps both and moves its hints on instead.
#pragma once
#include <vector>
#include "platform/Component.h"

class Button;

class ResetPrestige : public Component {
public:
    GameObject* Affiche = nullptr;       ///< the reset dialog
    GameObject* BarreNiveau = nullptr;   ///< carries the level progress bar (LevelFill)
    std::vector<GameObject*> Etoiles;    ///< the dialog's 9 stars (EtoileManager)
    GameObject* PrestigeCount = nullptr;    ///< carries the PrestigeCounter
    GameObject* PrestigeCount0 = nullptr;   ///< carries the PrestigeCounter0
    GameObject* Particles = nullptr;     ///< the celebration
    ::Button* ButtonReset = nullptr;
    GameObject* Tap3 = nullptr;
    GameObject* Tap4 = nullptr;
    GameObject* Tap5 = nullptr;
    GameObject* Stop5 = nullptr;

    int prestigeCount = 0;    ///< spendable points, from the counter
    int prestigeCount0 = 0;   ///< pending points, from the counter
    int nombre = 0;           ///< the points about to be converted

    void Awake() override;
    void Update() override;
    const ClassInfo& Info() const override;

    void Open();
    void NotNow();
    void Reset();

private:
    void ReadCounters();
    void ConvertPoints();
};
