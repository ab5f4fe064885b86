// Rendering cost and start-up time of the desktop backend.
//
//   zorblet_bench --benchmark_filter=Render     CPU time of one software-rendered 540 × 960 frame,
//                                               and a histogram of 600 frames (printed to stderr),
//                                               of the sandbox and of the game with its ribbon
//                                               effects, and of the game's field mid-run with its
//                                               hit, break, burst and lightning effects kept busy
//                                               (ZORBLET_BENCH_QUIET=1: without them); a
//                                               screenshot's PNG coding alone and whole
//   zorblet_bench --first-frame=window          opens the window (needs a display), runs one frame,
//                                               prints "first-frame-ns <CLOCK_REALTIME>" once presented;
//                                               with --frames=600 also a histogram of whole frames
//   zorblet_bench --first-frame=offscreen       the same without a display: software screenshot
// ZORBLET_BENCH_DUMP=DIR: every 25th frame of the histograms as a PNG in DIR, to compare builds.
// Options of the probe: --frames=N (window frames, default 1), --shot=PATH (PNG of the last frame),
// --no-audio, --verbose (the window's opening steps and renderer).
// Start-up to first frame of the whole process (exec, libraries, fonts, scene, first present):
//   xvfb-run -a -s "-screen 0 1080x1920x24" bash -c 's=$(date +%s%N);
//     ./build/zorblet_bench --first-frame=window | awk -v s=$s "/first-frame-ns/ {print (\$2 - s) / 1e6, \"ms\"}"'
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "app/Game.h"
#include "store/ProgressStore.h"
#include "platform/Physics2D.h"
#include "content/SandboxScenes.h"
#include "store/ProgressStore.h"
#include "core/SharedState.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Particles.h"
#include "platform/Png.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/OverlayBuilder.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlWindow.h"

