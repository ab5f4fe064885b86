/*
 * Both paths through the code end in the store. A press goes through Select, which changes the
 * buttons and the ball in the scene, stores the number and then reruns the camera's setup. Start
 * and Update go through UnlockCheck, which judges the collection by the bought markers in the
 * scene and uses the store only to remember that the event went out.
 */
#include "upgrades/SelectBall.h"
#include "store/ProgressStore.h"
#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/Ui.h"
#include "play/Inisialisation.h"

const ClassInfo& SelectBall::Info() const {
    static const ClassInfo info{"SelectBall", 0,
                                {Field("Balls", &SelectBall::Balls), Field("Boutons", &SelectBall::Boutons),
                                 Field("Acheté", &SelectBall::Acheté), Field("NonAcheté", &SelectBall::NonAcheté),
                                 Field("index", &SelectBall::index), Field("indexSauv", &SelectBall::indexSauv)},
                                {Method("Select", &SelectBall::Select)}};
    return info;
}

void SelectBall::Start() {
    indexSauv = store().ReadInt("indexBall");
    // With 7 stored, the button whose index is 7 greys itself and the others are left as the scene
    // has them.
    if (indexSauv == index)
        if (auto* own = GetComponent<Button>()) own->interactable = false;
    UnlockCheck(false);
}

void SelectBall::Update() { UnlockCheck(true); }

void SelectBall::Select() {
    // This loop may enable the pressed button too, so its own greying has to come after it.
    for (int i = 0; i < kButtons; ++i)
        if (GameObject* other = Ref(Boutons, i))
            if (auto* button = other->GetComponent<Button>()) button->interactable = true;
    if (auto* own = GetComponent<Button>()) own->interactable = false;

    const Sprite* sprite = nullptr;
    if (index == kUpgradeBall) {
        if (auto* picture = FindOn<UIImage>("BalleImage")) sprite = picture->sprite;
    } else {
        // Numbers -1 and 0 both lead to Balls[0]; 7 leads to Balls[7].
        sprite = Ref(Balls, index == -1 ? 0 : index);
    }
    if (sprite)
        if (auto* ball = FindOn<SpriteRenderer>("Player")) ball->sprite = sprite;

    // Stored before Awake runs, so that a setup reading the choice finds the new one.
    store().WriteInt("indexBall", index);
    GameObject* camera = engine().mainCamera();
    if (auto* setup = camera ? camera->GetComponent<Inisialisation>() : nullptr) setup->Awake();
    else ReportOnce("the main camera has no Inisialisation to dress the chosen ball");
}

void SelectBall::UnlockCheck(bool sendEvent) {
    for (int i = 0; i < kCollectable; ++i) {
        GameObject* bought = Ref(Acheté, i);
        // The first missing or inactive marker ends the check, so 19 bought balls reveal nothing.
        if (!bought || !bought->activeSelf()) return;
    }
    if (GameObject* lastBought = Ref(Acheté, kUpgradeBall)) lastBought->SetActive(true);
    SetActive(NonAcheté, false);
    if (auto* last = FindOn<UIImage>("DerniereBalle")) last->color = Colour::White();
    if (!sendEvent) return;
    // Every button checks every frame; the collection is completed once.
    KeyValueStore& s = store();
    // The flag is shared through the store: the first button to get here sends the event, and the
    // others return.
    if (s.ReadInt(kAllBoughtSentKey) == 1) return;
    s.WriteInt(kAllBoughtSentKey, 1);
    if (Analytics* analytics = engine().services.analytics) analytics->CustomEvent(kAllBoughtEvent);
}
