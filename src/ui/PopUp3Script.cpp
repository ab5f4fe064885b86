/*
 * Asks about personalised ads and sends both buttons through one shared function, which stores the
 * choice and leaves the scene.
 */
#include "ui/PopUp3Script.h"
#include "ui/AdsConsent.h"
#include "store/ProgressStore.h"
#include "platform/Engine.h"
#include "ui/ConsentDialog.h"
#include "ui/PopUp1Script.h"

const ClassInfo& PopUp3Script::Info() const {
    static const ClassInfo info{"PopUp3Script", 0, {}, {}};
    return info;
}

void PopUp3Script::Start() {
    Engine& e = engine();
    KeyValueStore& s = store();
    if (ConsentDialog::AlreadyAnswered(e, s)) return;
    // The choice is stored before "popup" is set: in the reverse order, a stop between the two
    // writes could mark the dialogs as answered with no answer kept.
    auto answer = [&e, &s](bool accepted) {
        AdsConsent::Remember(s, accepted);
        s.WriteInt("popup", 1);
        e.LoadScene(ConsentDialog::kLoadingScene);
    };
    ConsentDialog::Ask(e, PopUp1Script::kTitle, kMessage,
                       {{"Deny", [answer] { answer(false); }},
                        {"ACCEPT", [&e, answer] {
                             e.log.Info("action 2 action callback");
                             answer(true);
                         }}});
}
