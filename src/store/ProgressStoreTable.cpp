/*
 * Appends entries to a vector and refills the slot array from them when it must grow, so growth
 * never changes an entry's index.
 */
#include "store/ProgressStoreTable.h"

#include <algorithm>
#include <bit>

namespace {

constexpr size_t kFirstSlots = 256;   // the game keeps about a hundred keys

}  // namespace

uint32_t ProgressStoreTable::Insert(std::string_view key, const Value& value) {
    // Before probing, since growth changes the mask: with 256 slots the 128th key still fits, the
    // 129th doubles them.
    if ((m_entries.size() + 1) * 2 > m_slots.size()) Rebuild(std::max(kFirstSlots, m_slots.size() * 2));
    const uint64_t hash = Hash(key);
    const size_t mask = m_slots.size() - 1;
    size_t slot = hash & mask;
    while (m_slots[slot] != 0) slot = (slot + 1) & mask;
    m_entries.push_back({std::string(key), hash, value});
    m_slots[slot] = uint32_t(m_entries.size());
    return uint32_t(m_entries.size() - 1);
}

void ProgressStoreTable::Reserve(size_t count) {
    m_entries.reserve(count);
    // Masking needs a power of two: 300 keys give 1024 slots.
    if (count * 2 > m_slots.size()) Rebuild(std::bit_ceil(std::max(kFirstSlots, count * 2)));
}

void ProgressStoreTable::Clear() {
    m_entries.clear();
    // Slots keep their number, so refilling to the old size needs no rebuild.
    std::fill(m_slots.begin(), m_slots.end(), 0u);
}

void ProgressStoreTable::Rebuild(size_t slots) {
    m_slots.assign(slots, 0u);
    const size_t mask = slots - 1;
    // Keys are distinct and their hashes stored, so none is rehashed or compared.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        size_t slot = m_entries[i].hash & mask;
        while (m_slots[slot] != 0) slot = (slot + 1) & mask;
        m_slots[slot] = uint32_t(i + 1);
    }
}
