/*
 * Turns words typed at the console into live scene objects, and scene or store state into text.
 * Lookups go from a class name to a component, then through that component's Info() table to a
 * field, whose kind says what type its untyped address must be cast to. Resolve builds on
 * FindField, which builds on FindComponent, and all three scan the engine's current objects anew
 * on each call. Failures come back as text in the result's error member. DumpTree walks the
 * hierarchy and prints fields through FieldText, the same kind-driven reading in the other
 * direction.
 */
#include "automation/ConsoleInspector.h"
#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <typeinfo>
#include <vector>
#include "automation/ConsoleLexer.h"
#include "store/ProgressStore.h"
#include "core/SceneCalls.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/ClassInfo.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Printable.h"
#include "platform/Ui.h"

namespace {
std::string ObjectName(const GameObject* o) { return o ? ConsoleInspector::Quote(o->name()) : "none"; }
std::string ComponentObject(const Component* c) { return c ? ObjectName(&c->gameObject()) : "none"; }
std::string SpriteName(const Sprite* s) { return s ? ConsoleInspector::Quote(s->name) : "none"; }

// Calls name on each entry and joins the results with commas; an empty vector gives "[]".
template <class T, class F> std::string ListText(const std::vector<T>& v, F name) {
    std::string out = "[";
    for (size_t i = 0; i < v.size(); ++i) {
        if (i) out += ", ";
        out += name(v[i]);
    }
    return out + "]";
}

// The kinds that hold a single pointer. Resolve passes these to Take without an index, so a kind
// added here needs its own case in Take, or it will always report that it holds no object.
bool IsReference(FieldKind k) {
    switch (k) {
    case FieldKind::Object: case FieldKind::Text: case FieldKind::Image: case FieldKind::Button:
    case FieldKind::Toggle: case FieldKind::Sprite: case FieldKind::SpriteRenderer:
        return true;
    default:
        return false;
    }
}

bool IsArray(FieldKind k) {
    return k == FieldKind::ObjectArray || k == FieldKind::SpriteArray || k == FieldKind::ImageArray ||
           k == FieldKind::TextArray;
}

// Each cast must name the exact vector type the field was declared with, since the address carries
// no type to check against. Other kinds count as 0 entries, which leaves no valid index.
size_t ArraySize(void* a, FieldKind k) {
    switch (k) {
    case FieldKind::ObjectArray: return static_cast<std::vector<GameObject*>*>(a)->size();
    case FieldKind::SpriteArray: return static_cast<std::vector<const Sprite*>*>(a)->size();
    case FieldKind::ImageArray: return static_cast<std::vector<UIImage*>*>(a)->size();
    case FieldKind::TextArray: return static_cast<std::vector<TextLabel*>*>(a)->size();
    default: return 0;
    }
}

// Fills `t` from a reference held at `a` (a single field, or entry i of an array field).
void Take(ConsoleInspector::Target& t, void* a, FieldKind k, size_t i, const std::string& what) {
    // At most one of these is set by the switch. If both stay null, the code after it reports the
    // error.
    const Component* c = nullptr;
    GameObject* o = nullptr;
    switch (k) {
    case FieldKind::Object: o = *static_cast<GameObject**>(a); break;
    case FieldKind::Text: c = *static_cast<TextLabel**>(a); break;
    case FieldKind::Image: c = *static_cast<UIImage**>(a); break;
    case FieldKind::Button: c = *static_cast<Button**>(a); break;
    case FieldKind::Toggle: c = *static_cast<Toggle**>(a); break;
    case FieldKind::SpriteRenderer: c = *static_cast<SpriteRenderer**>(a); break;
    // A sprite belongs to no GameObject, so this returns before the object test below. A null
    // sprite is therefore a result and not an error: isSprite is true and sprite is null.
    case FieldKind::Sprite: t.isSprite = true; t.sprite = *static_cast<const Sprite**>(a); return;
    // The index is not checked here; Resolve has already compared it with ArraySize.
    case FieldKind::ObjectArray: o = (*static_cast<std::vector<GameObject*>*>(a))[i]; break;
    case FieldKind::ImageArray: c = (*static_cast<std::vector<UIImage*>*>(a))[i]; break;
    case FieldKind::TextArray: c = (*static_cast<std::vector<TextLabel*>*>(a))[i]; break;
    case FieldKind::SpriteArray:
        t.isSprite = true;
        t.sprite = (*static_cast<std::vector<const Sprite*>*>(a))[i];
        return;
    default: break;
    }
    // A component stands for the object it sits on. A destroyed object is treated like a null
    // reference, so a target never hands one out from a field.
    if (c) o = &c->gameObject();
    if (!o || o->destroyed()) t.error = what + " holds no object";
    else t.object = o;
}
}  // namespace

