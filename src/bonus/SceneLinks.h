// Resolves a component's scene references and names each missing one in the error log once,
// so a scene with a gap keeps running and says what to wire instead of crashing.
#pragma once
#include <string>
#include <string_view>
#include <vector>
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

class SceneLinks {
public:
    explicit SceneLinks(std::string owner) : m_owner(std::move(owner)) {}

    /// Logs "<owner>: <what>" as an error the first time; the same report again is dropped.
    void Missing(Log& log, std::string_view what);

    /// `ref` when the field is set; otherwise reports the field and gives nullptr.
    template <class T> T* Need(Log& log, T* ref, std::string_view field) {
        if (!ref) Missing(log, "the field " + std::string(field) + " is not set in the scene");
        return ref;
    }

    /// The component T of the object held by `field`, or nullptr (reported).
    template <class T> T* On(Log& log, GameObject* object, std::string_view field, std::string_view kind) {
        if (!Need(log, object, field)) return nullptr;
        T* c = object->GetComponent<T>();
        if (!c) Missing(log, std::string(field) + " has no " + std::string(kind));
        return c;
    }

    /// The component T of the first active object named `name`, or nullptr (reported).
    template <class T> T* OnNamed(Engine& e, std::string_view name, std::string_view kind) {
        GameObject* o = e.registry().FindActive(name);
        T* c = o ? o->GetComponent<T>() : nullptr;
        if (!c) Missing(e.log, "no active object named \"" + std::string(name) + "\" with a " + std::string(kind));
        return c;
    }

    /// The main camera object (tagged "MainCamera"), or nullptr (reported).
    GameObject* MainCamera(Engine& e) {
        GameObject* cam = e.mainCamera();
        if (!cam) Missing(e.log, "no active object tagged \"MainCamera\"");
        return cam;
    }

    /// The component T of the main camera object, or nullptr (reported).
    template <class T> T* OnMainCamera(Engine& e, std::string_view kind) {
        GameObject* cam = MainCamera(e);
        T* c = cam ? cam->GetComponent<T>() : nullptr;
        if (cam && !c) Missing(e.log, "the main camera has no " + std::string(kind));
        return c;
    }

private:
    std::string m_owner;
    std::vector<std::string> m_reported;
};
