#include "app/Game.h"
#include "content/Scenes.h"
#include "core/ProgressStore.h"
#include "core/SharedState.h"
#include "platform/Audio.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/DesktopVideoService.h"

Game::Game(Config config) : m_config(std::move(config)) {
    // A launch starts like a new process: every class static at its first value.
    ResetSharedState();
    if (m_config.storePath.empty()) {
        m_store = ProgressStore::OpenInMemory();
    } else {
        Log bootLog;
        bootLog.echo = true;
        auto r = ProgressStore::Open(m_config.storePath, &bootLog);
        m_store = std::move(r.store);
        m_storeMessage = r.playerMessage;
    }
    NewEngine();
}

Game::~Game() {
    m_desktopVideo.reset();
    m_desktop.reset();
    m_engine.reset();
    if (m_store) m_store->Flush();
}

void Game::NewEngine() {
    // Services are bound to their engine: they go first.
    m_desktopVideo.reset();
    m_desktop.reset();
    m_doubles.reset();
    m_engine.reset();
    m_engine = std::make_unique<Engine>();
    m_doubles = std::make_unique<HeadlessServices>(*m_engine);
    m_doubles->screenWidth = m_config.screenWidth;
    m_doubles->screenHeight = m_config.screenHeight;
    m_doubles->dataFolder = m_config.dataFolder;
    m_engine->services = m_doubles->AsServices();
    if (m_config.desktop) {
        m_desktop = std::make_unique<DesktopServices>(*m_engine, DesktopServices::Config{m_config.dataFolder});
        m_engine->services = m_desktop->AsServices();
    }
    if (m_useDesktopVideo) {
        m_desktopVideo = std::make_unique<DesktopVideoService>(*m_engine);
        m_engine->services.video = m_desktopVideo.get();
    }
    m_engine->store = m_store.get();
    m_engine->audio().output = m_config.audio;
    m_engine->random.Seed(m_config.seed + uint64_t(m_launch) * 7919);
    m_engine->input().SetScreen(m_config.screenWidth, m_config.screenHeight);
    ProgressStore* store = m_store.get();
    m_engine->onFrameEnd = [store] { store->CommitFrame(); };
    if (!m_storeMessage.empty()) m_engine->log.Error(m_storeMessage);
    RegisterScenes(*m_engine, m_config.settings);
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
    m_useDesktopVideo = true;
    if (m_desktopVideo) return;
    m_desktopVideo = std::make_unique<DesktopVideoService>(*m_engine);
    m_engine->services.video = m_desktopVideo.get();
}

void Game::Restart() {
    m_store->CommitFrame();
    m_store->Flush();
    m_desktopVideo.reset();
    m_desktop.reset();
    m_engine.reset();
    ResetSharedState();
    ++m_launch;
    NewEngine();
}

void Game::Pause() {
    m_store->CommitFrame();
    m_store->Flush();
}