namespace {
double ThreadCpuSeconds() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

double ProcessCpuSeconds() {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Percentiles (as the benchmark's counters too) and a histogram in buckets of a tenth of the
// median, so it reads alike anywhere.
void PrintHistogram(const char* title, const std::vector<double>& ms, benchmark::State* state = nullptr) {
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    auto pct = [&](double p) { return sorted[std::min(sorted.size() - 1, size_t(p * double(sorted.size())))]; };
    if (state) {
        state->counters["p50_ms"] = pct(0.5);
        state->counters["p90_ms"] = pct(0.9);
        state->counters["p99_ms"] = pct(0.99);
        state->counters["max_ms"] = sorted.back();
    }
    std::fprintf(stderr, "%s, %zu frames (ms): p50 %.2f  p90 %.2f  p99 %.2f  max %.2f\n", title, ms.size(), pct(0.5),
                 pct(0.9), pct(0.99), sorted.back());
    double width = std::max(0.01, pct(0.5) / 10);
    std::vector<int> buckets(size_t(sorted.back() / width) + 1, 0);
    for (double v : ms) ++buckets[size_t(v / width)];
    int most = *std::max_element(buckets.begin(), buckets.end());
    for (size_t i = 0; i < buckets.size(); ++i) {
        if (buckets[i] == 0) continue;
        std::fprintf(stderr, "  %6.2f-%6.2f %4d %s\n", double(i) * width, double(i + 1) * width, buckets[i],
                     std::string(size_t(50 * buckets[i] / most) + 1, '#').c_str());
    }
}

// With ZORBLET_BENCH_DUMP=DIR, every 25th measured frame is written there as NAME<frame>.png,
// so two builds of the renderer can be compared picture by picture (cmp).
void DumpFrame(const OffscreenRenderer& off, const std::string& name, int frame) {
    const char* dir = std::getenv("ZORBLET_BENCH_DUMP");
    if (!dir || frame % 25 != 0) return;
    Png::Write(std::string(dir) + "/" + name + std::to_string(frame) + ".png", off.Pixels(), nullptr);
}

long long RealtimeNs() {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// Updates a HUD label every few frames, as balances do while income runs.
class HudTicker : public Component {
public:
    TextLabel* label = nullptr;
    int value = 1000;
    void Update() override {
        if (Time::frameCount() % 6 == 0 && label) label->SetText(std::to_string(value += 37) + " coins");
    }
};

// What a game screen carries over the demo field: a HUD of labels, buttons and gauges, a
// particle effect and a light. Added after the scene load; the next frame wakes them.
void AddBenchHud(Engine& e) {
    auto* sparks = e.CreateObject("Sparks");
    sparks->SetLocalPosition({0, -3});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->def.ratePerSecond = 120;
    ps->def.lifetime = 1.2f;
    ps->def.speed = 2;
    ps->def.maxParticles = 300;
    ps->def.startColour = Colour::Hex(0xffd060);
    ps->def.startSize = 0.15f;
    auto* glow = e.CreateObject("Glow");
    glow->SetLocalPosition({0, 1});
    glow->AddComponent<Light2D>()->radius = 1.5f;

    OverlayBuilder ui(e);
    GameObject* canvas = e.CreateObject("HUD");
    canvas->AddComponent<Canvas>();
    ui.Panel(canvas, "Top Bar", {0, 880}, {1040, 120}, Colour::Hex(0x1b2040, 0.9f));
    auto* coins = ui.Label(canvas, "Coins", "1000 coins", {-260, 880}, {480, 100}, 56, Colour::Hex(0xffd34d));
    ui.Label(canvas, "Gems", "25", {300, 880}, {200, 100}, 56, Colour::Hex(0x7fe3ff));
    ui.Label(canvas, "Level", "Level 12", {0, 740}, {600, 100}, 72, Colour::White());
    for (int i = 0; i < 3; ++i) {
        float x = -340.f + float(i) * 340.f;
        ui.AddButton(canvas, "Bonus " + std::to_string(i), "x" + std::to_string(i + 2), {x, -820}, {300, 130},
                     Colour::Hex(0x3b6cf0), "Bench.Bonus", [] {});
        auto* gauge = ui.Panel(canvas, "Gauge " + std::to_string(i), {x, -700}, {300, 30}, Colour::Hex(0x50e0ff));
        gauge->sprite = nullptr;
        gauge->fillMethod = FillMethod::Horizontal;
        gauge->SetFillAmount(0.3f * float(i + 1));
    }
    auto* ring = ui.Panel(canvas, "Timer", {420, 740}, {120, 120}, Colour::Hex(0xff60c0));
    ring->sprite = nullptr;
    ring->fillMethod = FillMethod::Radial360;
    ring->SetFillAmount(0.7f);
    canvas->AddComponent<HudTicker>()->label = coins;
}

struct BenchWorld {
    Engine engine;
    BenchWorld() {
        RegisterSandboxScenes(engine);
        engine.LoadSceneNow("demo");
        AddBenchHud(engine);
        for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);   // particles in full flow
    }
};

void RenderFrame(benchmark::State& state) {
    BenchWorld w;
    OffscreenRenderer off(540, 960, &w.engine.log);
    if (!off.ok()) { state.SkipWithError("no software renderer"); return; }
    for (auto _ : state) {
        state.PauseTiming();
        w.engine.Frame(1.0 / 60);
        state.ResumeTiming();
        off.Draw(w.engine);
    }
    state.counters["triangles"] = off.stats().triangles;
    state.counters["drawCalls"] = off.stats().drawCalls;
}
BENCHMARK(RenderFrame)->Name("Render/SoftwareFrame540x960")->Unit(benchmark::kMillisecond);

// 600 frames, each one's thread CPU time; the histogram goes to stderr, percentiles to counters.
void RenderFrameHistogram(benchmark::State& state) {
    BenchWorld w;
    OffscreenRenderer off(540, 960, &w.engine.log);
    if (!off.ok()) { state.SkipWithError("no software renderer"); return; }
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        for (int i = 0; i < 600; ++i) {
            w.engine.Frame(1.0 / 60);
            double t0 = ThreadCpuSeconds();
            off.Draw(w.engine);
            ms.push_back((ThreadCpuSeconds() - t0) * 1000);
            DumpFrame(off, "sandbox", i);
        }
    }
    PrintHistogram("software render at 540x960, thread CPU time per frame", ms, &state);
}
BENCHMARK(RenderFrameHistogram)->Name("Render/SoftwareFrameHistogram600")->Iterations(1)->Unit(benchmark::kMillisecond);

// The game's own scene with its ribbon effects, 600 frames after a two-second warm-up, the ball
// flown along a loop. Arg 0: no effect (the plain trail); 1: the perfect trail; 2: the level-pass
// celebration, with the ball hidden as the level pass hides it.
void RenderGameEffects(benchmark::State& state) {
    ResetSharedState();
    Game game(Game::Config{});
    game.store().WriteInt("popup", 1);   // a returning player: no consent questions
    game.Begin();
    Engine& e = game.engine();
    for (int i = 0; i < 600 && e.activeScene() != 2; ++i) game.Frame();   // through the loading scene
    GameObject* ball = e.registry().FindAny("Player");
    if (!ball) { state.SkipWithError("no ball in the game scene"); return; }
    const int which = int(state.range(0));
    if (which == 1)
        for (const char* name : {"PerfectTrail", "PerfectTrail0"}) e.registry().FindAny(name)->SetActive(true);
    if (which == 2) {
        ball->SetActive(false);
        e.registry().FindAny("CoinsWin")->SetActive(true);
    }
    int frame = 0;
    auto step = [&] {
        float t = float(frame++) / 60;
        ball->SetLocalPosition({1.9f * std::sin(t * 2.1f), 0.5f + 2.6f * std::sin(t * 3.3f), ball->localPosition().z});
        game.Frame();
    };
    for (int i = 0; i < 120; ++i) step();
    OffscreenRenderer off(540, 960, &e.log);
    if (!off.ok()) { state.SkipWithError("no software renderer"); return; }
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        for (int i = 0; i < 600; ++i) {
            step();
            double t0 = ThreadCpuSeconds();
            off.Draw(e);
            ms.push_back((ThreadCpuSeconds() - t0) * 1000);
            DumpFrame(off, "effects" + std::to_string(which) + "_", i);
        }
    }
    state.counters["triangles"] = off.stats().triangles;
    const char* titles[] = {"software render of the game at 540x960 (plain trail), thread CPU time per frame",
                            "the same with the perfect trail's ribbon", "the same with the level-pass celebration"};
    PrintHistogram(titles[which], ms, &state);
}
BENCHMARK(RenderGameEffects)->Name("Render/GameEffectsHistogram600")->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

// A screenshot's cost on the game's own start screen: the PNG coding of the rendered 540 × 960
// frame alone, then the whole screenshot (render, code, write the file).
struct ShotGame {
    std::unique_ptr<Game> game;
    ShotGame() {
        ResetSharedState();
        game = std::make_unique<Game>(Game::Config{});
        game->Begin();
        for (int i = 0; i < 60; ++i) game->Frame();
    }
};

void ScreenshotEncode(benchmark::State& state) {
    ShotGame g;
    OffscreenRenderer off(540, 960, &g.game->engine().log);
    if (!off.ok()) { state.SkipWithError("no software renderer"); return; }
    Image img = off.Render(g.game->engine());
    size_t bytes = 0;
    for (auto _ : state) bytes = Png::Encode(img).size();
    state.counters["png_bytes"] = double(bytes);
}
BENCHMARK(ScreenshotEncode)->Name("Render/ScreenshotPngCode540x960")->Unit(benchmark::kMillisecond);

void ScreenshotWhole(benchmark::State& state) {
    ShotGame g;
    std::string path = "/tmp/zorblet_bench_shot_" + std::to_string(getpid()) + ".png";
    for (auto _ : state)
        if (!Screenshot(g.game->engine(), 540, 960, path)) { state.SkipWithError("screenshot not written"); break; }
    std::remove(path.c_str());
}
BENCHMARK(ScreenshotWhole)->Name("Render/Screenshot540x960")->Unit(benchmark::kMillisecond);

// The game's own field mid-run at level 10 (all bars, the saws, the HUD, the ball with the
// force's fire) with its effects kept busy: the lightning struck again every 1.1 s, hit sparks
// and glows three times a second, the ball's burst every two seconds. The bars stand and the
// saws cut nothing, so the run goes on. Thread CPU time per frame; with ZORBLET_BENCH_QUIET set,
// the same field without the effects, for comparison.
void GameFieldEffects(benchmark::State& state) {
    ResetSharedState();
    Game game(Game::Config{});
    ProgressStore& s = game.store();
    s.WriteInt("popup", 1);
    s.WriteInt("Tuto", 1);
    s.WriteInt("GameLevel", 10);
    s.WriteInt("isActive", 1);
    s.WriteFloat("BarHealth", 1e9f);
    game.Begin();
    Engine& e = game.engine();
    for (int i = 0; i < 600 && e.activeScene() != 2; ++i) game.Frame();
    for (int i = 0; i < 30; ++i) game.Frame();
    // The contest screen an online launch opens after the tutorial goes first.
    for (GameObject* o : e.objects())
        if (auto* b = o->GetComponent<Button>(); b && o->activeInHierarchy() && b->HasListener("WinMenu.Close")) b->Click();
    for (int i = 0; i < 30; ++i) game.Frame();
    GameObject* prompt = e.registry().FindActive("StartGame");
    if (e.activeScene() != 2 || !prompt) { state.SkipWithError("the game scene did not come up"); return; }
    prompt->GetComponent<Button>()->Click();
    for (GameObject* o : e.objects())
        if (o->tag() == "Scie")
            if (auto* c = o->GetComponent<CircleCollider2D>()) c->SetEnabled(false);
    BonusManagerState::bonusForce = true;
    auto emitter = [&](const char* name) {
        GameObject* o = e.registry().FindAny(name);
        return o ? o->GetComponent<ParticleSystem>() : nullptr;
    };
    ParticleSystem *sparks = emitter("HitSparks"), *gold = emitter("PerfectSparks"), *glow = emitter("HitGlow");
    GameObject* burst = e.registry().FindAny("BallExplode");
    const bool effects = std::getenv("ZORBLET_BENCH_QUIET") == nullptr;
    OffscreenRenderer off(540, 960, &e.log);
    if (!off.ok()) { state.SkipWithError("no software renderer"); return; }
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        for (int i = 0; i < 600; ++i) {
            if (effects && i % 66 == 0) BonusManagerState::bonusEclair = true;
            if (effects && i % 20 == 0)
                for (ParticleSystem* p : {sparks, gold, glow})
                    if (p) p->Emit(p == glow ? 1 : 24);
            if (effects && i % 120 == 60 && burst) {
                burst->SetActive(false);
                burst->SetActive(true);
            }
            BarreHealthState::healthB = BarreHealthState::healthG = BarreHealthState::healthD = BarreHealthState::maxHealth;
            game.Frame();
            double t0 = ThreadCpuSeconds();
            off.Draw(e);
            ms.push_back((ThreadCpuSeconds() - t0) * 1000);
            DumpFrame(off, "field", i);
        }
    }
    PrintHistogram(effects ? "software render of the game field with its effects at 540x960, thread CPU time per frame"
                           : "software render of the game field without effects at 540x960, thread CPU time per frame",
                   ms, &state);
}
BENCHMARK(GameFieldEffects)->Name("Render/GameFieldEffects540x960")->Iterations(1)->Unit(benchmark::kMillisecond);

