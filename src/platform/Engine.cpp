/*
 * Owns the objects and drives them frame by frame: posted callbacks, the start batch, input,
 * physics, Update, sequences, animation, particles, audio, cameras, drawing, then destruction and
 * scene changes. Destroy and LoadScene merely record a request, which EndOfFrame carries out once
 * no component is in the middle of its step. m_objects holds the memory, while the other lists
 * hold raw pointers and must be purged before an object is freed. Code called from here may add
 * objects, components or sequences, so loops use indexes or lists moved aside.
 */
#include "platform/Engine.h"
#include <algorithm>
#include <cassert>
#include <cstdio>
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Particles.h"
#include "platform/Physics2D.h"
#include "platform/Time.h"
#include "platform/Ui.h"

// [SECTION] current engine, construction
// [SECTION] objects
// [SECTION] activation and the start batch
// [SECTION] scenes
// [SECTION] timed sequences
// [SECTION] the frame

namespace {
Engine* g_current = nullptr;
constexpr double kTimeEpsilon = 1e-6;   // frame times summed in double still land on 0.05 s
constexpr int kMaxStepsPerFrame = 5;    // a long desktop hitch must not snowball
}  // namespace

Engine& Engine::Current() {
    assert(g_current && "No engine: construct an Engine before running components");
    return *g_current;
}
bool Engine::HasCurrent() { return g_current != nullptr; }

Engine::Engine()
    : visualRandom(0xdec0),
      m_input(std::make_unique<Input>()),
      m_physics(std::make_unique<PhysicsWorld>()),
      m_audio(std::make_unique<AudioSystem>()),
      m_ui(std::make_unique<UiSystem>()) {
    g_current = this;
}

Engine::~Engine() {
    // Disable steps run during the unload may read Time or Engine::Current(), so this engine must
    // be the current one until the end.
    g_current = this;
    UnloadScene();
    // UnloadScene ended the sequences of dying objects; those left belong to survivors and must go
    // before the components they refer to.
    for (auto& s : m_sequences) if (s.handle) s.handle.destroy();
    m_sequences.clear();
    // Survivors go last, while the physics world still exists.
    for (auto& o : m_objects) o->m_components.clear();
    m_objects.clear();
    g_current = nullptr;
}

// [SECTION] objects ---------------------------------------------------------------------------

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
    // The creation number is what later sorts starts, updates and cameras, so building objects in
    // another order changes the order in which they run.
    auto o = std::make_unique<GameObject>(*this, std::move(name), m_nextOrder++);
    GameObject* raw = o.get();
    m_objects.push_back(std::move(o));
    m_objectsInOrder.push_back(raw);
    m_registry.Add(raw);
    if (parent) raw->SetParent(parent);
    m_mainCameraValid = false;
    return raw;
}

void Engine::Destroy(GameObject* o) {
    // The pending flag keeps an object from being queued twice; null and already destroyed objects
    // are ignored.
    if (!o || o->m_destroyed || o->m_pendingDestroy) return;
    o->m_pendingDestroy = true;
    m_pendingDestroy.push_back(o);
}

GameObject* Engine::Instantiate(const GameObject& original, GameObject* parent) {
    CopyMap map;
    std::vector<std::pair<Component*, const Component*>> copies;
    GameObject* root = CopyTree(original, parent, map, copies);
    root->SetName(original.name() + "(Clone)");
    // References are mapped in a second pass because a field may point to an object copied later
    // than its holder. A field pointing outside the tree keeps its target. AfterCopy then sees
    // object fields that already lead to the copies.
    for (auto& [copy, from] : copies) {
        for (const FieldInfo& f : copy->Info().fields) {
            if (f.kind == FieldKind::Object) {
                auto* field = static_cast<GameObject**>(f.address(*copy));
                *field = map(*field);
            } else if (f.kind == FieldKind::ObjectArray) {
                for (GameObject*& o : *static_cast<std::vector<GameObject*>*>(f.address(*copy))) o = map(o);
            }
        }
        copy->AfterCopy(map);
    }
    return root;
}

