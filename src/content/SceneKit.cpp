/*
 * Assembles scene objects with their components set, and stops the process when a scene is wired
 * wrongly. World objects take their position as given, while panels and labels first pass it
 * through UiLocal, which checks the kind of place against the parent and converts it. Buttons and
 * covers are panels with something added. Wiring looks objects up by name, so an object must be
 * created before a call names it.
 */
#include "content/SceneKit.h"
#include <cstdio>
#include <cstdlib>
#include "core/SceneCalls.h"
#include "platform/ClassInfo.h"
#include "platform/Component.h"

// Add all tracks and events before handing the clip out: Done and the conversion share this one
// object, so later calls on the builder would change it for its holders too.
ClipBuilder::ClipBuilder(std::string name, float length, bool loop) : m_clip(std::make_shared<AnimationClip>()) {
    m_clip->name = std::move(name);
    m_clip->length = length;
    m_clip->loop = loop;
}

ClipBuilder& ClipBuilder::Track(std::string path, AnimatedProperty p, std::initializer_list<Keyframe> keys, bool step) {
    // The keys are copied into a vector because an initializer list's array does not outlive the
    // call's full expression.
    m_clip->tracks.push_back({std::move(path), p, std::vector<Keyframe>(keys), step});
    return *this;
}

ClipBuilder& ClipBuilder::Event(float time, std::string method) {
    m_clip->events.push_back({time, std::move(method)});
    return *this;
}

// Get makes the whole library if nothing has asked for it yet, so the first kit can be slow to
// construct.
SceneKit::SceneKit(Engine& e) : engine(e), lib(ContentLibrary::Get()) {}

GameObject* SceneKit::Object(std::string name, GameObject* parent, Vector3 local) {
    GameObject* o = engine.CreateObject(std::move(name), parent);
    o->SetLocalPosition(local);
    return o;
}

GameObject* SceneKit::SpriteObject(std::string name, GameObject* parent, Vector3 local, Vector2 size,
                                   std::string_view sprite, Colour colour, int order) {
    GameObject* o = Object(std::move(name), parent, local);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = lib.SpriteOf(sprite);
    r->size = size;
    r->color = colour;
    r->sortingOrder = order;
    return o;
}

GameObject* SceneKit::BackgroundObject(std::string name, GameObject* parent, Vector3 local, float height,
                                       std::string_view sprite) {
    // A height of 12.8 gives a width of 7.2; the sprite itself is taller by kBackgroundTallness.
    // The picture's name must start with "background/", as only then does SpriteOf set the pivot
    // that centres the 9:16 part.
    return SpriteObject(std::move(name), parent, local, {height * 9 / 16, height * ArtLibrary::kBackgroundTallness}, sprite,
                        Colour::White(), -10);
}

GameObject* SceneKit::Canvas(std::string name, int sortingOrder) {
    GameObject* o = Object(std::move(name));
    // The leading :: is needed: inside this class, plain Canvas means the method.
    o->AddComponent<::Canvas>()->sortingOrder = sortingOrder;
    o->AddComponent<RectTransform>()->size = {kReferenceWidth, kReferenceHeight};
    return o;
}

namespace {
// Children of a canvas, or of plain grouping objects on it, are placed from the screen's
// top-left corner; children of an element (or of groups inside one) from its centre.
bool PlacedOnTheScreen(const GameObject* parent) {
    // The nearest ancestor with either component decides, so a plain group inside a panel counts
    // as inside that panel.
    const GameObject* p = parent;
    while (p && !p->GetComponent<::Canvas>() && !p->GetComponent<RectTransform>()) p = p->parent();
    // A canvas object has a RectTransform as well, so the Canvas test must settle which kind
    // stopped the walk. No such ancestor, or a null parent, counts as the screen.
    return !p || p->GetComponent<::Canvas>();
}
}  // namespace

Vector3 SceneKit::UiLocal(std::string_view name, GameObject* parent, UiPlace centre) const {
    const bool onTheScreen = PlacedOnTheScreen(parent);
    if (onTheScreen && centre.InElement())
        Fail(name, "is placed with an ElementPoint, but its parent \"" + (parent ? parent->name() : std::string()) +
                       "\" sits on a canvas, not inside an element: give its centre as a ReferencePoint on the screen");
    // The parent cannot be null here, since a null one counts as on the screen; the message above
    // has to allow for it.
    if (!onTheScreen && !centre.InElement())
        Fail(name, "is placed with a ReferencePoint, but its parent \"" + parent->name() +
                       "\" is inside an element: give its centre as an ElementPoint from that element's centre");
    if (onTheScreen) {
        CanvasPoint c = ToCanvas(centre.Reference());
        return {c.x, c.y, 0};
    }
    Vector2 d = ToLocal(centre.Element());
    return {d.x, d.y, 0};
}

