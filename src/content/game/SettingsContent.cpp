// The settings panel, opened by the home screen's settings button: the music, sound and
// vibration switches, the way to the statistics, the legal pages (the game's own copies, or on
// the web through the in-app view) and, under the version line, the secret bird's hidden taps.
// Positions are reference pixels; inside the card, from its centre (y down).
#include "content/Decorations.h"
#include "content/SceneKit.h"
#include "content/game/GameScene.h"
#include "core/InstallSettings.h"
#include "platform/Audio.h"
#include "ui/LegalPages.h"
#include "ui/LegalWebView.h"
#include "ui/OpenLocalFile.h"
#include "ui/ToggleMus.h"
#include "ui/ToggleSound.h"
#include "ui/ToggleVib.h"
#include "upgrades/SecretUnlock.h"

namespace {
const Colour kGold = Colour::Hex(0xffd34d);
const Colour kSoft = Colour::Hex(0xcdbdff);
const Colour kLink = Colour::Hex(0x8fe3ff);
// WireSettings also hands this colour and kRouge to the three switch components, so a bar as first
// built and the same bar recoloured later share one definition.
const Colour kOrange = Colour::Hex(0xff9f1c);   // a switch that is on
const Colour kRouge = Colour::Hex(0xe63946);    // a switch that is off
// Element positions count from the card's centre, so its height runs from -710 to 710. The lowest
// element, the version line at 610 with a height of 80, ends at 650.
constexpr float kCardHeight = 1420;

// One switch: a tinted bevelled bar with its icon, crossed out while off (the ticked state).
void Switch(SceneKit& k, GameObject* card, const std::string& name, float y, const char* icon, const char* text) {
    // The name is also the key WireSettings looks up, together with name + "Text" for the caption,
    // so renaming a switch means changing both places. The bar starts orange because the toggle
    // below starts unticked.
    GameObject* o = k.Panel(name, card, ElementPoint{0, y}, {720, 126}, "button/white", kOrange);
    o->GetComponent<UIImage>()->sprite = k.lib.SlicedSprite("button/white", 40);
    // The bar reaches from -360 to 360. The icon covers -325 to -239, and the caption, 560 wide
    // around 50, begins at -230, which leaves 9 pixels between them.
    GameObject* picture = k.Panel(name + "Icon", o, ElementPoint{-282, -4}, {86, 86}, icon, Colour::White(), false);
    // A child of the icon, so it stays centred on it. At 45 degrees a 112 pixel bar spans about 79
    // pixels each way, just inside the 86 pixel picture.
    GameObject* cross = k.Panel(name + "Off", picture, ElementPoint{0, 0}, {112, 14}, "white", Colour::Hex(0x2a1454), false);
    cross->SetLocalRotation(-45);
    k.Label(name + "Text", o, ElementPoint{50, -6}, {560, 90}, text, 54, Colour::White());
    auto* toggle = o->AddComponent<Toggle>();
    toggle->checkmark = cross;
    // Unticked means on, which agrees with the orange bar and the "ON" captions BuildSettings
    // passes in.
    toggle->SetIsOnWithoutNotify(false);
}

void Link(SceneKit& k, GameObject* parent, const std::string& name, UiPlace at, const char* text) {
    GameObject* b = k.ButtonObject(name, parent, at, {360, 72}, "white");
    // Zero alpha hides the white picture, so only the label shows while the button keeps its full
    // 360 by 72 area.
    b->GetComponent<UIImage>()->color = Colour{1, 1, 1, 0};
    k.Label(name + "Text", b, ElementPoint{0, 0}, {360, 60}, text, 32, kLink);
}

// The listener keeps a plain pointer to the target, which must therefore outlive the button. C is
// deduced from both the target and the method, so the two must name the same class unless the
// caller states it.
template <class C> void Bind(SceneKit& k, const char* button, std::string handler, C* target, void (C::*method)()) {
    k.Req<Button>(button)->AddListener(std::move(handler), [target, method] { (target->*method)(); });
}
}  // namespace

