// Small decorations shared by the screens: stars that twinkle at their own pace (EtoileManager).
#pragma once
#include <memory>
#include <string>
#include "content/SceneKit.h"

/// One twinkle: the star swells and brightens, then rests; it calls `Etoile` at its end, which
/// switches its animator off until EtoileManager's next wait is over.
std::shared_ptr<const AnimationClip> TwinkleClip(const std::string& name, float seconds = 0.6f);

/// A UI star (icon/star) `size` reference pixels across that twinkles on its own: animator off,
/// EtoileManager on.
GameObject* TwinklingStar(SceneKit& k, const std::string& name, GameObject* parent, UiPlace at, float size);
