// The reference workload: a fixed bouncing-ball scene other engines can run too, and its runner.
//
// It is the game's core loop stripped to what any engine does every frame: one dynamic ball,
// six kinematic saws moved by looping animator clips, seven static boxes, contact rules that
// push the ball or send it back to its start, a small game state and a twelve-label HUD with
// four gauges. Frames are 1/60 s, physics steps 0.02 s (5 steps per 6 frames).
//
// A kill wins over the pushes of its step: the ball is back at its start, at rest, unpushed.
//
// HUD modes: Normal assigns every label and gauge every frame (a label is re-laid out only when
// its text changed); All makes every label and gauge change every frame (a blank appended on
// odd frames, ±0.01 on the gauges); Off runs no HUD at all.
//
// Text work: headless labels only store their texts. With TextWork::Layout the render phase of
// each frame lays every label whose text changed out with the game's font, as a window does
// before it draws one (measured at its size in reference pixels and broken at its box's width),
// without drawing pixels; the command line's benchmark does this unless told `--text store`.
//
// Not thread-safe; one ReferenceBench drives its own headless engine.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "platform/Animator.h"
#include "platform/Math.h"

class Engine;
class GameObject;
class TextMeasure;
class TextLabel;
class UIImage;

class ReferenceBench {
public:
    enum class HudMode { Normal, All, Off };
    enum class TextWork { Store, Layout };

    // -- The workload's fixed data -----------------------------------------------------------
    struct Box {
        const char* name;
        Vector2 centre;                 ///< world units
        Vector2 halfExtents;            ///< world units
    };
    struct Saw {
        float x, baseY;                 ///< world units; the saw moves ±kSawTravel around baseY
        float period;                   ///< seconds for down → up → down
        float phase;                    ///< seconds into the period at the first frame
    };
    struct Rule {
        const char* box;
        Vector2 force;                  ///< newtons, over the next 0.02 s step
        float torque;                   ///< newton metres, over the next step
    };
    enum BoxIndex { kLeftWall, kRightWall, kBottomBar, kTopLeftBar, kTopRightBar, kTopZone, kBottomZone, kBoxCount };

    static constexpr std::array<Box, kBoxCount> kBoxes{{
        {"LeftWall", {-2.8f, 0}, {0.15f, 5}},
        {"RightWall", {2.8f, 0}, {0.15f, 5}},
        {"BottomBar", {0, -4}, {2.65f, 0.15f}},
        {"TopLeftBar", {-1.6f, 4}, {1.05f, 0.15f}},
        {"TopRightBar", {1.6f, 4}, {1.05f, 0.15f}},
        {"TopZone", {0, 4.575f}, {2.65f, 0.425f}},
        {"BottomZone", {0, -4.575f}, {2.65f, 0.425f}},
    }};
    static constexpr std::array<Saw, 6> kSaws{{
        {-2.5f, -1.6f, 2.0f, 0.0f},
        {-2.5f, 0.6f, 2.6f, 0.9f},
        {-2.5f, 2.8f, 3.2f, 1.7f},
        {2.5f, -1.6f, 2.3f, 0.4f},
        {2.5f, 0.6f, 2.9f, 1.3f},
        {2.5f, 2.8f, 3.5f, 2.1f},
    }};
    static constexpr std::array<Rule, 6> kRules{{
        {"BottomBar", {-100, 350}, 20},
        {"RightWall", {-100, 150}, 20},
        {"LeftWall", {175, 175}, -20},
        {"TopLeftBar", {60, -150}, -20},
        {"TopRightBar", {-60, -150}, -20},
        {"TopZone", {25, -150}, 0},
    }};
    /// The three bars, in the order of State::barHealth and of the first three gauges.
    static constexpr std::array<BoxIndex, 3> kBars{kBottomBar, kTopLeftBar, kTopRightBar};
    static constexpr const char* kSawPrefix = "Saw";

    static constexpr float kFriction = 0.2f;
    static constexpr float kBallRadius = 0.25f;     ///< world units; mass 1 kg
    static constexpr float kSawRadius = 0.3f;       ///< world units
    static constexpr float kSawTravel = 0.6f;       ///< world units each side of the base
    static constexpr Vector2 kBallStart{0, 0.864f};
    static constexpr float kMaxSpeed = 6.5f;        ///< units/s
    static constexpr float kMaxSpin = 550;          ///< deg/s, counter-clockwise
    static constexpr float kGaugeSpeed = 250;       ///< gauge units (0…100) per second
    static constexpr double kRoundSeconds = 120;
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    static constexpr int kLabelCount = 12;
    static constexpr std::array<const char*, kLabelCount> kLabelNames{
        "CoinsLabel", "GemsLabel", "ScoreLabel", "BestLabel", "BankLabel", "JackpotLabel",
        "HitsLabel", "TimerLabel", "LivesLabel", "ShieldsLabel", "BoostsLabel", "LevelLabel"};
    static constexpr int kGaugeCount = 4;
    static constexpr std::array<const char*, kGaugeCount> kGaugeNames{
        "BottomBarGauge", "TopLeftBarGauge", "TopRightBarGauge", "LevelGauge"};

