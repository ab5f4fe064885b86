/*
 * Runs a fixed small game for a given number of frames and prints how fast it went and what
 * happened in it. Build makes the scene: a ball that gets set pushes from boxes it touches, saws
 * moved by looping clips, and a HUD. Contacts reach Ball, which passes their effects to Game; Hud
 * reads Game's state each frame and writes it to labels and gauges, and LayOutChangedLabels can
 * then measure the changed texts at render time. Frames uses a constant time step and the code
 * here draws no random numbers, so simulated time does not depend on the machine's speed.
 */
#include "automation/ReferenceBench.h"
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Physics2D.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "platform/sdl/TextMeasure.h"

// [SECTION] texts
// [SECTION] saw clips
// [SECTION] components: the ball's rules, the game state, the HUD
// [SECTION] the scene
// [SECTION] the runner

namespace {
using Clock = std::chrono::steady_clock;
// Taken while the program starts, so "process wall seconds" includes the scene build.
const Clock::time_point g_processStart = Clock::now();

// Stands in for a negative frame count; 0 is taken as given and runs nothing.
constexpr long kDefaultFrames = 100000;
// Beyond this a balance is shown capped: the hundredths below must fit 64 bits.
constexpr double kLargestBalance = 9.0e18;

// Digits come out lowest first and are reversed into `out`. The do loop makes 0 print as one
// digit, 20 digits hold the largest 64-bit value, and no terminator is written: callers use the
// returned length.
size_t WriteUnsigned(uint64_t v, char* out) {
    char digits[20];
    size_t n = 0;
    do { digits[n++] = char('0' + v % 10); v /= 10; } while (v != 0);
    for (size_t i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
    return n;
}

size_t WriteTwoDigits(uint64_t v, char* out) {
    out[0] = char('0' + (v / 10) % 10);
    out[1] = char('0' + v % 10);
    return 2;
}

/// `prefix` then the number: "x3", "LEVEL 12".
size_t WritePrefixed(const char* prefix, int64_t v, char* out) {
    size_t n = std::strlen(prefix);
    std::memcpy(out, prefix, n);
    if (v < 0) { out[n++] = '-'; v = -v; }
    return n + WriteUnsigned(uint64_t(v), out + n);
}

float MoveTowards(float current, float target, float maxStep) {
    // min and max stop at the target, so a gauge does not overshoot: from 95 towards 100 with a
    // step of 8 gives 100. The step must not be negative.
    if (current < target) return std::min(target, current + maxStep);
    return std::max(target, current - maxStep);
}
}  // namespace

// [SECTION] texts -----------------------------------------------------------------------------

size_t ReferenceBench::WriteBalance(double value, char* out) {
    size_t n = 0;
    // Converting NaN or a value too large for the type to an integer is undefined, so NaN becomes
    // 0, and the sign is taken off before the cap so that both infinities are covered.
    if (std::isnan(value)) value = 0;
    if (value < 0) { out[n++] = '-'; value = -value; }
    if (value > kLargestBalance) value = kLargestBalance;
    // Whole units first, so the decimals come from an exact integer division and 2,450,000
    // shows "2.45M" rather than a binary fraction's "2.44M".
    uint64_t whole = uint64_t(value);
    struct Unit { uint64_t size; char suffix; };
    static constexpr Unit kUnits[] = {{1000000000ull, 'B'}, {1000000ull, 'M'}, {1000ull, 'K'}};
    for (const Unit& u : kUnits) {
        if (whole < u.size) continue;
        // Division cuts and does not round: 2,450,000 / 10,000 is 245, shown as 2.45M, and 999,999
        // / 10 is 99,999, shown as 999.99K.
        uint64_t hundredths = whole / (u.size / 100);
        n += WriteUnsigned(hundredths / 100, out + n);
        out[n++] = '.';
        n += WriteTwoDigits(hundredths % 100, out + n);
        out[n++] = u.suffix;
        return n;
    }
    return n + WriteUnsigned(whole, out + n);
}

size_t ReferenceBench::WriteTimer(double seconds, char* out) {
    // Written as a negated test so that NaN is turned to 0 along with negative times.
    if (!(seconds > 0)) seconds = 0;
    if (seconds > 5999.99) seconds = 5999.99;   // "99:59:99" is the widest the label takes
    // The nudge keeps 0.29 s at 29 hundredths, not the 28.999… its binary form multiplies to.
    uint64_t hundredths = uint64_t(seconds * 100 + 1e-7);
    // 6000 hundredths make a minute: 83.45 s is 8345, which gives 01, then 83 % 60 = 23, then 45,
    // so 01:23:45.
    size_t n = WriteTwoDigits(hundredths / 6000, out);
    out[n++] = ':';
    n += WriteTwoDigits((hundredths / 100) % 60, out + n);
    out[n++] = ':';
    return n + WriteTwoDigits(hundredths % 100, out + n);
}

std::string ReferenceBench::Balance(double value) {
    char buf[kTextCapacity];
    return std::string(buf, WriteBalance(value, buf));
}

std::string ReferenceBench::Timer(double seconds) {
    char buf[kTextCapacity];
    return std::string(buf, WriteTimer(seconds, buf));
}

std::optional<ReferenceBench::HudMode> ReferenceBench::ParseHud(std::string_view name) {
    if (name == "normal") return HudMode::Normal;
    if (name == "all") return HudMode::All;
    if (name == "off") return HudMode::Off;
    return std::nullopt;
}

std::optional<ReferenceBench::TextWork> ReferenceBench::ParseText(std::string_view name) {
    if (name == "layout") return TextWork::Layout;
    if (name == "store") return TextWork::Store;
    return std::nullopt;
}

const char* ReferenceBench::TextName(TextWork work) { return work == TextWork::Layout ? "layout" : "store"; }

const char* ReferenceBench::HudName(HudMode mode) {
    switch (mode) {
    case HudMode::Normal: return "normal";
    case HudMode::All: return "all";
    case HudMode::Off: return "off";
    }
    return "?";
}

// [SECTION] saw clips -------------------------------------------------------------------------

std::vector<Keyframe> ReferenceBench::SawPath(const Saw& s) {
    // The saw rises from low to high in the first half of its period and falls back in the second.
    // With period 4 and phase 1 the clip starts halfway up, reaches the top at 1 and the bottom at
    // 3, and ends at 4 halfway up again, so it loops without a jump.
    const float period = s.period, half = s.period / 2;
    const float low = s.baseY - kSawTravel, high = s.baseY + kSawTravel;
    auto heightAt = [&](float clipTime) {
        float u = std::fmod(clipTime + s.phase, period);
        return u < half ? low + (high - low) * (u / half) : high - (high - low) * ((u - half) / half);
    };
    // The clip starts `phase` seconds into the motion: key its ends and both turning points.
    std::vector<float> times{0, period};
    for (float turn : {0.f, half}) {
        // The clip time at which the motion reaches this turn; adding the period keeps fmod's
        // argument from going negative for phases up to one period. For phase 1 of 4, turn 0 falls
        // at 3 and turn 2 at 1.
        float t = std::fmod(turn - s.phase + period, period);
        // A turn that falls on an end is already keyed; adding it again would give two keys at one
        // time.
        if (t > 0 && t < period) times.push_back(t);
    }
    std::sort(times.begin(), times.end());
    std::vector<Keyframe> keys;
    for (float t : times) keys.push_back({t, heightAt(t)});
    return keys;
}

std::vector<Keyframe> ReferenceBench::SawSpin(const Saw& s) {
    // The end is start + 360 and not wrapped, so the angle climbs through one full turn: period 4
    // and phase 1 run from 90 to 450.
    float start = 360 * s.phase / s.period;
    return {{0, start}, {s.period, start + 360}};
}

// [SECTION] components --------------------------------------------------------------------------

/// The round's counters and the per-frame drift of bank, jackpot and timer.
class ReferenceBench::Game : public Component {
public:
    State state;

