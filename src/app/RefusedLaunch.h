// A launch that must not run because another game holds the store says why: on standard error,
// and, for a window run, in a message box too, since a player who started the game from the
// desktop sees no terminal.
#pragma once
#include <functional>
#include <iosfwd>
#include <string>

class Game;

/// Shows a title and a text to the player and returns once they have read it.
using MessageBoxCall = std::function<void(const std::string& title, const std::string& text)>;

inline constexpr const char* kRefusedLaunchTitle = "Zorblet is already running";

/// True when `game` was refused its store; then the reason has gone to `err` and to `box`
/// when there is one.
bool RefuseHeldStore(const Game& game, std::ostream& err, const MessageBoxCall& box);
