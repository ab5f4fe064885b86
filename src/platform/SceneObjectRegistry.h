// Finds scene objects by name or tag: the first active one in scene (creation) order.
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class GameObject;

class SceneObjectRegistry {
public:
    void Add(GameObject* o);
    void Remove(GameObject* o);
    void Rename(GameObject* o, const std::string& oldName);
    void Retag(GameObject* o, const std::string& oldTag);

    /// First object with this name that is active in hierarchy; nullptr when none.
    GameObject* FindActive(std::string_view name) const;
    GameObject* FindActiveWithTag(std::string_view tag) const;
    /// First object with this name, active or not (the console's "first in scene order").
    GameObject* FindAny(std::string_view name) const;
    /// Every object with this tag, active or not, in scene order.
    const std::vector<GameObject*>& AllWithTag(std::string_view tag) const;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, std::vector<GameObject*>, Hash, std::equal_to<>>;
    static void Insert(Map& m, const std::string& key, GameObject* o);
    static void Erase(Map& m, const std::string& key, GameObject* o);
    Map m_byName, m_byTag;
};