// Copies parent before children, so creation numbers follow the depth-first order of the source.
// Name, tag, transform and own active state carry over; surviveSceneLoads does not. Each pair goes
// into the map for the later pass in Instantiate.
GameObject* Engine::CopyTree(const GameObject& original, GameObject* parent, CopyMap& map,
                             std::vector<std::pair<Component*, const Component*>>& copies) {
    GameObject* o = CreateObject(original.name(), parent);
    map.Add(&original, o);
    o->SetTag(original.tag());
    o->m_transform = original.m_transform;
    // The transform was assigned directly, so its version has to be advanced by hand.
    ++o->m_transformVersion;
    // Switched off first when the original is, so no creation step runs on a half-made copy.
    if (!original.activeSelf()) o->SetActive(false);
    for (auto& c : original.m_components) {
        std::unique_ptr<Component> copy = c->Clone();
        if (!copy) continue;
        Component* raw = copy.get();
        // The static type here is just Component, so whether Update is overridden cannot be worked
        // out as in AddComponent; the flag is taken from the original.
        o->AttachComponent(std::move(copy), c->m_wantsUpdate);
        map.Add(c.get(), raw);
        copies.emplace_back(raw, c.get());
    }
    for (GameObject* child : original.m_children)
        if (!child->destroyed()) CopyTree(*child, o, map, copies);
    return o;
}

void Engine::AddToList(ListKind k, Component* c) {
    auto& v = m_lists[size_t(k)];
    if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
}
void Engine::RemoveFromList(ListKind k, Component* c) { std::erase(m_lists[size_t(k)], c); }

GameObject* Engine::mainCamera() {
    // A search that found no camera is remembered too, so a missing camera costs one lookup until
    // an object is created, activated, deactivated or destroyed.
    if (!m_mainCameraValid || (m_mainCamera && !m_mainCamera->activeInHierarchy())) {
        m_mainCamera = m_registry.FindActiveWithTag("MainCamera");
        m_mainCameraValid = true;
    }
    return m_mainCamera;
}

// [SECTION] activation and the start batch ------------------------------------------------------

void Engine::OnComponentAttached(Component& c, bool wantsUpdate) {
    // Registered even while inactive, since Frame checks the state before each call; the dirty
    // flag has the list sorted before it is next walked.
    if (wantsUpdate) { m_updatables.push_back(&c); m_updatablesDirty = true; }
    // Awake waits for the next start batch, so a builder can wire fields first.
    if (c.gameObject().activeInHierarchy()) QueueStart(c);
}

// Compares the wanted state with the last one delivered, so repeated calls do nothing and OnEnable
// cannot come before Awake. The new state is stored before the callback: if OnEnable disables its
// own component, the nested call sees true turn to false and delivers OnDisable properly.
void Engine::DeliverEnable(Component& c) {
    bool active = c.m_enabled && c.gameObject().activeInHierarchy() && c.m_awoken;
    if (active == c.m_wasActive) return;
    c.m_wasActive = active;
    if (active) {
        c.OnEnable();
        if (!c.m_started) QueueStart(c);
    } else {
        c.OnDisable();
    }
}

void Engine::Awaken(GameObject& o) {
    // Index loop: an Awake may add components to its own object.
    for (size_t i = 0; i < o.m_components.size(); ++i) {
        Component& c = *o.m_components[i];
        if (!c.m_awoken) { c.m_awoken = true; c.Awake(); }
        // Awake may have switched its own object off. The components after it then stay asleep
        // until the next activation.
        if (!o.activeInHierarchy()) return;
        DeliverEnable(c);
    }
}

void Engine::OnActivated(GameObject& o) {
    m_mainCameraValid = false;
    // While a scene is being built its fields are not wired yet: creation steps wait for the
    // batch that follows the build.
    if (m_building) {
        for (auto& c : o.m_components) QueueStart(*c);
        return;
    }
    // Outside a build, Awake and OnEnable run at once, inside the activation, while Start waits
    // for the next batch.
    Awaken(o);
}

