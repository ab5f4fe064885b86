/*
 * Connects a component to its engine and turns wiring mistakes into error-log lines. The report
 * functions build their text from the class name in Info() and, for a field, from the name
 * FieldName finds by address; all end in WriteOnce, which drops a line this component has already
 * written. Enabling, sequences and destruction are passed to the engine, reached through the
 * owning object, so the component must be attached first. CopyMap pairs originals with their
 * copies while a tree is copied.
 */
#include "platform/Component.h"
#include <cxxabi.h>
#include <algorithm>
#include <cstdlib>
#include "platform/Engine.h"

namespace {
// "AudioSource" rather than the mangled name, for messages a developer reads.
std::string ReadableName(const std::type_info& t) {
    int status = 0;
    char* raw = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && raw ? raw : t.name();
    // The demangler allocates its result with malloc, so it is released with free once copied;
    // free also accepts the null of a failed call.
    std::free(raw);
    return name;
}
}  // namespace

const ClassInfo& Component::Info() const {
    static const ClassInfo info{"Component", 0, {}, {}};
    return info;
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    engine().OnComponentEnableChanged(*this);
}

void Component::StartSequence(TimedSequence seq) { engine().StartSequence(*this, std::move(seq)); }
void Component::StopAllSequences() { engine().StopSequences(*this); }
void StartSequenceOn(Component& c, TimedSequence seq) { c.StartSequence(std::move(seq)); }

KeyValueStore& Component::store() const {
    assert(engine().store && "No progress store: give the engine one before loading a scene");
    return *engine().store;
}
Log& Component::log() const { return engine().log; }
GameObject* Component::Find(std::string_view name) const { return engine().registry().FindActive(name); }
GameObject* Component::FindWithTag(std::string_view tag) const { return engine().registry().FindActiveWithTag(tag); }

std::string Component::FieldName(const void* field) const {
    auto& self = const_cast<Component&>(*this);
    for (const FieldInfo& f : Info().fields)
        if (f.address(self) == field) return f.name;
    assert(false && "A scene reference that is not listed in the class's Info(): add it there");
    return "<a field missing from Info()>";
}

void Component::ReportOnce(std::string_view problem) const {
    WriteOnce(Info().name + " on " + gameObject().name() + ": " + std::string(problem));
}

// Destroy only queues the object, so a rejected copy stays alive until the end of the frame and
// its Awake should return when this gives false.
bool Component::KeepIf(bool kept) {
    if (kept) gameObject().surviveSceneLoads = true;
    else engine().Destroy(&gameObject());
    return kept;
}

void Component::WriteOnce(std::string line) const {
    if (!m_reported) m_reported = std::make_unique<std::vector<std::string>>();
    if (std::find(m_reported->begin(), m_reported->end(), line) != m_reported->end()) return;
    m_reported->push_back(line);
    log().Error(line);
}

void Component::ReportUnset(const void* field) const {
    WriteOnce(Info().name + "." + FieldName(field) + " is not set in the scene");
}

void Component::ReportBadEntry(const void* field, int i, size_t size) const {
    std::string where = Info().name + "." + FieldName(field);
    // With 3 entries, index 3 reports "has no entry 3 (it holds 3)", while an empty slot 1 reports
    // "[1] is not set". The sign is tested before the cast, which would turn -1 into a huge size.
    if (i < 0 || size_t(i) >= size)
        WriteOnce(where + " has no entry " + std::to_string(i) + " (it holds " + std::to_string(size) + ")");
    else
        WriteOnce(where + "[" + std::to_string(i) + "] is not set in the scene");
}

void Component::ReportMissingComponent(const void* field, const std::type_info& kind) const {
    WriteOnce(Info().name + "." + FieldName(field) + " holds an object with no " + ReadableName(kind));
}

void Component::ReportNoNamed(std::string_view name, const std::type_info& kind) const {
    ReportOnce("no active object named \"" + std::string(name) + "\" with " + ReadableName(kind));
}

GameObject* CopyMap::operator()(GameObject* original) const {
    for (auto& [from, to] : m_pairs)
        if (from == original) return static_cast<GameObject*>(to);
    return original;
}
// Gives null when nothing matches, unlike the object lookup; the template operator then falls back
// to the original.
Component* CopyMap::Find(const Component* original) const {
    for (auto& [from, to] : m_pairs)
        if (from == original) return static_cast<Component*>(to);
    return nullptr;
}
void CopyMap::Add(const GameObject* original, GameObject* copy) { m_pairs.emplace_back(original, copy); }
void CopyMap::Add(const Component* original, Component* copy) { m_pairs.emplace_back(original, copy); }
