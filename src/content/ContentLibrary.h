// The game's look and sound, made once per process: every picture as a sprite, every sound
// as a clip, and the animation clips the scenes share. Scenes borrow; nothing is copied.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include "content/art/ArtLibrary.h"
#include "content/sound/SoundLibrary.h"
#include "platform/Animator.h"
#include "platform/Graphics.h"

struct AudioClip;

class ContentLibrary {
public:
    /// Draws and synthesises on first use; later calls return the same library.
    static const ContentLibrary& Get();

    /// A sprite of a picture of the art library; unknown names show the placeholder.
    const Sprite* SpriteOf(std::string_view name) const;
    /// The same picture with a nine-slice border (buttons, panels).
    const Sprite* SlicedSprite(std::string_view name, float border) const;
    const AudioClip* Clip(std::string_view name) const;
    const ArtLibrary& art() const { return m_art; }

private:
    ContentLibrary();
    static ArtLibrary LoadOrDrawArt();
    static SoundLibrary LoadOrMakeSounds();
    ArtLibrary m_art;
    SoundLibrary m_sounds;
    mutable std::map<std::string, std::unique_ptr<Sprite>, std::less<>> m_sprites;
};
