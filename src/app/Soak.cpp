/*
 * Checks a running game's state against fixed rules and boils that state down to hashes that two
 * runs can compare. SoakCheck looks at the store, the ball and the single-instance components in
 * that order and stops at the first breach, which Fail words into `why`. Fingerprint pairs the
 * physics world's own hash with StoreHash, and Describe turns the pair into text. Nothing is kept
 * between calls, so a check judges the frame as it stands.
 */
#include "app/Soak.h"
#include <array>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <string_view>
#include "app/Game.h"
#include "core/ProgressStore.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"

namespace {
constexpr int kGameScene = 2;
constexpr int kFirstLevel = 1, kLastLevel = 60;
constexpr float kFieldHalfWidth = 3, kFieldHalfHeight = 5.5f;
constexpr std::array<std::string_view, 4> kStocks{"eclairCount", "frozenCount", "forceCount", "gemsCount"};

// By the inspector's class name: exact, and far cheaper per component than comparing type_infos.
constexpr std::array<std::string_view, 6> kSingleInstances{"LevelManager", "GameManager", "BonusManager",
                                                          "Inisialisation", "BarreHealth", "LevelFill"};

bool IsStock(std::string_view key) {
    for (auto s : kStocks)
        if (key == s) return true;
    return false;
}

double Value(const ProgressStore::Entry& e) {
    return e.type == ProgressStore::Type::Float ? double(e.floatValue) : double(e.intValue);
}

// Returns false so that a check can end with `return Fail(...)`; `why` is left alone when all is
// well.
bool Fail(std::string& why, const Engine& e, const std::string& what) {
    why = "frame " + std::to_string(e.frameCount()) + ": " + what;
    return false;
}

std::string Number(double v) {
    char b[48];
    std::snprintf(b, sizeof b, "%.7g", v);
    return b;
}

bool CheckStore(const Engine& e, const ProgressStore& store, std::string& why) {
    int level = 0;
    for (const ProgressStore::Entry& entry : store.Dump()) {
        // Tested before the stocks, since NaN < 0 is false and a NaN stock would pass the next
        // test.
        if (entry.type == ProgressStore::Type::Float && !std::isfinite(entry.floatValue))
            return Fail(why, e, "store float \"" + entry.key + "\" is " + Number(entry.floatValue));
        if (IsStock(entry.key) && Value(entry) < 0)
            return Fail(why, e, "stock \"" + entry.key + "\" is " + Number(Value(entry)));
        if (entry.key != "GameLevel") continue;
        // The game reads the level as an int: stored as a float it would read as no level at all.
        if (entry.type != ProgressStore::Type::Int) return Fail(why, e, "\"GameLevel\" is stored as a float");
        level = entry.intValue;
    }
    // A store without the key leaves `level` at 0, which passes outside the game scene but fails
    // in scene 2, where 1 is the lowest allowed.
    int lowest = e.activeScene() == kGameScene ? kFirstLevel : 0;
    if (level < lowest || level > kLastLevel)
        return Fail(why, e,
                    "\"GameLevel\" is " + std::to_string(level) + " in scene " + std::to_string(e.activeScene()) +
                        " (allowed " + std::to_string(lowest) + " to " + std::to_string(kLastLevel) + ")");
    return true;
}

bool CheckBall(Engine& e, std::string& why) {
    GameObject* ball = e.registry().FindActive("Player");
    if (!ball) return true;
    auto* rb = ball->GetComponent<Rigidbody2D>();
    // A ball whose body is missing, disabled or not simulated may be anywhere; only one that the
    // physics moves is held to the field.
    if (!rb || !rb->enabled() || !rb->simulated()) return true;
    Vector3 p = ball->position();
    // Written so that a NaN position fails too.
    if (std::fabs(p.x) < kFieldHalfWidth && std::fabs(p.y) < kFieldHalfHeight) return true;
    return Fail(why, e, "the ball is outside the field at (" + Number(p.x) + ", " + Number(p.y) + ")");
}

bool CheckSingleInstances(Engine& e, std::string& why) {
    // Slot i holds the first active object found with kSingleInstances[i]. A second component of
    // that name fails the check even on the same object, which the message then names twice.
    std::array<GameObject*, kSingleInstances.size()> first{};
    for (GameObject* o : e.objects()) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            const std::string& name = c->Info().name;
            for (size_t i = 0; i < kSingleInstances.size(); ++i) {
                if (name != kSingleInstances[i]) continue;
                if (first[i])
                    return Fail(why, e,
                                "two active " + name + ", on \"" + first[i]->name() + "\" and \"" + o->name() + "\"");
                first[i] = o;
            }
        }
    }
    return true;
}

void Mix(uint64_t& h, const void* data, size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) { h ^= p[i]; h *= 1099511628211ull; }
}
}  // namespace

bool SoakCheck(Engine& engine, const ProgressStore& store, std::string& why) {
    return CheckStore(engine, store, why) && CheckBall(engine, why) && CheckSingleInstances(engine, why);
}

bool SoakCheck(Game& game, std::string& why) { return SoakCheck(game.engine(), game.store(), why); }

uint64_t StoreHash(const ProgressStore& store) {
    uint64_t h = 1469598103934665603ull;
    for (const ProgressStore::Entry& e : store.Dump()) {
        // The key's terminating zero keeps "ab"+"c" apart from "a"+"bc".
        Mix(h, e.key.c_str(), e.key.size() + 1);
        // Fields are hashed one at a time, not as a whole struct, so padding bytes can't make
        // equal entries differ. Both value fields go in whatever the type, and floats by their
        // bits: 0 and -0 hash differently.
        Mix(h, &e.type, sizeof e.type);
        Mix(h, &e.intValue, sizeof e.intValue);
        Mix(h, &e.floatValue, sizeof e.floatValue);
    }
    return h;
}

GameFingerprint Fingerprint(Game& game) { return {game.engine().physics().StateHash(), StoreHash(game.store())}; }

std::string Describe(const GameFingerprint& f) {
    char b[80];
    std::snprintf(b, sizeof b, "physics 0x%016" PRIx64 ", store 0x%016" PRIx64, f.physics, f.store);
    return b;
}
