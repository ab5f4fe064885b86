/*
 * Puts the contest screen's labels into French at Start when the device language is exactly "fr",
 * and opens the configured page when SEND is pressed.
 */
#include "rewards/WinChallange.h"
#include "platform/Engine.h"
#include "platform/Ui.h"

namespace {
// The order must match uiText, since Start pairs the two by index: entry 6, "ENVOYER", goes to
// label 6.
const char* const kFrench[WinChallange::kTexts] = {
    "GAGNE",
    "100€.",
    "1. debloque toute les balles",
    "2. prend une photo de la derniere balle",
    "3. envoie-la nous sur notre page Facebook",
    "4. les 100€ sont a toi !",
    "ENVOYER",
    "JE CONTINUE A JOUER",
};
}  // namespace

const ClassInfo& WinChallange::Info() const {
    static const ClassInfo info{"WinChallange", 0,
                                {Field("uiText", &WinChallange::uiText), Field("facebookPage", &WinChallange::facebookPage)},
                                {Method("SEND", &WinChallange::SEND)}};
    return info;
}

void WinChallange::Start() {
    DeviceInfo* device = engine().services.device;
    // Without a device service the designed texts stay too.
    if (!device || device->SystemLanguage() != "fr") return;
    for (int i = 0; i < kTexts; ++i)
        if (TextLabel* label = Ref(uiText, i)) label->SetText(kFrench[i]);
}

void WinChallange::SEND() {
    if (UrlOpener* urls = engine().services.urls) urls->Open(facebookPage);
    else ReportOnce("no URL opener to open " + facebookPage);
}
