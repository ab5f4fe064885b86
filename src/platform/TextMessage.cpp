/*
 * Finds one active object by name and calls the named text operation on its components before
 * returning, in component order; several may receive the same text, and components added meanwhile
 * are not called.
 */
#include "platform/TextMessage.h"
#include "platform/Component.h"
#include "platform/Engine.h"

bool SendTextMessage(Engine& e, std::string_view objectName, std::string_view method, const std::string& text) {
    GameObject* o = e.registry().FindActive(objectName);
    if (!o) return false;
    bool delivered = false;
    // Copied first: a receiver may add components.
    std::vector<Component*> receivers;
    for (auto& c : o->components()) receivers.push_back(c.get());
    for (Component* c : receivers)
        if (const TextMethodInfo* m = c->Info().FindTextMethod(method)) {
            m->call(*c, text);
            delivered = true;
        }
    return delivered;
}
