// Finds what a console line names (objects, `Class.field` references, sprites) through the
// inspector tables, and writes the scene tree and the store as text.
#pragma once
#include <iosfwd>
#include <string>
#include <string_view>

class Component;
class Engine;
class GameObject;
class ProgressStore;
class Sprite;
struct FieldInfo;

class ConsoleInspector {
public:
    /// What a target word refers to: an object, or (for sprite fields) a sprite.
    struct Target {
        GameObject* object = nullptr;
        const Sprite* sprite = nullptr;
        bool isSprite = false;
        std::string error;   ///< why nothing was found; empty on success
        bool ok() const { return error.empty(); }
    };
    /// An object name (the first of that name in scene order, active or not), `Class.field` or
    /// `Class.field[i]`: the object a reference field of the class's first active component
    /// holds (an object, text label, image, button, toggle or sprite renderer), or the sprite.
    static Target Resolve(Engine& e, std::string_view word);

    /// The first component of the class whose object is active in hierarchy; when none is,
    /// the first of the class at all (so a closed panel's references can still be checked).
    static Component* FindComponent(Engine& e, std::string_view className);

    struct FieldRef {
        Component* component = nullptr;
        const FieldInfo* field = nullptr;
        std::string error;
        bool ok() const { return error.empty(); }
    };
    /// `Class.field`: the field of FindComponent(Class).
    static FieldRef FindField(Engine& e, std::string_view word);

    /// The class name shown to the script: the inspector name, else the C++ name.
    static std::string ClassName(const Component& c);
    /// A field's value as a script would write it (objects by name, sprites by name).
    static std::string FieldText(Component& c, const FieldInfo& f);
    /// Every active object, indented under its parent, with its components and their fields.
    static void DumpTree(Engine& e, std::ostream& out);
    /// One line per key, sorted: KEY int|float VALUE.
    static std::string StoreText(const ProgressStore& store);

    /// Why an object that is not active in the hierarchy is not: "inactive", or
    /// "inactive (its parent Panel is inactive)".
    static std::string InactiveReason(const GameObject& o);

    /// SceneCalls::FloatText: the fewest digits that read back as the same 32-bit float.
    static std::string FloatText(float v);
    /// The word as the console reads it back (`QuotedWord`, platform/Printable.h).
    static std::string Quote(std::string_view s);
};
