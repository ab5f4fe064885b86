/*
 * Lists canvases with the engine, hit-tests elements in drawing order and turns touches and wheel
 * turns into clicks, toggles and scrolling. ProcessInput is the entry point: a touch that begins
 * goes through Raycast to find the target and through HandlerOf to find what reacts to it, and is
 * kept in m_presses under its finger id until that finger lifts. Movement scrolls the enclosing
 * panel; lifting tests the release point again, records the outcome in m_lastRelease and only then
 * runs the listeners. Raycast sees only canvases that OnEnable has put in the engine's list.
 */
#include "platform/Ui.h"
#include <algorithm>
#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"

void Canvas::OnEnable() { engine().AddToList(Engine::ListKind::Canvases, this); }
void Canvas::OnDisable() { engine().RemoveFromList(Engine::ListKind::Canvases, this); }
// Asks for the current engine, since a canvas may be destroyed when there is none; there is then
// no list to leave.
Canvas::~Canvas() {
    if (Engine::HasCurrent()) Engine::Current().RemoveFromList(Engine::ListKind::Canvases, this);
}

// The description is built on the first call and shared by every instance; the other Info methods
// work the same way.
const ClassInfo& Canvas::Info() const {
    static const ClassInfo info{"Canvas", 0, {Field("sortingOrder", &Canvas::sortingOrder)}, {}};
    return info;
}
const ClassInfo& RectTransform::Info() const {
    static const ClassInfo info{"RectTransform", 0, {Field("size", &RectTransform::size)}, {}};
    return info;
}
const ClassInfo& UIImage::Info() const {
    static const ClassInfo info{"Image", 0, {Field("color", &UIImage::color), Field("sprite", &UIImage::sprite)}, {}};
    return info;
}
const ClassInfo& TextLabel::Info() const {
    static const ClassInfo info{"Text", 0, {Field("color", &TextLabel::color)}, {}};
    return info;
}
const ClassInfo& Button::Info() const {
    static const ClassInfo info{"Button", 0, {Field("interactable", &Button::interactable)}, {}};
    return info;
}
const ClassInfo& Toggle::Info() const {
    static const ClassInfo info{"Toggle", 0, {Field("interactable", &Toggle::interactable)}, {}};
    return info;
}
const ClassInfo& ScrollPanel::Info() const {
    static const ClassInfo info{"ScrollPanel", 0, {Field("vertical", &ScrollPanel::vertical)}, {}};
    return info;
}

bool Button::HasListener(std::string_view name) const {
    return std::any_of(onClick.begin(), onClick.end(), [&](const Listener& l) { return l.name == name; });
}

// The copy also means that a listener added during the click is first called by the next one.
// Entries with an empty `call` are skipped.
void Button::Click() {
    // A listener may deactivate this button or load a scene: walk a copy.
    auto listeners = onClick;
    for (auto& l : listeners) if (l.call) l.call();
}

// Brings the checkmark in line with m_on, which is true by default and may have been set before
// the checkmark was assigned.
void Toggle::Start() { if (checkmark) checkmark->SetActive(m_on); }

