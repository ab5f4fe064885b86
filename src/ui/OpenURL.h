// A button that opens the terms of use on the web, in the browser.
#pragma once
#include <string>
#include "platform/Component.h"

class OpenURL : public Component {
public:
    std::string termsUrl;

    OpenURL();
    const ClassInfo& Info() const override;
    void Terms();
};
