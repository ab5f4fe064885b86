/*
 * Keeps two indexes, one by name and one by tag, whose lists stay sorted by the objects' order(),
 * so a lookup takes the first match it meets. The name and tag an object carries are the keys it
 * is filed under, so each change of either has to be followed by Rename or Retag before Remove can
 * find the object again.
 */
#include "platform/SceneObjectRegistry.h"
#include <algorithm>
#include "platform/GameObject.h"

// Orders 1, 4, 9 with a new 5 give 1, 4, 5, 9; an equal order goes behind those already there.
void SceneObjectRegistry::Insert(Map& m, const std::string& key, GameObject* o) {
    auto& v = m[key];
    // Scene order: objects are mostly created in order, so this is nearly always a push_back.
    auto it = std::upper_bound(v.begin(), v.end(), o, [](GameObject* a, GameObject* b) { return a->order() < b->order(); });
    v.insert(it, o);
}

void SceneObjectRegistry::Erase(Map& m, const std::string& key, GameObject* o) {
    auto it = m.find(key);
    if (it == m.end()) return;
    std::erase(it->second, o);
    if (it->second.empty()) m.erase(it);
}

void SceneObjectRegistry::Add(GameObject* o) {
    Insert(m_byName, o->name(), o);
    Insert(m_byTag, o->tag(), o);
}

void SceneObjectRegistry::Remove(GameObject* o) {
    Erase(m_byName, o->name(), o);
    Erase(m_byTag, o->tag(), o);
}

// The object must already carry its new name; oldName is the key it is still filed under.
void SceneObjectRegistry::Rename(GameObject* o, const std::string& oldName) {
    Erase(m_byName, oldName, o);
    Insert(m_byName, o->name(), o);
}

void SceneObjectRegistry::Retag(GameObject* o, const std::string& oldTag) {
    Erase(m_byTag, oldTag, o);
    Insert(m_byTag, o->tag(), o);
}

GameObject* SceneObjectRegistry::FindActive(std::string_view name) const {
    auto it = m_byName.find(name);
    if (it == m_byName.end()) return nullptr;
    for (auto* o : it->second) if (o->activeInHierarchy()) return o;
    return nullptr;
}

GameObject* SceneObjectRegistry::FindActiveWithTag(std::string_view tag) const {
    auto it = m_byTag.find(tag);
    if (it == m_byTag.end()) return nullptr;
    for (auto* o : it->second) if (o->activeInHierarchy()) return o;
    return nullptr;
}

GameObject* SceneObjectRegistry::FindAny(std::string_view name) const {
    auto it = m_byName.find(name);
    return it == m_byName.end() || it->second.empty() ? nullptr : it->second.front();
}

// The result refers to the live list, so retagging or removing objects while walking it
// invalidates the walk.
const std::vector<GameObject*>& SceneObjectRegistry::AllWithTag(std::string_view tag) const {
    static const std::vector<GameObject*> kNone;
    auto it = m_byTag.find(tag);
    return it == m_byTag.end() ? kNone : it->second;
}
