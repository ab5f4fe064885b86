/*
 * Repeats the question of PopUp1Script with its title and message, offering one button that loads
 * the ads question.
 */
#include "ui/PopUp2Script.h"
#include "store/ProgressStore.h"
#include "platform/Engine.h"
#include "ui/ConsentDialog.h"
#include "ui/PopUp1Script.h"

const ClassInfo& PopUp2Script::Info() const {
    static const ClassInfo info{"PopUp2Script", 0, {}, {}};
    return info;
}

void PopUp2Script::Start() {
    Engine& e = engine();
    if (ConsentDialog::AlreadyAnswered(e, store())) return;
    // The callback captures just the engine, by reference, so it does not depend on this component
    // still existing when the button is pressed.
    ConsentDialog::Ask(e, PopUp1Script::kTitle, PopUp1Script::kMessage, {{"ACCEPT", [&e] {
                                                                             e.log.Info("action 2 action callback");
                                                                             e.LoadScene(ConsentDialog::kAdsScene);
                                                                         }}});
}
