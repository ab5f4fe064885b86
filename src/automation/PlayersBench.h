// People at the screen, measured: runs of chosen levels played by the player model (novice,
// casual, skilled) through the screen's input alone, and by a ball left to itself, one summary
// line per level and profile.
//
// The skill measure plays each level's own field (its bars, saws and their movements) with the
// ball's damage set so that a bar breaks in kContactsPerBar ordinary contacts and no bonus in
// stock, so that what it shows is the field and the hands, not the economy.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "automation/PlayerModel.h"

class Engine;
class Game;

struct PlayersBenchOptions {
    std::vector<int> levels{5, 10, 20, 30, 45, 60};
    int runs = 20;
    std::vector<std::string> profiles{"novice", "casual", "skilled"};
    uint64_t seed = 1;
    double runSeconds = 180;   ///< a run not won by then counts as lost
};

constexpr int kContactsPerBar = 8;

/// What the screen shows of the field this frame.
FieldObservation ObserveField(Engine& e, double time);

/// The screen's input for a player's action: the finger's touches, one step a frame.
class PlayerFinger {
public:
    explicit PlayerFinger(Game& g) : m_game(g) {}
    void Start(const PlayerAction& a);
    /// Before each frame: the next step of the action under way.
    void BeforeFrame();
    bool busy() const { return m_step < m_steps.size(); }

private:
    struct Step { int kind; Vector2 at; };   // 0 down, 1 move, 2 up
    Game& m_game;
    std::vector<Step> m_steps;
    size_t m_step = 0;
};

struct PlayerRunResult {
    bool started = false, won = false, timedOut = false;
    double seconds = 0;        ///< of play, to the win, the death or the end
    int deathSaw = -1;         ///< 0 bottom, 1 top-left, 2 top-right saw
    long actions = 0;
    float damage = 0;          ///< the ball's damage the run played with
};

/// One run of `level` (1 to 60), played by the profile, or by nobody when it is empty. Levels 1
/// to 4 are the tutorial's when `tutorial` is set.
PlayerRunResult PlayPlayerRun(int level, const std::optional<PlayerProfile>& profile, uint64_t seed, double maxSeconds,
                              bool tutorial = false);

/// The whole table; returns the program's exit status.
int RunPlayersBench(const PlayersBenchOptions& o);
/// "5,10,20" → {5, 10, 20}; nullopt when a part is not a level from 1 to 60.
std::optional<std::vector<int>> ParseLevelList(const std::string& text);
