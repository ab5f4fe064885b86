/*
 * Switches each hint's image component, not its object, to follow its paired target every frame.
 */
#include "ui/HintWaitsFor.h"
#include <algorithm>
#include "platform/Ui.h"

const ClassInfo& HintWaitsFor::Info() const {
    static const ClassInfo info{"HintWaitsFor", 0,
                                {Field("Hints", &HintWaitsFor::Hints), Field("Targets", &HintWaitsFor::Targets)}, {}};
    return info;
}

void HintWaitsFor::Update() {
    // Entries beyond the shorter list have no partner and are left alone.
    size_t n = std::min(Hints.size(), Targets.size());
    for (size_t i = 0; i < n; ++i) {
        if (!Hints[i] || !Targets[i]) continue;
        auto* picture = Hints[i]->GetComponent<UIImage>();
        // A target under a hidden parent counts as not shown.
        bool shown = Targets[i]->activeInHierarchy();
        if (picture && picture->enabled() != shown) picture->SetEnabled(shown);
    }
}
