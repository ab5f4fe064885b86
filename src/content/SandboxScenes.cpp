/*
 * Registers one scene, a ball in a closed box, under the name "demo". Registration only hands over
 * the builder; the builder creates the camera, walls and ball, and from then on floor contacts
 * drive the motion.
 */
#include "content/SandboxScenes.h"
#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/Physics2D.h"

namespace {
// Keeps the demo ball lively: a kick upwards whenever it touches the floor.
class DemoKicker : public Component {
public:
    int bounces = 0;
    void OnContactBegin(GameObject& other) override {
        // Matched by the name BuildDemo gives the bottom wall; renaming it there would stop the
        // kicks.
        if (other.name() != "Floor") return;
        ++bounces;
        auto* rb = GetComponent<Rigidbody2D>();
        rb->Rest();
        // The count is already raised, so the first touch pushes right (120), the second left
        // (-120).
        rb->AddForce({bounces % 2 ? 120.f : -120.f, 420});
    }
};

void Wall(Engine& e, const char* name, Vector2 at, Vector2 size) {
    auto* o = e.CreateObject(name);
    o->SetLocalPosition({at.x, at.y});
    o->AddComponent<BoxCollider2D>()->size = size;
    auto* s = o->AddComponent<SpriteRenderer>();
    s->size = size;
    s->color = Colour::Hex(0x3a3f7a);
}

void BuildDemo(Engine& e) {
    auto* cam = e.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    // Side walls reach 4.75 up and down, level with the outer faces here (4.6 + 0.15), so the
    // corners are closed.
    Wall(e, "Floor", {0, -4.6f}, {5.6f, 0.3f});
    Wall(e, "Ceiling", {0, 4.6f}, {5.6f, 0.3f});
    Wall(e, "Left", {-2.75f, 0}, {0.3f, 9.5f});
    Wall(e, "Right", {2.75f, 0}, {0.3f, 9.5f});
    auto* ball = e.CreateObject("Player");
    ball->SetLocalPosition({0, 1});
    ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>()->radius = 0.25f;
    auto* s = ball->AddComponent<SpriteRenderer>();
    s->size = {0.5f, 0.5f};
    s->color = Colour::Hex(0xffc83d);
    ball->AddComponent<DemoKicker>();
}
}  // namespace

void RegisterSandboxScenes(Engine& engine) {
    engine.RegisterScene("demo", BuildDemo);
}
