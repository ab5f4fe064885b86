/*
 * Writes small picture and clip files into a temporary folder and reads them back in two ways: all
 * at once with LoadImages and LoadClips, or through PictureFile and ClipFile, which open an index
 * and decode an entry when it is first asked for. Each file carries a key that the reader must
 * repeat; another key, a wrong length or an absurd size makes the read fail as a whole.
 * DecodedCount shows when the lazy readers really decode. The last test covers how the cache
 * folder is chosen from the environment.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "content/ContentCache.h"

namespace {
// The process id in the name keeps test processes running at the same time out of each other's
// files. The destructor removes the folder even when a failed ASSERT leaves the test early.
struct CacheFolder {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zorblet-cache-" + std::to_string(::getpid()));
    CacheFolder() { std::filesystem::create_directories(dir); }
    ~CacheFolder() { std::filesystem::remove_all(dir); }
    std::string File(const char* name) const { return (dir / name).string(); }
};

// The two pictures differ in shape, and the last pixel of the second differs from the rest, so a
// swapped width and height or a lost tail shows up in the comparison.
std::vector<std::pair<std::string, Image>> TwoPictures() {
    std::vector<std::pair<std::string, Image>> v;
    v.emplace_back("ball/collect/0", Image(3, 2, 0xff112233u));
    v.emplace_back("icon/gem", Image(1, 4, 0x80aabbccu));
    v[1].second.At(0, 3) = 0x01020304u;
    return v;
}

// SaveImages takes pointers, so these refer straight into `v`, which the caller keeps alive for
// the length of the call.
void Save(const std::string& path, const std::string& key, const std::vector<std::pair<std::string, Image>>& v) {
    std::vector<std::pair<std::string, const Image*>> refs;
    for (auto& [n, i] : v) refs.emplace_back(n, &i);
    ContentCache::SaveImages(path, key, refs);
}
}  // namespace

TEST(ContentCache, GivesBackThePicturesAndClipsItKept) {
    CacheFolder f;
    auto pictures = TwoPictures();
    Save(f.File("art.bin"), "build-1", pictures);
    std::vector<std::pair<std::string, Image>> loaded;
    ASSERT_TRUE(ContentCache::LoadImages(f.File("art.bin"), "build-1", loaded));
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1].first, "icon/gem");
    EXPECT_EQ(loaded[1].second.height, 4);
    EXPECT_EQ(loaded[1].second.pixels, pictures[1].second.pixels);

    AudioClip c;
    c.name = "music";
    c.sampleRate = 22050;
    c.samples = {0.f, 0.5f, -0.25f};
    ContentCache::SaveClips(f.File("sound.bin"), "build-1", {&c});
    std::vector<AudioClip> clips;
    ASSERT_TRUE(ContentCache::LoadClips(f.File("sound.bin"), "build-1", clips));
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].samples, c.samples);
    EXPECT_EQ(clips[0].sampleRate, 22050);
}

TEST(ContentCache, IgnoresAnotherBuildsOrADamagedFile) {
    CacheFolder f;
    const std::string path = f.File("art.bin");
    Save(path, "build-1", TwoPictures());
    std::vector<std::pair<std::string, Image>> loaded;
    // The file is intact here; the key alone makes the load fail.
    EXPECT_FALSE(ContentCache::LoadImages(path, "build-2", loaded)) << "a new build makes its content again";

    auto size = std::filesystem::file_size(path);
    std::filesystem::resize_file(path, size - 5);
    EXPECT_FALSE(ContentCache::LoadImages(path, "build-1", loaded)) << "a short file";

    Save(path, "build-1", TwoPictures());
    {   // A picture claiming an absurd size must not be believed.
        // Opening for both reading and writing keeps the existing bytes, so only four of them
        // change. The inner block closes the stream, which flushes the change before the file is
        // loaded again.
        std::fstream io(path, std::ios::in | std::ios::out | std::ios::binary);
        // The 7 and the 14 are the lengths of "build-1" and "ball/collect/0", so changing the key
        // or the first name moves the field and this sum, now 41, must follow.
        io.seekp(8 + 4 + 7 + 4 + 4 + 14);
        uint32_t huge = 1u << 30;
        io.write(reinterpret_cast<const char*>(&huge), 4);
    }
    EXPECT_FALSE(ContentCache::LoadImages(path, "build-1", loaded));
    // The same vector went through all three failed loads and must end up with no half-read
    // pictures.
    EXPECT_TRUE(loaded.empty());
    EXPECT_FALSE(ContentCache::LoadImages(f.File("missing.bin"), "build-1", loaded));
}

TEST(ContentCache, APictureFileReadsEachPictureOnlyWhenItIsFirstAskedFor) {
    CacheFolder f;
    auto pictures = TwoPictures();
    Save(f.File("art.bin"), "build-1", pictures);
    auto file = ContentCache::PictureFile::Open(f.File("art.bin"), "build-1");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->Count(), 2u);
    EXPECT_EQ(file->Name(1), "icon/gem");
    EXPECT_EQ(file->DecodedCount(), 0u) << "opening reads the index, not the pixels";

    ImageRef gem(*file, 1);
    EXPECT_EQ(file->DecodedCount(), 0u) << "a reference held by a sprite reads nothing";
    // The conversion to a pointer is what triggers the decoding, as the count on the next line
    // shows.
    const Image* shown = gem;
    EXPECT_EQ(file->DecodedCount(), 1u);
    EXPECT_EQ(shown->width, 1);
    EXPECT_EQ(shown->pixels, pictures[1].second.pixels);
    EXPECT_EQ(gem.get(), shown) << "read once, then kept";
    EXPECT_EQ(file->DecodedCount(), 1u);

    // What is asked for is what the file held when opened, even once the file is made anew.
    std::vector<std::pair<std::string, Image>> other;
    // Same names, sizes and key as before, with other pixels: only the pixels can tell whether the
    // old or the new file was read.
    other.emplace_back("ball/collect/0", Image(3, 2, 0xff000000u));
    other.emplace_back("icon/gem", Image(1, 4, 0));
    Save(f.File("art.bin"), "build-1", other);
    // Picture 0 has not been asked for until now, so it is decoded for the first time after the
    // file was replaced.
    EXPECT_EQ(file->Decoded(0).pixels, pictures[0].second.pixels);

    EXPECT_EQ(ContentCache::PictureFile::Open(f.File("art.bin"), "build-2"), nullptr);
    // A single missing byte is noticed on opening, although no pixels are decoded at that point.
    std::filesystem::resize_file(f.File("art.bin"), std::filesystem::file_size(f.File("art.bin")) - 1);
    EXPECT_EQ(ContentCache::PictureFile::Open(f.File("art.bin"), "build-1"), nullptr) << "a short file";
}

TEST(ContentCache, AClipFileKnowsEachLengthAndReadsTheSamplesOnFirstPlay) {
    CacheFolder f;
    AudioClip music;
    music.name = "music";
    music.sampleRate = 22050;
    // 2205 samples at 22050 per second last 0.1 s, the length expected below.
    music.samples.assign(2205, 0.25f);
    // One sample unlike the others reveals data read back shifted.
    music.samples[7] = -1.f;
    ContentCache::SaveClips(f.File("sound.bin"), "build-1", {&music});
    auto file = ContentCache::ClipFile::Open(f.File("sound.bin"), "build-1");
    ASSERT_NE(file, nullptr);
    std::vector<AudioClip> clips = file->Clips();
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].name, "music");
    EXPECT_FLOAT_EQ(clips[0].LengthSeconds(), 0.1f) << "the length is known before the samples are read";
    EXPECT_TRUE(clips[0].samples.empty());
    EXPECT_EQ(file->DecodedCount(), 0u);
    // Samples() fetches the data on demand, whereas the plain `samples` member was still empty
    // above.
    EXPECT_EQ(clips[0].Samples(), music.samples);
    EXPECT_EQ(file->DecodedCount(), 1u);

    std::filesystem::resize_file(f.File("sound.bin"), std::filesystem::file_size(f.File("sound.bin")) + 3);
    EXPECT_EQ(ContentCache::ClipFile::Open(f.File("sound.bin"), "build-1"), nullptr) << "a file longer than its index";
}

TEST(ContentCache, ARelativeXdgCacheHomeIsIgnored) {
    const char* old = std::getenv("XDG_CACHE_HOME");
    // Copied at once, because a later setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    const char* off = std::getenv("ZORBLET_NO_CONTENT_CACHE");
    const std::string savedOff = off ? off : "";
    unsetenv("ZORBLET_NO_CONTENT_CACHE");
    const char* home = std::getenv("HOME");
    ASSERT_TRUE(home && home[0] == '/');
    setenv("XDG_CACHE_HOME", "relative/cache", 1);
    // The XDG specification calls for absolute paths, so a relative one counts as unset and the
    // default under HOME is used.
    EXPECT_EQ(ContentCache::Folder(), std::string(home) + "/.cache/zorblet");
    setenv("XDG_CACHE_HOME", "/abs/cache", 1);
    EXPECT_EQ(ContentCache::Folder(), "/abs/cache/zorblet");
    // Tells a variable that was unset from one that was set but empty, so the environment is put
    // back as it was.
    if (old) setenv("XDG_CACHE_HOME", saved.c_str(), 1); else unsetenv("XDG_CACHE_HOME");
    if (off) setenv("ZORBLET_NO_CONTENT_CACHE", savedOff.c_str(), 1);
}