std::string ConsoleInspector::Quote(std::string_view s) { return QuotedWord(s); }

std::string ConsoleInspector::FloatText(float v) { return SceneCalls::FloatText(v); }

// Returns the first match on an object active in the hierarchy, else the first match of all, else
// null. With matches on an inactive, an active and another active object, the second one wins.
// Whether the component itself is enabled plays no part.
Component* ConsoleInspector::FindComponent(Engine& e, std::string_view className) {
    Component* fallback = nullptr;
    for (GameObject* o : e.objects()) {
        for (auto& c : o->components()) {
            if (c->Info().name != className) continue;
            if (o->activeInHierarchy()) return c.get();
            if (!fallback) fallback = c.get();
        }
    }
    return fallback;
}

ConsoleInspector::FieldRef ConsoleInspector::FindField(Engine& e, std::string_view word) {
    FieldRef r;
    size_t dot = word.find('.');
    // Refuses "Shop", ".title" and "Shop.", so both halves are non-empty below. Only the first dot
    // splits the word; later dots stay in the field name.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 >= word.size()) {
        r.error = "\"" + std::string(word) + "\" is not Class.field";
        return r;
    }
    std::string cls(word.substr(0, dot)), name(word.substr(dot + 1));
    r.component = FindComponent(e, cls);
    if (!r.component) { r.error = "no component of class " + cls + " in the scene"; return r; }
    r.field = r.component->Info().FindField(name);
    if (!r.field) {
        // Lists the fields the class does have, so that a misspelt name can be corrected from the
        // message alone.
        std::string names;
        for (auto& f : r.component->Info().fields) names += (names.empty() ? "" : ", ") + f.name;
        r.error = cls + " has no field " + name + " (fields: " + (names.empty() ? "none" : names) + ")";
    }
    return r;
}

// Reads the word as Class.field first and as an object name second. Once a component of that class
// exists, the first reading is final: a bad field or index gives an error and the object names are
// not tried. An object whose name has a dot is thus found only if no component has the class name
// before that dot.
ConsoleInspector::Target ConsoleInspector::Resolve(Engine& e, std::string_view word) {
    Target t;
    size_t dot = word.find('.');
    if (dot != std::string_view::npos && dot > 0 && FindComponent(e, word.substr(0, dot))) {
        std::string_view rest = word.substr(dot + 1);
        std::string_view name = rest;
        bool indexed = false;
        int64_t index = 0;
        size_t open = rest.find('[');
        if (open != std::string_view::npos) {
            // For "coins[12]" open is 5 and the size 9, so 9 - 5 - 2 = 2 characters from position
            // 6 are parsed: "12". Testing the last character first ensures the closing bracket
            // lies after the opening one, so the length cannot drop below zero.
            if (rest.back() != ']' || !ConsoleLexer::ParseInt(rest.substr(open + 1, rest.size() - open - 2), index) ||
                index < 0) {
                t.error = "\"" + std::string(word) + "\" wants Class.field[index] with an index from 0";
                return t;
            }
            name = rest.substr(0, open);
            indexed = true;
        }
        // The index is cut off before the lookup, as the field table knows only the bare name. An
        // empty name, as in "Shop.", is turned down by FindField.
        std::string fieldWord = std::string(word.substr(0, dot)) + "." + std::string(name);
        FieldRef f = FindField(e, fieldWord);
        if (!f.ok()) { t.error = f.error; return t; }
        FieldKind k = f.field->kind;
        void* a = f.field->address(*f.component);
        if (IsArray(k)) {
            if (!indexed) { t.error = fieldWord + " is a list: name an entry, " + fieldWord + "[0]"; return t; }
            size_t n = ArraySize(a, k);
            // A negative index was refused above, so the cast cannot turn one into a huge number.
            // With 3 entries, 2 is the last index accepted.
            if (size_t(index) >= n) {
                t.error = std::string(word) + ": the list has " + std::to_string(n) + " entries";
                return t;
            }
            Take(t, a, k, size_t(index), std::string(word));
        } else if (IsReference(k)) {
            if (indexed) { t.error = fieldWord + " is not a list"; return t; }
            Take(t, a, k, 0, std::string(word));
        } else {
            t.error = fieldWord + " holds a value, not an object (check it with expect field)";
        }
        return t;
    }
    // Reached when the word has no usable dot or when no component has the class before it. In the
    // second case the message below names both failed readings.
    if (GameObject* o = e.registry().FindAny(word)) { t.object = o; return t; }
    t.error = "no object named \"" + std::string(word) + "\"";
    if (dot != std::string_view::npos && dot > 0)
        t.error += " and no component of class " + std::string(word.substr(0, dot));
    return t;
}