void Engine::OnDeactivated(GameObject& o) {
    m_mainCameraValid = false;
    for (size_t i = 0; i < o.m_components.size(); ++i) {
        Component& c = *o.m_components[i];
        // Sequences end before OnDisable and do not continue on reactivation. Disabling just the
        // component, by contrast, leaves them running.
        if (c.m_runningSequences > 0) StopSequences(c);
        DeliverEnable(c);
    }
}

void Engine::OnComponentEnableChanged(Component& c) {
    // Before Awake there is nothing to deliver; the DeliverEnable call after it picks up the
    // current setting.
    if (!c.m_awoken) return;
    DeliverEnable(c);
}

void Engine::QueueStart(Component& c) {
    if (c.m_started || c.m_startQueued) return;
    c.m_startQueued = true;
    m_startQueue.push_back(&c);
}

void Engine::RunStartBatch() {
    // Components queued before their Awake ran (new objects) wake first: every creation step
    // of the batch comes before any start step.
    while (!m_startQueue.empty()) {
        // The queue is moved aside because Awake and Start may queue more components while this
        // list is being walked. The outer loop repeats until nothing new was queued.
        auto batch = std::move(m_startQueue);
        m_startQueue.clear();
        for (Component* c : batch) {
            if (!c->m_awoken && c->gameObject().activeInHierarchy() && !c->gameObject().destroyed()) {
                c->m_awoken = true;
                c->Awake();
                DeliverEnable(*c);
            }
        }
        // Awake may have queued more components (activations): they join this batch.
        for (Component* c : m_startQueue) batch.push_back(c);
        m_startQueue.clear();
        // Sorts by start order, then object creation, then place on the object: start order -1 on
        // object 9 goes before start order 0 on object 2. This governs Start alone; Awake has
        // already run in queue order.
        std::stable_sort(batch.begin(), batch.end(), [](Component* a, Component* b) {
            int oa = a->Info().startOrder, ob = b->Info().startOrder;
            if (oa != ob) return oa < ob;
            if (a->gameObject().order() != b->gameObject().order()) return a->gameObject().order() < b->gameObject().order();
            return a->m_index < b->m_index;
        });
        for (Component* c : batch) {
            // Left set through the Awake pass, so DeliverEnable could not queue a member of this
            // batch twice. It is cleared before the checks below, so a component skipped now can
            // be queued again.
            c->m_startQueued = false;
            if (c->m_started || c->gameObject().destroyed()) continue;
            // A component queued by another's Awake may still be asleep; it goes round the outer
            // loop once more to be woken first.
            if (!c->m_awoken) { if (c->gameObject().activeInHierarchy()) QueueStart(*c); continue; }
            if (!c->isActiveAndEnabled()) continue;   // queued again when it is enabled
            c->m_started = true;
            c->Start();
        }
    }
}

// [SECTION] scenes ------------------------------------------------------------------------------

void Engine::RegisterScene(int index, SceneBuilder b) { m_scenes[index] = std::move(b); }
void Engine::RegisterScene(const std::string& name, SceneBuilder b) { m_namedScenes[name] = std::move(b); }

// A second request in the same frame replaces the first. Index -1 marks a load by name.
void Engine::LoadScene(int index) { m_pendingScene = std::make_pair(index, std::string()); }
void Engine::LoadScene(const std::string& name) { m_pendingScene = std::make_pair(-1, name); }

void Engine::LoadSceneNow(int index) {
    auto it = m_scenes.find(index);
    // Looked up before unloading, so an unknown scene logs an error and leaves the current one
    // running.
    if (it == m_scenes.end()) { log.Error("LoadScene: no scene " + std::to_string(index)); return; }
    UnloadScene();
    m_activeScene = index;
    m_activeSceneName = std::to_string(index);
    BuildScene(it->second);
}

