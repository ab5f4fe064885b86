/*
 * Privacy and Terms each log the request and pass a file name to Open, which builds its path under
 * the device's data folder and hands it to the URL opener.
 */
#include "ui/OpenLocalFile.h"
#include "platform/Engine.h"
#include "ui/LegalPages.h"

const ClassInfo& OpenLocalFile::Info() const {
    static const ClassInfo info{"OpenLocalFile", 0, {},
                                {Method("Privacy", &OpenLocalFile::Privacy), Method("Terms", &OpenLocalFile::Terms)}};
    return info;
}

void OpenLocalFile::Privacy() {
    log().Info("Open Privacy");
    Open(LegalPages::kPrivacyFile);
}

void OpenLocalFile::Terms() {
    log().Info("Open TermsOfUse");
    Open(LegalPages::kTermsFile);
}

void OpenLocalFile::Open(const char* file) {
    Services& s = engine().services;
    // Both services are needed; without either one the press does nothing more.
    if (!s.device || !s.urls) return;
    s.urls->Open(LegalPages::LocalFile(s.device->DataFolder(), file));
}
