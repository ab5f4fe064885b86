// Small operations the game components share: sounds and music by scene object, the camera
// shake, vibration, named operations of components found at run time, counters in the store,
// numbers as text.
//
// Sounds, music and the camera are decoration: a scene without them plays on quietly and still.
// Scene fields and named objects a rule needs are reached through the Component helpers, which
// report what is missing.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

class AudioSource;
class Component;
class Engine;
class GameObject;
class KeyValueStore;

struct SceneCalls {
    /// Plays the audio source of the first active object named `objectName`, if there is one.
    static void PlaySound(Engine& e, std::string_view objectName);
    /// The music: the audio source on the main camera (nullptr when the scene has none).
    static AudioSource* Music(Engine& e);
    /// The camera shake (`Tremblement`), run by `owner`: the main camera to (0.12, 0.12), then
    /// (-0.12, 0.12), 0.05 s each, then back to rest at (0, 0) — also when the shake is cut short
    /// because `owner`'s object was switched off.
    static void Tremblement(Component& owner);
    /// Vibrates the device unless the player switched vibration off ("Vib" 1).
    static void Vibrate(Engine& e, const KeyValueStore& store);
    /// Calls the operation of that name listed by the component of class `className` on `o`.
    /// False when there is no such component or operation.
    static bool CallOperation(GameObject* o, std::string_view className, std::string_view operation);
    /// Reads an integer counter, adds `delta` without overflowing, writes it back; returns the new value.
    static int32_t AddToInt(KeyValueStore& store, std::string_view key, int32_t delta);
    static int32_t AddSaturated(int32_t a, int32_t b);
    /// The fewest digits that read back as `v`, as a plain decimal ("30", "22.5", "100000",
    /// "0.0001"); magnitudes from 1e15 up or below 1e-4 in exponent form ("1e+20", "1.5e-07").
    /// The one number-to-text of the game, its logs, the console and the store command.
    static std::string FloatText(float v);
};
