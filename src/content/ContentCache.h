// Keeps the drawn pictures and synthesised sounds between launches of the same build, so that a
// start-up reads them (a few milliseconds) instead of making them again (tens of milliseconds).
//
// The files live in $XDG_CACHE_HOME/zorblet (or ~/.cache/zorblet) and are keyed by the program
// file's size and modification time: any new build makes them again. A file that is missing,
// foreign, short or damaged is ignored and rewritten; nothing is ever trusted beyond its bounds.
// ZORBLET_NO_CONTENT_CACHE=1 switches the cache off.
#pragma once
#include <string>
#include <utility>
#include <vector>
#include "platform/AudioClip.h"
#include "platform/Image.h"

namespace ContentCache {

/// The folder of the cache files; empty when there is none or the cache is switched off.
std::string Folder();
/// What identifies this build's content.
std::string BuildKey();
/// The cache file of one kind of content ("art", "sound") for this program: one per program, so
/// the game and its test program do not keep replacing each other's files.
std::string FileFor(const std::string& kind);

bool LoadImages(const std::string& path, const std::string& key, std::vector<std::pair<std::string, Image>>& out);
void SaveImages(const std::string& path, const std::string& key, const std::vector<std::pair<std::string, const Image*>>& images);
bool LoadClips(const std::string& path, const std::string& key, std::vector<AudioClip>& out);
void SaveClips(const std::string& path, const std::string& key, const std::vector<const AudioClip*>& clips);

}  // namespace ContentCache
