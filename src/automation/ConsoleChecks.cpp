/*
 * Carries out the checks a script can make on the running game: each function takes the words
 * after the check's name, reads live state through the scope it is handed, and returns a verdict
 * whose message pairs the expected value with the found one. Scene checks resolve a target first,
 * store and static checks read values directly, and service checks look at what the game's doubles
 * recorded. Wrong means the line could not be understood, Failed that it was understood but does
 * not hold. Log checks share a mark in the scope, so their order matters. A table ties names to
 * functions, and the lookup prefers the name covering the most words.
 */
#include "automation/ConsoleChecks.h"
#include <algorithm>
#include <cmath>
#include "automation/ConsoleInspector.h"
#include "automation/ConsoleLexer.h"
#include "app/Game.h"
#include "store/ProgressStore.h"
#include "core/SharedState.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/ClassInfo.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Ui.h"

// [SECTION] numbers and words
// [SECTION] the store and the class statics
// [SECTION] the scene
// [SECTION] the outside services
// [SECTION] the table

namespace {
using Words = std::vector<std::string>;
using Target = ConsoleInspector::Target;
using V = ConsoleVerdict;

// [SECTION] numbers and words ------------------------------------------------------------------

struct Number {
    double value = 0;
    double tolerance = -1;   // < 0: exact
    std::string text;        // as the script wrote it
};

// `count` numbers from a[from...] to the end, each with an optional tolerance glued on or in the
// next word. A tolerance on the last number applies to every number that has none of its own.
bool ReadNumbers(const Words& a, size_t from, size_t count, std::vector<Number>& out) {
    // On a false return `out` may hold the numbers read so far, so callers use it only after
    // success.
    out.clear();
    size_t i = from;
    for (size_t k = 0; k < count; ++k) {
        if (i >= a.size()) return false;
        Number n;
        n.text = a[i];
        if (!ConsoleLexer::ParseTolerant(a[i], n.value, n.tolerance)) return false;
        ++i;
        // A following word that starts with ~ belongs to the number just read, so `1800 ~0.5`
        // takes two words but gives one entry, the same as `1800~0.5`.
        if (i < a.size() && !a[i].empty() && a[i][0] == '~') {
            // One number cannot have both forms: `1800~1 ~0.5` is refused here because the glued
            // tolerance is already set.
            if (n.tolerance >= 0 || !ConsoleLexer::ParseTolerance(a[i], n.tolerance)) return false;
            n.text += " " + a[i];
            ++i;
        }
        out.push_back(n);
    }
    // Leftover words make the whole line malformed, so a check given one value too many is
    // reported instead of being judged on the first ones.
    if (i != a.size()) return false;
    // With `10 20 30~0.5` the first two entries go from -1 to 0.5; with `10~2 20 30~0.5` the first
    // keeps its 2. Only the last number's tolerance spreads: in `10~2 20` the 20 stays exact.
    if (!out.empty() && out.back().tolerance >= 0)
        for (auto& n : out) if (n.tolerance < 0) n.tolerance = out.back().tolerance;
    return true;
}

// Returns Wrong rather than Failed: the line itself is at fault, not the game's state.
V WantsNumbers(const char* check, size_t count) {
    return V::Wrong(std::string("expect ") + check + " wants " + std::to_string(count) + (count == 1 ? " number" : " numbers") +
                    " after its target, each with an optional ~TOLERANCE");
}

bool SameFloat(float found, const Number& n) {
    float want = float(n.value);
    if (n.tolerance < 0) return found == want;
    return std::fabs(found - want) <= float(n.tolerance);
}

// Compares as doubles, which hold every 32-bit integer exactly. The script's number is not
// rounded, so an exact `2.5` matches no integer, while `2.5~0.5` matches 2 and 3.
bool SameInt(int64_t found, const Number& n) {
    if (n.tolerance < 0) return double(found) == n.value;
    return std::fabs(double(found) - n.value) <= n.tolerance;
}

// Floats in messages all go through the inspector's formatting, so found values read the same in
// every check.
std::string F(float v) { return ConsoleInspector::FloatText(v); }
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }
std::string YesNo(bool v) { return v ? "yes" : "no"; }

// Joins the numbers as the script wrote them, with their own tolerances. A tolerance taken over
// from the last number shows only on that last one.
std::string Joined(const std::vector<Number>& ns) {
    std::string s;
    for (auto& n : ns) s += (s.empty() ? "" : " ") + n.text;
    return s;
}

// An empty list reads `none` without quotes, which keeps it distinct from a list holding the text
// "none".
std::string QuotedList(const std::vector<std::string>& items) {
    std::string all;
    for (auto& e : items) all += (all.empty() ? "" : ", ") + Quoted(e);
    return all.empty() ? "none" : all;
}

V Usage(const char* usage) { return V::Wrong(std::string("usage: ") + usage); }

// The failure text is an argument, so callers build it even when the check passes. Each message
// must therefore be valid in both cases, which is why the checks below guard null components
// inside the message too.
V Verdict(bool ok, std::string failure) { return ok ? V::Passed() : V::Failed(std::move(failure)); }

// The object a target word names; a sprite or nothing is a failed check.
bool ObjectTarget(ConsoleScope& s, const std::string& word, Target& t, V& failure) {
    // On success `t.object` can be used; on failure `failure` holds the verdict to return and `t`
    // must not be used. Setting the error on a sprite target is what makes ok() false, so the
    // sprite case and an unresolved name leave by the same path.
    t = ConsoleInspector::Resolve(s.scene(), word);
    if (t.ok() && t.isSprite) t.error = word + " is a sprite, not an object";
    if (!t.ok()) failure = V::Failed(t.error);
    return t.ok();
}

