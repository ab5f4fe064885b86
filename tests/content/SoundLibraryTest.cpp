/*
 * Checks the sound library's clips by their samples rather than by ear. Most tests share one
 * library and read clips from it by name: level and length for each listed clip, then the music's
 * sections and its loop point. The unknown-name test builds its own library around a log, so it
 * can count what was written there.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include "content/sound/SoundLibrary.h"
#include "platform/Log.h"

namespace {

const SoundLibrary& Sounds() {
    // Built on first use and kept for the whole run, so the tests sharing it don't pay for
    // building it again.
    static const SoundLibrary library;
    return library;
}

}  // namespace

TEST(SoundLibrary, SynthesisesEveryClipFiniteAndWithinFullScale) {
    const SoundLibrary& sounds = Sounds();
    for (const char* name : {"ball", "barre", "perfect", "explode", "bar-explode", "win", "coins", "buy", "eclair",
                             "ice", "force", "life", "click", "chest", "music"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(sounds.Has(name));
        const AudioClip& c = sounds.Get(name);
        EXPECT_EQ(c.sampleRate, SoundLibrary::kSampleRate);
        // A fiftieth of the sample rate is 20 ms of samples. The assertion also stops an empty
        // clip before its peak is measured.
        ASSERT_GT(c.samples.size(), size_t(c.sampleRate) / 50) << "shorter than 20 ms";
        float peak = 0;
        for (float s : c.samples) {
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_LE(peak, 1.f);
        EXPECT_GT(peak, 0.2f) << "too quiet to hear";
    }
}

// A minute of music in four sections of eight bars, each its own: no section repeats another.
TEST(SoundLibrary, MusicIsAMinuteLongInSectionsThatDoNotRepeat) {
    const AudioClip& music = Sounds().Get("music");
    EXPECT_GE(music.LengthSeconds(), 60.f);
    EXPECT_LE(music.LengthSeconds(), 90.f);
    const std::vector<float>& s = music.samples;
    const size_t section = s.size() / 4;
    // Root mean square of the difference between sections a and b. With b = 4, past the last
    // section, nothing is subtracted and the result is the loudness of a alone.
    auto rms = [&](size_t a, size_t b) {
        double sum = 0;
        for (size_t i = 0; i < section; ++i) {
            double d = double(s[a * section + i]) - (b < 4 ? double(s[b * section + i]) : 0.0);
            sum += d * d;
        }
        return std::sqrt(sum / double(section));
    };
    for (size_t a = 0; a < 4; ++a) {
        EXPECT_GT(rms(a, 4), 0.05) << "section " << a << " is too quiet";
        // Identical sections would differ by 0, so each pair must differ by more than half the
        // loudness of its quieter section. Starting at a + 1 compares each pair once.
        for (size_t b = a + 1; b < 4; ++b)
            EXPECT_GT(rms(a, b), 0.5 * std::min(rms(a, 4), rms(b, 4))) << "sections " << a << " and " << b << " sound alike";
    }
}

TEST(SoundLibrary, MusicLoopsWithoutAClick) {
    const AudioClip& music = Sounds().Get("music");
    const std::vector<float>& s = music.samples;
    // Across the loop point the step from the last sample to the first must look like any
    // step inside the track, not a jump.
    std::vector<float> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    // Only the element at this index is sure to be in its sorted place, so the next line must read
    // the same index: the step that about 99% of steps don't exceed.
    std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 99 / 100), steps.end());
    const float typicalLoudStep = steps[steps.size() * 99 / 100];
    EXPECT_LT(std::fabs(s.front() - s.back()), 0.05f);
    EXPECT_LE(std::fabs(s.front() - s.back()), typicalLoudStep);
}

TEST(SoundLibrary, UnknownNameLogsAndPlaysSilence) {
    Log log;
    const SoundLibrary sounds(&log);
    const AudioClip& c = sounds.Get("boing");
    ASSERT_FALSE(c.samples.empty());
    for (float s : c.samples) EXPECT_EQ(s, 0.f);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("boing"), std::string::npos);
}
