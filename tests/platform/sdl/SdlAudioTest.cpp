#include <gtest/gtest.h>
#include <SDL.h>
#include <atomic>
#include <chrono>
#include <thread>
#include "platform/Log.h"
#include "platform/sdl/SdlAudio.h"

// SDL's dummy audio driver pulls buffers like a sound card and throws them away.

TEST(SdlAudio, AsksTheMixerForStereoBuffersAtFortyFourKilohertz) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    Log log;
    std::atomic<int> calls{0}, badRate{0}, dirty{0};
    std::atomic<long> frames{0};
    SdlAudio audio;
    ASSERT_TRUE(audio.Open([&](float* out, int n, int rate) {
        if (rate != SdlAudio::kRate) ++badRate;
        // Whatever the previous call left must not play again.
        for (int i = 0; i < n * 2; ++i) if (out[i] != 0) { ++dirty; break; }
        for (int i = 0; i < n * 2; ++i) out[i] = 0.25f;
        frames += n;
        ++calls;
    }, log)) << (log.Lines().empty() ? "" : log.Lines().back().text);
    for (int i = 0; i < 200 && calls < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    audio.Close();
    int afterClose = calls;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_GE(afterClose, 3);
    EXPECT_EQ(calls.load(), afterClose) << "no call once closed";
    EXPECT_EQ(badRate.load(), 0);
    EXPECT_EQ(dirty.load(), 0);
    // 1024 frames of two floats each: a bytes-to-frames slip would double or halve it.
    EXPECT_EQ(frames.load(), 1024L * calls.load());
}

TEST(SdlAudio, RunsSilentWithAWarningWhenNoDeviceOpens) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    Log log;
    SdlAudio audio;
    EXPECT_FALSE(audio.Open([](float*, int, int) {}, log));
    EXPECT_FALSE(audio.isOpen());
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back().level, LogLevel::Warning);
    EXPECT_NE(log.Lines().back().text.find("silent"), std::string::npos);
}
