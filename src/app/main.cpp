// zorblet: starts the game in a window (or headless), or runs one of its tools.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include "automation/Autoplay.h"
#include "automation/Console.h"
#include "automation/PlayersBench.h"
#include "app/Game.h"
#include "automation/HttpTimeoutBench.h"
#include "app/LaunchSettings.h"
#include "app/LocalTimeService.h"
#include "app/Options.h"
#include "automation/Recorder.h"
#include "app/RefusedLaunch.h"
#include "automation/ReferenceBench.h"
#include "automation/Soak.h"
#include "app/StopSignals.h"
#include "automation/StoreCommand.h"
#include "server/TimeService.h"
#include "content/art/AppIcon.h"
#include "store/ProgressStore.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/MixerOutput.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/UserFolders.h"
#include "platform/sdl/MessageBox.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlWindow.h"
#ifdef __EMSCRIPTEN__
#include "app/web/BrowserMain.h"
#endif

namespace {
// Taken as the program starts, before main: start-up is measured from here.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

double MillisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();
}

// Without a sound card and without a sound server the audio libraries only print errors.
bool SoundCanPlay() {
    if (std::getenv("SDL_AUDIODRIVER")) return true;
    if (::access("/dev/snd", F_OK) == 0 || std::getenv("PULSE_SERVER")) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime) return false;
    std::string dir = runtime;
    return ::access((dir + "/pulse/native").c_str(), F_OK) == 0 || ::access((dir + "/pipewire-0").c_str(), F_OK) == 0;
}

std::string StorePathFor(const Options& o) {
    if (o.storeInMemory) return "";
    return o.storePath.empty() ? ProgressStore::DefaultPath() : o.storePath;
}

// False when the recording was asked for and could not be written.
bool WriteRecording(const Options& o, InputRecorder* rec, Game& game) {
    if (!rec) return true;
    std::string err;
    rec->EndWith(game.store());
    if (!rec->Write(o.record, game.engine().frameCount(), &err)) {
        std::fprintf(stderr, "zorblet: %s\n", err.c_str());
        return false;
    }
    std::printf("recorded the play to %s\n", o.record.c_str());
    return true;
}

// A scene name is only known once the game has registered its scenes.
bool KnownScene(const Options& o, Game& game) {
    if (o.scene.empty() || game.engine().HasScene(o.scene)) return true;
    std::fprintf(stderr, "zorblet: --scene: there is no scene named %s\n", o.scene.c_str());
    return false;
}

// A second game on the same store must not run: the two would lose each other's progress.
// In a window the player is told in a message box too.
bool RefusedStore(Game& game, bool window = false) {
    MessageBoxCall box;
    if (window) box = [](const std::string& title, const std::string& text) { ShowErrorMessageBox(title, text); };
    return RefuseHeldStore(game, std::cerr, box);
}

// A run stopped by a signal ends with 128 + its number, whatever it would have returned.
int StatusAfterStop(int status) {
    if (StopSignals::Requested()) std::fprintf(stderr, "zorblet: stopped by %s\n", StopSignals::Name(StopSignals::Received()));
    return StopSignals::ExitStatus(status);
}

// The end of a run: what could not be saved, or the signal that stopped it, decides the status.
int Finish(Game& game, int status) {
    if (!game.Pause()) {
        std::fprintf(stderr, "zorblet: progress could not be saved (%s)\n", game.store().SaveProblem().c_str());
        if (status == 0) status = 1;
    }
    return StatusAfterStop(status);
}

// The autoplay's per-frame hook when its end state is asked for: the soak's checks, when asked
// too, then the frame's fingerprint.
bool g_soakToo = false;
GameFingerprint g_lastFingerprint;
bool KeepFingerprint(Game& game, std::string& why) {
    if (g_soakToo && !SoakCheck(game, why)) return false;
    g_lastFingerprint = Fingerprint(game);
    return true;
}