// [SECTION] the store and the class statics -----------------------------------------------------

V Store(ConsoleScope& s, const Words& a) {
    // The empty test comes first because the key is read from a[0] later, and ReadNumbers only
    // vouches for the words from index 1 on.
    std::vector<Number> n;
    if (a.empty() || !ReadNumbers(a, 1, 1, n)) return WantsNumbers("store", 1);
    // These defaults are the missing-key case: an int of 0, so `expect store KEY 0` passes for a
    // key that was never written, and the message still says that it is missing.
    bool found = false, isInt = true;
    int32_t iv = 0;
    float fv = 0;
    // The dump is searched to its end, and an entry's type decides which of its two values counts.
    // The type is not part of the check: a stored int 3 and a stored float 3 both satisfy `3`.
    for (const auto& e : s.game().store().Dump()) {
        if (e.key != a[0]) continue;
        found = true;
        isInt = e.type == ProgressStore::Type::Int;
        iv = e.intValue;
        fv = e.floatValue;
    }
    // Groups as (!found || isInt) ? ... : ..., so a missing key is compared as the integer 0.
    bool ok = !found || isInt ? SameInt(iv, n[0]) : SameFloat(fv, n[0]);
    std::string seen = !found ? "nothing (the key is missing: 0)" : isInt ? std::to_string(iv) + " (int)" : F(fv) + " (float)";
    return Verdict(ok, "expected " + n[0].text + ", found " + seen);
}

// The worth of a random prize, whatever it drew: stored numbers added, each KEY or KEY*FACTOR.
V StoreSum(ConsoleScope& s, const Words& a) {
    // Finds where the keys end and the expected value begins. For `gold gems*10 250 ~1` there are
    // four words and the last starts with ~, so valueAt is 2: `gold` and `gems*10` are keys, and
    // ReadNumbers takes `250 ~1`. With fewer than two words the subtraction can wrap around, which
    // is why the size is tested below before valueAt is used.
    size_t valueAt = !a.empty() && !a.back().empty() && a.back()[0] == '~' ? a.size() - 2 : a.size() - 1;
    std::vector<Number> n;
    if (a.size() < 2 || valueAt < 1 || !ReadNumbers(a, valueAt, 1, n)) return Usage("expect store-sum KEY[*FACTOR]... V");
    // With gold at 50 and gems at 20, `gold gems*10 250` adds 50 x 1 and 20 x 10, reaches 250 and
    // passes. The terms list each key with its stored value before the factor, so a failure shows
    // which one was off.
    double sum = 0;
    std::string terms;
    for (size_t k = 0; k < valueAt; ++k) {
        std::string key = a[k];
        double factor = 1;
        // Splits at the last star, so an earlier star stays part of the key. What follows the last
        // star must be a number; a key that contains a star therefore needs an explicit factor,
        // such as `a*b*1`.
        if (size_t star = key.rfind('*'); star != std::string::npos) {
            if (!ConsoleLexer::ParseNumber(key.substr(star + 1), factor)) return V::Wrong("not a factor: " + a[k]);
            key = key.substr(0, star);
        }
        // Starts at 0 for each key, so a missing key adds nothing to the sum and appears as 0
        // among the terms.
        double v = 0;
        for (const auto& e : s.game().store().Dump())
            if (e.key == key) v = e.type == ProgressStore::Type::Int ? double(e.intValue) : double(e.floatValue);
        sum += v * factor;
        terms += (terms.empty() ? "" : " + ") + a[k] + " (" + F(float(v)) + ")";
    }
    bool ok = n[0].tolerance < 0 ? sum == n[0].value : std::fabs(sum - n[0].value) <= n[0].tolerance;
    return Verdict(ok, "expected " + n[0].text + ", found " + F(float(sum)) + " = " + terms);
}

// Finds the static by its full `Class.member` name, then lets its registered kind decide both what
// the expected word may be and how the address is read. The scope is unused because these values
// are reached through their addresses, not through the scene.
V Static(ConsoleScope&, const Words& a) {
    if (a.size() < 2) return Usage("expect static Class.member V");
    const SharedStatic* m = nullptr;
    // No match is Wrong, not Failed: a name absent from the registry is a mistake in the script,
    // whatever the game is doing.
    for (auto& st : SharedStatics()) if (a[0] == st.name) m = &st;
    if (!m) return V::Wrong("no class static named " + a[0]);
    std::vector<Number> n;
    switch (m->kind) {
    case SharedStatic::Kind::Bool: {
        bool want = false;
        if (a.size() != 2 || !ConsoleLexer::ParseBool(a[1], want)) return V::Wrong("expect static " + a[0] + " true|false");
        // The address is untyped, so the registered kind must agree with the variable's real type;
        // nothing here can detect a mismatch.
        bool v = *static_cast<bool*>(m->address);
        return Verdict(v == want, std::string("expected ") + (want ? "true" : "false") + ", found " + (v ? "true" : "false"));
    }
    case SharedStatic::Kind::Reference: {
        if (a.size() != 2 || (a[1] != "none" && a[1] != "set")) return V::Wrong("expect static " + a[0] + " none|set");
        // Only whether the pointer is null is looked at. The object behind it is never touched, so
        // its type does not matter.
        bool set = *static_cast<void**>(m->address) != nullptr;
        return Verdict(set == (a[1] == "set"), "expected " + a[1] + ", found " + (set ? "set" : "none"));
    }
    case SharedStatic::Kind::Int: {
        if (!ReadNumbers(a, 1, 1, n)) return WantsNumbers("static", 1);
        int v = *static_cast<int*>(m->address);
        return Verdict(SameInt(v, n[0]), "expected " + n[0].text + ", found " + std::to_string(v));
    }
    // Float leaves the switch for the code after it, which would also handle any kind added
    // without its own case, reading it as a float.
    case SharedStatic::Kind::Float: break;
    }
    if (!ReadNumbers(a, 1, 1, n)) return WantsNumbers("static", 1);
    float v = *static_cast<float*>(m->address);
    return Verdict(SameFloat(v, n[0]), "expected " + n[0].text + ", found " + F(v));
}

