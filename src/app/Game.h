// One launch of the game: the engine, its services, the progress store and the scenes.
// A restart ends the launch as a player would (store committed) and begins a new one.
//
// The store's own log lines (a file moved aside, a commit that failed, saving that works again)
// go to storeLog(), echoed on standard error. The player hears about the store in the game's
// dialog: once at the start when its file was damaged or cannot be used, and, during play, when
// saving has failed for kSecondsBeforeTellingOfASaveProblem (a brief lock is no news), then
// again once saving works.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include "core/InstallSettings.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/headless/HeadlessServices.h"

class DesktopServices;
class DesktopVideoService;
class ProgressStore;
struct Options;

/// The services of a platform other than the desktop (the browser's), made anew for each engine.
class PlatformServices {
public:
    virtual ~PlatformServices() = default;
    virtual Services AsServices() = 0;
};

class Game {
public:
    struct Config {
        std::string storePath;        ///< empty: memory only
        uint64_t seed = 1;
        int screenWidth = 1080, screenHeight = 1920;
        /// Real desktop services (window runs) instead of the scriptable doubles.
        bool desktop = false;
        std::string dataFolder = ".";
        /// Where the sound goes (the desktop mixer); none headless.
        class AudioOutput* audio = nullptr;
        /// The SQLite file layer of the store (tests put a fault-injecting one here).
        const char* storeVfs = nullptr;
        /// What the scenes are set up with (the time service's address, …).
        InstallSettings settings;
        /// When set (the browser), makes each launch's services in place of the desktop's.
        std::function<std::unique_ptr<PlatformServices>(Engine&)> platform;
    };
    explicit Game(Config config);
    ~Game();

    Engine& engine() { return *m_engine; }
    HeadlessServices& doubles() { return *m_doubles; }
    /// The desktop services of this launch (window runs only).
    DesktopServices* desktop() { return m_desktop.get(); }
    ProgressStore& store() { return *m_store; }
    /// What the player was told when the store had to be moved aside ("" when none).
    const std::string& storeMessage() const { return m_storeMessage; }
    /// Another game holds the store: this launch must not run (storeMessage() says so).
    bool storeInUse() const { return m_storeInUse; }
    /// The store's own lines: what it did and what failed.
    const Log& storeLog() const { return m_storeLog; }

    static constexpr const char* kNotSavedTitle = "Progress not saved";
    static constexpr const char* kSavedAgainTitle = "Progress saved";
    static constexpr double kSecondsBeforeTellingOfASaveProblem = 1.0;

    /// Builds scene 0 (or the named sandbox scene) and makes it current.
    void Begin(const std::string& scene = "");
    /// One headless frame of 1/60 s.
    void Frame();
    /// Ends this launch (store committed and flushed) and starts a new one on the same store,
    /// with every class static back at its process-start value. Call Begin() afterwards.
    void Restart();
    /// Flushes the store: pause and exit. False when something is left unsaved.
    bool Pause();
    /// Rewarded videos from the desktop's test-mode service (its overlay, countdown and close
    /// button) instead of the scriptable double, from now on and in every later launch.
    void UseDesktopVideo();
    DesktopVideoService* desktopVideo() { return m_desktopVideo.get(); }

    static constexpr double kFrame = 1.0 / 60.0;

private:
    void NewEngine();
    void EndFrame();
    void Tell(const char* title, const std::string& message);
    Config m_config;
    Log m_storeLog;   // before the store: it outlives it
    std::unique_ptr<ProgressStore> m_store;
    std::string m_storeMessage;
    bool m_storeInUse = false;
    double m_saveFailingSince = -1;   // engine time of the first failed commit of this spell
    bool m_toldNotSaved = false;
    std::unique_ptr<Engine> m_engine;
    std::unique_ptr<HeadlessServices> m_doubles;
    std::unique_ptr<DesktopServices> m_desktop;
    std::unique_ptr<DesktopVideoService> m_desktopVideo;
    std::unique_ptr<PlatformServices> m_platform;
    bool m_useDesktopVideo = false;
    int m_launch = 0;
};
