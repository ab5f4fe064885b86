#include "automation/Soak.h"
#include <algorithm>
#include <array>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_map>
#include "app/Game.h"
#include "bonus/BonusManager.h"
#include "store/ProgressStore.h"
#include "core/SharedState.h"
#include "economy/SaveTime2.h"
#include "economy/TimeManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "ui/MenuManager.h"

namespace {
using Type = ProgressStore::Type;
constexpr int kGameScene = 2;
constexpr double kNoLimit = std::numeric_limits<double>::infinity();
constexpr float kFieldHalfWidth = 3, kFieldHalfHeight = 5.5f;

// [SECTION] the store ---------------------------------------------------------------------------

/// A key the game gives a range: its type, and the values it may hold. `inGame` keys are written
/// by the game scene's first start; before it (a fresh store) they may still be missing or 0.
struct KeyRule {
    std::string_view key;
    Type type;
    double lowest, highest;
    bool inGame = false;
};

// Sorted by key (byte order, as Dump() sorts them): looked up by binary search.
constexpr std::array kKeyRules = std::to_array<KeyRule>({
    {"GameLevel", Type::Int, 1, 60, true},
    {"Lose", Type::Int, 0, kNoLimit},
    {"Tuto", Type::Int, 0, 1},
    {"V4", Type::Int, 0, kNoLimit},
    {"VB", Type::Int, 0, kNoLimit},
    {"VG", Type::Int, 0, kNoLimit},
    {"autoCount", Type::Float, 0, kNoLimit},
    {"ballLevel", Type::Int, 0, kNoLimit},
    {"coinsCount", Type::Float, 0, kNoLimit},
    {"coinsReward", Type::Float, 0, kNoLimit},
    {"eclairCount", Type::Int, 0, kNoLimit},
    {"forceCount", Type::Int, 0, kNoLimit},
    {"frozenCount", Type::Int, 0, kNoLimit},
    {"gemsCount", Type::Int, 0, kNoLimit},
    {"playCount", Type::Int, 0, kNoLimit},
    {"prestigeCount", Type::Int, 0, kNoLimit},
    {"prestigeCount0", Type::Int, 0, kNoLimit},
    {"prestigeLevel", Type::Int, 1, 5, true},
    {"scieLevel", Type::Int, 0, kNoLimit},
    {"timeLeft", Type::Float, 0, 86400},
});
static_assert(std::is_sorted(kKeyRules.begin(), kKeyRules.end(),
                             [](const KeyRule& a, const KeyRule& b) { return a.key < b.key; }));
// The ball offers' counters: one key per offer, the prefix followed by its number.
constexpr std::array<std::string_view, 2> kCounterPrefixes{"videosVue", "amisInvité"};
constexpr KeyRule kOfferCounter{"", Type::Int, 0, kNoLimit};

const KeyRule* RuleOf(std::string_view key) {
    auto it = std::lower_bound(kKeyRules.begin(), kKeyRules.end(), key,
                               [](const KeyRule& r, std::string_view k) { return r.key < k; });
    if (it != kKeyRules.end() && it->key == key) return &*it;
    for (std::string_view prefix : kCounterPrefixes)
        if (key.size() > prefix.size() && key.starts_with(prefix)) return &kOfferCounter;
    return nullptr;
}

double Value(const ProgressStore::Entry& e) {
    return e.type == Type::Float ? double(e.floatValue) : double(e.intValue);
}

bool Fail(std::string& why, const Engine& e, const std::string& what) {
    why = "frame " + std::to_string(e.frameCount()) + ": " + what;
    return false;
}

std::string Number(double v) {
    char b[48];
    std::snprintf(b, sizeof b, "%.7g", v);
    return b;
}

std::string Allowed(double lowest, double highest) {
    if (highest == kNoLimit) return "allowed " + Number(lowest) + " or more";
    return "allowed " + Number(lowest) + " to " + Number(highest);
}

bool CheckStore(const Engine& e, const ProgressStore& store, std::string& why) {
    const bool inGame = e.activeScene() == kGameScene;
    std::array<bool, kKeyRules.size()> seen{};
    for (const ProgressStore::Entry& entry : store.Dump()) {
        if (entry.type == Type::Float && !std::isfinite(entry.floatValue))
            return Fail(why, e, "store float \"" + entry.key + "\" is " + Number(entry.floatValue));
        const KeyRule* rule = RuleOf(entry.key);
        if (!rule) continue;
        if (rule != &kOfferCounter) seen[size_t(rule - kKeyRules.data())] = true;
        // Read with its own type, a key stored with the other one reads as missing.
        if (entry.type != rule->type)
            return Fail(why, e, "\"" + entry.key + "\" is stored as " + (entry.type == Type::Int ? "an int" : "a float"));
        double v = Value(entry);
        // A level a fresh store has not written yet reads 0 before the game scene has started.
        if (rule->inGame && !inGame && v == 0) continue;
        if (v < rule->lowest || v > rule->highest)
            return Fail(why, e,
                        "\"" + entry.key + "\" is " + Number(v) + " in scene " + std::to_string(e.activeScene()) + " (" +
                            Allowed(rule->lowest, rule->highest) + ")");
    }
    if (!inGame) return true;
    for (size_t i = 0; i < kKeyRules.size(); ++i)
        if (kKeyRules[i].inGame && !seen[i])
            return Fail(why, e,
                        "\"" + std::string(kKeyRules[i].key) + "\" is 0 (missing) in scene " +
                            std::to_string(e.activeScene()) + " (" +
                            Allowed(kKeyRules[i].lowest, kKeyRules[i].highest) + ")");
    return true;
}

// [SECTION] the scene ---------------------------------------------------------------------------

bool CheckBall(Engine& e, std::string& why) {
    GameObject* ball = e.registry().FindActive("Player");
    if (!ball) return true;
    auto* rb = ball->GetComponent<Rigidbody2D>();
    if (!rb || !rb->enabled() || !rb->simulated()) return true;
    Vector3 p = ball->position();
    // Written so that a NaN position fails too.
    if (std::fabs(p.x) < kFieldHalfWidth && std::fabs(p.y) < kFieldHalfHeight) return true;
    return Fail(why, e, "the ball is outside the field at (" + Number(p.x) + ", " + Number(p.y) + ")");
}

/// A component the game holds one of at a time. `always`: the game scene holds it active on every
/// screen (it sits on the main camera or on an object no screen hides).
struct SingleInstance {
    const char* name;
    bool always;
};
constexpr std::array kSingleInstances = std::to_array<SingleInstance>({
    // The owners of the class-level state the game-scene components share.
    {"LevelCounter", false}, {"BarreHealth", true}, {"PlayerController", false}, {"GameManager", true},
    {"LevelFill", false}, {"BonusManager", true}, {"PlayCounter", false}, {"V4Counter", false},
    {"VBCounter", false}, {"VGCounter", false}, {"VTCounter", false}, {"SaveTime2", false},
    {"TimeManager", false},
    // The scene's managers: two would each run the frame's step (two levels set up, two menu
    // slides, the double-income timer counted down twice, two rewards for one tap).
    {"LevelManager", true}, {"Inisialisation", true}, {"MenuManager", true}, {"X2Counter", true},
    {"AdsMenu", true}, {"DailyReward", true}, {"DailyRewardManager", false}, {"PlayerPrefsManager", false},
    {"SecondLifeAds", false}, {"CoinsReward", false}, {"X1Reward", false}, {"X2Reward", false},
    {"PrestigeCost", false}, {"ResetPrestige", false}, {"PrestigeCounter", false}, {"PrestigeCounter0", false},
    {"BallUpgrade", false}, {"ScieUpgrade", false}, {"EclairUpgrade", false}, {"FrozenUpgrade", false},
    {"ForceUpgrade", false}, {"SecretUnlock", false}, {"HideUnderScreens", false},
});
constexpr int kNotSingle = -1;
constexpr size_t Slot(std::string_view name) {
    for (size_t i = 0; i < kSingleInstances.size(); ++i)
        if (kSingleInstances[i].name == name) return i;
    return kSingleInstances.size();
}

/// The slot of a class in kSingleInstances, or kNotSingle. Class tables live as long as the
/// program, so their addresses stand for the classes; each is matched by name once. The walk
/// asks for every component of every frame, so a small direct-mapped table answers first.
int SlotOf(const ClassInfo& info) {
    struct Line { const ClassInfo* info = nullptr; int slot = kNotSingle; };
    static std::array<Line, 256> recent;
    static std::unordered_map<const ClassInfo*, int> slots;
    Line& line = recent[(reinterpret_cast<uintptr_t>(&info) >> 4) & (recent.size() - 1)];
    if (line.info == &info) return line.slot;
    auto [it, added] = slots.try_emplace(&info, kNotSingle);
    if (added) {
        size_t i = Slot(info.name);
        if (i < kSingleInstances.size()) it->second = int(i);
    }
    line = {&info, it->second};
    return it->second;
}

bool CheckSharedInstance(const Engine& e, const char* name, const void* shared, const Component* live,
                         std::string& why) {
    if (!live || shared == live) return true;
    return Fail(why, e, std::string(name) + ".sharedInstance is not the live " + name);
}

/// One walk over the active components: at most one of each single-instance class, and in the
/// game scene one of each it always holds; the menu manager and the time components for the
/// checks after it.
struct SceneWalk {
    std::array<Component*, kSingleInstances.size()> found{};
};

bool WalkComponents(Engine& e, SceneWalk& walk, std::string& why) {
    for (GameObject* o : e.objects()) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            if (!c->enabled()) continue;   // a switched-off copy runs no step
            int slot = SlotOf(c->Info());
            if (slot == kNotSingle) continue;
            Component*& first = walk.found[size_t(slot)];
            if (first)
                return Fail(why, e,
                            std::string("two active ") + kSingleInstances[size_t(slot)].name + ", on \"" +
                                first->gameObject().name() + "\" and \"" + o->name() + "\"");
            first = c.get();
        }
    }
    if (e.activeScene() == kGameScene)
        for (size_t i = 0; i < kSingleInstances.size(); ++i)
            if (kSingleInstances[i].always && !walk.found[i])
                return Fail(why, e, std::string("no active ") + kSingleInstances[i].name + " in the game scene");
    auto* saveTime = static_cast<SaveTime2*>(walk.found[Slot("SaveTime2")]);
    auto* timeManager = static_cast<TimeManager*>(walk.found[Slot("TimeManager")]);
    return CheckSharedInstance(e, "SaveTime2", SaveTime2State::sharedInstance, saveTime, why) &&
           CheckSharedInstance(e, "TimeManager", TimeManagerState::sharedInstance, timeManager, why);
}