// [SECTION] the scene ---------------------------------------------------------------------------

V Field(ConsoleScope& s, const Words& a) {
    // Unlike most checks, this one looks up its subject before reading the expected words, because
    // the field's kind decides how many words there must be and what they mean.
    if (a.size() < 2) return Usage("expect field Class.field V...");
    auto f = ConsoleInspector::FindField(s.scene(), a[0]);
    // No such field or component is a Failed verdict, since the answer depends on what the scene
    // holds at this moment.
    if (!f.ok()) return V::Failed(f.error);
    // An untyped pointer into the live component. Each case below casts it to the type its kind
    // stands for, so a kind must describe the member's real type.
    void* at = f.field->address(*f.component);
    std::string found = ConsoleInspector::FieldText(*f.component, *f.field);
    std::vector<Number> n;
    switch (f.field->kind) {
    case FieldKind::Float:
        if (!ReadNumbers(a, 1, 1, n)) return WantsNumbers("field", 1);
        return Verdict(SameFloat(*static_cast<float*>(at), n[0]), "expected " + n[0].text + ", found " + found);
    case FieldKind::Int:
        if (!ReadNumbers(a, 1, 1, n)) return WantsNumbers("field", 1);
        return Verdict(SameInt(*static_cast<int*>(at), n[0]), "expected " + n[0].text + ", found " + found);
    case FieldKind::Bool: {
        bool want = false;
        if (a.size() != 2 || !ConsoleLexer::ParseBool(a[1], want)) return V::Wrong("expect field " + a[0] + " true|false");
        return Verdict(*static_cast<bool*>(at) == want, std::string("expected ") + (want ? "true" : "false") + ", found " + found);
    }
    case FieldKind::String:
        if (a.size() != 2) return Usage("expect field Class.field \"TEXT\"");
        // Compares the raw string with the script's word, while the message shows the inspector's
        // text for the field.
        return Verdict(*static_cast<std::string*>(at) == a[1], "expected " + Quoted(a[1]) + ", found " + found);
    case FieldKind::Vector2: case FieldKind::Vector3: case FieldKind::Colour: {
        // Two, three or four numbers, in the order the floats lie in memory. This relies on the
        // vector and colour types being plain runs of floats.
        size_t count = f.field->kind == FieldKind::Vector2 ? 2 : f.field->kind == FieldKind::Vector3 ? 3 : 4;
        if (!ReadNumbers(a, 1, count, n)) return WantsNumbers("field", count);
        const float* v = static_cast<const float*>(at);
        bool ok = true;
        // Each component uses its own tolerance, or the one spread from the last number: `1 2
        // 3~0.1` allows 0.1 on all three.
        for (size_t k = 0; k < count; ++k) ok = ok && SameFloat(v[k], n[k]);
        return Verdict(ok, "expected " + Joined(n) + ", found " + found);
    }
    // Whole lists have no single value to compare, so the script is pointed to the checks that
    // accept `Class.field[i]`.
    case FieldKind::ObjectArray: case FieldKind::SpriteArray: case FieldKind::ImageArray: case FieldKind::TextArray:
        return V::Wrong(a[0] + " is a list: check an entry with expect active " + a[0] + "[i] or expect sprite");
    default:   // a reference: compared by the name of what it holds ("none" when empty)
        if (a.size() != 2) return Usage("expect field Class.field NAME");
        // Both sides are put through the inspector's text form, so names are compared, not
        // identities: two objects with the same name cannot be told apart here.
        return Verdict(found == ConsoleInspector::Quote(a[1]), "expected " + ConsoleInspector::Quote(a[1]) + ", found " + found);
    }
}

// Shared by active and inactive. A target that cannot be resolved fails both, so `expect inactive`
// does not pass merely because the name is misspelt or the object is gone.
V Activity(ConsoleScope& s, const Words& a, bool wantActive) {
    if (a.size() != 1) return Usage("expect active|inactive TARGET");
    Target t;
    V failure;
    if (!ObjectTarget(s, a[0], t, failure)) return failure;
    // Takes the parents into account: an object switched on under a switched-off parent counts as
    // inactive, and the message then gives the reason.
    bool active = t.object->activeInHierarchy();
    return Verdict(active == wantActive, std::string("expected ") + (wantActive ? "active" : "inactive") + ", found " +
                                             (active ? "active" : ConsoleInspector::InactiveReason(*t.object)));
}
V Active(ConsoleScope& s, const Words& a) { return Activity(s, a, true); }
V Inactive(ConsoleScope& s, const Words& a) { return Activity(s, a, false); }