int RunHeadless(const Options& o) {
    StopSignals::Install();
    Game::Config cfg;
    cfg.settings = LoadLaunchSettings(o.timeUrl, std::cerr);
    cfg.dataFolder = GameDataFolder();
    cfg.seed = o.seed;
    cfg.storePath = StorePathFor(o);
    Game game(cfg);
    if (!KnownScene(o, game)) return 2;
    if (RefusedStore(game)) return 1;
    std::unique_ptr<InputRecorder> rec;
    if (!o.record.empty()) {
        rec = std::make_unique<InputRecorder>(cfg.screenWidth, cfg.screenHeight);
        rec->SetSeed(o.seed);
        rec->SetScene(o.scene);
        rec->StartFrom(game.store());
        rec->Attach(game.engine());
    }
    auto t0 = std::chrono::steady_clock::now();
    game.Begin(o.scene);
    long frames = o.frames < 0 ? 600 : o.frames;
    // Start-up ends with the first frame of the scene a launch settles in (the game scene, past
    // the loading scene): the time to it is the time before a player could play.
    std::string settledScene;
    double settledMs = 0;
    for (long i = 0; i < frames && !StopSignals::Requested(); ++i) {
        const std::string scene = game.engine().activeSceneName();
        game.Frame();
        if (i == 0 || scene != settledScene) {
            settledScene = scene;
            settledMs = MillisecondsSinceStart();
        }
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    Engine& e = game.engine();
    std::printf("frames %lld  simulated %.2f s  wall %.3f s  physics steps %d  scene %s",
                (long long)e.frameCount(), e.time(), wall, e.physicsSteps(), e.activeSceneName().c_str());
    if (GameObject* ball = e.registry().FindActive("Player")) {
        Vector3 p = ball->position();
        std::printf("  ball (%.3f, %.3f)", p.x, p.y);
    }
    if (!settledScene.empty()) std::printf("  first frame of scene %s after %.1f ms", settledScene.c_str(), settledMs);
    std::printf("\n");
    int status = 0;
    if (!o.screenshot.empty() && !Screenshot(e, o.width, o.height, o.screenshot)) {
        std::fprintf(stderr, "zorblet: could not write %s\n", o.screenshot.c_str());
        status = 1;
    }
    if (!WriteRecording(o, rec.get(), game) && status == 0) status = 1;
    return Finish(game, status);
}

// Where the window's size, place and fullscreen state are kept between launches.
std::string WindowPlacementFile() {
    std::string config = UserFolders::ConfigHome(UserFolders::ProcessEnvironment());
    return config.empty() ? "" : config + "/zorblet/window.conf";
}

constexpr const char* kNoDisplayAdvice = "the game needs a display for its window (--headless runs it without one)";

int RunInWindow(const Options& o) {
    Mixer mixer;
    MixerOutput output(mixer);
    Game::Config cfg;
    cfg.settings = LoadLaunchSettings(o.timeUrl, std::cerr);
    // Before the game starts any thread; it outlives the game. Not for a recorded play: its
    // replay runs headless, where no time service answers.
    std::optional<LocalTimeService> timeService;
    if (o.record.empty()) timeService.emplace(cfg.settings.timeServiceUrl);
    cfg.dataFolder = GameDataFolder();
    cfg.audio = &output;
    cfg.seed = o.seed;
    cfg.storePath = StorePathFor(o);
    cfg.desktop = true;
    cfg.screenWidth = o.width;
    cfg.screenHeight = o.height;
    Game game(cfg);
    if (!KnownScene(o, game)) return 2;
    if (RefusedStore(game, true)) return 1;
    game.engine().log.echo = std::getenv("ZORBLET_LOG") != nullptr;
    // Started before the game's threads, awaited after its start-up: the two overlap.
    if (timeService) {
        timeService->WaitUntilAnswering();
        game.engine().log.Info("Time service: " + timeService->note());
    }
    SdlAudio device;
    if (SoundCanPlay())
        device.Open([&mixer](float* out, int frames, int rate) { mixer.Mix(out, frames, rate); }, game.engine().log);
    else
        game.engine().log.Info("No sound card or sound server: playing silent");
    std::unique_ptr<InputRecorder> rec;
    if (!o.record.empty()) {
        rec = std::make_unique<InputRecorder>(o.width, o.height);
        rec->SetSeed(o.seed);
        rec->SetScene(o.scene);
        rec->StartFrom(game.store());
        rec->Attach(game.engine());
    }
    game.Begin(o.scene);
    WindowConfig w;
    StopSignals::Install();
    w.stopRequested = StopSignals::Requested;
    w.width = o.width;
    w.height = o.height;
    w.fitToScreen = true;
    w.sizeGiven = o.sizeGiven;
    w.placementFile = WindowPlacementFile();
    w.requireDisplay = true;
    const Image icon = AppIcon(64);
    w.icon = &icon;
    w.frames = o.frames;
    w.screenshotPath = o.screenshot;
    // A recorded play replays exactly only with the fixed frames of a headless run.
    if (rec) w.fixedStep = Game::kFrame;
    w.onResize = [&game](int width, int height) {
        if (auto* d = game.desktop()) d->device.SetScreen(width, height);
        game.engine().input().SetScreen(width, height);
    };
    w.wobble = [&game] { return game.desktop() ? game.desktop()->device.Wobble() : 0.f; };
    // The start-up line, as headless runs print it: the first frame on screen, then the first of
    // each scene shown after it (the game scene past the loading scene).
    std::string shownScene;
    w.onPresented = [&game, &shownScene](long frame) {
        const std::string scene = game.engine().activeSceneName();
        if (frame > 1 && scene == shownScene) return;
        shownScene = scene;
        char line[120];
        std::snprintf(line, sizeof line, "First frame of scene %s on screen after %.1f ms", scene.c_str(), MillisecondsSinceStart());
        game.engine().log.Info(line);
    };
    int rc = RunWindow(game.engine(), w, [&game] { game.Pause(); });
    device.Close();
    if (rc == kWindowNoDisplay) {
        std::fprintf(stderr, "zorblet: no display: the one DISPLAY or WAYLAND_DISPLAY names does not answer, and SDL's only "
                             "driver left shows nothing; %s\n", kNoDisplayAdvice);
        return Finish(game, 1);
    }
    if (rc != 0) {
        std::fprintf(stderr, "zorblet: the window could not be opened (DISPLAY or WAYLAND_DISPLAY names no display that answers); %s\n",
                     kNoDisplayAdvice);
        return Finish(game, 1);
    }
    int status = WriteRecording(o, rec.get(), game) ? 0 : 1;
    return Finish(game, status);
}
}  // namespace

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
    // In a browser page the page drives the frames; under node this is the console program.
    if (RunningInBrowser()) return RunInBrowser();
