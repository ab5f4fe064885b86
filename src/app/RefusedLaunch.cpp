/*
 * Writes the reason to `err` before it calls the box, which returns only once the player has read
 * it.
 */
#include "app/RefusedLaunch.h"
#include <ostream>
#include "app/Game.h"

bool RefuseHeldStore(const Game& game, std::ostream& err, const MessageBoxCall& box) {
    if (!game.storeInUse()) return false;
    err << "zorblet: " << game.storeMessage() << "\n";
    if (box) box(kRefusedLaunchTitle, game.storeMessage());
    return true;
}