V Text(ConsoleScope& s, const Words& a) {
    if (a.size() != 2) return Usage("expect text TARGET \"TEXT\"");
    Target t;
    V failure;
    if (!ObjectTarget(s, a[0], t, failure)) return failure;
    auto* l = t.object->GetComponent<TextLabel>();
    // An exact, case-sensitive comparison of the whole text. An object without a label fails even
    // when the expected text is empty, because `l` is tested first.
    return Verdict(l && l->text() == a[1],
                   "expected " + Quoted(a[1]) + ", found " + (l ? Quoted(l->text()) : t.object->name() + " has no text label"));
}

V Fill(ConsoleScope& s, const Words& a) {
    std::vector<Number> n;
    if (a.empty() || !ReadNumbers(a, 1, 1, n)) return WantsNumbers("fill", 1);
    Target t;
    V failure;
    if (!ObjectTarget(s, a[0], t, failure)) return failure;
    auto* img = t.object->GetComponent<UIImage>();
    // The pointer is tested before the fill amount is read, both in the condition and in the
    // message, so a target without an image fails with an explanation.
    return Verdict(img && SameFloat(img->fillAmount(), n[0]),
                   "expected " + n[0].text + ", found " + (img ? F(img->fillAmount()) : t.object->name() + " has no image"));
}

V Color(ConsoleScope& s, const Words& a) {
    std::vector<Number> n;
    if (a.empty() || !ReadNumbers(a, 1, 4, n)) return WantsNumbers("color", 4);
    Target t;
    V failure;
    if (!ObjectTarget(s, a[0], t, failure)) return failure;
    const Colour* c = nullptr;
    // The first component found wins, in the order sprite renderer, image, label. On an object
    // that has both an image and a label, the image's colour is the one checked.
    if (auto* sr = t.object->GetComponent<SpriteRenderer>()) c = &sr->color;
    else if (auto* img = t.object->GetComponent<UIImage>()) c = &img->color;
    else if (auto* l = t.object->GetComponent<TextLabel>()) c = &l->color;
    bool ok = c && SameFloat(c->r, n[0]) && SameFloat(c->g, n[1]) && SameFloat(c->b, n[2]) && SameFloat(c->a, n[3]);
    return Verdict(ok, "expected " + Joined(n) + ", found " +
                           (c ? F(c->r) + " " + F(c->g) + " " + F(c->b) + " " + F(c->a)
                              : t.object->name() + " has no sprite, image or text"));
}

V SpriteShown(ConsoleScope& s, const Words& a) {
    if (a.size() != 2) return Usage("expect sprite TARGET Class.field[i]");
    Target t;
    V failure;
    if (!ObjectTarget(s, a[0], t, failure)) return failure;
    const Sprite* shown = nullptr;
    // Keeps "shows no sprite" apart from "cannot show one": an empty image satisfies `none`, but
    // an object with neither a renderer nor an image fails it.
    bool has = false;
    if (auto* sr = t.object->GetComponent<SpriteRenderer>()) { shown = sr->sprite; has = true; }
    else if (auto* img = t.object->GetComponent<UIImage>()) { shown = img->sprite; has = true; }
    Target want;
    // `none` is handled before resolving, so it is not looked up as a target; an object named
    // `none` cannot be meant here.
    if (a[1] != "none") {
        want = ConsoleInspector::Resolve(s.scene(), a[1]);
        if (want.ok() && !want.isSprite) want.error = a[1] + " is not a sprite field";
        if (!want.ok()) return V::Failed(want.error);
    }
    auto name = [](const Sprite* sp) { return sp ? ConsoleInspector::Quote(sp->name) : std::string("none"); };
    // Compares pointers, not names: the target must show the very sprite the field holds. Two
    // different sprites with the same name fail, and the message then prints the same name on both
    // sides.
    return Verdict(has && shown == want.sprite, "expected " + name(want.sprite) + ", found " +
                                                    (has ? name(shown) : t.object->name() + " has no sprite renderer or image"));
}

V Position(ConsoleScope& s, const Words& a) {
    std::vector<Number> n;
    if (a.empty() || !ReadNumbers(a, 1, 2, n)) return WantsNumbers("position", 2);
    Target t;
    V failure;
    if (!ObjectTarget(s, a[0], t, failure)) return failure;
    // Only x and y are compared; a difference in depth goes unnoticed.
    Vector3 p = t.object->position();
    return Verdict(SameFloat(p.x, n[0]) && SameFloat(p.y, n[1]), "expected " + Joined(n) + ", found " + F(p.x) + " " + F(p.y));
}

// `… yes|no` as the last word; false when it is not there.
bool LastYesNo(const Words& a, size_t at, bool& v) { return a.size() == at + 1 && ConsoleLexer::ParseBool(a[at], v); }

V Interactable(ConsoleScope& s, const Words& a) {
    bool want = false;
    if (!LastYesNo(a, 1, want)) return V::Wrong("expect interactable ... wants yes or no at the end");
    Target t;
    V failure;
    if (!ObjectTarget(s, a[0], t, failure)) return failure;
    // A target with neither component fails for `no` as well as for `yes`. Only the component's
    // own flag is read, so a covered or inactive button can still be interactable; `expect
    // pressable` is the check that covers those cases.
    bool has = false, v = false;
    if (auto* b = t.object->GetComponent<Button>()) { has = true; v = b->interactable; }
    else if (auto* g = t.object->GetComponent<Toggle>()) { has = true; v = g->interactable; }
    return Verdict(has && v == want,
                   "expected " + YesNo(want) + ", found " + (has ? YesNo(v) : t.object->name() + " has no button or toggle"));
}

