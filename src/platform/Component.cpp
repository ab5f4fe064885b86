#include "platform/Component.h"
#include "platform/Engine.h"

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

ProgressStore& Component::store() const {
    assert(engine().store && "No progress store: give the engine one before loading a scene");
    return *engine().store;
}
Log& Component::log() const { return engine().log; }
GameObject* Component::Find(std::string_view name) const { return engine().registry().FindActive(name); }
GameObject* Component::FindWithTag(std::string_view tag) const { return engine().registry().FindActiveWithTag(tag); }
