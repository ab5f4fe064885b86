/*
 * Runs successive launches of the game over one progress store. The constructor opens the store
 * and NewEngine builds an engine with its services around it; Begin then loads a scene and Frame
 * steps it. EndFrame, hooked to the engine's end of frame, commits the store and decides when a
 * lasting save problem is told. Restart throws the engine away but keeps the store object, and
 * needs a Begin after it.
 */
#include "app/Game.h"
#include "core/DeveloperTools.h"
#include "content/Scenes.h"
#include "store/ProgressStore.h"
#include "core/SharedState.h"
#include "platform/Audio.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/DesktopVideoService.h"
#include "ui/DesktopControls.h"

Game::Game(Config config) : m_config(std::move(config)) {
    // A launch starts like a new process: every class static at its first value.
    ResetSharedState();
    DeveloperTools::Set(m_config.settings.developerTools);
    // Set before the store opens, so lines logged during the opening are echoed too.
    m_storeLog.echo = true;
    if (m_config.storePath.empty()) {
        m_store = ProgressStore::OpenInMemory();
    } else {
        ProgressStore::OpenOptions options;
        options.vfsName = m_config.storeVfs;
        auto r = ProgressStore::Open(m_config.storePath, &m_storeLog, options);
        m_store = std::move(r.store);
        m_storeMessage = r.playerMessage;
        m_storeInUse = r.inUse;
    }
    NewEngine();
}

// The engine holds a plain pointer to the store, so the store outlives it and is flushed once the
// engine is gone.
Game::~Game() {
    m_platform.reset();
    m_desktopVideo.reset();
    m_desktop.reset();
    m_engine.reset();
    if (m_store) m_store->Flush();
}

void Game::NewEngine() {
    // Services are bound to their engine: they go first.
    m_platform.reset();
    m_desktopVideo.reset();
    m_desktop.reset();
    m_doubles.reset();
    m_engine.reset();
    m_engine = std::make_unique<Engine>();
    m_doubles = std::make_unique<HeadlessServices>(*m_engine);
    m_doubles->screenWidth = m_config.screenWidth;
    m_doubles->screenHeight = m_config.screenHeight;
    m_doubles->dataFolder = m_config.dataFolder;
    // Each later set of services replaces the whole set before it: doubles, then desktop, then
    // platform. The desktop video service goes in last because it swaps a single member, which a
    // later assignment would overwrite.
    m_engine->services = m_doubles->AsServices();
    if (m_config.desktop) {
        m_desktop = std::make_unique<DesktopServices>(*m_engine, DesktopServices::Config{m_config.dataFolder});
        m_engine->services = m_desktop->AsServices();
    }
    if (m_config.platform) {
        m_platform = m_config.platform(*m_engine);
        m_engine->services = m_platform->AsServices();
    }
    if (m_useDesktopVideo) {
        m_desktopVideo = std::make_unique<DesktopVideoService>(*m_engine);
        m_engine->services.video = m_desktopVideo.get();
    }
    m_engine->store = m_store.get();
    m_engine->audio().output = m_config.audio;
    // Every launch draws its own numbers, yet a run with the same seed repeats them: seed 1 gives
    // 1, then 7920 after the first restart.
    m_engine->random.Seed(m_config.seed + uint64_t(m_launch) * 7919);
    m_engine->input().SetScreen(m_config.screenWidth, m_config.screenHeight);
    m_engine->onFrameEnd = [this] { EndFrame(); };
    // Logged in every launch, since each engine has its own log; the dialog in Begin is kept to
    // the first launch.
    if (!m_storeMessage.empty()) m_engine->log.Error(m_storeMessage);
    RegisterScenes(*m_engine, m_config.settings);
    // In the window and headless alike, so a recorded play's keys replay as they were played.
    DesktopControls::Create(*m_engine);
}

void Game::Begin(const std::string& scene) {
    // Tell the player once, in the game's own dialog, that their damaged progress was kept aside.
    if (!m_storeMessage.empty() && m_launch == 0 && m_engine->services.dialog)
        m_engine->services.dialog->Show("Progress file", m_storeMessage, {DialogButton{"OK", nullptr}});
    if (scene.empty()) m_engine->LoadSceneNow(0);
    else m_engine->LoadSceneNow(scene);
}

void Game::Frame() { m_engine->Frame(kFrame); }

void Game::UseDesktopVideo() {
    // The flag makes NewEngine install the service again after a restart. A repeated call in the
    // same launch keeps the service already there, with whatever it is playing.
    m_useDesktopVideo = true;
    if (m_desktopVideo) return;
    m_desktopVideo = std::make_unique<DesktopVideoService>(*m_engine);
    m_engine->services.video = m_desktopVideo.get();
}

void Game::EndFrame() {
    m_store->CommitFrame();
    // A store that saves nothing was announced at the start; the rest is news when it lasts.
    const std::string problem = m_store->SavesNothing() ? std::string() : m_store->SaveProblem();
    if (problem.empty()) {
        // Good news follows only bad news: a failure that ended before the player was told passes
        // without a word.
        if (m_toldNotSaved) {
            Tell(kSavedAgainTitle, "Your progress is being saved again.");
            m_engine->log.Info("Progress store: saving works again; the progress kept in memory is saved");
        }
        m_toldNotSaved = false;
        m_saveFailingSince = -1;
        return;
    }
    // A negative value means no failure is under way, so only the first failing frame sets the
    // clock. With failures from 10.0 s on, 10.5 s stays quiet and 11.0 s tells; m_toldNotSaved
    // then keeps it to one message until saving works.
    if (m_saveFailingSince < 0) m_saveFailingSince = m_engine->time();
    if (m_toldNotSaved || m_engine->time() - m_saveFailingSince < kSecondsBeforeTellingOfASaveProblem) return;
    m_toldNotSaved = true;
    const std::string message = "Your progress cannot be saved right now: " + problem +
                                ". You can play on: the game keeps your progress and saves it as soon as it can.";
    m_engine->log.Warning("Progress store: " + message);
    Tell(kNotSavedTitle, message);
}

void Game::Tell(const char* title, const std::string& message) {
    if (m_engine->services.dialog) m_engine->services.dialog->Show(title, message, {DialogButton{"OK", nullptr}});
}

void Game::Restart() {
    m_store->CommitFrame();
    m_store->Flush();
    m_platform.reset();
    m_desktopVideo.reset();
    m_desktop.reset();
    m_engine.reset();
    ResetSharedState();
    // Raised before NewEngine, which derives the random seed from it.
    ++m_launch;
    // A new launch tells the player afresh, on a fresh clock.
    m_saveFailingSince = -1;
    m_toldNotSaved = false;
    NewEngine();
}

bool Game::Pause() { return m_store->Flush(); }
