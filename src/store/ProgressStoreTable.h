// The progress store's values in memory: an open-addressing hash table over a vector of entries,
// so a read is one hash, usually one probe and one key compare.
//
// Keys are never removed one by one (only all at once, by Clear()), so an entry keeps its index
// until Clear(): the store's list of changed keys holds indices.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "store/ProgressStore.h"

class ProgressStoreTable {
public:
    struct Value {
        ProgressStore::Type type;
        uint32_t bits;       ///< the int32, or the float's bits: an unchanged write is one compare
        bool dirty;          ///< changed since the last commit
    };
    struct Entry {
        std::string key;
        uint64_t hash;
        Value value;
    };
    static constexpr uint32_t kMissing = UINT32_MAX;

    /// The index of `key`'s entry, or kMissing. Inline: it is the whole cost of a read.
    [[gnu::always_inline]] uint32_t Find(std::string_view key) const {
        if (m_slots.empty()) return kMissing;
        const uint64_t hash = Hash(key);
        const size_t mask = m_slots.size() - 1;
        for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const uint32_t stored = m_slots[slot];
            if (stored == 0) return kMissing;
            const Entry& entry = m_entries[stored - 1];
            if (entry.hash == hash && SameKey(entry.key, key)) return stored - 1;
        }
    }
    /// Adds an entry for a key that Find() did not find; returns its index.
    uint32_t Insert(std::string_view key, const Value& value);

    Entry& operator[](uint32_t index) { return m_entries[index]; }
    const Entry& operator[](uint32_t index) const { return m_entries[index]; }
    const std::vector<Entry>& Entries() const { return m_entries; }

    void Reserve(size_t count);
    void Clear();

private:
    // Keys are short ("coinsCount"): two overlapping loads and a few multiplies hash them several
    // times faster than std::hash, which alone would cost most of a read.
    static uint64_t Hash(std::string_view key) {
        const char* p = key.data();
        const size_t n = key.size();
        uint64_t a = 0;
        uint64_t b = 0;
        if (n >= 8) {
            a = Load8(p);
            for (size_t i = 8; i + 8 < n; i += 8) {
                a = (a ^ Load8(p + i)) * 0x9e3779b97f4a7c15ull;
                a ^= a >> 32;
            }
            b = Load8(p + n - 8);
        } else if (n >= 4) {
            a = Load4(p);
            b = Load4(p + n - 4);
        } else if (n > 0) {
            a = uint64_t(uint8_t(p[0])) << 16 | uint64_t(uint8_t(p[n / 2])) << 8 | uint8_t(p[n - 1]);
        }
        uint64_t h = (a * 0xa0761d6478bd642full) ^ std::rotl(b * 0xe7037ed1a0b428dbull, 31) ^ n;
        h ^= h >> 29;
        h *= 0xbf58476d1ce4e5b9ull;
        return h ^ (h >> 32);
    }
    // Byte for byte, with the same overlapping loads: a library memcmp call costs more than
    // the rest of a read for keys this short.
    static bool SameKey(std::string_view a, std::string_view b) {
        const size_t n = a.size();
        if (n != b.size()) return false;
        if (n < 4) return a == b;
        if (n < 8) return Load4(a.data()) == Load4(b.data()) && Load4(a.data() + n - 4) == Load4(b.data() + n - 4);
        for (size_t i = 0; i + 8 < n; i += 8)
            if (Load8(a.data() + i) != Load8(b.data() + i)) return false;
        return Load8(a.data() + n - 8) == Load8(b.data() + n - 8);
    }
    static uint32_t Load4(const char* p) {
        uint32_t word;
        std::memcpy(&word, p, 4);
        return word;
    }
    static uint64_t Load8(const char* p) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        return word;
    }
    void Rebuild(size_t slots);

    std::vector<Entry> m_entries;
    // Entry index + 1 per slot, 0 for a free slot; a power of two at most half full.
    std::vector<uint32_t> m_slots;
};