/// The panel rests at one of its two heights unless it is sliding.
bool CheckMenuPanel(const Engine& e, const SceneWalk& walk, std::string& why) {
    auto* menu = static_cast<const MenuManager*>(walk.found[Slot("MenuManager")]);
    if (!menu || !menu->menuUpgrade || menu->upgradeBool || menu->close) return true;
    float y = menu->menuUpgrade->localPosition().y;
    if (y == MenuManager::kPanelClosedY || y == MenuManager::kPanelOpenY) return true;
    return Fail(why, e, "the menu panel rests at " + Number(y) + " with no transition running (allowed " +
                            Number(MenuManager::kPanelClosedY) + " or " + Number(MenuManager::kPanelOpenY) + ")");
}

/// The force boost multiplies the stored damage; only its own sequence, or StopForce, divides it
/// back. A boost still applied with no such sequence left stays in "Dommage" for good.
bool CheckForceBoost(const Engine& e, const ProgressStore& store, std::string& why) {
    if (!BonusManagerState::isActiveForce) return true;
    for (const Engine::SequenceInfo& s : e.RunningSequences())
        if (std::strcmp(s.name, "BonusForce") == 0) return true;
    return Fail(why, e, "the force boost is still applied with no force bonus running (\"Dommage\" " +
                            Number(store.ReadFloat("Dommage")) + ")");
}