V Pressable(ConsoleScope& s, const Words& a) {
    bool want = false;
    // The size is tested first, so `a.size() - 1` cannot wrap around on an empty line.
    if ((a.size() != 2 && a.size() != 3) || !LastYesNo(a, a.size() - 1, want))
        return V::Wrong("expect pressable ... wants yes or no at the end");
    // The returned engine is not needed; the call makes this count as a check that looks at the
    // scene before a button is searched for in it.
    s.scene();
    std::string why;
    // `why` serves two steps. When no button is found it holds the reason; when one is found but
    // something else would take the press, ReachesButton puts that in its place, and the prefix
    // below turns it into a sentence. Either way the answer is `no`, so `expect pressable HANDLER
    // no` passes for a missing button as well as for a covered one.
    Button* b = s.FindButton(a[0], a.size() == 3 ? a[1] : "", &why);
    bool reaches = b && s.ReachesButton(*b, &why);
    if (!reaches && b) why = "the press lands on " + why;
    return Verdict(reaches == want, "expected " + YesNo(want) + ", found " + (reaches ? "yes" : "no (" + why + ")"));
}

V AnimatorState(ConsoleScope& s, const Words& a) {
    const char* usage = "expect animator TARGET enabled|disabled [speed V]";
    // Five words are allowed for a tolerance standing apart, as in `speed 1 ~0.1`. Three are not:
    // that would be `speed` without its value.
    if (a.size() != 2 && a.size() != 4 && a.size() != 5) return Usage(usage);
    if ((a[1] != "enabled" && a[1] != "disabled") || (a.size() > 2 && a[2] != "speed")) return Usage(usage);
    std::vector<Number> n;
    if (a.size() > 2 && !ReadNumbers(a, 3, 1, n)) return WantsNumbers("animator", 1);
    Target t;
    V failure;
    if (!ObjectTarget(s, a[0], t, failure)) return failure;
    auto* anim = t.object->GetComponent<Animator>();
    // Fails for `disabled` too: having no animator is not the same as having a disabled one.
    if (!anim) return V::Failed(t.object->name() + " has no animator");
    bool ok = anim->enabled() == (a[1] == "enabled");
    std::string found = anim->enabled() ? "enabled" : "disabled";
    if (a.size() > 2) {
        // State and speed must both hold. The found text gains the speed only when the script
        // asked about it, which keeps the two halves of the message parallel.
        ok = ok && SameFloat(anim->speed, n[0]);
        found += " speed " + F(anim->speed);
    }
    return Verdict(ok, "expected " + a[1] + (a.size() > 2 ? " speed " + n[0].text : "") + ", found " + found);
}

V AudioState(ConsoleScope& s, const Words& a) {
    const char* usage = "expect audio TARGET enabled|disabled [plays N]";
    if (a.size() != 2 && a.size() != 4) return Usage(usage);
    // The word `plays` is examined only when all four words are there, so a[2] is never read past
    // the end.
    if ((a[1] != "enabled" && a[1] != "disabled") || (a.size() == 4 && a[2] != "plays")) return Usage(usage);
    std::vector<Number> n;
    if (a.size() == 4 && !ReadNumbers(a, 3, 1, n)) return WantsNumbers("audio", 1);
    Target t;
    V failure;
    if (!ObjectTarget(s, a[0], t, failure)) return failure;
    auto* src = t.object->GetComponent<AudioSource>();
    if (!src) return V::Failed(t.object->name() + " has no audio source");
    bool ok = src->enabled() == (a[1] == "enabled");
    std::string found = src->enabled() ? "enabled" : "disabled";
    if (a.size() == 4) {
        // The count is compared as an integer and without regard to the enabled state, so
        // `disabled plays 0` can confirm that a source stayed silent.
        ok = ok && SameInt(src->playCount(), n[0]);
        found += " plays " + std::to_string(src->playCount());
    }
    return Verdict(ok, "expected " + a[1] + (a.size() == 4 ? " plays " + n[0].text : "") + ", found " + found);
}

V SceneIs(ConsoleScope& s, const Words& a) {
    if (a.size() != 1) return Usage("expect scene N|NAME");
    Engine& e = s.scene();
    int64_t index = 0;
    // A word that reads as an integer is taken as a scene index, any other as a name. A scene
    // whose name is a number can therefore be checked only by its index. The message gives the
    // name in both cases.
    bool ok = ConsoleLexer::ParseInt(a[0], index) ? e.activeScene() == index : e.activeSceneName() == a[0];
    return Verdict(ok, "found scene " + (e.activeSceneName().empty() ? std::string("none") : e.activeSceneName()));
}

