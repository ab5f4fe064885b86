// What the engine knows of the game's saved values: ints and floats by key, read and written on
// the main thread. Components reach it through Component::store(); the game's progress store
// implements it (when and how the values reach the disk is the store's business).
#pragma once
#include <cstdint>
#include <string_view>

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    /// A key never written, erased, or written with the other type reads `fallback`.
    virtual int32_t ReadInt(std::string_view key, int32_t fallback = 0) const = 0;
    virtual float ReadFloat(std::string_view key, float fallback = 0.f) const = 0;
    /// False when the store refuses the key (an empty one, say).
    virtual bool WriteInt(std::string_view key, int32_t value) = 0;
    virtual bool WriteFloat(std::string_view key, float value) = 0;
    /// Forgets every key.
    virtual void EraseAll() = 0;
};
