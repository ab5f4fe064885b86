// Where the desktop keeps the player's own files, after the XDG base-directory and user-dirs
// rules. Every answer is an absolute path without a trailing slash, or "" when there is none.
#pragma once
#include <functional>
#include <string>

namespace UserFolders {

/// Reads one environment variable (nullptr when unset); tests pass their own.
using Environment = std::function<const char*(const char* name)>;
/// The process's own environment.
Environment ProcessEnvironment();

/// $HOME, else the home folder of the password database.
std::string Home(const Environment& env);
/// $XDG_DATA_HOME when it is absolute (relative values are invalid), else ~/.local/share.
std::string DataHome(const Environment& env);
/// $XDG_CONFIG_HOME when it is absolute, else ~/.config.
std::string ConfigHome(const Environment& env);
/// The pictures folder that user-dirs.dirs in the config folder names (XDG_PICTURES_DIR), when
/// it is an existing folder other than the home folder itself (which means "none").
std::string Pictures(const Environment& env);

}  // namespace UserFolders