V CameraIs(ConsoleScope& s, const Words& a) {
    std::vector<Number> n;
    // There is no target word, so numbers are read from index 0, and exactly three are wanted.
    // This happens before the scene is asked for.
    if (!ReadNumbers(a, 0, 3, n)) return Usage("expect camera X Y SIZE");
    GameObject* cam = s.scene().mainCamera();
    // The camera object itself may be null, and it may lack a Camera component; both end in the
    // same failure below.
    auto* c = cam ? cam->GetComponent<Camera>() : nullptr;
    if (!c) return V::Failed("there is no active main camera");
    Vector3 p = cam->position();
    // One tolerance after the size also covers x and y: `0 0 5~0.01` allows 0.01 on all three
    // values.
    return Verdict(SameFloat(p.x, n[0]) && SameFloat(p.y, n[1]) && SameFloat(c->orthographicSize, n[2]),
                   "expected " + Joined(n) + ", found " + F(p.x) + " " + F(p.y) + " " + F(c->orthographicSize));
}

V Music(ConsoleScope& s, const Words& a) {
    // The size test comes first so that a[0] exists when it is compared.
    if (a.size() < 2 || (a[0] != "volume" && a[0] != "pitch")) return Usage("expect music volume|pitch V");
    std::vector<Number> n;
    if (!ReadNumbers(a, 1, 1, n)) return WantsNumbers("music", 1);
    GameObject* cam = s.scene().mainCamera();
    auto* src = cam ? cam->GetComponent<AudioSource>() : nullptr;
    if (!src) return V::Failed("the main camera has no audio source");
    float v = a[0] == "volume" ? src->volume() : src->pitch();
    return Verdict(SameFloat(v, n[0]), "expected " + n[0].text + ", found " + F(v));
}

V GlobalVolume(ConsoleScope& s, const Words& a) {
    std::vector<Number> n;
    if (!ReadNumbers(a, 0, 1, n)) return WantsNumbers("global-volume", 1);
    // Read from the engine's audio as a whole, so neither a camera nor an audio source is needed,
    // unlike `expect music`.
    float v = s.game().engine().audio().globalVolume();
    return Verdict(SameFloat(v, n[0]), "expected " + n[0].text + ", found " + F(v));
}

V LogLine(ConsoleScope& s, const Words& a) {
    if (a.size() != 1) return Usage("expect log \"TEXT\"");
    const Log& log = s.game().engine().log;
    size_t& mark = s.logMark();
    size_t total = log.Written();
    for (size_t k = mark; k < total; ++k) {
        const Log::Line* l = log.LineAt(k);
        // LineAt can give null for an index, and such a line is passed over instead of ending the
        // search.
        if (l && l->text.find(a[0]) != std::string::npos) {
            mark = k + 1;
            return V::Passed();
        }
    }
    std::string last = total > 0 && log.LineAt(total - 1) ? Quoted(log.LineAt(total - 1)->text) : "none";
    // The mark is left alone on failure, so a later check still searches the same lines. The min
    // keeps the unsigned subtraction from wrapping when the mark lies past the end: 5 written with
    // the mark at 8 gives 0.
    return V::Failed("no such line among the " + std::to_string(total - std::min(total, mark)) +
                     " written since the last match (the latest: " + last + ")");
}

// [SECTION] the outside services ----------------------------------------------------------------

// What the game sent to one of the recording doubles, by the check's name.
const std::vector<std::string>& Sent(ConsoleScope& s, const std::string& service) {
    // Hands back a reference to the live list, not a copy. Any name other than `url` or `share`
    // falls through to the web-view calls, so a new service needs its own branch here.
    auto& d = s.game().doubles();
    return service == "url" ? d.openedUrls : service == "share" ? d.shares : d.webViewCalls;
}

// `"TEXT"` or `prefix "TEXT"`: equal to, or starting with, the text.
bool ReadMatch(const Words& a, std::string& text, bool& prefix) {
    prefix = a.size() == 2 && a[0] == "prefix";
    // A lone `prefix` is refused as a line that lacks its text. Two words are accepted only when
    // the first is `prefix`, so text with spaces has to be quoted to arrive as one word.
    if (a.size() == 1 && a[0] != "prefix") text = a[0];
    else if (prefix) text = a[1];
    else return false;
    return true;
}

bool Matches(const std::string& sent, const std::string& text, bool prefix) {
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test that does not scan the rest of the string.
    return prefix ? sent.rfind(text, 0) == 0 : sent == text;
}

// Looks at the newest entry only: if the game opened A and then B, expecting A fails and reports
// B. An empty list fails whatever the text.
V LastSent(ConsoleScope& s, const Words& a, const char* service, const char* usage) {
    std::string text;
    bool prefix = false;
    if (!ReadMatch(a, text, prefix)) return Usage(usage);
    const auto& list = Sent(s, service);
    std::string last = list.empty() ? "none" : Quoted(list.back());
    return Verdict(!list.empty() && Matches(list.back(), text, prefix),
                   std::string("expected ") + (prefix ? "one starting with " : "") + Quoted(text) + ", found " + last);
}
V Url(ConsoleScope& s, const Words& a) { return LastSent(s, a, "url", "expect url [prefix] \"TEXT\""); }
V WebView(ConsoleScope& s, const Words& a) { return LastSent(s, a, "webview", "expect webview [prefix] \"TEXT\""); }
V Share(ConsoleScope& s, const Words& a) { return LastSent(s, a, "share", "expect share [prefix] \"TEXT\""); }