void Toggle::SetIsOn(bool on) {
    // Setting the current value again tells nobody, so a listener that sets the value it was just
    // given does not start another round.
    if (on == m_on) return;
    SetIsOnWithoutNotify(on);
    auto listeners = onValueChanged;
    for (auto& l : listeners) if (l.call) l.call(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_on = on;
    if (checkmark) checkmark->SetActive(on);
}

void ScrollPanel::ScrollBy(Vector2 d) {
    if (!content) return;
    Vector3 p = content->localPosition();
    if (horizontal) p.x += d.x;
    if (vertical) {
        float view = 0;
        if (auto* rt = GetComponent<RectTransform>()) view = rt->size.y;
        // Content 1000 high in a panel 600 high can move from 0 to 400: at 350, a move of 100
        // stops at 400. Content shorter than the panel gives a limit of 0 and stays at the top of
        // that range.
        float maxY = std::max(0.f, contentHeight - view);
        p.y = std::clamp(p.y + d.y, 0.f, maxY);
    }
    content->SetLocalPosition(p);
}

// -- UiSystem ---------------------------------------------------------------------------------

namespace {
// The search starts at the object itself, so an object carrying a Canvas is its own answer.
Canvas* CanvasOf(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>()) return c;
    return nullptr;
}

// An object on a canvas: its transform position is canvas-local.
CanvasPoint CentreOf(const GameObject& o) {
    Vector3 c = o.position();
    return {c.x, c.y};
}

bool Contains(const GameObject& o, CanvasPoint p) {
    auto* rt = o.GetComponent<RectTransform>();
    if (!rt) return false;
    if (rt->fillsScreen) return true;
    CanvasPoint c = CentreOf(o);
    Vector2 s = o.lossyScale();
    // Sizes follow the object's full scale: 200 × 100 at scale 0.5 gives halves of 50 and 25. The
    // absolute value keeps a mirrored element, with negative scale, touchable.
    float hw = std::abs(rt->size.x * s.x) * 0.5f, hh = std::abs(rt->size.y * s.y) * 0.5f;
    return p.x >= c.x - hw && p.x <= c.x + hw && p.y >= c.y - hh && p.y <= c.y + hh;
}

Vector2 HalfSize(const GameObject& o) {
    auto* rt = o.GetComponent<RectTransform>();
    if (!rt) return {0, 0};
    Vector2 s = o.lossyScale();
    return {std::abs(rt->size.x * s.x) * 0.5f, std::abs(rt->size.y * s.y) * 0.5f};
}

bool IsAncestor(const GameObject& maybe, const GameObject& of) {
    for (const GameObject* o = of.parent(); o; o = o->parent())
        if (o == &maybe) return true;
    return false;
}

// An image takes touches unless told otherwise; a label does so only when its raycastTarget is
// switched on.
bool IsTarget(const GameObject& o) {
    if (auto* i = o.GetComponent<UIImage>(); i && i->enabled() && i->raycastTarget) return true;
    if (auto* t = o.GetComponent<TextLabel>(); t && t->enabled() && t->raycastTarget) return true;
    return false;
}

// Visits a parent before its children and siblings in order, overwriting `top` at each hit, so a
// child beats its parent and a later sibling an earlier one. An inactive object hides its whole
// subtree.
void CollectHits(GameObject& o, CanvasPoint p, GameObject*& top) {
    if (!o.activeInHierarchy()) return;
    if (IsTarget(o) && Contains(o, p)) top = &o;   // later in drawing order wins
    // A scroll panel shows its content only inside itself, and what is not shown is not touched.
    if (auto* sp = o.GetComponent<ScrollPanel>(); sp && sp->enabled() && o.GetComponent<RectTransform>() && !Contains(o, p))
        return;
    for (auto* c : o.children()) CollectHits(*c, p, top);
}

GameObject* HandlerOf(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent()) {
        // The canvas ends the search before its own components are considered. A null result for a
        // real hit means a cover; a null `hit` also gives null.
        if (o->GetComponent<Canvas>()) return nullptr;
        if (o->GetComponent<Button>() || o->GetComponent<Toggle>() || o->GetComponent<ScrollPanel>()) return o;
    }
    return nullptr;
}
}  // namespace

std::vector<Canvas*> UiSystem::CanvasesInOrder(Engine& e) {
    std::vector<Canvas*> out;
    for (Component* c : e.List(Engine::ListKind::Canvases)) {
        auto* cv = static_cast<Canvas*>(c);
        // Nested canvases draw with their parent canvas.
        if (cv->isActiveAndEnabled() && (!cv->gameObject().parent() || !CanvasOf(*cv->gameObject().parent())))
            out.push_back(cv);
    }
    // Equal sorting orders fall back to scene order, which keeps drawing and hit-testing in
    // agreement.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->gameObject().order() < b->gameObject().order();
    });
    return out;
}

GameObject* UiSystem::Raycast(Engine& e, ReferencePoint ref) {
    CanvasPoint p = ToCanvas(ref);
    auto canvases = CanvasesInOrder(e);
    // Goes from the canvas drawn last to the first; one hit ends the search, whatever lies on the
    // canvases below. The list is built afresh for each call, so changes made by an earlier
    // listener count at once.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        GameObject* top = nullptr;
        CollectHits((*it)->gameObject(), p, top);
        if (top) return top;
    }
    return nullptr;
}

ReferencePoint UiSystem::ReferenceCentre(const GameObject& el) { return ToReference(CentreOf(el)); }

GameObject* UiSystem::HandlerAt(Engine& e, ReferencePoint ref) { return HandlerOf(Raycast(e, ref)); }

