// The engine: owns the objects of the current scene, runs the frame, loads scenes.
//
// One frame, in order (Frame()):
//   1. clock          deltaTime, time, frameCount sampled once
//   2. main-thread    completions posted by background work (HTTP) are run
//   3. start batch    pending Start steps (objects activated since the last batch)
//   4. input          touches, keys; UI presses and clicks; taps on colliders
//   5. physics        zero or more fixed 0.02 s steps; contacts delivered after each step
//   6. update         every active, enabled component's Update, in scene order
//   7. sequences      timed sequences whose wait is over, in start order
//   8. animators      clips advanced, tracks applied, events called; particles simulated
//   9. cameras        meshes that face the camera rebuilt for each active camera (OnWillRender)
//  10. render         the backend draws (no-op headless unless a screenshot is asked)
//  11. end of frame   destroys, then a requested scene load, then onFrameEnd (store commit)
// Not thread-safe: everything runs on the main thread; other threads only Post().
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneObjectRegistry.h"
#include "platform/Services.h"
#include "platform/TimedSequence.h"

class Component;
class CopyMap;
class Engine;
class GameObject;
class PhysicsWorld;
class AudioSystem;
class KeyValueStore;
class UiSystem;

using SceneBuilder = std::function<void(Engine&)>;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine components talk to (one per process at a time; tests make their own).
    static Engine& Current();
    static bool HasCurrent();

    // -- Wiring, before the first frame -------------------------------------------------
    KeyValueStore* store = nullptr;   ///< the game's saved values
    Services services;
    Log log;
    Random random;          ///< game rules' draws (seeded)
    Random visualRandom;    ///< particles and decoration, so looks never shift the rules' draws
    /// Called in the render phase of each frame.
    std::function<void(Engine&)> onRender;
    /// Called last in every frame: the store's one commit of the frame's changes.
    std::function<void()> onFrameEnd;

    void RegisterScene(int index, SceneBuilder builder);
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(int index) const { return m_scenes.count(index) != 0; }
    bool HasScene(const std::string& name) const { return m_namedScenes.count(name) != 0; }

    // -- Objects --------------------------------------------------------------------------
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    /// Takes effect at the end of the frame; the object and its children go inactive then.
    void Destroy(GameObject* o);
    /// A copy of `original` and its children under `parent`, named "<name>(Clone)": transforms,
    /// tags, active switches and every component whose class can be copied (Component::Clone),
    /// with references into the original tree pointed at the copies. Its creation and start
    /// steps run in the next start batch, like any object made at run time.
    GameObject* Instantiate(const GameObject& original, GameObject* parent);
    SceneObjectRegistry& registry() { return m_registry; }
    const std::vector<GameObject*>& objects() const { return m_objectsInOrder; }
    /// The object tagged "MainCamera" (cached; refreshed on scene load).
    GameObject* mainCamera();

    // -- Scenes ---------------------------------------------------------------------------
    /// Loads scene `index` at the end of this frame (or now, before the first frame).
    void LoadScene(int index);
    void LoadScene(const std::string& name);
    /// Builds a scene immediately (start-up and tests).
    void LoadSceneNow(int index);
    void LoadSceneNow(const std::string& name);
    int activeScene() const { return m_activeScene; }
    const std::string& activeSceneName() const { return m_activeSceneName; }
    bool sceneLoadPending() const { return m_pendingScene.has_value(); }

    // -- Frame ----------------------------------------------------------------------------
    /// Runs one frame of `dt` seconds of game time.
    void Frame(double dt);
    double time() const { return m_time; }
    float deltaTime() const { return m_deltaTime; }
    int64_t frameCount() const { return m_frameCount; }
    int physicsSteps() const { return m_physicsSteps; }

    /// Thread-safe: runs `fn` on the main thread at the start of the next frame.
    void Post(std::function<void()> fn);

    /// The player asked to quit (the desktop's quit question): the window closes after this frame.
    void RequestQuit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }

    Input& input() { return *m_input; }
    PhysicsWorld& physics() { return *m_physics; }
    AudioSystem& audio() { return *m_audio; }
    UiSystem& ui() { return *m_ui; }

    /// Components a later phase walks (animators, particles, audio sources, canvases, cameras and
    /// the components rebuilt for each camera).
    enum class ListKind { Animators, Particles, AudioSources, Canvases, Cameras, CameraFacing, Count };
    std::vector<Component*>& List(ListKind k) { return m_lists[size_t(k)]; }
    void AddToList(ListKind k, Component* c);
    void RemoveFromList(ListKind k, Component* c);

    // -- Sequences (used by Component) -------------------------------------------------------
    void StartSequence(Component& owner, TimedSequence seq);
    void StopSequences(Component& owner);
    struct SequenceInfo { const Component* owner; const char* name; };
    std::vector<SequenceInfo> RunningSequences() const;

private:
    // -- Engine internals, called by GameObject and Component --------------------------------
    friend class GameObject;
    friend class Component;
    void OnComponentAttached(Component& c, bool wantsUpdate);
    void OnActivated(GameObject& o);          // object became active in hierarchy
    void OnDeactivated(GameObject& o);        // object stopped being active in hierarchy
    void OnComponentEnableChanged(Component& c);
    void QueueStart(Component& c);
    void RunStartBatch();

    struct SequenceRecord {
        TimedSequence::Handle handle;
        Component* owner;
        bool dead = false;
    };
    void ResumeSequences();
    void DestroyRecord(SequenceRecord& r);
    void EndOfFrame();
    void PrepareCameras();
    GameObject* CopyTree(const GameObject& original, GameObject* parent, CopyMap& map,
                         std::vector<std::pair<Component*, const Component*>>& copies);
    void UnloadScene();
    void BuildScene(const SceneBuilder& b);
    void Awaken(GameObject& o);
    void DeliverEnable(Component& c);

    std::map<int, SceneBuilder> m_scenes;
    std::map<std::string, SceneBuilder> m_namedScenes;
    std::optional<std::pair<int, std::string>> m_pendingScene;
    int m_activeScene = -1;
    bool m_building = false;
    std::string m_activeSceneName;

    std::vector<std::unique_ptr<GameObject>> m_objects;   // owning, creation order
    std::vector<GameObject*> m_objectsInOrder;
    std::vector<GameObject*> m_pendingDestroy;
    std::vector<Component*> m_updatables;                 // scene order
    bool m_updatablesDirty = false;
    std::vector<Component*> m_startQueue;
    SceneObjectRegistry m_registry;
    uint64_t m_nextOrder = 1;
    GameObject* m_mainCamera = nullptr;
    bool m_mainCameraValid = false;

    std::vector<SequenceRecord> m_sequences;
    std::vector<size_t> m_runningStack;   // indexes of sequences being resumed

    std::atomic<bool> m_anyPosted{false};
    std::mutex m_postMutex;
    std::vector<std::function<void()>> m_posted;

    bool m_quitRequested = false;
    double m_time = 0;
    float m_deltaTime = 0;
    int64_t m_frameCount = 0;
    double m_physicsAccumulator = 0;
    int m_physicsSteps = 0;

    std::vector<Component*> m_lists[size_t(ListKind::Count)];
    std::unique_ptr<Input> m_input;
    std::unique_ptr<PhysicsWorld> m_physics;
    std::unique_ptr<AudioSystem> m_audio;
    std::unique_ptr<UiSystem> m_ui;
};
