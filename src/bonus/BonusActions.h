// The handler of a bonus button: takes one bonus from the stock and asks BonusManager to fire
// it. Chest prize slots carry one too, only for its random prize kind `nombre`.
//
// Lifecycle: Awake draws `nombre`; Start reads the three stocks; the buttons call Eclair,
// Frozen or Force (each also advances the bonus tutorial pointers at level 2).
#pragma once
#include <initializer_list>
#include <string_view>
#include <vector>
#include "platform/Component.h"

class BonusActions : public Component {
public:
    int eclairCount = 0;   ///< working copies of the stocks, refreshed before each use
    int frozenCount = 0;
    int forceCount = 0;
    int nombre = 0;        ///< prize kind: 1 lightning, 2 freeze, 3 force, 4 double income
    std::vector<GameObject*> Tap;    ///< tutorial pointers, indexes 0 to 4
    std::vector<GameObject*> Stop;   ///< tutorial hints, indexes 0 to 2

    void Awake() override;
    void Start() override;
    const ClassInfo& Info() const override;

    void Eclair();
    void Frozen();
    void Force();

private:
    struct PointerChange { bool tap; int index; bool active; };
    void AdvanceTutorial(std::initializer_list<PointerChange> changes);
    /// Reads the stock, raises the request, disables this button, stores the stock less one.
    void Fire(int& count, std::string_view key, bool& request);
};