void UiSystem::ProcessInput(Engine& e) {
    const Letterbox& lb = e.input().letterbox();
    for (const Touch& t : e.input().touches()) {
        ReferencePoint ref = lb.ToReference(t.position);
        auto press = std::find_if(m_presses.begin(), m_presses.end(), [&](const Press& p) { return p.finger == t.fingerId; });
        switch (t.phase) {
        case TouchPhase::Began: {
            // A finger has at most one press: a leftover from an earlier touch is dropped before
            // the new one is stored.
            if (press != m_presses.end()) m_presses.erase(press);
            GameObject* hit = Raycast(e, ref);
            if (!hit) {
                // Nothing of the UI here: the touch reaches the world.
                Vector2 w = CameraView::Main(e).ToWorld(ref);
                auto cols = e.physics().OverlapPoint(w);
                if (!cols.empty()) {
                    GameObject& o = cols.front()->gameObject();
                    // Walks by index and reads the size each turn, so an OnTap that adds
                    // components does not invalidate the loop.
                    for (size_t i = 0; i < o.components().size(); ++i) {
                        Component* c = o.components()[i].get();
                        if (c->isActiveAndEnabled()) c->OnTap();
                    }
                }
                break;
            }
            GameObject* handler = HandlerOf(hit);
            if (handler)
                if (auto* b = handler->GetComponent<Button>()) b->m_pressed = b->interactable;
            // Stored for a cover too, with a null handler, so that its movement and release do
            // nothing. Centre and half size are kept because the element may move before the
            // finger lifts.
            Press p{t.fingerId, handler, ref, ref, false};
            if (handler) {
                p.centre = CentreOf(*handler);
                p.half = HalfSize(*handler);
            }
            m_presses.push_back(p);
            break;
        }
        case TouchPhase::Moved: {
            if (press == m_presses.end() || !press->handler) break;
            Vector2 d = ref - press->last;
            press->last = ref;
            // Once set, the flag stays, even if the finger comes back. Only the latest step is
            // scrolled: moves of 25 and then 10 in one direction cross the limit at 35, and the
            // content moves by 10.
            if ((ref - press->start).Length() > 30) press->dragged = true;
            // A drag inside a scroll panel scrolls it, even when it began on a button: the content
            // follows the finger.
            for (GameObject* o = press->handler; o; o = o->parent())
                if (auto* sp = o->GetComponent<ScrollPanel>(); sp && press->dragged) { sp->ScrollBy(ToCanvasAxes(d)); break; }
            break;
        }
        case TouchPhase::Stationary: break;
        case TouchPhase::Ended: {
            if (press == m_presses.end()) break;
            // Copied and erased first, so that each exit below leaves no press behind and
            // listeners run with it already gone.
            Press p = *press;
            m_presses.erase(press);
            if (!p.handler || p.handler->destroyed()) break;
            auto* b = p.handler->GetComponent<Button>();
            if (b) b->m_pressed = false;
            auto* tg = p.handler->GetComponent<Toggle>();
            if (!b && !tg) {
                // A scroll panel: its release clicks nothing.
                break;
            }
            using Outcome = Release::Outcome;
            // Called before the listeners run, so they already see this release in lastRelease.
            auto end = [&](Outcome o, std::string by = {}) { m_lastRelease = {p.handler, o, std::move(by), e.frameCount()}; };
            if (p.dragged) { end(Outcome::Dragged); break; }
            if (!p.handler->activeInHierarchy()) { end(Outcome::Unusable); break; }
            GameObject* hit = Raycast(e, ref);
            GameObject* now = HandlerOf(hit);
            bool onIt = now == p.handler;
            if (!onIt) {
                // Where the element was drawn at the press, with nothing above it there but the
                // panels it sits on: a button popping up or sliding under the finger.
                CanvasPoint c = ToCanvas(ref);
                // A button pressed at centre (0, 0) with halves 100 and 50 that slides away still
                // counts for a release at (80, 40), as long as nothing foreign is on top there.
                bool wasThere = std::abs(c.x - p.centre.x) <= p.half.x && std::abs(c.y - p.centre.y) <= p.half.y;
                bool onlyItsPanels = !hit || IsAncestor(*hit, *p.handler);
                // Off the old place, another handler or a foreign target gives Covered, even when
                // that handler is the scroll panel around the button; empty space or a plain
                // parent panel gives Moved.
                if (!wasThere) { end(now || (hit && !IsAncestor(*hit, *p.handler)) ? Outcome::Covered : Outcome::Moved, hit ? hit->name() : ""); break; }
                if (!onlyItsPanels) { end(Outcome::Covered, hit->name()); break; }
            }
            // Usability is read at the release, so a button disabled while held ends as Unusable.
            // The button is tried before a toggle on the same object.
            if (b && b->interactable && b->isActiveAndEnabled()) { end(Outcome::Clicked); b->Click(); }
            else if (tg && tg->interactable && tg->isActiveAndEnabled()) { end(Outcome::Clicked); tg->SetIsOn(!tg->isOn()); }
            else end(Outcome::Unusable);
            break;
        }
        }
    }
    // The mouse wheel scrolls the scroll panel under the pointer, a line being a sixteenth of
    // the reference screen's height.
    constexpr float kLine = 120;
    for (const Input::WheelTurn& turn : e.input().wheelTurns()) {
        for (GameObject* o = Raycast(e, lb.ToReference(turn.at)); o; o = o->parent())
            if (auto* sp = o->GetComponent<ScrollPanel>(); sp && sp->isActiveAndEnabled()) {
                // Two lines on a vertical panel move the content by -240, from 300 to 60, and
                // ScrollBy stops it at 0. A disabled panel is passed over for the next one above
                // it.
                sp->ScrollBy(sp->vertical ? Vector2{0, -turn.lines * kLine} : Vector2{turn.lines * kLine, 0});
                break;
            }
    }
}