std::string ConsoleInspector::ClassName(const Component& c) {
    const std::string& n = c.Info().name;
    // The name "Component" is taken to mean that the class supplies no table of its own.
    if (n != "Component") return n;
    // Classes without an inspector table: the C++ name is the best label a dump can give.
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so the pointer must release it with free and
    // not delete.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status), std::free);
    if (status != 0 || !d) return n;
    std::string s = d.get();
    // Drops the namespaces: "ui::Fader" becomes "Fader".
    if (auto p = s.rfind("::"); p != std::string::npos) s = s.substr(p + 2);
    return s;
}

// The kind must match the field's real type, as every case casts the raw address on its word
// alone. Null references print as "none".
std::string ConsoleInspector::FieldText(Component& c, const FieldInfo& f) {
    void* a = f.address(c);
    auto v2 = [](Vector2 v) { return "(" + FloatText(v.x) + ", " + FloatText(v.y) + ")"; };
    switch (f.kind) {
    case FieldKind::Object: return ObjectName(*static_cast<GameObject**>(a));
    case FieldKind::Text: return ComponentObject(*static_cast<TextLabel**>(a));
    case FieldKind::Image: return ComponentObject(*static_cast<UIImage**>(a));
    case FieldKind::Button: return ComponentObject(*static_cast<Button**>(a));
    case FieldKind::Toggle: return ComponentObject(*static_cast<Toggle**>(a));
    case FieldKind::SpriteRenderer: return ComponentObject(*static_cast<SpriteRenderer**>(a));
    case FieldKind::Sprite: return SpriteName(*static_cast<const Sprite**>(a));
    // Null entries keep their place in the list, so a position in this text is the index Resolve
    // accepts: in [a, none, b], b is entry 2.
    case FieldKind::ObjectArray: return ListText(*static_cast<std::vector<GameObject*>*>(a), ObjectName);
    case FieldKind::SpriteArray: return ListText(*static_cast<std::vector<const Sprite*>*>(a), SpriteName);
    case FieldKind::ImageArray:
        return ListText(*static_cast<std::vector<UIImage*>*>(a), [](const UIImage* i) { return ComponentObject(i); });
    case FieldKind::TextArray:
        return ListText(*static_cast<std::vector<TextLabel*>*>(a), [](const TextLabel* l) { return ComponentObject(l); });
    case FieldKind::Float: return FloatText(*static_cast<float*>(a));
    case FieldKind::Int: return std::to_string(*static_cast<int*>(a));
    case FieldKind::Bool: return *static_cast<bool*>(a) ? "true" : "false";
    case FieldKind::String: {
        const std::string& s = *static_cast<std::string*>(a);
        // Writes the quotes out for an empty string, so a dump shows a value after the equals
        // sign.
        return s.empty() ? "\"\"" : Quote(s);
    }
    case FieldKind::Vector2: return v2(*static_cast<Vector2*>(a));
    case FieldKind::Vector3: {
        Vector3 v = *static_cast<Vector3*>(a);
        return "(" + FloatText(v.x) + ", " + FloatText(v.y) + ", " + FloatText(v.z) + ")";
    }
    case FieldKind::Colour: {
        Colour k = *static_cast<Colour*>(a);
        return "(" + FloatText(k.r) + ", " + FloatText(k.g) + ", " + FloatText(k.b) + ", " + FloatText(k.a) + ")";
    }
    }
    // Reached only by a kind that has no case above.
    return "?";
}

