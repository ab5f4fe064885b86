// A sound: mono float samples at a fixed rate, in memory or still on disk until first played.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

/// Clips kept out of memory until played (the start-up cache of the game's sounds).
class ClipSource {
public:
    /// The samples of clip `index`, read on the first call and kept; safe from several threads.
    virtual const std::vector<float>& Samples(size_t index) const = 0;

protected:
    ~ClipSource() = default;
};

struct AudioClip {
    std::string name;
    int sampleRate = 44100;          ///< samples per second
    std::vector<float> samples;      ///< mono, −1…1; empty for a clip of a ClipSource
    /// A clip whose samples stay on disk until first played: where they are, and how many.
    const ClipSource* source = nullptr;
    size_t sourceIndex = 0;
    size_t sourceLength = 0;

    size_t SampleCount() const { return source ? sourceLength : samples.size(); }
    float LengthSeconds() const { return sampleRate > 0 ? float(SampleCount()) / float(sampleRate) : 0.f; }
    /// The samples, read now from a source that still holds them. Voices take them on the thread
    /// that starts them, so the mixer's thread never waits on a read.
    const std::vector<float>& Samples() const { return source ? source->Samples(sourceIndex) : samples; }
};
