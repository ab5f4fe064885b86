/*
 * Opens termsUrl in the browser; the constructor fills in the default address and Info exposes it
 * as a named field.
 */
#include "ui/OpenURL.h"
#include "platform/Engine.h"
#include "ui/LegalPages.h"

OpenURL::OpenURL() : termsUrl(LegalPages::DefaultTermsOfUse()) {}

const ClassInfo& OpenURL::Info() const {
    static const ClassInfo info{"OpenURL", 0, {Field("termsUrl", &OpenURL::termsUrl)}, {Method("Terms", &OpenURL::Terms)}};
    return info;
}

void OpenURL::Terms() {
    if (UrlOpener* urls = engine().services.urls) urls->Open(termsUrl);
}
