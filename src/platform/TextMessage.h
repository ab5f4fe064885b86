// A text sent to a scene object by name, the way a native bridge calls back into the game.
#pragma once
#include <string>
#include <string_view>

class Engine;

/// Calls the text operation `method` (ClassInfo::textMethods) of every component of the first
/// active object named `objectName`. False when there is no such object or none has it.
bool SendTextMessage(Engine& e, std::string_view objectName, std::string_view method, const std::string& text);
