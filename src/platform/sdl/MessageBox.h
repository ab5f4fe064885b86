// The desktop's message box, for what the player must read when no game window will open.
#pragma once
#include <string>

/// An error box with one OK button; returns once it is closed. False when none could be shown
/// (no display).
bool ShowErrorMessageBox(const std::string& title, const std::string& text);
