#include "content/ContentLibrary.h"
#include "content/ContentCache.h"
#include <optional>

const ContentLibrary& ContentLibrary::Get() {
    static const ContentLibrary library;
    return library;
}

namespace {
// The pictures of the cache file, left in it until drawn; none when there is no such file.
std::optional<ArtLibrary> CachedArt(const std::string& file, const std::string& key) {
    std::shared_ptr<const ContentCache::PictureFile> cached = ContentCache::PictureFile::Open(file, key);
    if (!cached) return std::nullopt;
    std::vector<std::string> names;
    for (size_t i = 0; i < cached->Count(); ++i) names.push_back(cached->Name(i));
    // The library receives the shared pointer too, so the file can stay open for pictures that are
    // read later.
    return ArtLibrary(cached, std::move(names), nullptr);
}

std::optional<SoundLibrary> CachedSounds(const std::string& file, const std::string& key) {
    std::shared_ptr<const ContentCache::ClipFile> cached = ContentCache::ClipFile::Open(file, key);
    if (!cached) return std::nullopt;
    // The clips point back to the file without owning it, so the shared pointer travels with them.
    return SoundLibrary(cached->Clips(), nullptr, cached);
}
}  // namespace

ArtLibrary ContentLibrary::LoadOrDrawArt() {
    const std::string file = ContentCache::FileFor("art");
    const std::string key = ContentCache::BuildKey();
    // Without a folder there is nothing to load or save, so the pictures are simply made in
    // memory.
    if (file.empty()) return ArtLibrary();
    if (std::optional<ArtLibrary> cached = CachedArt(file, key)) return std::move(*cached);
    ArtLibrary drawn;
    std::vector<std::pair<std::string, const Image*>> all;
    // These point into `drawn`, which must stay alive until the save is done.
    for (const std::string& name : drawn.Names()) all.emplace_back(name, &drawn.Get(name));
    ContentCache::SaveImages(file, key, all);
    // Once saved, this first start holds no more of the pictures than a later one.
    if (std::optional<ArtLibrary> saved = CachedArt(file, key)) return std::move(*saved);
    // Reached when the file could not be saved or read back; the pictures just drawn serve this
    // run.
    return drawn;
}

SoundLibrary ContentLibrary::LoadOrMakeSounds() {
    const std::string file = ContentCache::FileFor("sound");
    const std::string key = ContentCache::BuildKey();
    if (file.empty()) return SoundLibrary();
    if (std::optional<SoundLibrary> cached = CachedSounds(file, key)) return std::move(*cached);
    SoundLibrary made;
    std::vector<const AudioClip*> all;
    for (const std::string& name : made.Names()) all.push_back(&made.Get(name));
    ContentCache::SaveClips(file, key, all);
    if (std::optional<SoundLibrary> saved = CachedSounds(file, key)) return std::move(*saved);
    // As with the pictures, a failed save costs only the memory and another synthesis at the next
    // start.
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
    // Placed by the 9:16 picture's centre: the ground rows below it hang out of the view.
    if (name.starts_with("background/")) s->pivot.y = ArtLibrary::kBackgroundPivotY;
    const Sprite* raw = s.get();
    m_sprites.emplace(std::string(name), std::move(s));
    return raw;
}

const Sprite* ContentLibrary::SlicedSprite(std::string_view name, float border) const {
    // The suffix keeps the bordered copy apart from the plain sprite in the shared map; the copy
    // differs only in name and border.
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
