/*
 * Checks references before use and sends each failure to Report, which drops a text it has already
 * written. Callers can therefore ask every frame without flooding the log, and they get false or
 * nullptr as the sign to skip their step.
 */
#include "play/SceneRefs.h"
#include <algorithm>
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

bool SceneRefs::Has(const void* ref, std::string_view field) {
    if (ref) return true;
    Report("the scene field " + std::string(field) + " is not set");
    return false;
}

void SceneRefs::SetActive(GameObject* o, bool active, std::string_view field) {
    if (Has(o, field)) o->SetActive(active);
}

namespace {
// Serves both At overloads, for objects and sprites. The message holds the index and the size, so
// on a list of 2, asking for entries 5 and 6 writes two errors, while asking for 5 twice writes
// one.
template <class T> T* Entry(SceneRefs& refs, const std::vector<T*>& list, int i, std::string_view field) {
    if (i < 0 || size_t(i) >= list.size()) {
        refs.Report("the scene field " + std::string(field) + " has no entry " + std::to_string(i) + " (it holds " +
                    std::to_string(list.size()) + ")");
        return nullptr;
    }
    if (!list[size_t(i)]) {
        refs.Report("entry " + std::to_string(i) + " of the scene field " + std::string(field) + " is empty");
        return nullptr;
    }
    return list[size_t(i)];
}
}  // namespace

GameObject* SceneRefs::At(const std::vector<GameObject*>& list, int i, std::string_view field) {
    return Entry(*this, list, i, field);
}

const Sprite* SceneRefs::At(const std::vector<const Sprite*>& list, int i, std::string_view field) {
    return Entry(*this, list, i, field);
}

void SceneRefs::Report(std::string_view problem) {
    // The comparison uses the bare problem text; the class and object names are added only when
    // writing.
    if (std::find(m_reported.begin(), m_reported.end(), problem) != m_reported.end()) return;
    m_reported.emplace_back(problem);
    m_owner.gameObject().engine().log.Error(m_owner.Info().name + " on " + m_owner.gameObject().name() + ": " +
                                            std::string(problem));
}