// Creates the objects and their starting state only; the behaviour is attached by WireSettings,
// which finds them by name and so has to run afterwards.
void BuildSettings(SceneKit& k) {
    GameObject* canvas = k.Canvas("CanvasSettings", 12);
    // "Settings" stays on: its audio source is the secret bird's explosion sound.
    GameObject* settings = k.Object("Settings", canvas);
    settings->AddComponent<AudioSource>()->clip = k.lib.Clip("explode");

    GameObject* panel = k.Object("SettingsPanel", settings);
    // Centred on (540, 960), the shade reaches from -1080 to 2160 across and from -960 to 2880
    // down, so screens wider or taller than the reference are still covered.
    k.Cover("SettingsShade", panel, {540, 960}, {3240, 3840}, 0.72f);
    GameObject* card = k.Panel("SettingsCard", panel, {540, 960}, {920, kCardHeight}, "panel");
    card->GetComponent<UIImage>()->sprite = k.lib.SlicedSprite("panel", 60);
    // The empty path animates the card itself, so the shade behind it does not scale. The card
    // overshoots to 1.04 at 0.2 s and settles at 1.
    card->AddComponent<Animator>()->clip =
        ClipBuilder("SettingsPop", 0.3f, false).Track("", AnimatedProperty::Scale, {{0, 0.6f}, {0.2f, 1.04f}, {0.3f, 1}});
    TwinklingStar(k, "SettingsStar0", card, ElementPoint{-340, -600}, 50);
    TwinklingStar(k, "SettingsStar1", card, ElementPoint{-290, -656}, 34);
    k.Label("SettingsTitle", card, ElementPoint{0, -612}, {560, 110}, "SETTINGS", 84, kGold);
    GameObject* close = k.ButtonObject("SettingsClose", card, ElementPoint{372, -612}, {112, 112}, "button/grey");
    k.Panel("SettingsCloseIcon", close, ElementPoint{0, -4}, {64, 64}, "icon/close", Colour::White(), false);

    // Rows are 150 apart and 126 high, leaving gaps of 24.
    Switch(k, card, "ToggleMusic", -440, "icon/music", "Music: ON");
    Switch(k, card, "ToggleSound", -290, "icon/sound", "Sound: ON");
    Switch(k, card, "ToggleVibration", -140, "icon/vibration", "Vibration: ON");

    GameObject* stats = k.ButtonObject("StatisticsButton", card, ElementPoint{0, 20}, {720, 126}, "button/blue");
    k.Panel("StatisticsIcon", stats, ElementPoint{-282, -4}, {86, 86}, "icon/trophy", Colour::White(), false);
    k.Label("StatisticsText", stats, ElementPoint{50, -6}, {560, 90}, "Statistics", 54, Colour::White());

    k.Label("LegalCaption", card, ElementPoint{0, 150}, {720, 50}, "PRIVACY AND TERMS", 32, kSoft);
    // Two buttons 348 wide at -186 and 186 leave a gap of 24 and end at -360 and 360, level with
    // the 720 wide rows above.
    k.ButtonObject("PrivacyButton", card, ElementPoint{-186, 232}, {348, 112}, "button/grey", "Privacy Policy", 32);
    k.ButtonObject("TermsButton", card, ElementPoint{186, 232}, {348, 112}, "button/grey", "Terms of Use", 32);
    k.Label("OnlineCaption", card, ElementPoint{0, 326}, {720, 44}, "or read them online:", 30, kSoft);
    Link(k, card, "WebViewPrivacy", ElementPoint{-186, 386}, "Privacy Policy");
    Link(k, card, "WebViewTerms", ElementPoint{186, 386}, "Terms of Use");
    // What the in-app web view sends back.
    k.Label("WebViewContext", card, ElementPoint{0, 454}, {760, 44}, "", 28, kSoft);

    // The version line hides the secret: ten taps unlock the bird.
    GameObject* version = k.ButtonObject("SecretButton", card, ElementPoint{0, 610}, {420, 80}, "white");
    version->GetComponent<UIImage>()->color = Colour{1, 1, 1, 0};
    k.Label("VersionText", version, ElementPoint{0, 0}, {420, 60}, "Zorblet  v1.0", 30, Colour::Hex(0x9d8cd6));
    GameObject* sparkle = k.Object("SecretParticul", version);
    // Six stars, 60 degrees apart, on a flat ellipse slightly larger than the 420 by 80 version
    // button. For i = 1 the star sits at about (115, 40).
    for (int i = 0; i < 6; ++i) {
        const float a = float(i) * 60 * kDegToRad;
        k.Panel("SecretSpark" + std::to_string(i), sparkle, ElementPoint{std::cos(a) * 230, std::sin(a) * 46}, {56, 56}, "icon/star",
                Colour::White(), false);
    }
    // The stars are children, so they grow and turn as one group. The last track switches the
    // group off at 1.4 s, when the clip ends.
    sparkle->AddComponent<Animator>()->clip = ClipBuilder("SecretSparkle", 1.4f, false)
        .Track("", AnimatedProperty::Scale, {{0, 0.2f}, {0.3f, 1.2f}, {1.4f, 1.5f}})
        .Track("", AnimatedProperty::Rotation, {{0, 0}, {1.4f, 40}})
        .Track("", AnimatedProperty::Active, {{0, 1}, {1.35f, 1}, {1.4f, 0}}, true);
    sparkle->SetActive(false);
    // WireSettings looks up objects below this panel while it is off, so k.Req has to find
    // inactive objects too.
    panel->SetActive(false);
}

