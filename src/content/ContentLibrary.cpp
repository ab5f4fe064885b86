#include "content/ContentLibrary.h"
#include "content/ContentCache.h"

const ContentLibrary& ContentLibrary::Get() {
    static const ContentLibrary library;
    return library;
}

ArtLibrary ContentLibrary::LoadOrDrawArt() {
    const std::string file = ContentCache::FileFor("art");
    const std::string key = ContentCache::BuildKey();
    if (!file.empty()) {
        if (std::shared_ptr<const ContentCache::PictureFile> cached = ContentCache::PictureFile::Open(file, key)) {
            std::vector<std::string> names;
            for (size_t i = 0; i < cached->Count(); ++i) names.push_back(cached->Name(i));
            return ArtLibrary(cached, std::move(names), nullptr);
        }
    }
    ArtLibrary drawn;
    if (!file.empty()) {
        std::vector<std::pair<std::string, const Image*>> all;
        for (const std::string& name : drawn.Names()) all.emplace_back(name, &drawn.Get(name));
        ContentCache::SaveImages(file, key, all);
    }
    return drawn;
}

SoundLibrary ContentLibrary::LoadOrMakeSounds() {
    const std::string file = ContentCache::FileFor("sound");
    const std::string key = ContentCache::BuildKey();
    if (!file.empty()) {
        if (std::shared_ptr<const ContentCache::ClipFile> cached = ContentCache::ClipFile::Open(file, key))
            return SoundLibrary(cached->Clips(), nullptr, cached);
    }
    SoundLibrary made;
    if (!file.empty()) {
        std::vector<const AudioClip*> all;
        for (const std::string& name : made.Names()) all.push_back(&made.Get(name));
        ContentCache::SaveClips(file, key, all);
    }
    return made;
}

ContentLibrary::ContentLibrary() : m_art(LoadOrDrawArt()), m_sounds(LoadOrMakeSounds()) {
    // Sprites for every picture up front, so lookups during play never allocate.
    for (const std::string& name : m_art.Names()) SpriteOf(name);
}

const Sprite* ContentLibrary::SpriteOf(std::string_view name) const {
    auto it = m_sprites.find(name);
    if (it != m_sprites.end()) return it->second.get();
    auto s = std::make_unique<Sprite>();
    s->name = std::string(name);
    s->image = m_art.Ref(name);
    s->pixelsPerUnit = 128;   // a 128-pixel ball is one world unit across at scale 1
    const Sprite* raw = s.get();
    m_sprites.emplace(std::string(name), std::move(s));
    return raw;
}

const Sprite* ContentLibrary::SlicedSprite(std::string_view name, float border) const {
    std::string key = std::string(name) + "#sliced";
    auto it = m_sprites.find(key);
    if (it != m_sprites.end()) return it->second.get();
    auto s = std::make_unique<Sprite>(*SpriteOf(name));
    s->name = key;
    for (float& b : s->border) b = border;
    const Sprite* raw = s.get();
    m_sprites.emplace(key, std::move(s));
    return raw;
}

const AudioClip* ContentLibrary::Clip(std::string_view name) const { return &m_sounds.Get(name); }
