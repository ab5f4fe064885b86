// What the three consent dialogs share: the scenes they lead to, the check that sends an
// answered player straight on, and the dialog itself.
//
// A dialog outlives its scene only in a teardown, when no button can be pressed any more: the
// actions hold the engine and the store, never the component.
#pragma once
#include <vector>
#include "platform/Services.h"

class Engine;
class KeyValueStore;

struct ConsentDialog {
    static constexpr int kLoadingScene = 1, kTermsAgainScene = 3, kAdsScene = 4;

    /// True (and the loading scene is on its way) when "popup" is not 0.
    static bool AlreadyAnswered(Engine& e, const KeyValueStore& store);
    static void Ask(Engine& e, const char* title, const char* message, std::vector<DialogButton> buttons);
};