// Needs "SettingsButton" and "Statistics" as well, which BuildSettings does not create; they must
// exist before this runs.
void WireSettings(SceneKit& k, const InstallSettings& settings) {
    GameObject* panel = k.Req("SettingsPanel");
    k.Req<Button>("SettingsButton")->AddListener("Settings.Open", [panel] { panel->SetActive(true); });
    k.Req<Button>("SettingsClose")->AddListener("Settings.Close", [panel] { panel->SetActive(false); });
    GameObject* statistics = k.Req("Statistics");
    k.Req<Button>("StatisticsButton")->AddListener("Settings.Statistics", [panel, statistics] {
        panel->SetActive(false);
        statistics->SetActive(true);
    });

    auto* mus = k.Req("ToggleMusic")->AddComponent<ToggleMus>();
    mus->touchToggle = k.Req<Toggle>("ToggleMusic");
    mus->musText = k.Req<TextLabel>("ToggleMusicText");
    mus->button = k.Req<UIImage>("ToggleMusic");
    auto* sound = k.Req("ToggleSound")->AddComponent<ToggleSound>();
    sound->touchToggle = k.Req<Toggle>("ToggleSound");
    sound->soundText = k.Req<TextLabel>("ToggleSoundText");
    // The sound switch also receives the music row's caption and bar, so the music fields have to
    // be filled first.
    sound->musText = mus->musText;
    sound->button = k.Req<UIImage>("ToggleSound");
    sound->buttonMus = mus->button;
    auto* vib = k.Req("ToggleVibration")->AddComponent<ToggleVib>();
    vib->touchToggle = k.Req<Toggle>("ToggleVibration");
    vib->vibText = k.Req<TextLabel>("ToggleVibrationText");
    vib->button = k.Req<UIImage>("ToggleVibration");
    for (auto* c : {&mus->orange, &sound->orange, &vib->orange}) *c = kOrange;
    for (auto* c : {&mus->rouge, &sound->rouge, &vib->rouge}) *c = kRouge;
    // The listeners are added once the fields are set, so a change cannot reach Volume before
    // then. The new value is dropped here, as Volume takes no argument.
    mus->touchToggle->onValueChanged.push_back({"ToggleMus.Volume", [mus](bool) { mus->Volume(); }});
    sound->touchToggle->onValueChanged.push_back({"ToggleSound.Volume", [sound](bool) { sound->Volume(); }});
    vib->touchToggle->onValueChanged.push_back({"ToggleVib.Volume", [vib](bool) { vib->Volume(); }});

    GameObject* card = k.Req("SettingsCard");
    // One component serves both legal buttons, each bound to its own method.
    auto* local = card->AddComponent<OpenLocalFile>();
    Bind(k, "PrivacyButton", "OpenLocalFile.Privacy", local, &OpenLocalFile::Privacy);
    Bind(k, "TermsButton", "OpenLocalFile.Terms", local, &OpenLocalFile::Terms);
    auto* context = k.Req<TextLabel>("WebViewContext");
    // The web views' messages come back to their objects by name.
    auto* privacy = k.Req("WebViewPrivacy")->AddComponent<WebViewPrivacy>();
    privacy->URL = LegalPages::PrivacyPolicy(settings.legalHost);
    // Both web views share this one label for what comes back.
    privacy->Context = context;
    auto* terms = k.Req("WebViewTerms")->AddComponent<WebViewTerms>();
    terms->URL = LegalPages::TermsOfUse(settings.legalHost);
    terms->Context = context;
    // CallWebView belongs to the base class LegalWebView while the target is a derived type, so
    // deduction would give two different answers; naming the base converts the pointer.
    Bind<LegalWebView>(k, "WebViewPrivacy", "WebViewPrivacy.CallWebView", privacy, &LegalWebView::CallWebView);
    Bind<LegalWebView>(k, "WebViewTerms", "WebViewTerms.CallWebView", terms, &LegalWebView::CallWebView);

    auto* secret = k.Req("SecretButton")->AddComponent<SecretUnlock>();
    secret->SecretParticul = k.Req("SecretParticul");
    // Each tap is passed straight to Click; no count is kept here.
    Bind(k, "SecretButton", "SecretUnlock.Click", secret, &SecretUnlock::Click);
}