void Mix(uint64_t& h, const void* data, size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) { h ^= p[i]; h *= 1099511628211ull; }
}

long ReadStatusKb(const char* field) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    const size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') { kb = std::atol(line + n + 1); break; }
    std::fclose(f);
    return kb;
}
}  // namespace

bool SoakCheck(Engine& engine, const ProgressStore& store, std::string& why) {
    SceneWalk walk;
    return CheckStore(engine, store, why) && CheckBall(engine, why) && WalkComponents(engine, walk, why) &&
           CheckMenuPanel(engine, walk, why) && CheckForceBoost(engine, store, why);
}

bool SoakCheck(Game& game, std::string& why) {
    SoakMemory().Frame();
    return SoakCheck(game.engine(), game.store(), why);
}

// [SECTION] memory ------------------------------------------------------------------------------

void RssSampler::Frame() {
    if (++m_frames % m_interval == 0) Sample();
}

void RssSampler::Sample() {
    Entry s{m_frames, ReadStatusKb("VmRSS"), ReadStatusKb("VmHWM")};
    if (!m_samples.empty() && m_samples.back().frames == s.frames) m_samples.back() = s;
    else m_samples.push_back(s);
}

std::string RssSampler::Summary() const {
    std::string out = "soak memory  frames " + std::to_string(m_frames) + "  rss/peak MB every " +
                      std::to_string(m_interval) + " frames:";
    char b[48];
    for (const Entry& s : m_samples) {
        std::snprintf(b, sizeof b, " %.1f/%.1f", double(s.rssKb) / 1024, double(s.peakKb) / 1024);
        out += b;
    }
    long peak = ReadStatusKb("VmHWM");
    std::snprintf(b, sizeof b, "  peak %.1f MB", double(peak) / 1024);
    return out + b;
}

RssSampler& SoakMemory() {
    static RssSampler sampler;
    return sampler;
}

// [SECTION] fingerprints ------------------------------------------------------------------------

uint64_t StoreHash(const ProgressStore& store) {
    uint64_t h = 1469598103934665603ull;
    for (const ProgressStore::Entry& e : store.Dump()) {
        // The key's terminating zero keeps "ab"+"c" apart from "a"+"bc".
        Mix(h, e.key.c_str(), e.key.size() + 1);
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
