/*
 * Turns key presses into button clicks and field taps once per frame. Update first lets touches
 * hide the focus, then moves it, then acts on the pressed keys, and places the ring last. Focus,
 * ring, bonus keys and Back all rest on the same test, Usable, which asks the UI what a tap at a
 * button's centre would hit. The focus is a raw pointer paired with m_showing, and it is looked up
 * among the live buttons before it is followed.
 */
#include "ui/DesktopControls.h"
#include <algorithm>
#include <cmath>
#include <string_view>
#include "platform/AlertOverlay.h"
#include "platform/ClassInfo.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Ui.h"

namespace {
constexpr float kRingWidth = 10;
const Colour kRingColour = Colour::Hex(0xFFDD3D);

// The size check comes first because a tail longer than the name would wrap the subtraction and
// make substr throw. The dot in the tails matters: "Menu.Back" matches ".Back", "Menu.GoBack" does
// not.
bool EndsWith(std::string_view s, std::string_view tail) { return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail; }

// A button that closes what is open: its handler is a Close or a Back.
bool ClosesSomething(const Button& b) {
    for (const Button::Listener& l : b.onClick)
        if (EndsWith(l.name, ".Close") || EndsWith(l.name, ".Back") || EndsWith(l.name, ".BackPrestige")) return true;
    return false;
}

// Paired by index with the bonus keys in Update, so both lists must keep the same order.
const char* const kBonusButtons[] = {"BonusEclair", "BonusFrozen", "BonusForce"};
}  // namespace

const ClassInfo& DesktopControls::Info() const {
    static const ClassInfo info{"DesktopControls", 0, {}, {}};
    return info;
}

DesktopControls* DesktopControls::Create(Engine& engine) {
    GameObject* root = engine.CreateObject("DesktopControls");
    root->surviveSceneLoads = true;
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    auto* controls = root->AddComponent<DesktopControls>();
    controls->m_ring = engine.CreateObject("FocusRing", root);
    for (int i = 0; i < 4; ++i) {
        GameObject* edge = engine.CreateObject("FocusRing Edge", controls->m_ring);
        edge->AddComponent<RectTransform>();
        auto* img = edge->AddComponent<UIImage>();
        img->color = kRingColour;
        // Keeps the ring out of the hit tests that Usable and TapField depend on.
        img->raycastTarget = false;
        controls->m_edges[i] = edge;
    }
    controls->m_ring->SetActive(false);
    return controls;
}

bool DesktopControls::DialogOpen() {
    // The cast gives null for a missing service and for any other kind of dialog service, and both
    // read as no dialog open.
    auto* alerts = dynamic_cast<AlertOverlay*>(engine().services.dialog);
    return alerts && !alerts->open().empty();
}

// Accepts null, so the result of a lookup can be passed straight in. The cheap state checks come
// before the hit test, which rejects a button whose centre is covered by something else.
bool DesktopControls::Usable(GameObject* o) {
    if (!o || o->destroyed() || !o->activeInHierarchy()) return false;
    auto* b = o->GetComponent<Button>();
    if (!b || !b->interactable || !b->isActiveAndEnabled()) return false;
    ReferencePoint c = UiSystem::ReferenceCentre(*o);
    if (c.x < 0 || c.y < 0 || c.x > kReferenceWidth || c.y > kReferenceHeight) return false;
    return engine().ui().HandlerAt(engine(), c) == o;
}

std::vector<GameObject*> DesktopControls::Reachable() {
    std::vector<GameObject*> out;
    for (GameObject* o : engine().objects())
        if (o->GetComponent<Button>() && Usable(o)) out.push_back(o);
    return out;
}

void DesktopControls::Click(GameObject* o) {
    if (auto* b = o ? o->GetComponent<Button>() : nullptr) b->Click();
}

// The nearest button whose centre lies that way, a button off to the side counting as farther.
void DesktopControls::Move(Vector2 d) {
    // The list is rebuilt on each press, since buttons come and go. The old focus is only compared
    // with its entries, so a stale pointer is not followed.
    std::vector<GameObject*> all = Reachable();
    if (all.empty()) { m_showing = false; return; }
    if (!m_showing || std::find(all.begin(), all.end(), m_focused) == all.end()) {
        // A dialog starts on its main button (its last); elsewhere the first button shows.
        m_focused = DialogOpen() ? all.back() : all.front();
        m_showing = true;
        // The first arrow press only shows the focus; the next one moves it.
        return;
    }
    ReferencePoint from = UiSystem::ReferenceCentre(*m_focused);
    GameObject* best = nullptr;
    float bestScore = 0;
    for (GameObject* o : all) {
        if (o == m_focused) continue;
        ReferencePoint to = UiSystem::ReferenceCentre(*o);
        const float along = (to.x - from.x) * d.x + (to.y - from.y) * d.y;
        // Distance sideways to the pressed direction, weighted double in the score. Pressing
        // right, a button 200 away in line scores 200, while one 100 right and 80 down scores 100
        // + 160 = 260 and loses.
        const float across = std::abs((to.x - from.x) * d.y - (to.y - from.y) * d.x);
        // Leaves out buttons behind or level with the focus; if none remain, the focus stays where
        // it is.
        if (along <= 1) continue;
        const float score = along + 2 * across;
        if (!best || score < bestScore) { best = o; bestScore = score; }
    }
    if (best) m_focused = best;
}

