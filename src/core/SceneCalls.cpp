/*
 * Stateless helpers that look up their target at the moment of the call. Sounds, music, the shake
 * and vibration tolerate an absent object, camera or service, while CallOperation reports a miss
 * by returning false. AddToInt builds on AddSaturated, so a stored counter stops at the int32_t
 * limits instead of wrapping.
 */
#include "core/SceneCalls.h"
#include <charconv>
#include <cmath>
#include <limits>
#include "store/ProgressStore.h"
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TimedSequence.h"

void SceneCalls::PlaySound(Engine& e, std::string_view objectName) {
    if (GameObject* o = e.registry().FindActive(objectName))
        if (auto* source = o->GetComponent<AudioSource>()) source->Play();
}

AudioSource* SceneCalls::Music(Engine& e) {
    GameObject* camera = e.mainCamera();
    return camera ? camera->GetComponent<AudioSource>() : nullptr;
}

namespace {
constexpr float kShakeStep = 0.05f;    // seconds at each offset
constexpr float kShakeOffset = 0.12f;  // world units
constexpr float kCameraDepth = -10;

TimedSequence Shake(Engine& e) {
    // Runs when the frame goes, whether the shake ended or was cut short.
    struct Settle {
        Engine& e;
        ~Settle() {
            if (GameObject* cam = e.mainCamera()) cam->SetPosition({0, 0, kCameraDepth});
        }
    } settle{e};
    if (GameObject* cam = e.mainCamera()) cam->SetPosition({kShakeOffset, kShakeOffset, kCameraDepth});
    co_await Wait(kShakeStep);
    // The camera is fetched anew at each step, not held across the co_await, since it may be gone
    // or replaced by the time the sequence resumes.
    if (GameObject* cam = e.mainCamera()) cam->SetPosition({-kShakeOffset, kShakeOffset, kCameraDepth});
    co_await Wait(kShakeStep);
}
}  // namespace

void SceneCalls::Tremblement(Component& owner) {
    owner.StartSequence(Shake(owner.gameObject().engine()).Named("Tremblement"));
}

void SceneCalls::Vibrate(Engine& e, const KeyValueStore& store) {
    int vib = store.ReadInt("Vib");
    // 0 and 2 both allow vibration; 1, like every other value, blocks it.
    if ((vib == 0 || vib == 2) && e.services.vibration) e.services.vibration->Vibrate();
}

bool SceneCalls::CallOperation(GameObject* o, std::string_view className, std::string_view operation) {
    if (!o) return false;
    for (auto& c : o->components()) {
        const ClassInfo& info = c->Info();
        if (info.name != className) continue;
        if (const MethodInfo* m = info.FindMethod(operation)) {
            m->call(*c);
            // Returning straight after the call keeps the loop from touching the component list
            // again, which the operation may have changed.
            return true;
        }
    }
    return false;
}

int32_t SceneCalls::AddSaturated(int32_t a, int32_t b) {
    // Two 32-bit values always fit in a 64-bit sum, so the clamp sees the true result: 2147483647
    // + 1 gives 2147483647.
    int64_t sum = int64_t(a) + int64_t(b);
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(sum);
}

int32_t SceneCalls::AddToInt(KeyValueStore& store, std::string_view key, int32_t delta) {
    int32_t v = AddSaturated(store.ReadInt(key), delta);
    store.WriteInt(key, v);
    return v;
}

std::string SceneCalls::FloatText(float v) {
    // Plain decimals read better in logs and dumps than the exponent form, which the shortest
    // form would pick for round numbers ("1e+05"); both keep only the digits needed.
    float size = std::fabs(v);
    // NaN fails these comparisons and infinity the upper one, so both take the general form.
    // 100000 prints as "100000", 1e15 as "1e+15".
    bool plain = size == 0 || (size >= 1e-4f && size < 1e15f);
    char buf[64];
    auto r = plain ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed)
                   : std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