    void Update() override {
        double dt = Time::deltaTime();
        state.bank += 3 * dt;
        state.jackpot += 1234 * dt;
        // The loop below adds whole rounds and keeps the remainder, so a frame that ends 0.01 s
        // late starts the next round at kRoundSeconds - 0.01.
        state.timer -= dt;
        while (state.timer <= 0) state.timer += kRoundSeconds;
    }
    const ClassInfo& Info() const override {
        static const ClassInfo info{"ReferenceGame", 0, {}, {}};
        return info;
    }

    /// A contact that pushed the ball; `bar` is 0…2 for the three bars, −1 otherwise.
    void RuleContact(int bar) {
        state.hits += 1;
        state.score += 10;
        state.best = std::max(state.best, state.score);
        if (bar < 0) return;
        state.coins += 5;
        int& health = state.barHealth[size_t(bar)];
        // A bar at 100 breaks on its fifth contact (80, 60, 40, 20, 0) and is refilled in the same
        // call.
        health -= 20;
        if (health <= 0) {
            health = 100;
            state.coins += 100;
            ++state.barResets;
            state.shields = 1 + int(state.barResets % 3);
        }
        ++state.barContacts;
        // Hud's fourth gauge uses the same 25, so the two must change together.
        if (state.barContacts % 25 == 0) {
            ++state.level;
            state.boosts = 1 + state.level % 5;
        }
    }