namespace {
// What the inspector tables of the engine's own classes leave out but a script checks.
std::string Extras(Component& c) {
    // The first cast that succeeds decides. Each text starts with a space because DumpObject
    // appends it straight to the component's line.
    if (auto* t = dynamic_cast<TextLabel*>(&c)) return " text=\"" + t->text() + "\"";
    if (auto* i = dynamic_cast<UIImage*>(&c)) return " fill=" + ConsoleInspector::FloatText(i->fillAmount());
    if (auto* b = dynamic_cast<Button*>(&c))
        return " onClick=" + ListText(b->onClick, [](const Button::Listener& l) { return l.name; });
    if (auto* g = dynamic_cast<Toggle*>(&c)) return std::string(" on=") + (g->isOn() ? "true" : "false");
    if (auto* a = dynamic_cast<Animator*>(&c)) return " clip=" + (a->clip ? ConsoleInspector::Quote(a->clip->name) : "none");
    if (auto* s = dynamic_cast<AudioSource*>(&c))
        return " volume=" + ConsoleInspector::FloatText(s->volume()) + " pitch=" + ConsoleInspector::FloatText(s->pitch()) +
               (s->isPlaying() ? " playing" : "");
    return "";
}

void DumpObject(GameObject& o, int depth, std::ostream& out) {
    // Leaves out the whole subtree, since nothing under an inactive object is active in the
    // hierarchy.
    if (!o.activeInHierarchy()) return;
    std::string indent(size_t(depth) * 2, ' ');
    Vector3 p = o.position();
    out << indent << ConsoleInspector::Quote(o.name());
    if (o.tag() != "Untagged") out << " [" << o.tag() << "]";
    out << " at (" << ConsoleInspector::FloatText(p.x) << ", " << ConsoleInspector::FloatText(p.y) << ")\n";
    for (auto& c : o.components()) {
        out << indent << "  - " << ConsoleInspector::ClassName(*c);
        // A disabled component on an active object is still listed, only marked.
        if (!c->enabled()) out << " (disabled)";
        for (auto& f : c->Info().fields) out << " " << f.name << "=" << ConsoleInspector::FieldText(*c, f);
        out << Extras(*c) << "\n";
    }
    for (GameObject* ch : o.children()) DumpObject(*ch, depth + 1, out);
}
}  // namespace

void ConsoleInspector::DumpTree(Engine& e, std::ostream& out) {
    // Starts from objects without a parent; the others are printed under theirs by the recursion,
    // indented two spaces per level.
    for (GameObject* o : e.objects())
        if (!o->parent()) DumpObject(*o, 0, out);
}

// Writes one line per entry, in the order Dump gives: key, type, value.
std::string ConsoleInspector::StoreText(const ProgressStore& store) {
    std::string out;
    for (const auto& entry : store.Dump()) {
        out += Quote(entry.key);
        if (entry.type == ProgressStore::Type::Int) out += " int " + std::to_string(entry.intValue);
        else out += " float " + FloatText(entry.floatValue);
        out += "\n";
    }
    return out;
}

// Meant for an object already known to be inactive, as the last line answers "inactive" even if
// every flag is set. The object's own flag comes first; after that the nearest inactive ancestor
// is named, so with both parent and grandparent off the text names the parent.
std::string ConsoleInspector::InactiveReason(const GameObject& o) {
    if (!o.activeSelf()) return "inactive";
    for (const GameObject* p = o.parent(); p; p = p->parent())
        if (!p->activeSelf()) return "inactive (its parent " + p->name() + " is inactive)";
    return "inactive";
}
