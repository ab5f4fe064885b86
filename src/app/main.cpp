// zorblet: starts the game in a window (or headless), or runs one of its tools.
#include <chrono>
#include <cstdio>
#include "app/Console.h"
#include "app/Game.h"
#include "app/ReferenceBench.h"
#include "app/Options.h"
#include "app/StoreCommand.h"
#include "core/ProgressStore.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"

namespace {
int RunHeadless(const Options& o) {
    Game::Config cfg;
    cfg.seed = o.seed;
    if (!o.storeInMemory) cfg.storePath = o.storePath.empty() ? ProgressStore::DefaultPath() : o.storePath;
    Game game(cfg);
    auto t0 = std::chrono::steady_clock::now();
    game.Begin(o.scene);
    long frames = o.frames < 0 ? 600 : o.frames;
    for (long i = 0; i < frames; ++i) game.Frame();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    Engine& e = game.engine();
    std::printf("frames %lld  simulated %.2f s  wall %.3f s  physics steps %d  scene %s",
                (long long)e.frameCount(), e.time(), wall, e.physicsSteps(), e.activeSceneName().c_str());
    if (GameObject* ball = e.registry().FindActive("Player")) {
        Vector3 p = ball->position();
        std::printf("  ball (%.3f, %.3f)", p.x, p.y);
    }
    std::printf("\n");
    game.Pause();
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    Options o = ParseOptions(argc, argv);
    if (!o.error.empty()) {
        std::fprintf(stderr, "zorblet: %s\n\n%s", o.error.c_str(), UsageText());
        return 2;
    }
    if (o.help) { std::fputs(UsageText(), stdout); return 0; }
    if (!o.storeCommand.empty()) return RunStoreCommand(o.storeCommand);
    if (o.bench == "reference") return RunReferenceBench(o.frames, o.hud);
    if (!o.bench.empty()) { std::fprintf(stderr, "zorblet: unknown benchmark %s\n", o.bench.c_str()); return 2; }
    if (!o.script.empty()) {
        ScriptOptions so;
        so.file = o.script;
        so.storePath = o.storePath;   // scripts stay off the player's own progress unless asked
        so.seed = o.seed;
        so.scene = o.scene;
        return RunScript(so);
    }
    return RunHeadless(o);
}
