/*
 * Compares the tools object's own active flag with the developer switch every frame and calls
 * SetActive only when they differ.
 */
#include "ui/DeveloperOnly.h"
#include "core/DeveloperTools.h"

const ClassInfo& DeveloperOnly::Info() const {
    static const ClassInfo info{"DeveloperOnly", 0, {Field("Tools", &DeveloperOnly::Tools)}, {}};
    return info;
}

void DeveloperOnly::Start() { Update(); }

void DeveloperOnly::Update() {
    GameObject* tools = Ref(Tools);
    if (tools && tools->activeSelf() != DeveloperTools::On()) tools->SetActive(DeveloperTools::On());
}