    void Kill() {
        state.lives -= 1;
        if (state.lives <= 0) {
            state.lives = 3;
            state.gems += 1;
        }
        state.score = 0;
    }
};

/// The ball's contact rules (by the other object's name) and its speed and spin limits.
class ReferenceBench::Ball : public Component {
public:
    Game* game = nullptr;
    Contacts contacts;

    // The body is fetched once here, so the object needs a Rigidbody2D before this component
    // wakes; Build adds it first.
    void Awake() override { m_body = GetComponent<Rigidbody2D>(); }

    void OnContactBegin(GameObject& other) override {
        ++contacts.all;
        // Names decide what a contact does, so the box names in kRules must match those in kBoxes,
        // and a box's name must not begin with kSawPrefix or touching it would kill.
        const std::string& name = other.name();
        for (size_t i = 0; i < kBoxes.size(); ++i)
            if (name == kBoxes[i].name) { ++contacts.perBox[i]; break; }
        if (name.starts_with(kSawPrefix) || name == kBoxes[kBottomZone].name) {
            if (name.starts_with(kSawPrefix)) ++contacts.saws;
            ++contacts.kills;
            gameObject().SetPosition({kBallStart.x, kBallStart.y, 0});
            m_body->Rest();
            // A push from an earlier contact in the same step may still be waiting, and would
            // otherwise throw the ball off its starting point.
            m_body->ClearPendingForces();
            game->Kill();
            // Remembered so that pushes that follow in this step are counted as overruled. A
            // second killer in the same step still counts as a kill, because the test for it comes
            // first.
            m_killStep = engine().physicsSteps();
            return;
        }
        // A push begun in the step that killed the ball touched it where it no longer is.
        if (m_killStep == engine().physicsSteps()) { ++contacts.overruled; return; }
        for (const Rule& r : kRules) {
            if (name != r.box) continue;
            ++contacts.rules;
            // Stopped first, so the push sets the ball's new motion whatever its speed on arrival.
            m_body->Rest();
            m_body->AddForce(r.force);
            m_body->AddTorque(r.torque);
            int bar = -1;
            for (size_t b = 0; b < kBars.size(); ++b)
                if (name == kBoxes[kBars[b]].name) bar = int(b);
            game->RuleContact(bar);
            return;
        }
    }

    void Update() override {
        Vector2 v = m_body->velocity();
        float speed = v.Length();
        // Scales both parts alike, so the direction is kept: (30, 40) under a limit of 25 becomes
        // (15, 20). A ball at rest does not get here, so there is no division by zero.
        if (speed > kMaxSpeed) m_body->SetVelocity(v * (kMaxSpeed / speed));
        if (m_body->angularVelocity() > kMaxSpin) m_body->SetAngularVelocity(kMaxSpin);
    }

    const ClassInfo& Info() const override {
        static const ClassInfo info{"ReferenceBall", 0, {}, {}};
        return info;
    }

private:
    Rigidbody2D* m_body = nullptr;
    int m_killStep = -1;   // the physics step whose contacts killed the ball last
};

/// Writes the state into the twelve labels and moves the four gauges every frame.
class ReferenceBench::Hud : public Component {
public:
    std::vector<TextLabel*> labels;     // in kLabelNames order
    std::vector<UIImage*> gauges;       // in kGaugeNames order
    Game* game = nullptr;
    bool changeEveryFrame = false;

    void Start() override {
        // The gauges begin at their targets instead of sliding up from 0 in the first frames.
        for (size_t i = 0; i < m_shown.size(); ++i) m_shown[i] = Target(i);
    }