void Engine::LoadSceneNow(const std::string& name) {
    auto it = m_namedScenes.find(name);
    if (it == m_namedScenes.end()) { log.Error("LoadScene: no scene named " + name); return; }
    UnloadScene();
    m_activeScene = -1;
    m_activeSceneName = name;
    BuildScene(it->second);
}

void Engine::BuildScene(const SceneBuilder& b) {
    // While this is set, activations only queue their components, so Awake finds the whole scene
    // wired.
    m_building = true;
    b(*this);
    m_building = false;
    RunStartBatch();
}

void Engine::UnloadScene() {
    // A surviving ancestor protects everything below it.
    auto survives = [](GameObject* o) {
        for (; o; o = o->parent()) if (o->surviveSceneLoads) return true;
        return false;
    };
    std::vector<GameObject*> dying;
    for (auto* o : m_objectsInOrder) if (!survives(o)) dying.push_back(o);
    // Every sequence of a dying object ends first; then disable steps; then memory goes.
    for (auto* o : dying)
        for (auto& c : o->m_components) if (c->m_runningSequences > 0) StopSequences(*c);
    // Objects are marked one by one, so an OnDisable sees those earlier in the list as destroyed
    // and those after it as still intact.
    for (auto* o : dying) {
        for (auto& c : o->m_components) if (c->m_wasActive) { c->m_wasActive = false; c->OnDisable(); }
        o->m_destroyed = true;
        o->m_activeInHierarchy = false;
    }
    std::vector<Component*> gone;
    for (auto* o : dying) {
        m_registry.Remove(o);
        for (auto& c : o->m_components) gone.push_back(c.get());
    }
    // This test reads the object behind the component, so the lists must be filtered before any
    // memory is freed.
    auto isGone = [&](Component* c) { return c->gameObject().destroyed(); };
    std::erase_if(m_updatables, isGone);
    std::erase_if(m_startQueue, isGone);
    std::erase_if(m_pendingDestroy, [](GameObject* o) { return o->destroyed(); });
    std::erase_if(m_objectsInOrder, [](GameObject* o) { return o->destroyed(); });
    for (auto* o : m_objectsInOrder) std::erase_if(o->m_children, [](GameObject* c) { return c->destroyed(); });
    // Components first (their bodies leave the world), then the objects.
    for (auto& o : m_objects) if (o->destroyed()) o->m_components.clear();
    // Also frees objects that EndOfFrame destroyed earlier; until now their memory was kept, so
    // old pointers to them could still be asked destroyed().
    std::erase_if(m_objects, [](auto& o) { return o->destroyed(); });
    m_mainCameraValid = false;
    m_mainCamera = nullptr;
}

// [SECTION] timed sequences -------------------------------------------------------------------

void Engine::StartSequence(Component& owner, TimedSequence seq) {
    if (!seq.Valid()) return;
    if (!owner.gameObject().activeInHierarchy()) {
        log.Warning(std::string("A sequence cannot start on the inactive object ") + owner.gameObject().name() +
                    "; activate it first");
        return;
    }
    m_sequences.push_back({seq.Release(), &owner, false});
    ++owner.m_runningSequences;
    // The first step runs now. Resuming may start more sequences: use indexes, not references.
    size_t index = m_sequences.size() - 1;
    auto handle = m_sequences[index].handle;
    // Marks this sequence as mid-step. If it stops its own component's sequences, StopSequences
    // only flags it dead, and the check after the resume destroys it.
    m_runningStack.push_back(index);
    handle.resume();
    m_runningStack.pop_back();
    SequenceRecord& r = m_sequences[index];
    if (r.handle.done() || r.dead) DestroyRecord(r);
}

// Clearing the handle marks the record as empty, and clearing the owner keeps its count from being
// lowered twice.
void Engine::DestroyRecord(SequenceRecord& r) {
    if (r.handle) { r.handle.destroy(); r.handle = {}; }
    if (r.owner) --r.owner->m_runningSequences;
    r.owner = nullptr;
    r.dead = true;
}

