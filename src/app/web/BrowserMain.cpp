#include "app/web/BrowserMain.h"
#include <emscripten.h>
#include <sys/stat.h>
#include <iostream>
#include <memory>
#include "app/Game.h"
#include "app/LaunchSettings.h"
#include "store/ProgressStore.h"
#include "core/InstallSettings.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/MixerOutput.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/web/WebServices.h"
#include "platform/web/WebWindow.h"

namespace {
// The store's folder goes back to IndexedDB this long after the first frame that changed its
// files: a run of frames costs one write. A tab that is closed loses what changed since the last
// write that finished, at most this long plus the write itself (a few milliseconds): the write
// the page starts as it goes away (pagehide) is not waited for by the browser.
constexpr double kSyncDelayMs = 250;

struct PlatformOfTheBrowser final : PlatformServices {
    PlatformOfTheBrowser(Engine& engine, const std::string& data) : web(engine, data) {}
    Services AsServices() override { return web.AsServices(); }
    WebServices web;
};

// The files SQLite keeps the store in, as last seen: a change is a commit to write back.
struct StoreFiles {
    std::string path;
    long long seen = 0;
    bool Changed() {
        long long sum = 0;
        for (const char* suffix : {"", "-wal"}) {
            struct stat info {};
            if (::stat((path + suffix).c_str(), &info) == 0)
                sum += (long long)info.st_mtim.tv_sec * 1000003 + info.st_mtim.tv_nsec / 1000 + info.st_size * 7;
        }
        const bool changed = sum != seen;
        seen = sum;
        return changed;
    }
};

struct BrowserGame {
    Mixer mixer;
    MixerOutput output{mixer};
    std::unique_ptr<Game> game;
    SdlAudio audio;
    StoreFiles store;
    double unsyncedSince = -1;   // page time of the first change not yet written back
    PlatformOfTheBrowser* platform = nullptr;
};
BrowserGame* g_app = nullptr;
}  // namespace

// What the page's own checks read (tools/web/check.mjs): a stored number, whether an object is
// shown, and the scene.
extern "C" {
EMSCRIPTEN_KEEPALIVE int zorblet_store_int(const char* key, int fallback) {
    return g_app && g_app->game ? g_app->game->store().ReadInt(key, fallback) : fallback;
}
EMSCRIPTEN_KEEPALIVE int zorblet_active(const char* name) {
    return g_app && g_app->game && g_app->game->engine().registry().FindActive(name) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE const char* zorblet_scene() {
    static std::string name;
    name = g_app && g_app->game ? g_app->game->engine().activeSceneName() : std::string();
    return name.c_str();
}
}

bool RunningInBrowser() {
    return EM_ASM_INT({ return (typeof window === 'object' || typeof importScripts === 'function') ? 1 : 0; }) != 0;
}

int RunInBrowser() {
    auto* app = new BrowserGame;   // lives as long as the page
    g_app = app;
    Game::Config cfg;
    cfg.settings = LoadLaunchSettings("", std::cerr);
    // The clock is the page's own server's (`zorblet time-service --web DIR` serves both): a
    // time service on this machine means nothing to a phone that loaded the page over the network.
    if (auto address = InstallSettings::ParseAddress(cfg.settings.timeServiceUrl); address && InstallSettings::IsLoopback(address->host)) {
        const std::string origin = emscripten_run_script_string("location.origin");
        if (origin.rfind("http", 0) == 0) cfg.settings.timeServiceUrl = origin + "/getdate.php";
    }
    cfg.dataFolder = GameDataFolder();
    cfg.audio = &app->output;
    cfg.storePath = ProgressStore::DefaultPath();
    const std::string data = cfg.dataFolder;
    cfg.platform = [app, data](Engine& engine) {
        auto p = std::make_unique<PlatformOfTheBrowser>(engine, data);
        app->platform = p.get();
        return p;
    };
    app->store.path = cfg.storePath;
    app->game = std::make_unique<Game>(cfg);
    Game& game = *app->game;
    if (game.storeInUse()) {
        // Another tab plays on this store.
        EM_ASM({ if (Module.zorbletTell) Module.zorbletTell('Zorblet is already open in another tab.'); });
        return 1;
    }
    // The browser starts sound only after a touch or a key (the page unlocks it then).
    app->audio.Open([app](float* out, int frames, int rate) { app->mixer.Mix(out, frames, rate); }, game.engine().log);
    game.Begin();
    app->store.Changed();
    BrowserWindowConfig w;
    w.onResize = [app](int width, int height) {
        if (app->platform) app->platform->web.device.SetScreen(width, height);
        app->game->engine().input().SetScreen(width, height);
    };
    w.wobble = [app] { return app->platform ? app->platform->web.device.Wobble() : 0.f; };
    w.onPause = [app] {
        app->game->Pause();
        app->store.Changed();
        app->unsyncedSince = -1;
        EM_ASM({ if (Module.zorbletSyncNow) Module.zorbletSyncNow(); });
    };
    w.afterFrame = [app] {
        const double now = emscripten_get_now();
        if (app->store.Changed() && app->unsyncedSince < 0) app->unsyncedSince = now;
        if (app->unsyncedSince < 0 || now - app->unsyncedSince < kSyncDelayMs) return;
        // Settled first (the write-ahead log checkpointed into the file), so that what is
        // written back is the file and a short log, not a log that grows with every frame.
        const double settling = emscripten_get_now();
        app->game->Pause();
        app->store.Changed();
        app->unsyncedSince = -1;
        EM_ASM({
            Module.zorbletSettleMs = $0;
            if (Module.zorbletSyncNow) Module.zorbletSyncNow();
        }, emscripten_get_now() - settling);
    };
    if (!RunBrowserWindow(game.engine(), std::move(w))) return 1;
    return 0;
}
