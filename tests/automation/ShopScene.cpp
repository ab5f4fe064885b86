/*
 * Builds a small shop scene that uses many parts of the engine, for scripts and tests to drive.
 * BuildShop creates the objects, fills in the Shop component's pointers and hooks the buttons to
 * its methods. Nearly all effects end up as keys in the store, which Update reads back each frame
 * to refresh the label, the gauge and the Buy button. Service answers that arrive later also write
 * to the store, through captured pointers that do not depend on the Shop still being there.
 */
#include "automation/ShopScene.h"
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include "store/ProgressStore.h"
#include "core/SharedState.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/Ui.h"

namespace {
// Kept outside the scene, so their addresses stay the same when it is built again and a sprite can
// be recognised by its pointer.
Sprite g_looks[2] = {Sprite{"plain"}, Sprite{"gold"}};

// The pointers are not owned. BuildShop sets them after adding the component, and Update uses
// several without a null check, so they must be set before the first frame.
class Shop : public Component {
public:
    TextLabel* CoinsLabel = nullptr;
    UIImage* Gauge = nullptr;
    UIImage* Look = nullptr;
    Button* BuyButton = nullptr;
    Toggle* MusicToggle = nullptr;
    GameObject* Cover = nullptr;
    AudioSource* Jingle = nullptr;
    std::vector<const Sprite*> Looks;
    std::vector<GameObject*> Buttons;
    int price = 10;
    float rate = 1.5f;
    bool open = true;
    std::string title = "Corner shop";
    Vector2 anchor{1, 2};
    int startCoins = -1;   ///< the coins the store held when the scene was built

    // The table is written by hand and built once, on the first call. A new field or method is
    // missing from it until it is added here; of the methods, Earn and Buy are listed.
    const ClassInfo& Info() const override {
        static const ClassInfo info{"Shop", 0,
            {Field("CoinsLabel", &Shop::CoinsLabel), Field("Gauge", &Shop::Gauge), Field("Look", &Shop::Look),
             Field("BuyButton", &Shop::BuyButton), Field("MusicToggle", &Shop::MusicToggle), Field("Cover", &Shop::Cover),
             Field("Looks", &Shop::Looks), Field("Buttons", &Shop::Buttons), Field("price", &Shop::price),
             Field("rate", &Shop::rate), Field("open", &Shop::open), Field("title", &Shop::title),
             Field("anchor", &Shop::anchor), Field("startCoins", &Shop::startCoins)},
            {Method("Earn", &Shop::Earn), Method("Buy", &Shop::Buy)}};
        return info;
    }

    // Read before any Earn or Buy can change the count, so it shows what the scene was given.
    void Awake() override { startCoins = store().ReadInt("coins"); }

    void Start() override {
        log().Info("Shop ready");
        Services& s = engine().services;
        // Start copies what the services report into the store, where a script can check it
        // without reaching the services.
        store().WriteInt("online", s.network->Reachable() ? 1 : 0);
        store().WriteInt("french", s.device->SystemLanguage() == "fr" ? 1 : 0);
        store().WriteInt("screenW", s.device->ScreenWidth());
        s.video->Initialize("shop", true, store().ReadInt("consent") == 1);
        AskTime();
    }

    void Update() override {
        // Read afresh each frame, so coins written by a script or a test show up as well as those
        // earned here.
        int coins = store().ReadInt("coins");
        CoinsLabel->SetText(std::to_string(coins));
        // 100 coins fill the gauge: 25 give 0.25.
        Gauge->SetFillAmount(float(coins) / 100.f);
        // At exactly the price Buy is still allowed and leaves 0 coins.
        BuyButton->interactable = coins >= price;
        if (Input::GetKeyDown(Key::Space)) store().WriteInt("jumps", store().ReadInt("jumps") + 1);
        for (int i = 0; i < Input::touchCount(); ++i) {
            Touch t = Input::GetTouch(i);
            if (t.phase == TouchPhase::Began) m_touchStart = t.position;
            // Measured in screen pixels, so the same swipe gives another number in a window of
            // another size.
            if (t.phase == TouchPhase::Ended) store().WriteFloat("swipeDx", t.position.x - m_touchStart.x);
        }
    }