    /// The saw's height keyed over one period of clip time, its phase already applied:
    /// linear from baseY − travel up to baseY + travel in the first half, back in the second.
    static std::vector<Keyframe> SawPath(const Saw& s);
    /// The saw's visual angle keyed over one period: one full turn per period, from the phase.
    static std::vector<Keyframe> SawSpin(const Saw& s);

    // -- The game state the rules change -----------------------------------------------------
    struct State {
        int64_t coins = 1500, gems = 12, score = 0, best = 0, hits = 0;
        double bank = 980, jackpot = 2450000;
        double timer = kRoundSeconds;   ///< seconds left in the round; wraps at 0
        int lives = 3, shields = 1, boosts = 1, level = 1;
        std::array<int, 3> barHealth{100, 100, 100};
        int64_t barContacts = 0, barResets = 0;
    };

    /// What the ball touched, so a run can be checked to have really simulated.
    struct Contacts {
        int64_t all = 0;                ///< every contact begun by the ball
        int64_t rules = 0;              ///< contacts that pushed the ball
        int64_t kills = 0;              ///< saws and BottomZone
        int64_t overruled = 0;          ///< pushes begun in the step of a kill: not applied
        std::array<int64_t, kBoxCount> perBox{};
        int64_t saws = 0;
    };

    explicit ReferenceBench(HudMode hud, TextWork text = TextWork::Store);
    ~ReferenceBench();
    ReferenceBench(const ReferenceBench&) = delete;
    ReferenceBench& operator=(const ReferenceBench&) = delete;

    /// Runs n frames of 1/60 s.
    void Frames(long n);

    Engine& engine() { return *m_engine; }
    HudMode hud() const { return m_hud; }
    const State& state() const;
    const Contacts& contacts() const;
    Vector2 ballPosition() const;
    float ballSpeed() const;
    GameObject& ball() const { return *m_ball; }
    const TextLabel& label(int index) const;
    const UIImage& gauge(int index) const;
    /// Label texts assigned that differed from the previous text, summed over the labels.
    int64_t labelTextChanges() const;
    /// Labels laid out with the font (TextWork::Layout and a font found), and their lines.
    int64_t labelLayouts() const { return m_layouts; }
    int64_t labelLayoutLines() const { return m_layoutLines; }
    /// The font file labels are laid out with; empty when the text is only stored.
    std::string layoutFont() const;

    static std::optional<HudMode> ParseHud(std::string_view name);
    static const char* HudName(HudMode mode);
    static std::optional<TextWork> ParseText(std::string_view name);
    static const char* TextName(TextWork work);

    // -- HUD texts ------------------------------------------------------------------------------
    /// Room for any text the writers below produce.
    static constexpr size_t kTextCapacity = 40;
    /// A balance: ≥ 1e9 "1.23B", ≥ 1e6 "1.23M", ≥ 1e3 "1.23K" (truncated, never rounded up),
    /// else the whole number. Returns the length written to `out` (kTextCapacity chars).
    static size_t WriteBalance(double value, char* out);
    /// The round timer as "MM:SS:CC" (minutes, seconds, hundredths).
    static size_t WriteTimer(double seconds, char* out);
    static std::string Balance(double value);
    static std::string Timer(double seconds);

private:
    class Ball;
    class Game;
    class Hud;
    void Build(Engine& e);
    void LayOutChangedLabels();

    HudMode m_hud;
    std::unique_ptr<TextMeasure> m_text;     // null: texts are only stored
    std::unique_ptr<Engine> m_engine;
    GameObject* m_ball = nullptr;
    Ball* m_ballRules = nullptr;
    Game* m_game = nullptr;
    std::array<TextLabel*, kLabelCount> m_labels{};
    std::array<UIImage*, kGaugeCount> m_gauges{};
    std::array<uint64_t, kLabelCount> m_laidOutVersion{};
    std::array<int, kLabelCount> m_labelWidth{};    // reference pixels: the labels' boxes
    int64_t m_layouts = 0, m_layoutLines = 0;
};

/// Runs the reference workload headless for `frames` frames (negative: 100,000) with the HUD
/// mode "normal", "all" or "off" and the text work "layout" or "store", and prints its summary
/// to standard output. Returns the process exit code (2 for an unknown HUD mode or text work).
int RunReferenceBench(long frames, const std::string& hud, const std::string& text = "layout");
