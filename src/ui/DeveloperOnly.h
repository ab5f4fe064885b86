// On an element that holds developer tools: shows `Tools` exactly while the developer tools are
// on (settings `developer.tools`, console `developer on|off`), so a player never meets them.
#pragma once
#include "platform/Component.h"

class DeveloperOnly : public Component {
public:
    /// The tools (the statistics panel's debug buttons).
    GameObject* Tools = nullptr;

    void Start() override;
    void Update() override;
    const ClassInfo& Info() const override;
};
