// The inspector table of a component class: its name, its start order, the scene fields it
// exposes by name, and its named operations (button handlers, animation events).
//
// A scene builder wires fields by name, the automation console reads them, and a tree dump
// shows them. Register a class once, in its .cpp:
//
//   const ClassInfo& BarreDestruction::Info() const {
//       static const ClassInfo info{"BarreDestruction", 0,
//           {Field("BarreBas", &BarreDestruction::BarreBas), ...},
//           {Method("DesBarre", &BarreDestruction::DesBarre)}};
//       return info;
//   }
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>
#include "platform/Math.h"

class Component;
class GameObject;
class TextLabel;
class UIImage;
class Button;
class Toggle;
class Sprite;
class SpriteRenderer;
class TimedSequence;

enum class FieldKind {
    Object, Text, Image, Button, Toggle, Sprite, SpriteRenderer,
    ObjectArray, SpriteArray, ImageArray, TextArray,
    Float, Int, Bool, String, Vector2, Vector3, Colour,
};

/// One inspector field: its name, its kind and where it lives in a component.
struct FieldInfo {
    std::string name;
    FieldKind kind;
    std::function<void*(Component&)> address;   // points at the member, typed by `kind`
};

/// One named operation: a public method without arguments (a timed sequence is started).
struct MethodInfo {
    std::string name;
    std::function<void(Component&)> call;
};

template <class T> constexpr FieldKind KindOf() {
    if constexpr (std::is_same_v<T, GameObject*>) return FieldKind::Object;
    else if constexpr (std::is_same_v<T, TextLabel*>) return FieldKind::Text;
    else if constexpr (std::is_same_v<T, UIImage*>) return FieldKind::Image;
    else if constexpr (std::is_same_v<T, Button*>) return FieldKind::Button;
    else if constexpr (std::is_same_v<T, Toggle*>) return FieldKind::Toggle;
    else if constexpr (std::is_same_v<T, const Sprite*>) return FieldKind::Sprite;
    else if constexpr (std::is_same_v<T, SpriteRenderer*>) return FieldKind::SpriteRenderer;
    else if constexpr (std::is_same_v<T, std::vector<GameObject*>>) return FieldKind::ObjectArray;
    else if constexpr (std::is_same_v<T, std::vector<const Sprite*>>) return FieldKind::SpriteArray;
    else if constexpr (std::is_same_v<T, std::vector<UIImage*>>) return FieldKind::ImageArray;
    else if constexpr (std::is_same_v<T, std::vector<TextLabel*>>) return FieldKind::TextArray;
    else if constexpr (std::is_same_v<T, float>) return FieldKind::Float;
    else if constexpr (std::is_same_v<T, int>) return FieldKind::Int;
    else if constexpr (std::is_same_v<T, bool>) return FieldKind::Bool;
    else if constexpr (std::is_same_v<T, std::string>) return FieldKind::String;
    else if constexpr (std::is_same_v<T, Vector2>) return FieldKind::Vector2;
    else if constexpr (std::is_same_v<T, Vector3>) return FieldKind::Vector3;
    else if constexpr (std::is_same_v<T, Colour>) return FieldKind::Colour;
    else static_assert(sizeof(T) == 0, "this member type cannot be an inspector field");
}

template <class C, class T> FieldInfo Field(std::string name, T C::*member) {
    return FieldInfo{std::move(name), KindOf<T>(), [member](Component& c) -> void* {
                         return &(static_cast<C&>(c).*member);
                     }};
}

void StartSequenceOn(Component& c, TimedSequence seq);

template <class C, class R> MethodInfo Method(std::string name, R (C::*method)()) {
    return MethodInfo{std::move(name), [method](Component& c) {
                          if constexpr (std::is_same_v<R, void>) (static_cast<C&>(c).*method)();
                          else StartSequenceOn(c, (static_cast<C&>(c).*method)());
                      }};
}

/// One named operation taking a text: what a native bridge calls back (see SendTextMessage).
struct TextMethodInfo {
    std::string name;
    std::function<void(Component&, const std::string&)> call;
};

template <class C> TextMethodInfo TextMethod(std::string name, void (C::*method)(const std::string&)) {
    return TextMethodInfo{std::move(name), [method](Component& c, const std::string& text) { (static_cast<C&>(c).*method)(text); }};
}

struct ClassInfo {
    std::string name;
    /// Lower values start first inside one start batch; 0 for most classes.
    int startOrder = 0;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<TextMethodInfo> textMethods = {};

    const FieldInfo* FindField(std::string_view n) const {
        for (auto& f : fields) if (f.name == n) return &f;
        return nullptr;
    }
    const MethodInfo* FindMethod(std::string_view n) const {
        for (auto& m : methods) if (m.name == n) return &m;
        return nullptr;
    }
    const TextMethodInfo* FindTextMethod(std::string_view n) const {
        for (auto& m : textMethods) if (m.name == n) return &m;
        return nullptr;
    }
};
