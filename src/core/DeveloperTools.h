// The developer tools: the statistics panel's level and reset buttons and the Space key's debug
// push. Off for players; on through `developer.tools = true` in the settings or the console's
// `developer on`. One switch for the process, read where a tool shows or acts.
#pragma once

namespace DeveloperTools {
bool On();
void Set(bool on);
}  // namespace DeveloperTools
