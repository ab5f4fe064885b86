/*
 * Opens SDL's default audio device and fills each buffer through the mixing function, which Open
 * stores before the device exists and Close clears only once the device is gone, so the callback
 * never sees it change.
 */
#include "platform/sdl/SdlAudio.h"
#include <cstring>
#include <string>
#include <SDL.h>
#include "platform/Log.h"

SdlAudio::~SdlAudio() { Close(); }

bool SdlAudio::Open(MixFunction mix, Log& log) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Warning(std::string("No audio device, playing silent: ") + SDL_GetError());
        return false;
    }
    m_started = true;
    m_mix = std::move(mix);
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;   // about 23 ms: short enough for taps, long enough not to crackle
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    // No changes allowed: SDL converts to whatever the hardware wants.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_device == 0) {
        log.Warning(std::string("No audio device, playing silent: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

// Also cleans up after an Open that failed half way: m_started and m_device are tested apart,
// because the subsystem can be running with no device.
void SdlAudio::Close() {
    if (m_device != 0) {
        SDL_CloseAudioDevice(m_device);   // waits for a running callback
        m_device = 0;
    }
    if (m_started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_started = false;
    m_mix = nullptr;
}

void SdlAudio::Callback(void* self, uint8_t* stream, int bytes) {
    auto* a = static_cast<SdlAudio*>(self);
    std::memset(stream, 0, size_t(bytes));
    // A frame is one float per channel, 8 bytes here, so a buffer of 8192 bytes asks for 1024
    // frames.
    int frames = bytes / int(sizeof(float) * kChannels);
    if (a->m_mix && frames > 0) a->m_mix(reinterpret_cast<float*>(stream), frames, kRate);
}
