// The pieces the reward tests share: labels, pictures and buttons on their own objects, the four
// prize sprites, and the stocks and balances a payout changes, read in one go.
#pragma once
#include <cfloat>
#include <cmath>
#include <string>
#include "platform/Ui.h"
#include "play/PlayFixture.h"
#include "support/SpendDoubles.h"

/// Everything a reward can change.
struct Balances {
    float coins, timeLeft;
    int gems, eclair, frozen, force, v4, vg;
    bool operator==(const Balances&) const = default;
};

inline void PrintTo(const Balances& b, std::ostream* os) {
    *os << "{coins " << b.coins << ", timeLeft " << b.timeLeft << ", gems " << b.gems << ", eclair " << b.eclair
        << ", frozen " << b.frozen << ", force " << b.force << ", V4 " << b.v4 << ", VG " << b.vg << "}";
}

class RewardsTest : public PlayTest {
protected:
    SpriteSet sprites;
    const Sprite* eclair = sprites.One("eclair");
    const Sprite* frozen = sprites.One("frozen");
    const Sprite* force = sprites.One("force");
    const Sprite* x2 = sprites.One("x2");

    static TextLabel* Text(Engine& e, std::string name, GameObject* parent = nullptr, std::string_view text = "") {
        GameObject* o = e.CreateObject(std::move(name), parent);
        auto* label = o->AddComponent<TextLabel>();
        label->SetText(text);
        return label;
    }
    static UIImage* Picture(Engine& e, std::string name, GameObject* parent = nullptr, bool active = true) {
        GameObject* o = e.CreateObject(std::move(name), parent);
        o->SetActive(active);
        return o->AddComponent<UIImage>();
    }

    Balances Read() const {
        return {store.ReadFloat("coinsCount"), store.ReadFloat("timeLeft"), store.ReadInt("gemsCount"),
                store.ReadInt("eclairCount"),  store.ReadInt("frozenCount"),  store.ReadInt("forceCount"),
                store.ReadInt("V4"),           store.ReadInt("VG")};
    }
    /// Some of everything, so a payment that overwrites instead of adding shows.
    void StoreSomeOfEverything() {
        store.WriteFloat("coinsCount", 1000);
        store.WriteFloat("timeLeft", 60);
        store.WriteInt("gemsCount", 40);
        store.WriteInt("eclairCount", 2);
        store.WriteInt("frozenCount", 3);
        store.WriteInt("forceCount", 4);
        store.WriteInt("V4", 5);
        store.WriteInt("VG", 6);
    }
};