void Engine::StopSequences(Component& owner) {
    for (size_t i = 0; i < m_sequences.size(); ++i) {
        SequenceRecord& r = m_sequences[i];
        if (r.owner != &owner || !r.handle) continue;
        bool running = std::find(m_runningStack.begin(), m_runningStack.end(), i) != m_runningStack.end();
        // Destroying a coroutine that is not suspended is undefined behaviour.
        if (running) { r.dead = true; continue; }   // destroyed once it suspends
        DestroyRecord(r);
    }
}

void Engine::ResumeSequences() {
    if (m_sequences.empty()) return;
    // The count is fixed first: sequences started during this pass have already run their first
    // step and wait for the next frame.
    size_t n = m_sequences.size();
    for (size_t i = 0; i < n; ++i) {
        if (m_sequences[i].dead || !m_sequences[i].handle) continue;
        auto& p = m_sequences[i].handle.promise();
        bool due;
        if (p.external) {
            due = p.external->done;
            if (due) p.external.reset();
        } else {
            // Both the frame and the time must be reached. A wait until 0.05 s ends even if the
            // summed frame times give 0.04999999.
            due = m_frameCount >= p.notBeforeFrame && m_time + kTimeEpsilon >= p.resumeAt;
        }
        if (!due) continue;
        auto handle = m_sequences[i].handle;
        m_runningStack.push_back(i);
        handle.resume();
        m_runningStack.pop_back();
        // Fetched again after the resume, since a newly started sequence may have moved the
        // records.
        SequenceRecord& r = m_sequences[i];
        if (r.handle.done() || r.dead) DestroyRecord(r);
    }
    // Erasing shifts indexes, and the running stack holds indexes, so empty records are dropped
    // only when no sequence is mid-step.
    if (m_runningStack.empty())
        std::erase_if(m_sequences, [](const SequenceRecord& r) { return !r.handle; });
}

std::vector<Engine::SequenceInfo> Engine::RunningSequences() const {
    std::vector<SequenceInfo> out;
    for (auto& r : m_sequences)
        if (r.handle && !r.dead) out.push_back({r.owner, r.handle.promise().debugName});
    return out;
}

// [SECTION] the frame -------------------------------------------------------------------------

void Engine::Post(std::function<void()> fn) {
    std::lock_guard lock(m_postMutex);
    m_posted.push_back(std::move(fn));
    m_anyPosted.store(true, std::memory_order_release);
}

void Engine::Frame(double dt) {
    // With several engines alive, Time must read the one whose frame is running.
    g_current = this;
    m_deltaTime = float(dt);
    m_time += dt;
    ++m_frameCount;

    if (m_anyPosted.load(std::memory_order_acquire)) {
        std::vector<std::function<void()>> posted;
        {
            std::lock_guard lock(m_postMutex);
            // Swapped out so the callbacks run without the lock: one that calls Post does not
            // deadlock, and its function runs next frame.
            posted.swap(m_posted);
            m_anyPosted.store(false, std::memory_order_relaxed);
        }
        for (auto& fn : posted) fn();
    }

    RunStartBatch();

    m_input->BeginFrame();
    m_ui->ProcessInput(*this);

    m_physicsAccumulator += dt;
    int steps = 0;
    // Physics advances in fixed steps and carries the rest over. With a step of 0.02 s, a 0.05 s
    // frame takes two steps and keeps 0.01 s. The small tolerance stops rounding from delaying a
    // step that is due.
    while (m_physicsAccumulator + 1e-9 >= Time::fixedDeltaTime && steps < kMaxStepsPerFrame) {
        m_physics->Step(Time::fixedDeltaTime);
        m_physicsAccumulator -= Time::fixedDeltaTime;
        ++steps;
        ++m_physicsSteps;
    }
    // Time beyond the cap is dropped, so the simulation falls behind the clock instead of needing
    // ever more steps.
    if (steps == kMaxStepsPerFrame) m_physicsAccumulator = 0;

    if (m_updatablesDirty) {
        std::stable_sort(m_updatables.begin(), m_updatables.end(), [](Component* a, Component* b) {
            if (a->gameObject().order() != b->gameObject().order()) return a->gameObject().order() < b->gameObject().order();
            return a->m_index < b->m_index;
        });
        m_updatablesDirty = false;
    }
    // Components added during Update join next frame (they have not started yet anyway).
    size_t n = m_updatables.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_updatables[i];
        // Requiring m_started keeps Update from running before Start on objects activated earlier
        // in this same pass.
        if (c->m_started && c->m_enabled && c->gameObject().activeInHierarchy()) c->Update();
    }

    ResumeSequences();
    AnimatorSystem::Advance(*this, float(dt));
    ParticleSystemRunner::Advance(*this, float(dt));
    m_audio->Advance(*this, dt);

    PrepareCameras();
    if (onRender) onRender(*this);
    EndOfFrame();
}