GameObject* SceneKit::Panel(std::string name, GameObject* parent, UiPlace centre, Vector2 size,
                            std::string_view sprite, Colour colour, bool raycast) {
    // Worked out before the name is moved from, because UiLocal needs it for its error message.
    const Vector3 local = UiLocal(name, parent, centre);
    GameObject* o = Object(std::move(name), parent, local);
    auto* rt = o->AddComponent<RectTransform>();
    rt->size = size;
    // A panel that is the whole reference screen is a full-screen shade or backdrop: on a screen
    // of another shape it spans the margins around the reference screen too.
    rt->fillsScreen = size == Vector2{kReferenceWidth, kReferenceHeight} &&
                      !centre.InElement() && centre.Reference() == ReferencePoint{kReferenceWidth / 2, kReferenceHeight / 2};
    auto* img = o->AddComponent<UIImage>();
    img->sprite = lib.SpriteOf(sprite);
    img->color = colour;
    img->raycastTarget = raycast;
    return o;
}

GameObject* SceneKit::Label(std::string name, GameObject* parent, UiPlace centre, Vector2 size, std::string_view text,
                            float fontSize, Colour colour, TextAlign align) {
    const Vector3 local = UiLocal(name, parent, centre);
    GameObject* o = Object(std::move(name), parent, local);
    o->AddComponent<RectTransform>()->size = size;
    auto* t = o->AddComponent<TextLabel>();
    t->SetText(text);
    t->fontSize = fontSize;
    t->color = colour;
    t->align = align;
    return o;
}

GameObject* SceneKit::ButtonObject(std::string name, GameObject* parent, UiPlace centre, Vector2 size,
                                   std::string_view sprite, std::string_view caption, float fontSize) {
    // The name is copied, not moved, since the caption's name is made from it below: "Play" gets a
    // child "PlayText".
    GameObject* o = Panel(name, parent, centre, size, sprite);
    // Swaps the plain sprite for one with 40 on each border, so the corners keep their shape when
    // the button is stretched.
    o->GetComponent<UIImage>()->sprite = lib.SlicedSprite(sprite, 40);
    o->AddComponent<Button>();
    // The label's parent is the button, hence an ElementPoint; with y down, -4 lifts the text
    // slightly above the centre.
    if (!caption.empty()) Label(name + "Text", o, ElementPoint{0, -4}, size, caption, fontSize);
    return o;
}

GameObject* SceneKit::Cover(std::string name, GameObject* parent, UiPlace centre, Vector2 size, float alpha) {
    return Panel(std::move(name), parent, centre, size, "white", Colour{0, 0, 0, alpha}, true);
}

GameObject* SceneKit::Req(std::string_view name) const {
    GameObject* o = engine.registry().FindAny(name);
    if (!o) Fail(name, "is not in the scene");
    return o;
}

// The handler is looked up while the scene is built, so a misspelt name stops the build instead of
// failing at a click.
void SceneKit::OnClick(std::string_view button, Component& target, std::string_view handler, Click click) {
    const ClassInfo& info = target.Info();
    const MethodInfo* method = info.FindMethod(handler);
    if (!method)
        Fail(button, "is wired to " + info.name + "." + std::string(handler) + ", but " + info.name +
                         "::Info() lists no handler \"" + std::string(handler) + "\" (add it there, or fix the name)");
    // The listener holds a bare pointer, so the target must live as long as the button can be
    // clicked. The call is copied out of the MethodInfo.
    Component* c = &target;
    OnClick(button, info.name + "." + std::string(handler), [c, call = method->call] { call(*c); }, click);
}

void SceneKit::OnClick(std::string_view button, std::string name, std::function<void()> action, Click click) {
    Req<Button>(button)->AddListener(std::move(name), std::move(action));
    if (click == Click::Sound) ClickSound(button);
}

void SceneKit::ClickSound(std::string_view button) { ClickSound(*Req(button)); }

void SceneKit::ClickSound(GameObject& button) {
    auto* b = button.GetComponent<Button>();
    if (!b) Fail(button.name(), "has no component of the wanted kind");
    // The listener captures the engine rather than this, because a kit may be a local of a scene
    // builder, as in BuildStartupScene, and be gone before the click.
    Engine& e = engine;
    b->AddListener("SoundClick.Play", [&e] { SceneCalls::PlaySound(e, "SoundClick"); });
}

void SceneKit::Fail(std::string_view name, std::string_view why) {
    // A string_view need not end in a zero byte, so each length is passed along with its text.
    std::fprintf(stderr, "scene build: the object \"%.*s\" %.*s\n", int(name.size()), name.data(), int(why.size()),
                 why.data());
    // Callers use their pointers unchecked after a failed test, so this must not return.
    std::abort();
}