    void Update() override {
        const State& s = game->state;
        const bool odd = (Time::frameCount() & 1) != 0;
        // With changeEveryFrame, odd frames carry a trailing space and even ones do not, so a
        // label's text differs from the frame before even when its number is the same.
        const bool blank = changeEveryFrame && odd;
        char buf[kTextCapacity + 1];
        auto put = [&](size_t index, size_t length) {
            if (blank) buf[length++] = ' ';
            labels[index]->SetText(std::string_view(buf, length));
        };
        put(0, WriteBalance(double(s.coins), buf));
        put(1, WriteBalance(double(s.gems), buf));
        put(2, WriteBalance(double(s.score), buf));
        put(3, WriteBalance(double(s.best), buf));
        put(4, WriteBalance(s.bank, buf));
        put(5, WriteBalance(s.jackpot, buf));
        put(6, WriteBalance(double(s.hits), buf));
        put(7, WriteTimer(s.timer, buf));
        put(8, WritePrefixed("x", s.lives, buf));
        put(9, WritePrefixed("x", s.shields, buf));
        put(10, WritePrefixed("x", s.boosts, buf));
        put(11, WritePrefixed("LEVEL ", s.level, buf));

        const float step = kGaugeSpeed * Time::deltaTime();
        // Swings the fill for the same reason: a gauge at 50 alternates between 0.51 and 0.49.
        // m_shown is kept without it, so the swing does not build up.
        const float wobble = changeEveryFrame ? (odd ? 0.01f : -0.01f) : 0.f;
        for (size_t i = 0; i < m_shown.size(); ++i) {
            m_shown[i] = MoveTowards(m_shown[i], Target(i), step);
            gauges[i]->SetFillAmount(m_shown[i] / 100 + wobble);
        }
    }

