// A headless engine with service doubles and frames of exactly 1/60 s, for component tests.
#pragma once
#include <functional>
#include <memory>
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/headless/HeadlessServices.h"

struct TestEngine {
    static constexpr double kFrame = 1.0 / 60.0;
    Engine engine;
    HeadlessServices services{engine};

    TestEngine() { engine.services = services.AsServices(); }
    void Frames(int n) { for (int i = 0; i < n; ++i) engine.Frame(kFrame); }
    /// Builds a scene from `build` as scene `index` and loads it now.
    void Load(int index, std::function<void(Engine&)> build) {
        engine.RegisterScene(index, std::move(build));
        engine.LoadSceneNow(index);
    }
};
