// The per-frame rule the three bonus counters share: whether their button may be pressed, and
// the "x<stock>" label.
#pragma once
#include <string_view>
#include "platform/Math.h"

class Component;
class GameObject;
class SceneLinks;
class TextLabel;

struct BonusCounterRule {
    /// The button named `buttonName` is disabled while `count` (last frame's stock) is 0 or less
    /// or while the ball shows `color`; otherwise it is enabled unless a bonus is running, when
    /// it is left as it is. Then `count` is read from `key`, labelled and stored back.
    static void Apply(Component& counter, SceneLinks& links, int& count, GameObject* Player, TextLabel* uiText,
                      Colour color, std::string_view key, std::string_view buttonName);
};
