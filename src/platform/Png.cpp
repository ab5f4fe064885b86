#include "platform/Png.h"
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <memory>

// [SECTION] checksums
// [SECTION] deflate: fixed-Huffman LZ77 writer
// [SECTION] inflate: stored and fixed-Huffman reader
// [SECTION] PNG chunks

namespace {
void SetError(std::string* error, const char* text) {
    if (error) *error = text;
}

// [SECTION] checksums -------------------------------------------------------------------------

const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// [SECTION] deflate ---------------------------------------------------------------------------

constexpr int kLengthBase[29] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistBase[30] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385,
                               513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr int kWindow = 32768;
constexpr int kMinMatch = 3, kMaxMatch = 258;
constexpr int kMaxChain = 48;   // enough for screenshots; deeper searches buy little here

class BitWriter {
public:
    std::vector<uint8_t>& out;
    explicit BitWriter(std::vector<uint8_t>& o) : out(o) {}
    // Deflate packs from the least significant bit.
    void Bits(uint32_t value, int count) {
        m_acc |= uint64_t(value) << m_count;
        m_count += count;
        while (m_count >= 8) {
            out.push_back(uint8_t(m_acc));
            m_acc >>= 8;
            m_count -= 8;
        }
    }
    // Huffman codes are defined from their most significant bit.
    void Code(uint32_t code, int length) {
        uint32_t r = 0;
        for (int i = 0; i < length; ++i) r |= ((code >> i) & 1u) << (length - 1 - i);
        Bits(r, length);
    }
    void Flush() {
        if (m_count > 0) out.push_back(uint8_t(m_acc));
        m_acc = 0;
        m_count = 0;
    }

private:
    uint64_t m_acc = 0;
    int m_count = 0;
};

void FixedLiteral(BitWriter& w, int symbol) {
    if (symbol < 144) w.Code(uint32_t(0x30 + symbol), 8);
    else if (symbol < 256) w.Code(uint32_t(0x190 + symbol - 144), 9);
    else if (symbol < 280) w.Code(uint32_t(symbol - 256), 7);
    else w.Code(uint32_t(0xC0 + symbol - 280), 8);
}

void FixedMatch(BitWriter& w, int length, int distance) {
    int li = 28;
    while (kLengthBase[li] > length) --li;
    FixedLiteral(w, 257 + li);
    w.Bits(uint32_t(length - kLengthBase[li]), kLengthExtra[li]);
    int di = 29;
    while (kDistBase[di] > distance) --di;
    w.Code(uint32_t(di), 5);
    w.Bits(uint32_t(distance - kDistBase[di]), kDistExtra[di]);
}

uint32_t Hash3(const uint8_t* p) { return ((uint32_t(p[0]) << 10) ^ (uint32_t(p[1]) << 5) ^ p[2]) & 0x7FFF; }

// [SECTION] inflate ---------------------------------------------------------------------------

class BitReader {
public:
    BitReader(const uint8_t* d, size_t n) : m_data(d), m_size(n) {}
    bool Bits(int count, uint32_t& value) {
        value = 0;
        for (int i = 0; i < count; ++i) {
            if (m_pos >= m_size) return false;
            uint32_t bit = (m_data[m_pos] >> m_bit) & 1u;
            value |= bit << i;
            if (++m_bit == 8) { m_bit = 0; ++m_pos; }
        }
        return true;
    }
    // One bit of a Huffman code, most significant first.
    bool CodeBit(uint32_t& code) {
        uint32_t b;
        if (!Bits(1, b)) return false;
        code = (code << 1) | b;
        return true;
    }
    void AlignToByte() {
        if (m_bit != 0) { m_bit = 0; ++m_pos; }
    }
    size_t pos() const { return m_pos; }
    void Skip(size_t n) { m_pos += n; }
    bool Has(size_t n) const { return m_pos <= m_size && m_size - m_pos >= n; }
    const uint8_t* here() const { return m_data + m_pos; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    int m_bit = 0;
};

bool FixedSymbol(BitReader& r, int& symbol) {
    uint32_t code = 0;
    for (int i = 0; i < 7; ++i) if (!r.CodeBit(code)) return false;
    if (code <= 0x17) { symbol = 256 + int(code); return true; }
    if (!r.CodeBit(code)) return false;
    if (code >= 0x30 && code <= 0xBF) { symbol = int(code) - 0x30; return true; }
    if (code >= 0xC0 && code <= 0xC7) { symbol = 280 + int(code) - 0xC0; return true; }
    if (!r.CodeBit(code)) return false;
    if (code >= 0x190 && code <= 0x1FF) { symbol = 144 + int(code) - 0x190; return true; }
    return false;
}

// [SECTION] PNG chunks ------------------------------------------------------------------------

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

uint32_t Get32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& body) {
    Put32(out, uint32_t(body.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    Put32(out, Png::Crc32(out.data() + start, out.size() - start));
}

uint8_t Paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return uint8_t(a);
    if (pb <= pc) return uint8_t(b);
    return uint8_t(c);
}
}  // namespace

uint32_t Png::Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    const auto& t = CrcTable();
    uint32_t c = crc ^ 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = t[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t Png::Adler32(const uint8_t* data, size_t size, uint32_t adler) {
    constexpr uint32_t kMod = 65521;
    uint32_t a = adler & 0xFFFF, b = adler >> 16;
    while (size > 0) {
        // 5552 bytes is the longest run whose sums cannot overflow 32 bits before the modulo.
        size_t n = size < 5552 ? size : 5552;
        size -= n;
        while (n--) { a += *data++; b += a; }
        a %= kMod;
        b %= kMod;
    }
    return (b << 16) | a;
}

std::vector<uint8_t> Png::Deflate(const uint8_t* data, size_t size) {
    std::vector<uint8_t> out;
    out.reserve(size / 4 + 64);
    out.push_back(0x78);   // deflate, 32 KiB window
    out.push_back(0x01);   // no dictionary; (0x78 * 256 + 0x01) % 31 == 0
    BitWriter w(out);
    w.Bits(1, 1);          // one final block
    w.Bits(1, 2);          // fixed Huffman codes

    std::vector<int32_t> head(1 << 15, -1), prev(kWindow, -1);
    auto insert = [&](size_t i) {
        if (i + kMinMatch > size) return;
        uint32_t h = Hash3(data + i);
        prev[i % kWindow] = head[h];
        head[h] = int32_t(i);
    };
    size_t i = 0;
    while (i < size) {
        int bestLen = 0, bestDist = 0;
        if (i + kMinMatch <= size) {
            int32_t cand = head[Hash3(data + i)];
            size_t maxLen = std::min<size_t>(kMaxMatch, size - i);
            for (int chain = 0; cand >= 0 && chain < kMaxChain; ++chain) {
                size_t dist = i - size_t(cand);
                if (dist > size_t(kWindow - 1) || dist == 0) break;
                const uint8_t* a = data + cand;
                const uint8_t* b = data + i;
                size_t len = 0;
                while (len < maxLen && a[len] == b[len]) ++len;
                if (int(len) > bestLen) {
                    bestLen = int(len);
                    bestDist = int(dist);
                    if (len == maxLen) break;
                }
                int32_t next = prev[size_t(cand) % kWindow];
                if (next >= cand) break;   // the slot was reused by a newer position
                cand = next;
            }
        }
        if (bestLen >= kMinMatch) {
            FixedMatch(w, bestLen, bestDist);
            for (int k = 0; k < bestLen; ++k) insert(i + size_t(k));
            i += size_t(bestLen);
        } else {
            FixedLiteral(w, data[i]);
            insert(i);
            ++i;
        }
    }
    FixedLiteral(w, 256);
    w.Flush();
    Put32(out, Adler32(data, size));
    return out;
}

bool Png::Inflate(const uint8_t* data, size_t size, std::vector<uint8_t>& out, size_t maxOut, std::string* error) {
    out.clear();
    if (size < 6) { SetError(error, "zlib stream too short"); return false; }
    if ((data[0] & 0x0F) != 8 || ((data[0] << 8) | data[1]) % 31 != 0 || (data[1] & 0x20)) {
        SetError(error, "not a plain zlib stream");
        return false;
    }
    BitReader r(data + 2, size - 2);
    uint32_t final = 0;
    while (!final) {
        uint32_t type;
        if (!r.Bits(1, final) || !r.Bits(2, type)) { SetError(error, "truncated block header"); return false; }
        if (type == 0) {
            r.AlignToByte();
            if (!r.Has(4)) { SetError(error, "truncated stored block"); return false; }
            const uint8_t* h = r.here();
            uint32_t len = uint32_t(h[0]) | (uint32_t(h[1]) << 8);
            uint32_t nlen = uint32_t(h[2]) | (uint32_t(h[3]) << 8);
            if ((len ^ 0xFFFF) != nlen) { SetError(error, "stored block length mismatch"); return false; }
            r.Skip(4);
            if (!r.Has(len)) { SetError(error, "truncated stored block"); return false; }
            if (out.size() + len > maxOut) { SetError(error, "picture data longer than its header says"); return false; }
            out.insert(out.end(), r.here(), r.here() + len);
            r.Skip(len);
        } else if (type == 1) {
            for (;;) {
                int sym;
                if (!FixedSymbol(r, sym)) { SetError(error, "bad or truncated code"); return false; }
                if (sym < 256) {
                    if (out.size() >= maxOut) { SetError(error, "picture data longer than its header says"); return false; }
                    out.push_back(uint8_t(sym));
                    continue;
                }
                if (sym == 256) break;
                int li = sym - 257;
                if (li >= 29) { SetError(error, "bad length code"); return false; }
                uint32_t extra, dcode, dextra;
                if (!r.Bits(kLengthExtra[li], extra)) { SetError(error, "truncated length"); return false; }
                size_t len = size_t(kLengthBase[li]) + extra;
                uint32_t code = 0;
                for (int k = 0; k < 5; ++k) if (!r.CodeBit(code)) { SetError(error, "truncated distance"); return false; }
                dcode = code;
                if (dcode >= 30) { SetError(error, "bad distance code"); return false; }
                if (!r.Bits(kDistExtra[dcode], dextra)) { SetError(error, "truncated distance"); return false; }
                size_t dist = size_t(kDistBase[dcode]) + dextra;
                if (dist > out.size()) { SetError(error, "distance before the start"); return false; }
                if (out.size() + len > maxOut) { SetError(error, "picture data longer than its header says"); return false; }
                size_t from = out.size() - dist;
                for (size_t k = 0; k < len; ++k) out.push_back(out[from + k]);
            }
        } else {
            SetError(error, type == 2 ? "dynamic Huffman blocks are not supported" : "bad block type");
            return false;
        }
    }
    r.AlignToByte();
    if (!r.Has(4)) { SetError(error, "missing checksum"); return false; }
    if (Get32(r.here()) != Adler32(out.data(), out.size())) { SetError(error, "checksum mismatch"); return false; }
    return true;
}

std::vector<uint8_t> Png::Encode(const Image& image) {
    const int w = image.width, h = image.height;
    std::vector<uint8_t> raw;
    raw.reserve(size_t(h) * (size_t(w) * 4 + 1));
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);   // no row filter: flat areas already repeat for the matcher
        for (int x = 0; x < w; ++x) {
            uint32_t p = image.At(x, y);
            raw.push_back(uint8_t(p >> 16));
            raw.push_back(uint8_t(p >> 8));
            raw.push_back(uint8_t(p));
            raw.push_back(uint8_t(p >> 24));
        }
    }
    std::vector<uint8_t> out(kSignature, kSignature + 8);
    std::vector<uint8_t> ihdr;
    Put32(ihdr, uint32_t(w));
    Put32(ihdr, uint32_t(h));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});   // 8 bits, RGBA, deflate, no filter set, no interlace
    PutChunk(out, "IHDR", ihdr);
    PutChunk(out, "IDAT", Deflate(raw.data(), raw.size()));
    PutChunk(out, "IEND", {});
    return out;
}