bool DesktopControls::FocusAlive() {
    // Compared, never followed, until found among the live objects: a focused button may have
    // gone with its scene.
    if (!m_showing) return false;
    std::vector<GameObject*> all = Reachable();
    return std::find(all.begin(), all.end(), m_focused) != all.end();
}

void DesktopControls::PlaceRing() {
    if (!m_ring) return;
    const bool show = FocusAlive();
    // A focus that is no longer reachable is dropped for good, so it does not reappear by itself
    // and the next arrow press starts afresh.
    if (!show) m_showing = false;
    if (m_ring->activeSelf() != show) m_ring->SetActive(show);
    if (!show) return;
    auto* rt = m_focused->GetComponent<RectTransform>();
    Vector2 scale = m_focused->lossyScale();
    // Absolute values keep the ring's size positive for a mirrored button; an object without a
    // RectTransform gets a 100 by 100 ring.
    const float w = rt ? std::abs(rt->size.x * scale.x) : 100, h = rt ? std::abs(rt->size.y * scale.y) : 100;
    const CanvasPoint c = ToCanvas(UiSystem::ReferenceCentre(*m_focused));
    // The ring lies just outside the button. For one 200 by 100, hw is 110 and hh is 60, so the
    // upper edge is 220 wide, 10 thick and centred 55 from the middle, its inner side touching the
    // button.
    const float hw = w / 2 + kRingWidth, hh = h / 2 + kRingWidth;
    const struct { float x, y, w, h; } edges[4] = {
        {c.x, c.y + hh - kRingWidth / 2, 2 * hw, kRingWidth}, {c.x, c.y - hh + kRingWidth / 2, 2 * hw, kRingWidth},
        {c.x - hw + kRingWidth / 2, c.y, kRingWidth, 2 * hh}, {c.x + hw - kRingWidth / 2, c.y, kRingWidth, 2 * hh}};
    for (int i = 0; i < 4; ++i) {
        m_edges[i]->SetLocalPosition({edges[i].x, edges[i].y, 0});
        m_edges[i]->GetComponent<RectTransform>()->size = {edges[i].w, edges[i].h};
    }
}

// As a finger on the field: only where a tap there would reach the field itself or the
// "TAP TO PLAY" area, never a panel that happens to cover the spot.
void DesktopControls::TapField() {
    Engine& e = engine();
    GameObject* hit = e.ui().Raycast(e, kFieldTap);
    GameObject* start = e.registry().FindActive("StartGame");
    // Hitting nothing means the field is free; hitting something is accepted only when StartGame
    // would handle the tap.
    if (hit && !(start && e.ui().HandlerAt(e, kFieldTap) == start)) return;
    e.input().Tap(e.input().letterbox().ToScreen(kFieldTap));
}

void DesktopControls::Back() {
    // Takes the first match in scene order and returns at once, so one press closes one thing.
    // Covered buttons are not in the list.
    for (GameObject* o : Reachable())
        if (ClosesSomething(*o->GetComponent<Button>())) { Click(o); return; }
    // Nothing to close: on the main screen, the game asks before it quits.
    Engine& e = engine();
    GameObject* start = e.registry().FindActive("StartGame");
    if (!start || e.ui().HandlerAt(e, kFieldTap) != start || !e.services.dialog) return;
    // The quit action captures the engine and not this component.
    e.services.dialog->Show(kQuitTitle, "Your progress is saved.",
                            {DialogButton{"NO", nullptr}, DialogButton{"QUIT", [&e] { e.RequestQuit(); }}});
}

void DesktopControls::Update() {
    const bool dialog = DialogOpen();
    // Touches carrying kTapFinger are ignored here, so they leave the focus showing.
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).phase == TouchPhase::Began && Input::GetTouch(i).fingerId != Input::kTapFinger) m_showing = false;

    if (Input::GetKeyDown(Key::Up)) Move({0, -1});
    if (Input::GetKeyDown(Key::Down)) Move({0, 1});
    if (Input::GetKeyDown(Key::Left)) Move({-1, 0});
    if (Input::GetKeyDown(Key::Right)) Move({1, 0});

    // Read after the moves, so an arrow and a confirm in the same frame act on the new focus.
    const bool focusShown = FocusAlive();
    if (Input::GetKeyDown(Key::Confirm)) {
        if (focusShown) Click(m_focused);
        else if (dialog) {
            auto* alerts = dynamic_cast<AlertOverlay*>(engine().services.dialog);
            const auto open = alerts->open();
            // The last button is the main one, as in Move. The open list cannot be empty here,
            // because dialog was true and nothing has been clicked since.
            if (!open.back().buttons.empty()) alerts->Press(open.back().buttons.back());
        } else TapField();
    }
    // Enter and Escape on a dialog are the dialog's own.
    if (Input::GetKeyDown(Key::Enter) && !dialog) {
        if (focusShown) Click(m_focused);
        else TapField();
    }
    if (Input::GetKeyDown(Key::Escape) && !dialog) Back();
    const Key bonuses[] = {Key::Bonus1, Key::Bonus2, Key::Bonus3};
    for (int i = 0; i < 3; ++i)
        if (Input::GetKeyDown(bonuses[i])) {
            GameObject* b = engine().registry().FindActive(kBonusButtons[i]);
            if (Usable(b)) Click(b);
        }
    // Runs after the clicks, so a button that a click has just hidden loses its ring in the same
    // frame.
    PlaceRing();
}
