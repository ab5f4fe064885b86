// The game's icon, drawn at any size from the same toolkit and palette as the game's art: the
// ball above a bar of the field, a saw turning beside it, on the night sky of the backgrounds.
// The window shows it, and the build renders the installed icons (16 to 512 pixels) from it.
#pragma once
#include "platform/Image.h"

/// A size × size picture (size at least 16), transparent round its rounded square.
Image AppIcon(int size);