// The counterpart of LastSent, but it goes through the whole list, so one match fails the check
// even when something else was sent after it. With no words, every entry counts as a match.
V NothingSent(ConsoleScope& s, const Words& a, const char* service, const char* usage) {
    std::string text;
    bool prefix = false;
    bool any = a.empty();
    if (!any && !ReadMatch(a, text, prefix)) return Usage(usage);
    std::vector<std::string> hits;
    for (const auto& sent : Sent(s, service))
        if (any || Matches(sent, text, prefix)) hits.push_back(sent);
    // The wording follows the three forms, and the message lists just the entries that broke the
    // rule, not everything that was sent.
    std::string wanted = any ? "nothing" : std::string("nothing ") + (prefix ? "starting with " : "equal to ") + Quoted(text);
    return Verdict(hits.empty(), "expected " + wanted + ", found " + QuotedList(hits));
}
V NoUrl(ConsoleScope& s, const Words& a) { return NothingSent(s, a, "url", "expect not url [[prefix] \"TEXT\"]"); }
V NoWebView(ConsoleScope& s, const Words& a) { return NothingSent(s, a, "webview", "expect not webview [[prefix] \"TEXT\"]"); }
V NoShare(ConsoleScope& s, const Words& a) { return NothingSent(s, a, "share", "expect not share [[prefix] \"TEXT\"]"); }

V AnalyticsSent(ConsoleScope& s, const Words& a) {
    if (a.size() != 1) return Usage("expect analytics \"EVENT\"");
    auto& events = s.game().doubles().events;
    // Finds the event anywhere in the list; neither its position nor the number of times it was
    // sent matters. On failure all recorded events are listed, which helps to spot a misspelt
    // name.
    return Verdict(std::find(events.begin(), events.end(), a[0]) != events.end(),
                   "expected the event " + Quoted(a[0]) + ", found " + QuotedList(events));
}

V NoAnalytics(ConsoleScope& s, const Words& a) {
    if (a.size() != 1) return Usage("expect not analytics \"EVENT\"");
    auto& events = s.game().doubles().events;
    // Counts instead of stopping at the first hit, so the failure can say how often the event was
    // sent.
    long times = std::count(events.begin(), events.end(), a[0]);
    return Verdict(times == 0, "expected no event " + Quoted(a[0]) + ", found it " + std::to_string(times) +
                                   (times == 1 ? " time" : " times"));
}

V Vibrations(ConsoleScope& s, const Words& a) {
    std::vector<Number> n;
    if (!ReadNumbers(a, 0, 1, n)) return WantsNumbers("vibrations", 1);
    int v = s.game().doubles().vibrations;
    return Verdict(SameInt(v, n[0]), "expected " + n[0].text + ", found " + std::to_string(v));
}

V Requests(ConsoleScope& s, const Words& a) {
    std::vector<Number> n;
    if (!ReadNumbers(a, 0, 1, n)) return WantsNumbers("requests", 1);
    const auto& sent = s.game().doubles().httpRequests;
    // Only the number of requests is judged; their texts are added to the message to show what
    // made up the count.
    return Verdict(SameInt(int64_t(sent.size()), n[0]),
                   "expected " + n[0].text + ", found " + std::to_string(sent.size()) + (sent.empty() ? "" : " (" + QuotedList(sent) + ")"));
}

std::vector<std::string> OpenDialogs(ConsoleScope& s) {
    std::vector<std::string> titles;
    // Copies the titles, so the result stays valid whatever happens to the dialogs afterwards.
    // Several open dialogs with the same title each give an entry.
    for (auto& d : s.game().doubles().alerts.open()) titles.push_back(d.title);
    return titles;
}

V Dialog(ConsoleScope& s, const Words& a) {
    if (a.size() != 1) return Usage("expect dialog \"TITLE\"");
    auto open = OpenDialogs(s);
    return Verdict(std::find(open.begin(), open.end(), a[0]) != open.end(),
                   "expected an open dialog " + Quoted(a[0]) + ", found " + QuotedList(open));
}

V NoDialog(ConsoleScope& s, const Words& a) {
    if (a.size() > 1) return Usage("expect no dialog [\"TITLE\"]");
    auto open = OpenDialogs(s);
    std::vector<std::string> hits;
    // Without a title every open dialog is a hit; with one, only an exact match is, so other
    // dialogs may stay open.
    for (auto& t : open) if (a.empty() || t == a[0]) hits.push_back(t);
    return Verdict(hits.empty(), std::string("expected no open dialog") + (a.empty() ? "" : " " + Quoted(a[0])) + ", found " +
                                     QuotedList(hits));
}

V AdsInit(ConsoleScope& s, const Words& a) {
    bool want = false;
    if (a.size() != 2 || a[0] != "personalised" || !ConsoleLexer::ParseBool(a[1], want))
        return Usage("expect ads-init personalised yes|no");
    // Every initialisation of this launch, not only the latest, must carry the answer.
    const auto& inits = s.game().doubles().videoInits;
    // Starting from the list's emptiness makes an absent initialisation fail for `no` as well as
    // for `yes`; otherwise the loop would have nothing to reject. With answers yes then no,
    // expecting `yes` fails and reports `personalised yes, no`.
    bool ok = !inits.empty();
    std::string found;
    for (const auto& init : inits) {
        ok = ok && init.personalised == want;
        found += std::string(found.empty() ? "" : ", ") + YesNo(init.personalised);
    }
    found = inits.empty() ? "not initialised" : "personalised " + found;
    return Verdict(ok, "expected every initialisation of the video service with personalised " + YesNo(want) + ", found " + found);
}
}  // namespace

// [SECTION] the table ----------------------------------------------------------------------------

