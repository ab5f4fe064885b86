// Keeps the drawn pictures and synthesised sounds between launches of the same build, so that a
// start-up reads them (a few milliseconds) instead of making them again (tens of milliseconds).
//
// The files live in $XDG_CACHE_HOME/zorblet (or ~/.cache/zorblet) and are keyed by the program
// file's size and modification time: any new build makes them again. A file that is missing,
// foreign, short or damaged is ignored and rewritten; nothing is ever trusted beyond its bounds.
// ZORBLET_NO_CONTENT_CACHE=1 switches the cache off.
//
// A start-up opens the files as a PictureFile and a ClipFile: their index is read and checked
// at once, each picture's pixels and each clip's samples only when first asked for, so a run
// holds what it draws and plays, not the whole library.
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>
#include "platform/AudioClip.h"
#include "platform/Image.h"

namespace ContentCache {

/// The folder of the cache files; empty when there is none or the cache is switched off.
std::string Folder();
/// What identifies this build's content.
std::string BuildKey();
/// The cache file of one kind of content ("art", "sound") for this program: one per program, so
/// the game and its test program do not keep replacing each other's files.
std::string FileFor(const std::string& kind);

/// The pictures of a cache file, each read from the file the first time it is asked for.
class PictureFile final : public ImageSource {
public:
    /// Null when the file is missing, of another build or damaged anywhere in its index.
    static std::unique_ptr<PictureFile> Open(const std::string& path, const std::string& key);
    ~PictureFile();
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    size_t Count() const { return m_entries.size(); }
    const std::string& Name(size_t index) const { return m_entries[index].name; }
    /// Reads the picture on first use; a read that fails leaves it transparent, at its size.
    const Image& Decoded(size_t index) const override;
    size_t DecodedCount() const override;

private:
    struct Entry {
        std::string name;
        uint64_t offset = 0;
        mutable Image image;           // its size from the index; pixels once decoded
        mutable std::once_flag read;
    };
    PictureFile() = default;
    int m_fd = -1;
    std::vector<Entry> m_entries;
    mutable std::atomic<size_t> m_decoded{0};
};

/// The clips of a cache file, each read from the file the first time it is played.
class ClipFile final : public ClipSource {
public:
    static std::unique_ptr<ClipFile> Open(const std::string& path, const std::string& key);
    ~ClipFile();
    ClipFile(const ClipFile&) = delete;
    ClipFile& operator=(const ClipFile&) = delete;

    /// The clips, their samples left in the file (each says how many it has).
    std::vector<AudioClip> Clips() const;
    /// Reads the samples on first use; a read that fails leaves them silent, at their length.
    const std::vector<float>& Samples(size_t index) const override;
    size_t DecodedCount() const;

private:
    struct Entry {
        std::string name;
        int sampleRate = 0;
        uint64_t offset = 0;
        size_t count = 0;
        mutable std::vector<float> samples;
        mutable std::once_flag read;
    };
    ClipFile() = default;
    int m_fd = -1;
    std::vector<Entry> m_entries;
    mutable std::atomic<size_t> m_decoded{0};
};

/// Every picture of the file, read at once.
bool LoadImages(const std::string& path, const std::string& key, std::vector<std::pair<std::string, Image>>& out);
void SaveImages(const std::string& path, const std::string& key, const std::vector<std::pair<std::string, const Image*>>& images);
/// Every clip of the file with its samples, read at once.
bool LoadClips(const std::string& path, const std::string& key, std::vector<AudioClip>& out);
void SaveClips(const std::string& path, const std::string& key, const std::vector<const AudioClip*>& clips);

}  // namespace ContentCache
