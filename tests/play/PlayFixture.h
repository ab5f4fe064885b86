// A headless engine with an in-memory store and the shared state reset, plus the scene pieces
// the game-component tests share: the main camera with its music, sound objects, a ball.
#pragma once
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include "store/ProgressStore.h"
#include "core/SharedState.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Graphics.h"
#include "platform/Physics2D.h"
#include "support/TestEngine.h"

class PlayTest : public ::testing::Test {
protected:
    std::unique_ptr<ProgressStore> m_store = ProgressStore::OpenInMemory();
    ProgressStore& store = *m_store;
    TestEngine t;
    Engine& e = t.engine;

    void SetUp() override {
        ResetSharedState();
        e.store = m_store.get();
    }

    /// Builds the scene as the game scene (index 2) and runs its creation and start steps.
    void Load(std::function<void(Engine&)> build) { t.Load(2, std::move(build)); }
    void Seconds(double s) { t.Frames(int(s * 60 + 0.5)); }

    /// The main camera at its rest position, with the music source.
    static GameObject* MainCamera(Engine& e) {
        GameObject* cam = e.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->SetLocalPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        cam->AddComponent<AudioSource>()->loop = true;
        return cam;
    }
    static AudioSource* Music(Engine& e) { return e.mainCamera()->GetComponent<AudioSource>(); }

    static AudioSource* Sound(Engine& e, std::string name) {
        return e.CreateObject(std::move(name))->AddComponent<AudioSource>();
    }
    static int Plays(Engine& e, std::string_view name) {
        GameObject* o = e.registry().FindAny(name);
        return o ? o->GetComponent<AudioSource>()->playCount() : -1;
    }

    static GameObject* Object(Engine& e, std::string name, bool active = true) {
        GameObject* o = e.CreateObject(std::move(name));
        o->SetActive(active);
        return o;
    }

    /// The ball: a 0.25-radius body of mass 1, its sprite and its (stopped) death animator.
    static GameObject* Ball(Engine& e, Vector3 at = {0, 1, 0}) {
        GameObject* ball = e.CreateObject("Player");
        ball->SetLocalPosition(at);
        ball->AddComponent<Rigidbody2D>();
        ball->AddComponent<CircleCollider2D>()->radius = 0.25f;
        ball->AddComponent<SpriteRenderer>();
        ball->AddComponent<Animator>()->SetEnabled(false);
        return ball;
    }
    static Rigidbody2D* Body(GameObject* o) { return o->GetComponent<Rigidbody2D>(); }

    /// Lines of the debug log with exactly this text.
    int Logged(std::string_view text, LogLevel level = LogLevel::Info) const {
        int n = 0;
        for (auto& l : e.log.Lines()) n += l.text == text && l.level == level;
        return n;
    }
    /// Error lines that mention `part`.
    int ErrorsMentioning(std::string_view part) const {
        int n = 0;
        for (auto& l : e.log.Lines()) n += l.level == LogLevel::Error && l.text.find(part) != std::string::npos;
        return n;
    }
};