const char* Flag(int argc, char** argv, const char* name) {
    size_t n = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, n) == 0 && (argv[i][n] == '=' || argv[i][n] == '\0')) return argv[i][n] == '=' ? argv[i] + n + 1 : "";
    return nullptr;
}
}  // namespace

bool RunRenderProbe(int argc, char** argv, int& exitCode) {
    const char* mode = Flag(argc, argv, "--first-frame");
    if (!mode) return false;
    const char* framesFlag = Flag(argc, argv, "--frames");
    const char* shot = Flag(argc, argv, "--shot");
    bool audio = !Flag(argc, argv, "--no-audio");

    auto engine = std::make_unique<Engine>();
    engine->log.echo = true;
    engine->log.minLevel = Flag(argc, argv, "--verbose") ? LogLevel::Info : LogLevel::Warning;
    auto desktop = std::make_unique<DesktopServices>(*engine, DesktopServices::Config{});
    engine->services = desktop->AsServices();
    RegisterSandboxScenes(*engine);
    engine->LoadSceneNow("demo");
    AddBenchHud(*engine);
    SdlAudio sound;
    if (audio) sound.Open([](float*, int, int) {}, engine->log);

    if (std::string(mode) == "offscreen") {
        engine->Frame(1.0 / 60);
        OffscreenRenderer off(540, 960, &engine->log);
        Image img = off.Render(*engine);
        std::printf("first-frame-ns %lld\n", RealtimeNs());
        if (shot) Screenshot(*engine, 540, 960, shot);
        exitCode = img.Empty() ? 1 : 0;
    } else {
        WindowConfig cfg;
        cfg.frames = framesFlag ? std::max(1L, std::atol(framesFlag)) : 1;
        if (shot) cfg.screenshotPath = shot;
        cfg.onResize = [&](int w, int h) { desktop->device.SetScreen(w, h); };
        cfg.wobble = [&] { return desktop->device.Wobble(); };
        std::vector<double> frameMs;
        double lastCpu = 0;
        cfg.onPresented = [&](long frame) {
            if (frame == 1) { std::printf("first-frame-ns %lld\n", RealtimeNs()); std::fflush(stdout); }
            // Process time: a GL driver rasterises on threads of its own.
            double now = ProcessCpuSeconds();
            if (frame > 1) frameMs.push_back((now - lastCpu) * 1000);
            lastCpu = now;
        };
        exitCode = RunWindow(*engine, cfg, [] {});
        if (frameMs.size() >= 10) PrintHistogram("window frame, process CPU time (events, engine frame, draw, present)", frameMs);
    }
    sound.Close();
    desktop.reset();
    engine.reset();
    return true;
}