    const ClassInfo& Info() const override {
        static const ClassInfo info{"ReferenceHud", 0,
                                    {Field("labels", &Hud::labels), Field("gauges", &Hud::gauges)}, {}};
        return info;
    }

private:
    /// Gauge values 0…100: the three bar healths, then progress to the next level.
    float Target(size_t i) const {
        const State& s = game->state;
        if (i < s.barHealth.size()) return float(s.barHealth[i]);
        // Four points a contact: 7 of 25 shows 28, and the 25th takes the gauge back to 0 instead
        // of to 100.
        return float(s.barContacts % 25) * 4;
    }
    std::array<float, kGaugeCount> m_shown{};
};

// [SECTION] the scene ---------------------------------------------------------------------------

ReferenceBench::ReferenceBench(HudMode hud, TextWork text) : m_hud(hud), m_engine(std::make_unique<Engine>()) {
    // The lambda keeps `this`, so the object must stay where it is. Loading the scene runs Build,
    // which reads m_hud and fills m_labels, so the render hook set below finds the labels ready.
    m_engine->RegisterScene("reference", [this](Engine& e) { Build(e); });
    m_engine->LoadSceneNow("reference");
    if (text == TextWork::Layout && hud != HudMode::Off) {
        m_text = std::make_unique<TextMeasure>();
        if (!m_text->ready()) {
            std::fprintf(stderr, "reference: no font found: label texts are only stored\n");
            // With no measurer the bench goes on without the render hook, and layoutFont() is
            // empty, which keeps the layout line out of the report.
            m_text.reset();
            return;
        }
        m_engine->onRender = [this](Engine&) { LayOutChangedLabels(); };
    }
}

void ReferenceBench::LayOutChangedLabels() {
    for (size_t i = 0; i < m_labels.size(); ++i) {
        const TextLabel& label = *m_labels[i];
        if (label.version() == m_laidOutVersion[i]) continue;
        m_laidOutVersion[i] = label.version();
        // In reference pixels, the size the HUD is designed at (1080 × 1920).
        TextMeasure::Layout l = m_text->Lay(label.text(), int(std::lround(label.fontSize)), label.bold, m_labelWidth[i]);
        ++m_layouts;
        m_layoutLines += l.lines;
    }
}

std::string ReferenceBench::layoutFont() const { return m_text ? m_text->boldFile() : std::string(); }

// Defined here, where Engine and TextMeasure are complete types, as unique_ptr needs to delete
// them.
ReferenceBench::~ReferenceBench() = default;

void ReferenceBench::Build(Engine& e) {
    GameObject* camera = e.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->SetLocalPosition({0, 0, -10});
    camera->AddComponent<Camera>()->orthographicSize = 5;

    for (const Box& b : kBoxes) {
        GameObject* o = e.CreateObject(b.name);
        o->SetLocalPosition({b.centre.x, b.centre.y, 0});
        auto* col = o->AddComponent<BoxCollider2D>();
        col->size = b.halfExtents * 2;
        col->def.friction = kFriction;
        auto* look = o->AddComponent<SpriteRenderer>();
        look->size = b.halfExtents * 2;
        look->color = Colour::Hex(0x3a4a78);
    }

    for (size_t i = 0; i < kSaws.size(); ++i) {
        const Saw& s = kSaws[i];
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "SawPatrol";
        clip->length = s.period;
        clip->loop = true;
        clip->tracks.push_back({"", AnimatedProperty::PositionY, SawPath(s)});
        clip->tracks.push_back({"Visual", AnimatedProperty::Rotation, SawSpin(s)});

        // Ball recognises a saw by this prefix; the number after it starts at 1.
        GameObject* o = e.CreateObject(std::string(kSawPrefix) + std::to_string(i + 1));
        // Starting at the clip's first height avoids a jump when the animation takes over. It must
        // come before the clip is moved into the Animator below.
        o->SetLocalPosition({s.x, clip->tracks[0].Sample(0), 0});
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->def.type = BodyType::Kinematic;
        auto* col = o->AddComponent<CircleCollider2D>();
        col->radius = kSawRadius;
        col->def.friction = kFriction;
        o->AddComponent<Animator>()->clip = std::move(clip);
        // The spin track finds its target by this name, and turning a child leaves the collider's
        // own object unrotated.
        GameObject* visual = e.CreateObject("Visual", o);
        auto* look = visual->AddComponent<SpriteRenderer>();
        look->size = {kSawRadius * 2, kSawRadius * 2};
        look->color = Colour::Hex(0xd04848);
        look->sortingOrder = 2;
    }

    m_ball = e.CreateObject("Ball");
    m_ball->SetLocalPosition({kBallStart.x, kBallStart.y, 0});
    auto* rb = m_ball->AddComponent<Rigidbody2D>();
    rb->def.mass = 1;
    auto* col = m_ball->AddComponent<CircleCollider2D>();
    col->radius = kBallRadius;
    col->def.friction = kFriction;
    auto* look = m_ball->AddComponent<SpriteRenderer>();
    look->size = {kBallRadius * 2, kBallRadius * 2};
    look->color = Colour::Hex(0xf0c040);
    look->sortingOrder = 3;
    m_ballRules = m_ball->AddComponent<Ball>();

    m_game = e.CreateObject("Game")->AddComponent<Game>();
    // Ball and Hud hold plain pointers to Game, set here and below. Contacts use the pointer
    // without a check, so it has to be set before the first frame.
    m_ballRules->game = m_game;

    // Reference pixels from the canvas centre, y up: two columns of labels across the top,
    // the gauges under them.
    GameObject* canvas = e.CreateObject("Hud");
    canvas->AddComponent<Canvas>()->sortingOrder = 10;
    for (int i = 0; i < kLabelCount; ++i) {
        GameObject* o = e.CreateObject(kLabelNames[size_t(i)], canvas);
        // Even indexes go left and odd ones right, 60 down per pair: label 5 sits at x 270, y 900
        // - 2 x 60 = 780.
        o->SetLocalPosition({i % 2 == 0 ? -270.f : 270.f, 900.f - 60.f * float(i / 2), 0});
        o->AddComponent<RectTransform>()->size = {480, 56};
        m_labelWidth[size_t(i)] = 480;
        auto* text = o->AddComponent<TextLabel>();
        text->fontSize = 44;
        text->align = i % 2 == 0 ? TextAlign::Left : TextAlign::Right;
        m_labels[size_t(i)] = text;
    }
    for (int i = 0; i < kGaugeCount; ++i) {
        GameObject* o = e.CreateObject(kGaugeNames[size_t(i)], canvas);
        o->SetLocalPosition({-405.f + 270.f * float(i), 520, 0});
        o->AddComponent<RectTransform>()->size = {240, 28};
        auto* image = o->AddComponent<UIImage>();
        image->fillMethod = FillMethod::Horizontal;
        image->raycastTarget = false;
        image->color = Colour::Hex(i < 3 ? 0x60d070 : 0x60a0f0);
        m_gauges[size_t(i)] = image;
    }
    // With the HUD off the labels and gauges still exist; what is left out is the component that
    // writes to them.
    if (m_hud != HudMode::Off) {
        auto* hud = canvas->AddComponent<Hud>();
        hud->labels.assign(m_labels.begin(), m_labels.end());
        hud->gauges.assign(m_gauges.begin(), m_gauges.end());
        hud->game = m_game;
        hud->changeEveryFrame = m_hud == HudMode::All;
    }
}

void ReferenceBench::Frames(long n) {
    for (long i = 0; i < n; ++i) m_engine->Frame(kFrameSeconds);
}

const ReferenceBench::State& ReferenceBench::state() const { return m_game->state; }
const ReferenceBench::Contacts& ReferenceBench::contacts() const { return m_ballRules->contacts; }
Vector2 ReferenceBench::ballPosition() const { return m_ball->position().xy(); }
float ReferenceBench::ballSpeed() const { return m_ball->GetComponent<Rigidbody2D>()->velocity().Length(); }
// An index outside the range gives the nearest end instead of failing.
const TextLabel& ReferenceBench::label(int index) const { return *m_labels[size_t(std::clamp(index, 0, kLabelCount - 1))]; }
const UIImage& ReferenceBench::gauge(int index) const { return *m_gauges[size_t(std::clamp(index, 0, kGaugeCount - 1))]; }

int64_t ReferenceBench::labelTextChanges() const {
    int64_t sum = 0;
    for (const TextLabel* l : m_labels) sum += int64_t(l->version());
    return sum;
}

// [SECTION] the runner --------------------------------------------------------------------------

int RunReferenceBench(long frames, const std::string& hud, const std::string& text) {
    auto mode = ReferenceBench::ParseHud(hud);
    if (!mode) {
        std::fprintf(stderr, "reference: --hud is normal, all or off (not \"%s\")\n", hud.c_str());
        return 2;
    }
    auto work = ReferenceBench::ParseText(text);
    if (!work) {
        std::fprintf(stderr, "reference: --text is layout or store (not \"%s\")\n", text.c_str());
        return 2;
    }
    if (frames < 0) frames = kDefaultFrames;

    ReferenceBench bench(*mode, *work);
    // The clock starts after the constructor, so `wall` covers the frames alone, without the scene
    // build or the font loading.
    auto t0 = Clock::now();
    bench.Frames(frames);
    auto t1 = Clock::now();
    double wall = std::chrono::duration<double>(t1 - t0).count();
    double processWall = std::chrono::duration<double>(t1 - g_processStart).count();

    const auto& c = bench.contacts();
    const auto& s = bench.state();
    Vector2 p = bench.ballPosition();
    std::printf("reference workload, hud %s\n", ReferenceBench::HudName(*mode));
    std::printf("frames                %ld\n", frames);
    std::printf("physics steps         %d\n", bench.engine().physicsSteps());
    std::printf("wall seconds          %.6f\n", wall);
    std::printf("frames per second     %.0f\n", wall > 0 ? double(frames) / wall : 0.0);
    std::printf("process wall seconds  %.6f\n", processWall);
    std::printf("contacts              all %lld, rule contacts %lld, kills %lld, bar resets %lld, "
                "pushes overruled by a kill %lld\n",
                (long long)c.all, (long long)c.rules, (long long)c.kills, (long long)s.barResets,
                (long long)c.overruled);
    std::printf("contacts per box     ");
    for (size_t i = 0; i < ReferenceBench::kBoxes.size(); ++i)
        std::printf(" %s %lld,", ReferenceBench::kBoxes[i].name, (long long)c.perBox[i]);
    std::printf(" saws %lld\n", (long long)c.saws);
    std::printf("label text changes    %lld\n", (long long)bench.labelTextChanges());
    if (std::string font = bench.layoutFont(); !font.empty())
        std::printf("label layouts         %lld, %lld lines, font %s\n", (long long)bench.labelLayouts(),
                    (long long)bench.labelLayoutLines(), font.c_str());
    std::printf("ball                  position (%.6f, %.6f), speed %.6f\n", p.x, p.y, bench.ballSpeed());
    std::fflush(stdout);
    return 0;
}
