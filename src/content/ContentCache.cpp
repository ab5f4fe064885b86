#include "content/ContentCache.h"
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace ContentCache {
namespace {
constexpr char kImagesMagic[8] = {'Z', 'B', 'A', 'R', 'T', '0', '0', '1'};
constexpr char kClipsMagic[8] = {'Z', 'B', 'S', 'N', 'D', '0', '0', '1'};
constexpr uint32_t kMaxSide = 4096;
constexpr uint64_t kMaxSamples = 1u << 24;

// The file mapped read-only for as long as it is parsed: no copy of what is only read once.
class Mapped {
public:
    explicit Mapped(const std::string& path) {
        int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat st {};
        if (fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size < (off_t(256) << 20)) {
            void* p = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) { m_data = static_cast<const char*>(p); m_size = size_t(st.st_size); }
        }
        close(fd);
    }
    ~Mapped() { if (m_data) munmap(const_cast<char*>(m_data), m_size); }
    Mapped(const Mapped&) = delete;
    Mapped& operator=(const Mapped&) = delete;
    const char* data() const { return m_data; }
    size_t size() const { return m_size; }
    /// Drops the pages before `offset` from memory: once copied they are not read again, and
    /// the peak of a start-up stays the copy alone.
    void Release(size_t offset) {
        size_t page = size_t(sysconf(_SC_PAGESIZE));
        size_t end = offset / page * page;
        if (end > m_released) {
            madvise(const_cast<char*>(m_data) + m_released, end - m_released, MADV_DONTNEED);
            m_released = end;
        }
    }

private:
    const char* m_data = nullptr;
    size_t m_size = 0;
    size_t m_released = 0;
};

// Reads forward through the mapping; any read past its end fails the whole file.
struct Reader {
    const char* data;
    size_t size;
    size_t at = 0;
    bool ok = true;
    const char* Take(size_t n) {
        if (!ok || n > size - at) { ok = false; return nullptr; }
        const char* p = data + at;
        at += n;
        return p;
    }
    bool Bytes(void* to, size_t n) {
        const char* p = Take(n);
        if (p) std::memcpy(to, p, n);
        return p != nullptr;
    }
    uint32_t U32() { uint32_t v = 0; Bytes(&v, 4); return v; }
    std::string Text() {
        uint32_t n = U32();
        if (!ok || n > 4096) { ok = false; return {}; }
        const char* p = Take(n);
        return p ? std::string(p, n) : std::string();
    }
};

struct Writer {
    std::string bytes;
    void Raw(const void* p, size_t n) { bytes.append(static_cast<const char*>(p), n); }
    void U32(uint32_t v) { Raw(&v, 4); }
    void Text(const std::string& s) { U32(uint32_t(s.size())); Raw(s.data(), s.size()); }
};

bool Header(Reader& r, const char (&magic)[8], const std::string& key) {
    char m[8];
    return r.Bytes(m, 8) && std::memcmp(m, magic, 8) == 0 && r.Text() == key && r.ok;
}

// Written beside the target, then renamed over it: a reader never sees half a file.
void WriteAtomically(const std::string& path, const std::string& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string tmp = path + ".tmp" + std::to_string(getpid());
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f || !f.write(bytes.data(), std::streamsize(bytes.size()))) { std::filesystem::remove(tmp, ec); return; }
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) std::filesystem::remove(tmp, ec);
}
}  // namespace

std::string Folder() {
    const char* off = std::getenv("ZORBLET_NO_CONTENT_CACHE");
    if (off && *off && std::strcmp(off, "0") != 0) return "";
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::string(xdg) + "/zorblet";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.cache/zorblet";
    return "";
}

std::string BuildKey() {
    struct stat st {};
    if (stat("/proc/self/exe", &st) != 0) return "";
    return std::to_string(st.st_size) + "-" + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}

std::string FileFor(const std::string& kind) {
    std::string folder = Folder();
    if (folder.empty()) return "";
    std::error_code ec;
    std::string program = std::filesystem::read_symlink("/proc/self/exe", ec).filename().string();
    if (ec || program.empty()) program = "zorblet";
    return folder + "/" + kind + "-" + program + ".bin";
}

bool LoadImages(const std::string& path, const std::string& key, std::vector<std::pair<std::string, Image>>& out) {
    if (key.empty()) return false;
    Mapped file(path);
    if (!file.data()) return false;
    Reader r{file.data(), file.size()};
    if (!Header(r, kImagesMagic, key)) return false;
    uint32_t count = r.U32();
    if (!r.ok || count > 10000) return false;
    std::vector<std::pair<std::string, Image>> images;
    images.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        std::string name = r.Text();
        uint32_t w = r.U32(), h = r.U32();
        if (!r.ok || w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
        const char* px = r.Take(size_t(w) * h * sizeof(uint32_t));
        if (!px) return false;
        Image img;
        img.width = int(w);
        img.height = int(h);
        img.pixels.resize(size_t(w) * h);
        std::memcpy(img.pixels.data(), px, img.pixels.size() * sizeof(uint32_t));
        images.emplace_back(std::move(name), std::move(img));
        file.Release(r.at);
    }
    if (r.at != file.size()) return false;
    out = std::move(images);
    return true;
}

void SaveImages(const std::string& path, const std::string& key, const std::vector<std::pair<std::string, const Image*>>& images) {
    if (key.empty()) return;
    Writer w;
    w.Raw(kImagesMagic, 8);
    w.Text(key);
    w.U32(uint32_t(images.size()));
    for (auto& [name, img] : images) {
        w.Text(name);
        w.U32(uint32_t(img->width));
        w.U32(uint32_t(img->height));
        w.Raw(img->pixels.data(), img->pixels.size() * sizeof(uint32_t));
    }
    WriteAtomically(path, w.bytes);
}

bool LoadClips(const std::string& path, const std::string& key, std::vector<AudioClip>& out) {
    if (key.empty()) return false;
    Mapped file(path);
    if (!file.data()) return false;
    Reader r{file.data(), file.size()};
    if (!Header(r, kClipsMagic, key)) return false;
    uint32_t count = r.U32();
    if (!r.ok || count > 1000) return false;
    std::vector<AudioClip> clips(count);
    for (AudioClip& c : clips) {
        c.name = r.Text();
        c.sampleRate = int(r.U32());
        uint32_t n = r.U32();
        if (!r.ok || c.sampleRate <= 0 || n > kMaxSamples) return false;
        c.samples.resize(n);
        if (!r.Bytes(c.samples.data(), size_t(n) * sizeof(float))) return false;
        file.Release(r.at);
    }
    if (r.at != file.size()) return false;
    out = std::move(clips);
    return true;
}

void SaveClips(const std::string& path, const std::string& key, const std::vector<const AudioClip*>& clips) {
    if (key.empty()) return;
    Writer w;
    w.Raw(kClipsMagic, 8);
    w.Text(key);
    w.U32(uint32_t(clips.size()));
    for (const AudioClip* c : clips) {
        w.Text(c->name);
        w.U32(uint32_t(c->sampleRate));
        w.U32(uint32_t(c->samples.size()));
        w.Raw(c->samples.data(), c->samples.size() * sizeof(float));
    }
    WriteAtomically(path, w.bytes);
}

}  // namespace ContentCache
