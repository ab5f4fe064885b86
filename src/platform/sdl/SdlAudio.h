// The desktop audio device: one float32 stereo output at 44100 Hz whose callback asks a mixing
// function for each buffer (the software Mixer's Mix plugs in directly).
//
// Usage
//   SdlAudio audio;
//   audio.Open([&](float* out, int frames, int rate) { mixer.Mix(out, frames, rate); }, engine.log);
//
// The mixing function runs on SDL's audio thread: it must lock what it shares with the game
// (the Mixer does). `out` holds frames × 2 interleaved floats (left, right), zeroed before the
// call. When no device can be opened (no sound card, a CI machine) Open logs a warning and
// returns false; the game then runs silent, its audio sources still keeping time.
#pragma once
#include <cstdint>
#include <functional>

class Log;

class SdlAudio {
public:
    using MixFunction = std::function<void(float* out, int frames, int rate)>;
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    SdlAudio() = default;
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool Open(MixFunction mix, Log& log);
    /// Stops the callback; after it returns the mixing function is no longer called.
    void Close();
    bool isOpen() const { return m_device != 0; }

private:
    static void Callback(void* self, uint8_t* stream, int bytes);
    MixFunction m_mix;
    uint32_t m_device = 0;        // SDL_AudioDeviceID
    bool m_started = false;
};
