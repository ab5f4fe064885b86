// A sound held in memory: mono float samples at a fixed rate.
#pragma once
#include <string>
#include <vector>

struct AudioClip {
    std::string name;
    int sampleRate = 44100;          ///< samples per second
    std::vector<float> samples;      ///< mono, −1…1
    float LengthSeconds() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.f; }
};
