// Every sound of the game, synthesised once at start-up and kept for the whole run: effects
// and the looping music, mono at 22050 samples per second (the mixer converts to the device's
// rate), values within −1…1.
//
// Names: "ball", "barre", "perfect", "explode", "bar-explode", "win", "coins", "buy", "eclair",
// "ice", "force", "life", "click", "chest" and "music" (about 15 s at 125 beats per minute,
// looping sample-exactly: its last sample leads into its first).
//
// Lifecycle: construct once, then only read; reading from several threads is safe. Get on an
// unknown name writes an error line and returns a short silent clip.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "platform/AudioClip.h"

class Log;

class SoundLibrary {
public:
    static constexpr int kSampleRate = 22050;

    /// Takes clips synthesised earlier (the start-up cache). Clips whose samples are still in
    /// `source` keep it alive with the library.
    SoundLibrary(std::vector<AudioClip> clips, Log* log, std::shared_ptr<const ClipSource> source = nullptr);

    /// Synthesises every clip. `log`, when given, receives the unknown-name errors of Get.
    explicit SoundLibrary(Log* log = nullptr);

    const AudioClip& Get(std::string_view name) const;
    bool Has(std::string_view name) const;
    std::vector<std::string> Names() const;
    /// Wall-clock time the constructor spent synthesising, milliseconds.
    double BuildMilliseconds() const { return m_buildMs; }

private:
    Log* m_log = nullptr;
    std::shared_ptr<const ClipSource> m_source;
    std::map<std::string, AudioClip, std::less<>> m_clips;
    AudioClip m_silence;
    double m_buildMs = 0;
};
