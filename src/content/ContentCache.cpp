/*
 * Stores pictures and clips in two binary files of one layout: a magic, the build key, an entry
 * count, then for each entry a few fields followed directly by its raw data. Opening walks those
 * fields with an IndexReader, notes where each entry's data lies and hands the descriptor on to a
 * PictureFile or ClipFile. These read an entry's data at its first request, under a once_flag, and
 * keep it. The Save functions write the fields in the order the Open functions read them, so the
 * two sides must change together.
 */
#include "content/ContentCache.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include "platform/AtomicFile.h"

namespace ContentCache {
namespace {
constexpr char kImagesMagic[8] = {'Z', 'B', 'A', 'R', 'T', '0', '0', '1'};
constexpr char kClipsMagic[8] = {'Z', 'B', 'S', 'N', 'D', '0', '0', '1'};
// Bounds on what an index may claim, checked before a buffer is sized from it. At the limit a
// picture takes 4096 * 4096 * 4 bytes = 64 MiB, and a clip of 2^24 floats the same.
constexpr uint32_t kMaxSide = 4096;
constexpr uint64_t kMaxSamples = 1u << 24;

// Reads `bytes` at `offset` of the file, whole or not at all.
bool ReadAt(int fd, uint64_t offset, void* to, size_t bytes) {
    char* p = static_cast<char*>(to);
    while (bytes > 0) {
        // pread may deliver less than asked: of 100 bytes it can return 60, and the next round
        // asks for 40 at offset + 60. A return of 0 means the file ended early. The descriptor's
        // own position is not used, so threads reading different entries do not disturb each
        // other.
        ssize_t n = pread(fd, p, bytes, off_t(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        offset += uint64_t(n);
        bytes -= size_t(n);
    }
    return true;
}

// Walks a cache file's index forward, skipping the pixels and samples between its entries
// without reading them; any read or skip past the file's end fails the whole file. The fields of
// an entry are served from one read of the block they start in (one system call per entry, not
// one per field: a start-up reads a hundred entries).
class IndexReader {
public:
    explicit IndexReader(const std::string& path) : m_fd(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        struct stat st {};
        if (m_fd >= 0 && fstat(m_fd, &st) == 0 && st.st_size > 0) m_size = uint64_t(st.st_size);
        else ok = false;
    }
    ~IndexReader() { if (m_fd >= 0) close(m_fd); }
    IndexReader(const IndexReader&) = delete;
    IndexReader& operator=(const IndexReader&) = delete;

    // Once false it stays false and every later read or skip fails, so a caller can read several
    // fields and check once.
    bool ok = true;
    uint64_t at = 0;
    uint64_t size() const { return m_size; }
    /// Hands the open file over to the caller.
    int Release() { int fd = m_fd; m_fd = -1; return fd; }

    bool Skip(uint64_t n) {
        // `at` never passes m_size, so the subtraction cannot wrap; `at + n > m_size` could
        // overflow for a huge n.
        if (!ok || n > m_size - at) return ok = false;
        at += n;
        return true;
    }
    bool Bytes(void* to, size_t n) {
        if (!ok || n > m_size - at) return ok = false;
        if (n > sizeof(m_block)) {
            if (!ReadAt(m_fd, at, to, n)) return ok = false;
        } else {
            // With a block read at 5000 (512 bytes), a 4-byte field at 5100 is served from memory,
            // while one at 5510 would end at 5514, past 5512, and starts a new block at 5510. The
            // initial empty block makes the first read load one.
            if (at < m_blockAt || at + n > m_blockAt + m_blockSize) {
                // The block starting here, as much of it as the file holds.
                m_blockAt = at;
                m_blockSize = size_t(std::min<uint64_t>(sizeof(m_block), m_size - at));
                if (!ReadAt(m_fd, m_blockAt, m_block, m_blockSize)) return ok = false;
            }
            std::memcpy(to, m_block + (at - m_blockAt), n);
        }
        at += n;
        return true;
    }
    // Gives 0 when the read fails, so `ok` must be checked before the value is used. The bytes are
    // in the machine's own order, as Writer puts them.
    uint32_t U32() { uint32_t v = 0; Bytes(&v, 4); return v; }
    std::string Text() {
        uint32_t n = U32();
        if (!ok || n > 4096) { ok = false; return {}; }
        std::string s(n, '\0');
        return Bytes(s.data(), n) ? s : std::string();
    }

private:
    int m_fd;
    uint64_t m_size = 0;
    char m_block[512];
    uint64_t m_blockAt = 0;
    size_t m_blockSize = 0;
};

// Straight to the file: a picture library is not copied into memory once more to be saved.
struct Writer {
    std::ostream& out;
    void Raw(const void* p, size_t n) { out.write(static_cast<const char*>(p), std::streamsize(n)); }
    void U32(uint32_t v) { Raw(&v, 4); }
    void Text(const std::string& s) { U32(uint32_t(s.size())); Raw(s.data(), s.size()); }
};

bool Header(IndexReader& r, const char (&magic)[8], const std::string& key) {
    char m[8];
    // Text also returns an empty string on failure, so the last check keeps a failed read from
    // passing as a matching empty key.
    return r.Bytes(m, 8) && std::memcmp(m, magic, 8) == 0 && r.Text() == key && r.ok;
}

// Written beside the target, then renamed over it: a reader never sees half a file.
template <class Fill>
void WriteAtomically(const std::string& path, Fill fill) {
    ::WriteAtomically(path, [&](std::ostream& f) {
        Writer w{f};
        fill(w);
    });
}
}  // namespace

std::string Folder() {
    const char* off = std::getenv("ZORBLET_NO_CONTENT_CACHE");
    // Unset, empty or "0" leaves the cache on; any other value switches it off.
    if (off && *off && std::strcmp(off, "0") != 0) return "";
    // A relative XDG_CACHE_HOME is invalid and ignored, as a relative HOME is.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/zorblet";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return std::string(home) + "/.cache/zorblet";
    return "";
}

std::string BuildKey() {
    struct stat st {};
    if (stat("/proc/self/exe", &st) != 0) return "";
    // A program of 1048576 bytes changed at second 100, nanosecond 5 gives "1048576-100.5". The
    // empty key returned when stat fails is refused by Open and Save alike, so no cache is used
    // then.
    return std::to_string(st.st_size) + "-" + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}

std::string FileFor(const std::string& kind) {
    std::string folder = Folder();
    if (folder.empty()) return "";
    std::error_code ec;
    // For kind "art" and a program file named "game" the result ends in "/art-game.bin". The
    // error_code overload does not throw on a failed link read; the fixed name below takes over.
    std::string program = std::filesystem::read_symlink("/proc/self/exe", ec).filename().string();
    if (ec || program.empty()) program = "zorblet";
    return folder + "/" + kind + "-" + program + ".bin";
}

std::unique_ptr<PictureFile> PictureFile::Open(const std::string& path, const std::string& key) {
    if (key.empty()) return nullptr;
    // Only the index is read here: the pixels between its entries are skipped.
    IndexReader r(path);
    // This and the other early returns leave the descriptor with `r`, whose destructor closes it.
    if (!Header(r, kImagesMagic, key)) return nullptr;
    uint32_t count = r.U32();
    if (!r.ok || count > 10000) return nullptr;
    std::vector<Entry> entries(count);
    for (Entry& e : entries) {
        e.name = r.Text();
        uint32_t w = r.U32(), h = r.U32();
        if (!r.ok || w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return nullptr;
        e.offset = r.at;
        e.image.width = int(w);
        e.image.height = int(h);
        if (!r.Skip(uint64_t(w) * h * sizeof(uint32_t))) return nullptr;
    }
    // The last entry must end exactly at the end of the file; leftover bytes reject it as a short
    // file would.
    if (r.at != r.size()) return nullptr;
    std::unique_ptr<PictureFile> f(new PictureFile());
    f->m_fd = r.Release();
    // Entry holds a once_flag, which can be neither copied nor moved. The vector is therefore
    // built at its final size, and swap exchanges the buffers without touching the elements.
    f->m_entries.swap(entries);
    return f;
}

PictureFile::~PictureFile() { if (m_fd >= 0) close(m_fd); }

const Image& PictureFile::Decoded(size_t index) const {
    const Entry& e = m_entries[index];
    // Threads asking for the same picture wait here until the first has filled it. m_entries does
    // not change after Open, so the returned reference stays valid as long as this object. A
    // failed read may have filled part of the buffer, hence the fill of the whole of it; it is not
    // tried again.
    std::call_once(e.read, [&] {
        e.image.pixels.resize(size_t(e.image.width) * size_t(e.image.height));
        if (!ReadAt(m_fd, e.offset, e.image.pixels.data(), e.image.pixels.size() * sizeof(uint32_t)))
            std::fill(e.image.pixels.begin(), e.image.pixels.end(), 0u);
        ++m_decoded;
    });
    return e.image;
}

size_t PictureFile::DecodedCount() const { return m_decoded; }

std::unique_ptr<ClipFile> ClipFile::Open(const std::string& path, const std::string& key) {
    if (key.empty()) return nullptr;
    IndexReader r(path);
    if (!Header(r, kClipsMagic, key)) return nullptr;
    uint32_t count = r.U32();
    if (!r.ok || count > 1000) return nullptr;
    std::vector<Entry> entries(count);
    for (Entry& e : entries) {
        e.name = r.Text();
        e.sampleRate = int(r.U32());
        uint32_t n = r.U32();
        // A stored rate too large for int turns negative and is refused here too. A clip with no
        // samples is accepted, unlike a picture with an empty side.
        if (!r.ok || e.sampleRate <= 0 || n > kMaxSamples) return nullptr;
        e.offset = r.at;
        e.count = n;
        if (!r.Skip(uint64_t(n) * sizeof(float))) return nullptr;
    }
    if (r.at != r.size()) return nullptr;
    std::unique_ptr<ClipFile> f(new ClipFile());
    f->m_fd = r.Release();
    f->m_entries.swap(entries);
    return f;
}

ClipFile::~ClipFile() { if (m_fd >= 0) close(m_fd); }

std::vector<AudioClip> ClipFile::Clips() const {
    std::vector<AudioClip> clips(m_entries.size());
    for (size_t i = 0; i < clips.size(); ++i) {
        clips[i].name = m_entries[i].name;
        clips[i].sampleRate = m_entries[i].sampleRate;
        // A plain pointer back to this object: the ClipFile must outlive the clips that still read
        // through it.
        clips[i].source = this;
        clips[i].sourceIndex = i;
        clips[i].sourceLength = m_entries[i].count;
    }
    return clips;
}

const std::vector<float>& ClipFile::Samples(size_t index) const {
    const Entry& e = m_entries[index];
    std::call_once(e.read, [&] {
        e.samples.resize(e.count);
        if (!ReadAt(m_fd, e.offset, e.samples.data(), e.samples.size() * sizeof(float)))
            std::fill(e.samples.begin(), e.samples.end(), 0.f);
        ++m_decoded;
    });
    return e.samples;
}

size_t ClipFile::DecodedCount() const { return m_decoded; }

bool LoadImages(const std::string& path, const std::string& key, std::vector<std::pair<std::string, Image>>& out) {
    auto file = PictureFile::Open(path, key);
    if (!file) return false;
    std::vector<std::pair<std::string, Image>> images;
    images.reserve(file->Count());
    // Copies each picture, since the decoded ones go away with `file` at the end. `out` is
    // replaced only after the whole load, so a refused file leaves it as it was.
    for (size_t i = 0; i < file->Count(); ++i) images.emplace_back(file->Name(i), file->Decoded(i));
    out = std::move(images);
    return true;
}

void SaveImages(const std::string& path, const std::string& key, const std::vector<std::pair<std::string, const Image*>>& images) {
    if (key.empty()) return;
    WriteAtomically(path, [&](Writer& w) {
        w.Raw(kImagesMagic, 8);
        w.Text(key);
        w.U32(uint32_t(images.size()));
        for (auto& [name, img] : images) {
            w.Text(name);
            w.U32(uint32_t(img->width));
            w.U32(uint32_t(img->height));
            // Open skips width * height pixels of 4 bytes for this entry, so `pixels` must hold
            // exactly that many or the next entry is read from the wrong place.
            w.Raw(img->pixels.data(), img->pixels.size() * sizeof(uint32_t));
        }
    });
}

bool LoadClips(const std::string& path, const std::string& key, std::vector<AudioClip>& out) {
    auto file = ClipFile::Open(path, key);
    if (!file) return false;
    std::vector<AudioClip> clips = file->Clips();
    for (AudioClip& c : clips) {
        // The samples are copied into the clip while `file` still exists; then the source is
        // cleared, as it would dangle after the return.
        c.samples = c.Samples();
        c.source = nullptr;
    }
    out = std::move(clips);
    return true;
}

void SaveClips(const std::string& path, const std::string& key, const std::vector<const AudioClip*>& clips) {
    if (key.empty()) return;
    WriteAtomically(path, [&](Writer& w) {
        w.Raw(kClipsMagic, 8);
        w.Text(key);
        w.U32(uint32_t(clips.size()));
        for (const AudioClip* c : clips) {
            // Samples() instead of the `samples` field, which is left unfilled in clips that come
            // from ClipFile::Clips.
            const std::vector<float>& samples = c->Samples();
            w.Text(c->name);
            w.U32(uint32_t(c->sampleRate));
            w.U32(uint32_t(samples.size()));
            w.Raw(samples.data(), samples.size() * sizeof(float));
        }
    });
}

}  // namespace ContentCache