#endif
    Options o = ParseOptions(argc, argv);
    if (!o.error.empty()) {
        std::fprintf(stderr, "zorblet: %s\n(zorblet --help lists the options)\n", o.error.c_str());
        return 2;
    }
    if (o.help) { std::fputs((o.helpTopic.empty() ? UsageText() : CommandUsage(o.helpTopic)).c_str(), stdout); return 0; }
    if (o.version) { std::printf("%s\n", VersionText().c_str()); return 0; }
    if (!o.storeCommand.empty()) return RunStoreCommand(o.storeCommand);
    if (!o.timeServiceCommand.empty()) return RunTimeService(o.timeServiceCommand);
    if (o.bench == "reference") return RunReferenceBench(o.frames, o.hud, o.benchText);
    if (o.bench == "http-timeouts") return RunHttpTimeoutBench(o.frames < 0 ? 100 : o.frames);
    if (o.bench == "players") {
        PlayersBenchOptions po;
        if (!o.levelList.empty()) po.levels = o.levelList;
        if (o.runs > 0) po.runs = o.runs;
        if (!o.profile.empty() && o.profile != "all") po.profiles = {o.profile};
        po.seed = o.seed;
        StopSignals::Install();
        return RunPlayersBench(po);
    }
    if (!o.bench.empty()) { std::fprintf(stderr, "zorblet: unknown benchmark %s\n", o.bench.c_str()); return 2; }
    if (!o.script.empty()) {
        ScriptOptions so;
        so.file = o.script;
        so.storePath = o.storePath;   // scripts stay off the player's own progress unless asked
        so.seed = o.seed;
        so.scene = o.scene;
        // A script's screenshots have the size asked for (540x960 unless --size says otherwise).
        so.screenshot = [w = o.width, h = o.height](Engine& e, const std::string& path) { return Screenshot(e, w, h, path); };
        StopSignals::Install();
        return StatusAfterStop(RunScript(so));
    }
    if (o.autoplay) {
        AutoplayOptions ao;
        ao.frames = o.frames;
        ao.levels = o.levels < 0 && o.frames < 0 ? 10 : o.levels;
        ao.sessions = o.sessions;
        ao.storePath = o.storeInMemory || o.storePath.empty() ? "" : o.storePath;
        ao.seed = o.seed;
        ao.player = o.player;
        bool (*soak)(Game&, std::string&) = SoakCheck;
        ao.check = o.soak ? soak : nullptr;
        if (o.sessionSeconds > 0) ao.sessionSeconds = double(o.sessionSeconds);
        if (o.fingerprint) {
            g_soakToo = o.soak;
            ao.check = KeepFingerprint;
        }
        StopSignals::Install();
        AutoplayResult r = RunAutoplay(ao);
        std::printf("%s\n", AutoplaySummary(r).c_str());
        if (o.soak) std::printf("%s\n", SoakMemory().Summary().c_str());
        if (o.fingerprint) std::printf("fingerprint %s\n", Describe(g_lastFingerprint).c_str());
        if (!r.failure.empty()) std::fprintf(stderr, "zorblet: %s\n", r.failure.c_str());
        return StatusAfterStop(r.failure.empty() ? 0 : 1);
    }
    if (o.headless) return RunHeadless(o);
    auto set = [](const char* name) { const char* v = std::getenv(name); return v && *v; };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
        std::fprintf(stderr, "zorblet: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); %s\n", kNoDisplayAdvice);
        return 1;
    }
    return RunInWindow(o);
}
