/*
 * Keeps the switch in a file-local bool, false until Set(true).
 */
#include "core/DeveloperTools.h"

namespace {
bool g_on = false;
}

bool DeveloperTools::On() { return g_on; }
void DeveloperTools::Set(bool on) { g_on = on; }
