/*
 * Turns pending prestige points into spendable ones and takes progress back to level 1. Update
 * copies both counters' fields each frame; Open and NotNow show and hide the dialog, and Reset
 * converts the copied amounts through ConvertPoints and writes the fresh state to the store. With
 * "Tuto" at 0 Reset takes a shorter path and returns early; otherwise it ends by running Awake
 * again on the level components so that the scene matches the store.
 */
#include "economy/ResetPrestige.h"
#include "store/ProgressStore.h"
#include "core/SceneCalls.h"
#include "economy/PrestigeCounter.h"
#include "economy/PrestigeCounter0.h"
#include "platform/Engine.h"
#include "platform/Ui.h"
#include "play/Inisialisation.h"
#include "play/LevelFill.h"
#include "play/LevelManager.h"
#include "upgrades/BallUpgrade.h"
#include "upgrades/EtoileManager.h"
#include "upgrades/ScieUpgrade.h"

const ClassInfo& ResetPrestige::Info() const {
    static const ClassInfo info{
        "ResetPrestige", 0,
        {Field("Affiche", &ResetPrestige::Affiche), Field("BarreNiveau", &ResetPrestige::BarreNiveau),
         Field("Etoiles", &ResetPrestige::Etoiles), Field("PrestigeCount", &ResetPrestige::PrestigeCount),
         Field("PrestigeCount0", &ResetPrestige::PrestigeCount0), Field("Particles", &ResetPrestige::Particles),
         Field("ButtonReset", &ResetPrestige::ButtonReset), Field("Tap3", &ResetPrestige::Tap3),
         Field("Tap4", &ResetPrestige::Tap4), Field("Tap5", &ResetPrestige::Tap5),
         Field("Stop5", &ResetPrestige::Stop5),
         Field("prestigeCount", &ResetPrestige::prestigeCount),
         Field("prestigeCount0", &ResetPrestige::prestigeCount0), Field("nombre", &ResetPrestige::nombre)},
        {Method("Open", &ResetPrestige::Open), Method("NotNow", &ResetPrestige::NotNow),
         Method("Reset", &ResetPrestige::Reset)}};
    return info;
}

void ResetPrestige::ReadCounters() {
    if (auto* counter = RefOn<PrestigeCounter>(PrestigeCount)) prestigeCount = counter->prestigeCount;
    if (auto* counter = RefOn<PrestigeCounter0>(PrestigeCount0)) prestigeCount0 = counter->prestigeCount0;
}

void ResetPrestige::Awake() {
    nombre = prestigeCount0;
    ReadCounters();
}

void ResetPrestige::Update() {
    ReadCounters();
    nombre = prestigeCount0;
    // The button takes input only while points are pending; Reset itself makes no such test.
    if (Ref(ButtonReset)) ButtonReset->interactable = prestigeCount0 != 0;
}

void ResetPrestige::Open() {
    if (store().ReadInt("Tuto") == 0) {
        SetActive(Tap3, false);
        SetActive(Tap4, true);
    }
    SetActive(Affiche, true);
    for (int i = 0; i < int(Etoiles.size()); ++i)
        if (GameObject* star = Ref(Etoiles, i)) {
            if (auto* twinkle = star->GetComponent<EtoileManager>()) twinkle->Start();
            else ReportOnce("a star of Etoiles has no EtoileManager");
        }
}

void ResetPrestige::NotNow() { SetActive(Affiche, false); }

void ResetPrestige::ConvertPoints() {
    // Taken before the pending field is cleared, or the amount would be lost. With 3 pending and
    // 10 spendable, nombre is 3 and the balance becomes 13.
    nombre = prestigeCount0;
    prestigeCount0 = 0;
    prestigeCount = SceneCalls::AddSaturated(prestigeCount, nombre);
    // Both keys are written because the counters reload them each frame and ReadCounters copies
    // the result back here.
    store().WriteInt("prestigeCount0", 0);
    store().WriteInt("prestigeCount", prestigeCount);
}

void ResetPrestige::Reset() {
    KeyValueStore& s = store();
    if (s.ReadInt("Tuto") == 0) {
        SetActive(Tap4, false);
        SetActive(Tap5, true);
        SetActive(Stop5, true);
        ConvertPoints();
        SetActive(Particles, true);
        SetActive(Affiche, false);
        s.WriteInt("GameLevel", 1);
        BallUpgrade::StoreFreshStart(s);
        ScieUpgrade::StoreFreshStart(s);
        // The tutorial's reset ends here: the bonus counts, timeLeft and the level components
        // below are left as they are.
        return;
    }

    ConvertPoints();
    BallUpgrade::StoreFreshStart(s);
    s.WriteInt("eclairCount", 0);
    s.WriteInt("frozenCount", 0);
    s.WriteInt("forceCount", 0);
    s.WriteFloat("timeLeft", 0);
    SetActive(Particles, true);
    s.WriteInt("GameLevel", 1);
    SetActive(Affiche, false);

    // The field, its dressing and the level bar follow the new level 1.
    GameObject* camera = engine().mainCamera();
    // GameLevel is already stored as 1 at this point, ahead of the Awake calls made for it. A
    // missing component is reported and the next step still runs.
    if (auto* plan = camera ? camera->GetComponent<LevelManager>() : nullptr) plan->Awake();
    else ReportOnce("the main camera has no LevelManager to lay out level 1");
    if (auto* setup = camera ? camera->GetComponent<Inisialisation>() : nullptr) setup->Awake();
    else ReportOnce("the main camera has no Inisialisation to dress level 1");
    if (auto* bar = RefOn<LevelFill>(BarreNiveau)) bar->Awake();
}
