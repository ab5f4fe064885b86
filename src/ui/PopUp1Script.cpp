/*
 * Shows the terms dialog unless the consent questions were already answered; its two buttons
 * differ in the scene they load.
 */
#include "ui/PopUp1Script.h"
#include "store/ProgressStore.h"
#include "platform/Engine.h"
#include "ui/ConsentDialog.h"
#include "ui/LegalPages.h"

PopUp1Script::PopUp1Script() : termsUrl(LegalPages::DefaultTermsOfUse()) {}

const ClassInfo& PopUp1Script::Info() const {
    static const ClassInfo info{"PopUp1Script", 0, {Field("termsUrl", &PopUp1Script::termsUrl)}, {}};
    return info;
}

void PopUp1Script::Awake() {
    Engine& e = engine();
    if (ConsentDialog::AlreadyAnswered(e, store())) return;
    // The callbacks can run after Awake has returned, so the address is captured as a copy and
    // none of them uses this component; the engine, held by reference, must outlive the dialog.
    ConsentDialog::Ask(e, kTitle, kMessage,
                       {{"Terms of Use",
                         [&e, url = termsUrl] {
                             // Without an address service the browser step is skipped, but the
                             // scene still changes.
                             if (e.services.urls) e.services.urls->Open(url);
                             e.LoadScene(ConsentDialog::kTermsAgainScene);
                         }},
                        {"ACCEPT", [&e] {
                             e.log.Info("action 2 action callback");
                             e.LoadScene(ConsentDialog::kAdsScene);
                         }}});
}
