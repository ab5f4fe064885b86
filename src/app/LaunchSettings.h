// The settings one launch plays with: the defaults shipped in the data folder, the player's
// file over them, and the command line's --time-url over both. A file that cannot be used is
// one line on `err`, and the launch goes on without it.
#pragma once
#include <iosfwd>
#include <string>
#include "core/Settings.h"

/// The game's read-only data folder: $ZORBLET_DATA_DIR, or the data/ folder of the source tree
/// the program was built from.
std::string GameDataFolder();

/// `userFile` empty: Settings::UserPath().
Settings LoadLaunchSettings(const std::string& timeUrl, std::ostream& err, const std::string& dataFolder = GameDataFolder(),
                            const std::string& userFile = "");
