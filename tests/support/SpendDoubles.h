// Pieces the upgrade and economy tests share: named sprites with stable addresses, and a stand-in
// for a component whose start routine other components run again, counting those runs.
#pragma once
#include <deque>
#include <string>
#include <vector>
#include "platform/Graphics.h"

class SpriteSet {
public:
    const Sprite* One(std::string name) {
        m_all.push_back(Sprite{});
        m_all.back().name = std::move(name);
        return &m_all.back();
    }
    /// `count` sprites named prefix0, prefix1, …
    std::vector<const Sprite*> Many(const std::string& prefix, int count) {
        std::vector<const Sprite*> out;
        for (int i = 0; i < count; ++i) out.push_back(One(prefix + std::to_string(i)));
        return out;
    }

private:
    std::deque<Sprite> m_all;
};

/// Found as a `C` by GetComponent<C>; its creation step only counts how often it ran.
template <class C> class RunCounter : public C {
public:
    int runs = 0;
    void Awake() override { ++runs; }
};
