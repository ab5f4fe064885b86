// What the three bonus counters (EclairCounter, FrozenCounter, ForceCounter) share: each shows
// its bonus's stock as "x<count>" and decides every frame whether the bonus's button may be
// pressed.
//
// Lifecycle: Start reads the stock. Every Update first applies the button rule to the count
// read in the previous frame, then reads the stock again, labels it and stores it back (a
// missing key is stored as 0).
#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

class TextLabel;

class BonusCounter : public Component {
public:
    GameObject* Player = nullptr;   ///< the ball
    TextLabel* uiText = nullptr;
    Colour color;                   ///< ball colour during which the button stays disabled

    void Start() override;
    void Update() override;

protected:
    /// `key`: the stock in the store; `buttonName`: the object carrying the bonus's button.
    BonusCounter(const char* key, const char* buttonName) : m_key(key), m_buttonName(buttonName) {}
    /// The counter's copy of the stock, a field named after its key (`eclairCount`, …).
    virtual int& Count() = 0;

private:
    const char* m_key;
    const char* m_buttonName;
};
