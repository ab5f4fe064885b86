// Per-frame cost of the engine: a plain scene of many objects, and the reference scene per HUD mode.
#include <benchmark/benchmark.h>
#include <string>
#include "automation/ReferenceBench.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Time.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;

// Drifts its object sideways and back: the cheapest honest per-frame step.
class Drifter : public Component {
public:
    float speed = 0.5f;   ///< units/s
    void Update() override {
        Vector3 p = gameObject().localPosition();
        p.x += speed * Time::deltaTime();
        if (p.x > 2 || p.x < -2) speed = -speed;
        gameObject().SetLocalPosition(p);
    }
};

// 300 objects with a sprite each, every other one with a component that updates every frame.
void BM_FrameOf300ObjectsWith150Updating(benchmark::State& st) {
    Engine e;
    e.RegisterScene("crowd", [](Engine& en) {
        for (int i = 0; i < 300; ++i) {
            GameObject* o = en.CreateObject("Object" + std::to_string(i));
            o->SetLocalPosition({float(i % 20) * 0.2f - 2, float(i / 20) * 0.5f - 4, 0});
            o->AddComponent<SpriteRenderer>()->size = {0.2f, 0.2f};
            if (i % 2 == 0) o->AddComponent<Drifter>()->speed = 0.1f + float(i % 7) * 0.1f;
        }
    });
    e.LoadSceneNow("crowd");
    for (auto _ : st) e.Frame(kFrame);
    st.counters["fps"] = benchmark::Counter(double(st.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameOf300ObjectsWith150Updating);

// One headless frame of the reference scene; the run carries on across iterations.
void BM_ReferenceFrame(benchmark::State& st) {
    auto mode = ReferenceBench::HudMode(st.range(0));
    ReferenceBench bench(mode);
    for (auto _ : st) bench.Frames(1);
    st.SetLabel(std::string("hud ") + ReferenceBench::HudName(mode));
    st.counters["fps"] = benchmark::Counter(double(st.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReferenceFrame)
    ->ArgName("hud")
    ->Arg(int(ReferenceBench::HudMode::Normal))
    ->Arg(int(ReferenceBench::HudMode::All))
    ->Arg(int(ReferenceBench::HudMode::Off));
}  // namespace

