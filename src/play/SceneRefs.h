// The scene references of one component: a reference the scene left empty is reported once, by
// field name, and the step that needed it is skipped, so a wiring slip never brings the game down.
#pragma once
#include <string>
#include <string_view>
#include <vector>

class Component;
class GameObject;
class Sprite;

class SceneRefs {
public:
    explicit SceneRefs(const Component& owner) : m_owner(owner) {}

    /// True when `ref` is set; otherwise writes one error naming `field` (the first time only).
    bool Has(const void* ref, std::string_view field);
    /// Activates or deactivates `o`; a missing object is reported and skipped.
    void SetActive(GameObject* o, bool active, std::string_view field);
    /// Entry `i` of an array field, or nullptr (reported once) when the index is outside the array
    /// or the entry is empty. Indexes often come from the progress store, so never trust them.
    GameObject* At(const std::vector<GameObject*>& list, int i, std::string_view field);
    const Sprite* At(const std::vector<const Sprite*>& list, int i, std::string_view field);
    /// Writes `problem` as an error, prefixed with the component's class, once per distinct text.
    void Report(std::string_view problem);

private:
    const Component& m_owner;
    std::vector<std::string> m_reported;
};