const std::vector<ConsoleCheck>& ConsoleChecks() {
    // Built once, on the first call, and never changed, so pointers to its entries stay valid for
    // the rest of the run. Names may have two words, separated by a single space. Many checks
    // repeat their usage text for malformed lines, so a change of syntax has to be made both here
    // and in the function.
    static const std::vector<ConsoleCheck> kChecks = {
        {"store", "expect store KEY V", "a stored value (a missing key is 0)", 1, Store},
        {"store-sum", "expect store-sum KEY[*FACTOR]... V", "stored values added, each times its factor", 1, StoreSum},
        {"static", "expect static Class.member V", "a class static (bools true|false, references none|set)", 1, Static},
        {"field", "expect field Class.field V...", "a field of the first active component of the class", 1, Field},
        {"active", "expect active TARGET", "the object is active in the hierarchy", 1, Active},
        {"inactive", "expect inactive TARGET", "the object or one of its parents is inactive", 1, Inactive},
        {"text", "expect text TARGET \"TEXT\"", "the text of its label", 1, Text},
        {"fill", "expect fill TARGET V", "the fill amount of its image", 1, Fill},
        {"color", "expect color TARGET R G B A", "the colour of its sprite, image or text", 1, Color},
        {"sprite", "expect sprite TARGET Class.field[i]", "the sprite it shows (or none)", 2, SpriteShown},
        {"position", "expect position TARGET X Y", "its world position", 1, Position},
        {"interactable", "expect interactable TARGET yes|no", "its button or toggle takes clicks", 1, Interactable},
        {"pressable", "expect pressable HANDLER [INDEX|NAME] yes|no", "a press of the button would reach it", 1, Pressable},
        {"animator", "expect animator TARGET enabled|disabled [speed V]", "its animator", 1, AnimatorState},
        {"audio", "expect audio TARGET enabled|disabled [plays N]", "its audio source, and how often it started playing", 1,
         AudioState},
        {"scene", "expect scene N|NAME", "the active scene", 1, SceneIs},
        {"camera", "expect camera X Y SIZE", "the main camera", 0, CameraIs},
        {"music", "expect music volume|pitch V", "the main camera's audio source", 1, Music},
        {"global-volume", "expect global-volume V", "the volume of every sound", 0, GlobalVolume},
        {"log", "expect log \"TEXT\"", "a debug-log line after the one the previous expect log found", 1, LogLine},
        {"url", "expect url [prefix] \"TEXT\"", "the last address opened (or its start)", 0, Url},
        {"webview", "expect webview [prefix] \"TEXT\"", "the last web-view call", 0, WebView},
        {"share", "expect share [prefix] \"TEXT\"", "the last text shared", 0, Share},
        {"analytics", "expect analytics \"EVENT\"", "the event was sent", 0, AnalyticsSent},
        {"vibrations", "expect vibrations N", "vibrations since the launch", 0, Vibrations},
        {"requests", "expect requests N", "HTTP requests sent since the launch", 0, Requests},
        {"dialog", "expect dialog \"TITLE\"", "an alert dialog of that title is open", 0, Dialog},
        {"ads-init", "expect ads-init personalised yes|no", "every initialisation of the video service in this launch carried that answer (and there was one)", 0, AdsInit},
        {"no dialog", "expect no dialog [\"TITLE\"]", "no alert dialog (of that title) is open", 0, NoDialog},
        {"not analytics", "expect not analytics \"EVENT\"", "the event was never sent", 0, NoAnalytics},
        {"not url", "expect not url [[prefix] \"TEXT\"]", "no address (equal to or starting with TEXT) was opened", 0, NoUrl},
        {"not webview", "expect not webview [[prefix] \"TEXT\"]", "no such web-view call was made", 0, NoWebView},
        {"not share", "expect not share [[prefix] \"TEXT\"]", "no such text was shared", 0, NoShare},
    };
    return kChecks;
}

// `from` is the index of the first word of the check's name. On a match `argsFrom` is the index
// just after the name; when null is returned it keeps the value the caller gave it. For `expect
// not url prefix "x"` with `from` 1, `not url` takes words 1 and 2, so `argsFrom` becomes 3 and
// the check receives `prefix` and the text.
const ConsoleCheck* FindConsoleCheck(const std::vector<std::string>& words, size_t from, size_t& argsFrom) {
    const ConsoleCheck* best = nullptr;
    size_t bestWords = 0;
    for (const ConsoleCheck& c : ConsoleChecks()) {
        // The name's words, compared one by one.
        std::string_view name = c.name;
        size_t i = from, taken = 0;
        bool match = true;
        while (!name.empty()) {
            size_t space = name.find(' ');
            // On the last word `space` is npos, and substr then takes everything that is left.
            std::string_view word = name.substr(0, space);
            // The bounds test comes first, so a line that ends in the middle of a name, such as a
            // bare `expect not`, is a mismatch and not a read past the end.
            if (i >= words.size() || words[i] != word) { match = false; break; }
            ++i;
            ++taken;
            name = space == std::string_view::npos ? std::string_view() : name.substr(space + 1);
        }
        // The longest name wins wherever it stands in the table, so a one-word name could be added
        // beside a two-word name that starts with it. Between names of equal length the earlier
        // entry stays, because the comparison is strict.
        if (match && taken > bestWords) {
            best = &c;
            bestWords = taken;
            argsFrom = i;
        }
    }
    return best;
}