    void Earn() {
        Jingle->Play();
        store().WriteInt("coins", store().ReadInt("coins") + 5);
        // This counter is shared state and not part of the scene, so it lasts until the shared
        // state is reset.
        ++LevelCounterState::level;
        log().Info("earned 5");
    }
    // Takes the price without checking the coins; it relies on Update having made the button
    // unusable when there are too few.
    void Buy() {
        store().WriteInt("coins", store().ReadInt("coins") - price);
        store().WriteInt("bought", store().ReadInt("bought") + 1);
        Look->sprite = Looks[1];
        log().Info("bought");
    }
    void ShowCover() { Cover->SetActive(true); }
    void Ask() {
        // The answer may come after the scene is gone, so the buttons capture the store and not
        // this component. No key is written until one is pressed.
        KeyValueStore* st = &store();
        engine().services.dialog->Show("Rate us", "Do you like it?",
            {{"Yes", [st] { st->WriteInt("answer", 1); }}, {"No", [st] { st->WriteInt("answer", 2); }}});
    }
    void Watch() {
        auto* video = engine().services.video;
        if (!video->IsReady("rewardedVideo")) { log().Info("video not ready"); return; }
        KeyValueStore* st = &store();
        // One is added so that a result numbered 0 is stored as 1 and differs from a missing key,
        // which the counters here read as 0.
        video->Show("rewardedVideo", [st](AdResult r) { st->WriteInt("video", int(r) + 1); });
    }
    void Share() {
        Services& s = engine().services;
        s.share->Share("Play Zorblet!", nullptr);
        s.analytics->CustomEvent("Shared");
        s.vibration->Vibrate();
        s.urls->Open("https://example.org/zorblet");
        s.webView->Call("OpenWebView", {"TermsOfUse.html"});
    }
    void Music(bool on) {
        store().WriteInt("music", on ? 1 : 0);
        Jingle->SetEnabled(on);
        // The camera may have no audio source, so that one is looked up and tested. 0.8 is the
        // volume BuildShop gives it, so switching the music back on restores the start.
        if (auto* src = engine().mainCamera()->GetComponent<AudioSource>()) src->SetVolume(on ? 0.8f : 0.f);
        engine().audio().SetGlobalVolume(on ? 1.f : 0.5f);
    }
    void AskTime() {
        // The answer lands a frame later, maybe after this scene is gone: keep to the store and log.
        KeyValueStore* st = &store();
        Log* lg = &log();
        engine().services.http->Get("http://localhost/getdate.php", [st, lg](HttpResult r) {
            // A failed request is logged and counted, while an answer that cannot be read is only
            // logged.
            if (!r.ok) {
                lg->Info("time: no answer (" + r.error + ")");
                st->WriteInt("timeFails", st->ReadInt("timeFails") + 1);
                return;
            }
            int mo = 0, d = 0, y = 0, h = 0, mi = 0, s = 0;
            // Month comes first, then day and year. Nothing is stored unless all six numbers were
            // read, so a broken answer cannot leave a half-changed time. Text after the seconds is
            // ignored.
            if (std::sscanf(r.body.c_str(), "%d-%d-%d/%d:%d:%d", &mo, &d, &y, &h, &mi, &s) != 6) {
                lg->Info("time: unreadable \"" + r.body + "\"");
                return;
            }
            lg->Info("time " + r.body);
            st->WriteInt("month", mo);
            st->WriteInt("day", d);
            st->WriteInt("year", y);
            st->WriteInt("hour", h);
            st->WriteInt("minute", mi);
            st->WriteInt("second", s);
        });
    }

private:
    ScreenPoint m_touchStart;
};

class TapCounter : public Component {
public:
    void OnTap() override { store().WriteInt("taps", store().ReadInt("taps") + 1); }
};

// Positions are relative to the parent, and on a canvas they count from the centre with y up.
// EarnButton at (-200, -600) is therefore pressed at reference point (540 - 200, 960 + 600) =
// (340, 1560).
GameObject* Element(Engine& e, const char* name, GameObject* parent, Vector2 at, Vector2 size) {
    GameObject* o = e.CreateObject(name, parent);
    o->SetLocalPosition({at.x, at.y});
    o->AddComponent<RectTransform>()->size = size;
    return o;
}

Button* ButtonAt(Engine& e, const char* name, GameObject* parent, Vector2 at) {
    GameObject* o = Element(e, name, parent, at, {300, 150});
    o->AddComponent<UIImage>();
    return o->AddComponent<Button>();
}

// The order matters: the objects come first, then the Shop that points at them, then the listeners
// that capture the Shop.
void BuildShop(Engine& e) {
    GameObject* cam = e.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    cam->AddComponent<AudioSource>()->SetVolume(0.8f);

    GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    // Same handler as the Earn button, but switched off and elsewhere: a press must not aim here.
    Button* hidden = ButtonAt(e, "HiddenEarn", canvas, {300, -300});
    hidden->gameObject().SetActive(false);
    Button* earn = ButtonAt(e, "EarnButton", canvas, {-200, -600});
    Button* buy = ButtonAt(e, "BuyButton", canvas, {200, -600});
    Button* cover = ButtonAt(e, "CoverButton", canvas, {0, -800});
    Button* ask = ButtonAt(e, "AskButton", canvas, {-300, 600});
    Button* watch = ButtonAt(e, "WatchButton", canvas, {0, 600});
    Button* share = ButtonAt(e, "ShareButton", canvas, {300, 600});
    Button* time = ButtonAt(e, "TimeButton", canvas, {0, 300});
    GameObject* label = Element(e, "CoinsLabel", canvas, {0, 800}, {600, 100});
    auto* text = label->AddComponent<TextLabel>();
    text->color = Colour::Hex(0xffcc00);
    GameObject* gauge = Element(e, "Gauge", canvas, {0, 700}, {600, 40});
    auto* gaugeImage = gauge->AddComponent<UIImage>();
    // Shown but not pressable: without this the image could take presses meant for something else.
    gaugeImage->raycastTarget = false;
    gaugeImage->fillMethod = FillMethod::Horizontal;
    GameObject* look = Element(e, "Look", canvas, {0, 0}, {200, 200});
    auto* lookImage = look->AddComponent<UIImage>();
    lookImage->raycastTarget = false;
    lookImage->sprite = &g_looks[0];
    GameObject* toggleObject = Element(e, "MusicToggle", canvas, {300, 300}, {150, 150});
    toggleObject->AddComponent<UIImage>();
    auto* toggle = toggleObject->AddComponent<Toggle>();

    GameObject* overlay = e.CreateObject("Overlay");
    // Sorted above the main canvas, so once shown, the full-size Cover lies over the buttons. It
    // starts inactive, and nothing in Shop hides it again.
    overlay->AddComponent<Canvas>()->sortingOrder = 10;
    GameObject* coverObject = Element(e, "Cover", overlay, {0, 0}, {1080, 1920});
    coverObject->AddComponent<UIImage>()->color = Colour{0, 0, 0, 0.5f};
    Element(e, "CoverText", coverObject, {0, 0}, {600, 100})->AddComponent<TextLabel>()->SetText("Wait");
    coverObject->SetActive(false);

    GameObject* ball = e.CreateObject("Ball");
    ball->SetLocalPosition({1, 2});
    ball->AddComponent<SpriteRenderer>()->color = Colour{1, 0.5f, 0.25f, 1};

    GameObject* spinner = e.CreateObject("Spinner");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "spin";
    clip->loop = true;
    // One turn over one second of the clip; at speed 2 that takes half a second.
    clip->tracks.push_back({"", AnimatedProperty::Rotation, {{0, 0}, {1, 360}}});
    auto* animator = spinner->AddComponent<Animator>();
    animator->clip = clip;
    animator->speed = 2;

    // In world units, not canvas pixels. One unit is 192 reference pixels, so (-1, -2) is pressed
    // at (540 - 192, 960 + 384) = (348, 1344).
    GameObject* target = e.CreateObject("Target");
    target->SetLocalPosition({-1, -2});
    target->AddComponent<BoxCollider2D>()->size = {1, 1};
    target->AddComponent<TapCounter>();

    // One handler for a row of buttons, as a page of ball skins has; the middle one is locked.
    for (int i = 0; i < 3; ++i) {
        std::string name = "Pick" + std::to_string(i);
        GameObject* o = Element(e, name.c_str(), canvas, {-300.f + 300.f * float(i), -450}, {200, 100});
        o->AddComponent<UIImage>();
        auto* pick = o->AddComponent<Button>();
        pick->interactable = i != 1;
        KeyValueStore* st = e.store;
        // The index is captured by value, so each button stores its own number and not the loop's
        // last one.
        pick->AddListener("Shop.Pick", [st, i] { st->WriteInt("picked", i); });
    }

    GameObject* jingle = e.CreateObject("Jingle");
    auto* jingleSource = jingle->AddComponent<AudioSource>();

    GameObject* shopObject = e.CreateObject("Shop");
    Shop* shop = shopObject->AddComponent<Shop>();
    shop->CoinsLabel = text;
    shop->Gauge = gaugeImage;
    shop->Look = lookImage;
    shop->BuyButton = buy;
    shop->MusicToggle = toggle;
    shop->Cover = coverObject;
    shop->Jingle = jingleSource;
    shop->Looks = {&g_looks[0], &g_looks[1]};
    shop->Buttons = {&earn->gameObject(), &buy->gameObject(), &hidden->gameObject()};

    KeyValueStore* st = e.store;
    // Writes a key of its own, so a press that wrongly reached this button shows in the store.
    hidden->AddListener("Shop.Earn", [st] { st->WriteInt("hidden", 1); });
    earn->AddListener("Shop.Earn", [shop] { shop->Earn(); });
    buy->AddListener("Shop.Buy", [shop] { shop->Buy(); });
    cover->AddListener("Shop.ShowCover", [shop] { shop->ShowCover(); });
    ask->AddListener("Shop.Ask", [shop] { shop->Ask(); });
    watch->AddListener("Shop.Watch", [shop] { shop->Watch(); });
    share->AddListener("Shop.Share", [shop] { shop->Share(); });
    time->AddListener("Shop.AskTime", [shop] { shop->AskTime(); });
    toggle->onValueChanged.push_back({"Shop.Music", [shop](bool on) { shop->Music(on); }});
}
}  // namespace

// The same builder under an index and a name, so the scene can be loaded either way.
void RegisterShopScene(Engine& engine) {
    engine.RegisterScene(0, BuildShop);
    engine.RegisterScene("shop", BuildShop);
}

// Any index other than 0 gives the gold look. The reference is to the sprite the scene itself
// uses, so its address can be compared with Look's.
const Sprite& ShopLook(int index) { return g_looks[index == 0 ? 0 : 1]; }
