// The settings one launch plays with: the defaults shipped in the data folder, the player's
// file over them, and the command line's --time-url over both. A file that cannot be used is
// one line on `err`, and the launch goes on without it.
#pragma once
#include <iosfwd>
#include <string>
#include "core/InstallSettings.h"

/// The game's read-only data folder: $ZORBLET_DATA_DIR; else, for an installed program,
/// <prefix>/share/zorblet beside its <prefix>/bin; else the copy in the build tree it comes from.
std::string GameDataFolder();
/// The installed data folder of the program at `program` ("" when it has none).
std::string InstalledDataFolder(const std::string& program);

/// `userFile` empty: Settings::UserPath().
InstallSettings LoadLaunchSettings(const std::string& timeUrl, std::ostream& err, const std::string& dataFolder = GameDataFolder(),
                            const std::string& userFile = "");
