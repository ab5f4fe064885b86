/*
 * Runs the mixer without a sound device: the helpers build clips in memory, Play starts them as
 * voices, and Mix fills a float buffer that is compared with values worked out by hand, while
 * Advance moves time on without output. A voice is followed by the id Play returned, through
 * IsPlaying. Voices keep their place between calls, so the frame counts within a test add up and
 * the order of calls matters. Play takes a clip by pointer, and each test keeps its clip alive
 * while it is mixed.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "platform/audio/Mixer.h"

namespace {

// The clip lasts samples / rate seconds. A flat level reads the same wherever the mixer's position
// falls, so volume and end checks need no allowance for interpolation.
AudioClip Constant(float value, int samples, int rate = 44100) {
    AudioClip c;
    c.sampleRate = rate;
    c.samples.assign(size_t(samples), value);
    return c;
}

AudioClip Sine(float hz, float seconds, int rate) {
    AudioClip c;
    c.sampleRate = rate;
    c.samples.resize(size_t(seconds * float(rate)));
    for (size_t i = 0; i < c.samples.size(); ++i)
        c.samples[i] = 0.5f * std::sin(2 * 3.14159265f * hz * float(i) / float(rate));
    return c;
}

// The buffer holds two floats per frame, so frame f lies at 2 * f and 2 * f + 1. Each call also
// moves the voices on by that many frames.
std::vector<float> MixFrames(Mixer& m, int frames, int rate) {
    std::vector<float> out(size_t(frames) * 2);
    m.Mix(out.data(), frames, rate);
    return out;
}

}  // namespace

TEST(Mixer, PitchChangesHowLongAOneShotPlays) {
    // One second of sound at 22050 Hz, mixed at 44100 Hz: pitch p must end it after 1/p s.
    const AudioClip clip = Constant(0.1f, 22050, 22050);
    for (float pitch : {0.5f, 1.f, 2.f}) {
        Mixer m;
        int id = m.Play(&clip, 1, pitch, false);
        const int expected = int(44100 / pitch);
        // Stops 50 frames short of the end, then mixes 100 across it. At pitch 2 the end is frame
        // 22050: the first call reaches 22000 and the second 22100, so an end more than about 50
        // frames off fails on one side or the other.
        MixFrames(m, expected - 50, 44100);
        EXPECT_TRUE(m.IsPlaying(id)) << "pitch " << pitch << " ended early";
        std::vector<float> tail = MixFrames(m, 100, 44100);
        EXPECT_FALSE(m.IsPlaying(id)) << "pitch " << pitch << " still playing after " << 1 / pitch << " s";
        EXPECT_FLOAT_EQ(tail[2 * 99], 0.f) << "pitch " << pitch << " left sound after its end";
    }
}

TEST(Mixer, PitchTwoPlaysASineAnOctaveUp) {
    const AudioClip clip = Sine(440, 2, 44100);
    Mixer m;
    m.Play(&clip, 1, 2, false);
    std::vector<float> out = MixFrames(m, 44100 / 2, 44100);   // half a second of output
    int crossings = 0;
    // Compares one channel of each frame with the frame before it, hence the start at 1.
    for (size_t f = 1; f < out.size() / 2; ++f)
        if ((out[2 * f - 2] < 0) != (out[2 * f] < 0)) ++crossings;
    // 880 Hz over 0.5 s: 440 periods, two sign changes each.
    EXPECT_NEAR(crossings, 880, 4);
}

TEST(Mixer, LoopWrapsSampleExactlyAcrossBuffers) {
    AudioClip clip;
    clip.sampleRate = 48000;
    // The 37 values all differ, so reading one sample too early or too late gives a wrong value.
    for (int i = 0; i < 37; ++i) clip.samples.push_back(float(i) / 100);
    Mixer m;
    m.Play(&clip, 1, 1, true);
    std::vector<float> all;
    // The sizes add up to 303 frames, a little over eight turns of the clip, and the last call
    // wraps several times within one buffer.
    for (int frames : {5, 64, 1, 33, 200}) {   // odd sizes catch position drift between calls
        std::vector<float> out = MixFrames(m, frames, 48000);
        for (int f = 0; f < frames; ++f) {
            EXPECT_EQ(out[2 * f], out[2 * f + 1]);
            all.push_back(out[2 * f]);
        }
    }
    for (size_t k = 0; k < all.size(); ++k)
        ASSERT_FLOAT_EQ(all[k], clip.samples[k % 37]) << "output frame " << k;
}

TEST(Mixer, GlobalVolumeScalesAndLoudSumsBendBelowOne) {
    const AudioClip clip = Constant(0.5f, 1000);
    Mixer m;
    m.Play(&clip, 1, 1, true);
    m.SetGlobalVolume(0.5f);
    EXPECT_FLOAT_EQ(MixFrames(m, 10, 44100)[0], 0.25f);
    m.SetGlobalVolume(0);
    EXPECT_FLOAT_EQ(MixFrames(m, 10, 44100)[0], 0.f);

    m.SetGlobalVolume(1);
    for (int i = 0; i < 5; ++i) m.Play(&clip, 1, 1, true);   // six voices: 3.0 before clipping
    float loud = MixFrames(m, 10, 44100)[0];
    EXPECT_GT(loud, 0.95f);
    EXPECT_LE(loud, 1.f);
}

TEST(Mixer, AdvanceEndsOneShotsAndWrapsLoops) {
    const AudioClip clip = Constant(0.1f, 44100);   // one second
    Mixer m;
    int shot = m.Play(&clip, 1, 1, false);
    int loop = m.Play(&clip, 1, 1, true);
    m.Advance(0.5);
    EXPECT_TRUE(m.IsPlaying(shot));
    // 0.5 + 0.6 = 1.1 s, just past the clip's one second.
    m.Advance(0.6);
    EXPECT_FALSE(m.IsPlaying(shot));
    m.Advance(10);
    EXPECT_TRUE(m.IsPlaying(loop));
    m.Stop(loop);
    EXPECT_FALSE(m.IsPlaying(loop));
    EXPECT_EQ(m.ActiveVoices(), 0);
}

TEST(Mixer, RefusesEmptyClipsAndStealsTheOldestOneShotWhenFull) {
    AudioClip empty;
    Mixer m;
    // An id of 0 means that no voice was started.
    EXPECT_EQ(m.Play(nullptr, 1, 1, false), 0);
    EXPECT_EQ(m.Play(&empty, 1, 1, false), 0);

    const AudioClip clip = Constant(0.01f, 1000);
    int music = m.Play(&clip, 1, 1, true);
    int first = m.Play(&clip, 1, 1, false);
    int last = 0;
    // With the music and the first shot this makes kMaxVoices + 1 voices, one too many. The loop
    // is older than the first shot but is spared.
    for (int i = 0; i < Mixer::kMaxVoices - 1; ++i) last = m.Play(&clip, 1, 1, false);
    EXPECT_EQ(m.ActiveVoices(), Mixer::kMaxVoices);
    EXPECT_TRUE(m.IsPlaying(music));
    EXPECT_FALSE(m.IsPlaying(first));
    EXPECT_TRUE(m.IsPlaying(last));
}

TEST(Mixer, AClipStillOnDiskIsReadWhenItStartsAndPlaysItsSamples) {
    struct OneClipOnDisk : ClipSource {
        mutable int reads = 0;
        std::vector<float> samples = std::vector<float>(100, 0.25f);
        const std::vector<float>& Samples(size_t) const override { ++reads; return samples; }
    } disk;
    AudioClip clip;
    clip.sampleRate = 44100;
    clip.source = &disk;
    // The length is given apart from the samples, so the clip counts as non-empty while its own
    // sample list is still empty.
    clip.sourceLength = disk.samples.size();
    Mixer m;
    int id = m.Play(&clip, 1, 1, false);
    EXPECT_NE(id, 0);
    EXPECT_EQ(disk.reads, 1) << "read by the thread that starts the voice";
    std::vector<float> out = MixFrames(m, 150, 44100);
    EXPECT_EQ(disk.reads, 1) << "mixing reads nothing more";
    EXPECT_NEAR(out[2 * 50], 0.25f, 0.01f);
    EXPECT_FLOAT_EQ(out[2 * 120], 0.f) << "it ends after its 100 samples";
    EXPECT_FALSE(m.IsPlaying(id));
}