void Engine::PrepareCameras() {
    auto& facing = m_lists[size_t(ListKind::CameraFacing)];
    if (facing.empty()) return;
    // Sorted as a copy, so the registered list keeps its order and may change during the
    // callbacks.
    std::vector<Component*> cameras = m_lists[size_t(ListKind::Cameras)];
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Component* a, Component* b) { return a->gameObject().order() < b->gameObject().order(); });
    for (Component* c : cameras) {
        if (!c->isActiveAndEnabled()) continue;
        // The cast is unchecked, so the Cameras list must hold nothing but Camera components.
        const Camera& camera = *static_cast<Camera*>(c);
        // Index loop: a rebuild never adds to the list, but a stale size must not be trusted.
        for (size_t i = 0; i < facing.size(); ++i) facing[i]->OnWillRender(camera);
    }
}

void Engine::EndOfFrame() {
    if (!m_pendingDestroy.empty()) {
        // Disable steps below may call Destroy; such objects go into the emptied list and are
        // handled next frame.
        auto list = std::move(m_pendingDestroy);
        m_pendingDestroy.clear();
        for (GameObject* o : list) {
            // It may have gone already as a descendant of an earlier entry.
            if (o->m_destroyed) continue;
            // Runs the disable steps and ends sequences while the whole tree is still intact.
            o->SetActive(false);
            std::vector<GameObject*> tree{o};
            for (size_t i = 0; i < tree.size(); ++i)
                for (auto* ch : tree[i]->m_children) tree.push_back(ch);
            for (auto* t : tree) {
                t->m_destroyed = true;
                t->m_activeInHierarchy = false;
                m_registry.Remove(t);
                // The component's memory stays until the next unload, so its body has to leave the
                // physics world here.
                if (auto* rb = t->GetComponent<Rigidbody2D>(); rb && rb->m_body) {
                    m_physics->DestroyBody(rb->m_body);
                    rb->m_body = nullptr;
                }
            }
            if (o->m_parent) { std::erase(o->m_parent->m_children, o); o->m_parent = nullptr; }
            std::erase_if(m_updatables, [](Component* c) { return c->gameObject().destroyed(); });
            std::erase_if(m_objectsInOrder, [](GameObject* g) { return g->destroyed(); });
        }
        m_mainCameraValid = false;
    }
    if (m_pendingScene) {
        auto [index, name] = *m_pendingScene;
        // Cleared before loading, so a LoadScene call from the new scene's Awake or Start is kept
        // for the next frame.
        m_pendingScene.reset();
        if (index >= 0) LoadSceneNow(index);
        else LoadSceneNow(name);
    }
    if (onFrameEnd) onFrameEnd();
}

// Time, read by components.
float Time::deltaTime() { return Engine::Current().deltaTime(); }
float Time::time() { return float(Engine::Current().time()); }
int64_t Time::frameCount() { return Engine::Current().frameCount(); }