bool Png::Decode(const uint8_t* data, size_t size, Image& out, std::string* error) {
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0) { SetError(error, "not a PNG file"); return false; }
    size_t pos = 8;
    uint32_t w = 0, h = 0;
    int channels = 0;
    bool haveHeader = false, ended = false;
    std::vector<uint8_t> idat;
    while (pos + 12 <= size && !ended) {
        uint32_t len = Get32(data + pos);
        if (len > size - pos - 12) { SetError(error, "truncated chunk"); return false; }
        const uint8_t* type = data + pos + 4;
        const uint8_t* body = data + pos + 8;
        if (Get32(body + len) != Crc32(type, len + 4)) { SetError(error, "chunk checksum mismatch"); return false; }
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (len != 13) { SetError(error, "bad header"); return false; }
            w = Get32(body);
            h = Get32(body + 4);
            if (w == 0 || h == 0 || w > uint32_t(kMaxSide) || h > uint32_t(kMaxSide)) { SetError(error, "unsupported picture size"); return false; }
            if (body[8] != 8 || (body[9] != 6 && body[9] != 2) || body[10] != 0 || body[11] != 0 || body[12] != 0) {
                SetError(error, "only 8-bit RGB or RGBA pictures without interlacing are read");
                return false;
            }
            channels = body[9] == 6 ? 4 : 3;
            haveHeader = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            idat.insert(idat.end(), body, body + len);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        }
        pos += size_t(len) + 12;
    }
    if (!haveHeader || !ended) { SetError(error, "missing header or end"); return false; }
    const size_t stride = size_t(w) * size_t(channels);
    const size_t expected = size_t(h) * (stride + 1);
    std::vector<uint8_t> raw;
    if (!Inflate(idat.data(), idat.size(), raw, expected, error)) return false;
    if (raw.size() != expected) { SetError(error, "picture data shorter than its header says"); return false; }

    std::vector<uint8_t> prior(stride, 0), row(stride);
    Image img{int(w), int(h)};
    for (size_t y = 0; y < h; ++y) {
        const uint8_t* line = raw.data() + y * (stride + 1);
        uint8_t filter = line[0];
        if (filter > 4) { SetError(error, "bad row filter"); return false; }
        for (size_t x = 0; x < stride; ++x) {
            int a = x >= size_t(channels) ? row[x - size_t(channels)] : 0;
            int b = prior[x];
            int c = x >= size_t(channels) ? prior[x - size_t(channels)] : 0;
            int v = line[1 + x];
            switch (filter) {
            case 1: v += a; break;
            case 2: v += b; break;
            case 3: v += (a + b) / 2; break;
            case 4: v += Paeth(a, b, c); break;
            default: break;
            }
            row[x] = uint8_t(v);
        }
        for (size_t x = 0; x < w; ++x) {
            const uint8_t* p = row.data() + x * size_t(channels);
            uint32_t alpha = channels == 4 ? p[3] : 255u;
            img.At(int(x), int(y)) = (alpha << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        }
        prior.swap(row);
    }
    out = std::move(img);
    return true;
}

bool Png::Write(const std::string& path, const Image& image, std::string* error) {
    if (image.Empty() || image.pixels.size() != size_t(image.width) * size_t(image.height)) {
        SetError(error, "empty picture");
        return false;
    }
    std::vector<uint8_t> bytes = Encode(image);
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!f) { SetError(error, "cannot create the file"); return false; }
    if (std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) { SetError(error, "cannot write the file"); return false; }
    return true;
}

bool Png::Read(const std::string& path, Image& out, std::string* error) {
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!f) { SetError(error, "cannot open the file"); return false; }
    std::vector<uint8_t> bytes;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) {
        bytes.insert(bytes.end(), buf, buf + n);
        if (bytes.size() > (size_t(1) << 30)) { SetError(error, "file too large"); return false; }
    }
    return Decode(bytes.data(), bytes.size(), out, error);
}
