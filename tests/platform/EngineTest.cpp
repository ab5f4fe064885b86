/*
 * Checks when the engine wakes, starts, updates, copies and destroys objects, resumes timed
 * sequences and swaps scenes, and how 2D physics reports contacts and motion. A typical test
 * builds its scene in a lambda given to Load, keeps raw pointers to what it made, then advances
 * with Frames and looks at the outcome. Components that record calls append to the shared g_calls,
 * which gives one order across all objects. That list outlives each test, so a test clears it
 * before the calls it wants to compare.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/Component.h"
#include "platform/Physics2D.h"
#include "platform/Time.h"
#include "support/TestEngine.h"

namespace {
std::vector<std::string> g_calls;

// Records every lifecycle call with its object's name.
class Recorder : public Component {
public:
    int startOrder = 0;
    void Awake() override { g_calls.push_back("Awake " + gameObject().name()); }
    void Start() override { g_calls.push_back("Start " + gameObject().name()); }
    void Update() override { g_calls.push_back("Update " + gameObject().name()); }
    void OnEnable() override { g_calls.push_back("OnEnable " + gameObject().name()); }
    void OnDisable() override { g_calls.push_back("OnDisable " + gameObject().name()); }
};

class EarlyRecorder : public Recorder {
public:
    // The local static is built on the first call and stays until the program ends, so handing out
    // a reference to it is valid. The -10 is the class's start order, which puts it ahead of plain
    // Recorders.
    const ClassInfo& Info() const override {
        static const ClassInfo info{"EarlyRecorder", -10, {}, {}};
        return info;
    }
};

class Sequencer : public Component {
public:
    std::vector<int64_t> stepFrames;
    float wait = 0.05f;
    // The first step runs inside StartSequence, so the first entry is the starting frame. The
    // coroutine reads wait when it reaches the co_await, so a test must set it before starting the
    // sequence. It also works through this, so the component has to outlive it.
    TimedSequence Steps() {
        stepFrames.push_back(Time::frameCount());
        co_await Wait(wait);
        stepFrames.push_back(Time::frameCount());
        co_await NextFrame();
        stepFrames.push_back(Time::frameCount());
    }
};

// State that belongs to the class and to no object, so a scene load has nothing to reset.
struct Counter { static inline int value = 0; };
}  // namespace

TEST(Engine, RunsEveryAwakeOfABatchBeforeAnyStartAndStartBeforeTheFirstUpdate) {
    TestEngine t;
    g_calls.clear();
    t.Load(2, [](Engine& e) {
        e.CreateObject("A")->AddComponent<Recorder>();
        e.CreateObject("B")->AddComponent<Recorder>();
    });
    // Load has already run Awake, OnEnable and Start, and this frame adds the updates.
    t.Frames(1);
    // Awake and OnEnable run as a pair for each object, while Start waits for the whole batch. A
    // Start may therefore rely on the Awake of any other object in its batch.
    std::vector<std::string> want{"Awake A", "OnEnable A", "Awake B", "OnEnable B", "Start A", "Start B", "Update A", "Update B"};
    EXPECT_EQ(g_calls, want);
}

TEST(Engine, StartsByClassOrderThenSceneOrderInsideABatch) {
    TestEngine t;
    g_calls.clear();
    t.Load(2, [](Engine& e) {
        e.CreateObject("Late")->AddComponent<Recorder>();
        e.CreateObject("Early")->AddComponent<EarlyRecorder>();
    });
    std::vector<std::string> starts;
    // Searching backwards from position 0 can match only at the front, which makes this a prefix
    // test. No frame has run: the starts belong to Load itself.
    for (auto& c : g_calls) if (c.rfind("Start", 0) == 0) starts.push_back(c);
    // Late was created first, so scene order alone would start it first. The class order outranks
    // it.
    EXPECT_EQ(starts, (std::vector<std::string>{"Start Early", "Start Late"}));
}

TEST(Engine, ObjectsActivatedDuringAFrameStartTogetherInTheNextFrame) {
    TestEngine t;
    GameObject *a = nullptr, *b = nullptr;
    t.Load(2, [&](Engine& e) {
        // Switched off before the build ends, so neither object wakes during Load and the
        // activation below is their first.
        a = e.CreateObject("A"); a->AddComponent<Recorder>(); a->SetActive(false);
        b = e.CreateObject("B"); b->AddComponent<Recorder>(); b->SetActive(false);
    });
    t.Frames(1);
    g_calls.clear();
    a->SetActive(true);   // creation step at once
    b->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Awake A", "OnEnable A", "Awake B", "OnEnable B"}));
    g_calls.clear();
    // The start step waits for the next frame, where both starts come before either update.
    t.Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Start A", "Start B", "Update A", "Update B"}));
    // Reactivation runs no creation or start step again.
    a->SetActive(false);
    a->SetActive(true);
    // Drops whatever the toggle itself recorded, which leaves just the calls made by the frame.
    g_calls.clear();
    t.Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Update A", "Update B"}));
}

TEST(Engine, DeactivatingAParentStopsUpdatesAndSequencesOfItsChildren) {
    TestEngine t;
    GameObject *parent = nullptr, *child = nullptr;
    Sequencer* seq = nullptr;
    t.Load(2, [&](Engine& e) {
        parent = e.CreateObject("Parent");
        child = e.CreateObject("Child", parent);
        child->AddComponent<Recorder>();
        seq = child->AddComponent<Sequencer>();
    });
    // Long enough that the sequence is still waiting when the parent is switched off.
    seq->wait = 1.0f;
    seq->StartSequence(seq->Steps());
    EXPECT_EQ(seq->RunningSequences(), 1);
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own switch stays on; it is inactive only through its parent.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(seq->RunningSequences(), 0);
    g_calls.clear();
    // At 60 frames a second this is 1.5 s, longer than the wait of 1 s. A sequence that was merely
    // hidden from the count would have recorded its second step by then.
    t.Frames(90);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(seq->stepFrames.size(), 1u);
}

TEST(Engine, WaitsResumeInTheFirstFrameAtWhichTheirTimeHasPassed) {
    TestEngine t;
    Sequencer* seq = nullptr;
    t.Load(2, [&](Engine& e) { seq = e.CreateObject("S")->AddComponent<Sequencer>(); });
    t.Frames(1);   // frame 1
    seq->StartSequence(seq->Steps());
    // Runs frames 2 to 6, one past the last expected step. The float 0.05f is slightly more than
    // 0.05, so a strict comparison of times could slip the resume from frame 4 to frame 5.
    t.Frames(5);
    // Started in frame 1 (first step at once); 0.05 s is exactly 3 frames; then the next frame.
    EXPECT_EQ(seq->stepFrames, (std::vector<int64_t>{1, 4, 5}));
    EXPECT_EQ(seq->RunningSequences(), 0);
}

TEST(Engine, SeveralSequencesOfOneKindRunSideBySide) {
    TestEngine t;
    Sequencer* seq = nullptr;
    t.Load(2, [&](Engine& e) { seq = e.CreateObject("S")->AddComponent<Sequencer>(); });
    seq->StartSequence(seq->Steps());
    t.Frames(1);
    // Each call of Steps makes a coroutine with its own position and wait, though both append to
    // the same stepFrames. Started one frame apart, the two add three entries each, six in all.
    seq->StartSequence(seq->Steps());
    EXPECT_EQ(seq->RunningSequences(), 2);
    t.Frames(10);
    EXPECT_EQ(seq->stepFrames.size(), 6u);
    EXPECT_EQ(seq->RunningSequences(), 0);
}

TEST(Engine, SceneLoadAtEndOfFrameKeepsSurvivorsAndClassStatics) {
    TestEngine t;
    GameObject* survivor = nullptr;
    t.engine.RegisterScene(1, [&](Engine& e) {
        survivor = e.CreateObject("Keeper");
        survivor->surviveSceneLoads = true;
        e.CreateObject("Loading");
    });
    t.engine.RegisterScene(2, [](Engine& e) { e.CreateObject("Game"); });
    // Scene 1 is built before this call returns. LoadScene below only asks for scene 2, and the
    // swap comes at the end of the next frame.
    t.engine.LoadSceneNow(1);
    Counter::value = 7;
    t.engine.LoadScene(2);
    EXPECT_NE(t.engine.registry().FindActive("Loading"), nullptr);   // not before the frame ends
    t.Frames(1);
    EXPECT_EQ(t.engine.activeScene(), 2);
    EXPECT_EQ(t.engine.registry().FindActive("Loading"), nullptr);
    // The same address shows that the object was carried over and not built again.
    EXPECT_EQ(t.engine.registry().FindActive("Keeper"), survivor);
    EXPECT_NE(t.engine.registry().FindActive("Game"), nullptr);
    EXPECT_EQ(Counter::value, 7);
}

TEST(Engine, FindsTheFirstActiveObjectByNameAndTagInSceneOrder) {
    TestEngine t;
    GameObject *first = nullptr, *second = nullptr;
    t.Load(2, [&](Engine& e) {
        first = e.CreateObject("Saw"); first->SetTag("Scie");
        second = e.CreateObject("Saw"); second->SetTag("Scie");
    });
    EXPECT_EQ(t.engine.registry().FindActive("Saw"), first);
    // With the first object off, the active searches move on to the next one in scene order.
    first->SetActive(false);
    EXPECT_EQ(t.engine.registry().FindActive("Saw"), second);
    EXPECT_EQ(t.engine.registry().FindActiveWithTag("Scie"), second);
    // FindAny counts inactive objects too, so the first one is found again.
    EXPECT_EQ(t.engine.registry().FindAny("Saw"), first);
}

TEST(Engine, DestroyTakesEffectAtTheEndOfTheFrame) {
    TestEngine t;
    GameObject* o = nullptr;
    t.Load(2, [&](Engine& e) { o = e.CreateObject("Gone"); e.CreateObject("Child", o); });
    // Destroy only marks the object: it stays active for the rest of the frame.
    t.engine.Destroy(o);
    EXPECT_TRUE(o->activeInHierarchy());
    t.Frames(1);
    // The object can still be read after the frame and reports itself destroyed, while the
    // registry no longer finds it or its child.
    EXPECT_TRUE(o->destroyed());
    EXPECT_EQ(t.engine.registry().FindActive("Gone"), nullptr);
    EXPECT_EQ(t.engine.registry().FindActive("Child"), nullptr);
}

namespace {
class ContactLog : public Component {
public:
    std::vector<std::string> hits;
    // Adds one entry for each call, so the number of hits also tells whether a lasting touch is
    // reported more than once.
    void OnContactBegin(GameObject& other) override { hits.push_back(other.name() + "/" + other.tag()); }
};
}  // namespace

TEST(Physics, DeliversBeginContactsAfterTheStepWithTheOtherObjectsNameAndTag) {
    TestEngine t;
    ContactLog* log = nullptr;
    t.Load(2, [&](Engine& e) {
        auto* ball = e.CreateObject("Player");
        ball->SetLocalPosition({0, 1});
        ball->AddComponent<Rigidbody2D>();
        ball->AddComponent<CircleCollider2D>()->radius = 0.25f;
        log = ball->AddComponent<ContactLog>();
        auto* saw = e.CreateObject("ScieB");
        saw->SetTag("Scie");
        saw->AddComponent<BoxCollider2D>()->size = {4, 0.2f};
    });
    // The ball drops less than 1 unit, which takes under sqrt(2 / 9.81) = 0.45 s, so one second
    // covers the fall and some time in contact. That time must add no second hit.
    t.Frames(60);
    ASSERT_EQ(log->hits.size(), 1u);
    EXPECT_EQ(log->hits[0], "ScieB/Scie");
}

TEST(Physics, AForceActsOverOneStepNotAsAnImpulse) {
    TestEngine t;
    Rigidbody2D* rb = nullptr;
    t.Load(2, [&](Engine& e) {
        auto* ball = e.CreateObject("Ball");
        rb = ball->AddComponent<Rigidbody2D>();
        ball->AddComponent<CircleCollider2D>()->radius = 0.25f;
    });
    EXPECT_NEAR(rb->mass(), 1.0f, 1e-5f);
    // The inertia is that of a solid disc, half the mass times the radius squared: 0.5 * 1 *
    // 0.0625 = 0.03125.
    EXPECT_NEAR(rb->inertia(), 0.03125f, 1e-5f);
    rb->AddForce({0, 350});
    // Stepping the physics directly fixes the step at 0.02 s. At mass 1 the force adds 350 * 0.02
    // = 7 and gravity takes 0.1962, which leaves 6.8038. As an impulse it would add the full 350.
    t.engine.physics().Step(0.02f);
    EXPECT_NEAR(rb->velocity().y, 350 * 0.02f - 9.81f * 0.02f, 1e-4f);
    // Applied once: the next step only has gravity.
    t.engine.physics().Step(0.02f);
    EXPECT_NEAR(rb->velocity().y, 350 * 0.02f - 2 * 9.81f * 0.02f, 1e-4f);
}

TEST(Physics, SpeaksDegreesPerSecondAndRestClearsMotion) {
    TestEngine t;
    Rigidbody2D* rb = nullptr;
    t.Load(2, [&](Engine& e) {
        auto* ball = e.CreateObject("Ball");
        rb = ball->AddComponent<Rigidbody2D>();
        rb->def.gravityScale = 0;
        ball->AddComponent<CircleCollider2D>()->radius = 0.25f;
    });
    rb->SetAngularVelocity(550);
    EXPECT_NEAR(rb->angularVelocity(), 550, 1e-3f);
    // The spin set above is still there, so Rest has both a linear and an angular motion to clear.
    rb->SetVelocity({3, 4});
    rb->Rest();
    EXPECT_EQ(rb->velocity(), Vector2(0, 0));
    EXPECT_EQ(rb->angularVelocity(), 0);
}

TEST(Physics, KinematicBodiesFollowTheirObjectAndStillTouchTheBall) {
    TestEngine t;
    GameObject* saw = nullptr;
    ContactLog* log = nullptr;
    t.Load(2, [&](Engine& e) {
        auto* ball = e.CreateObject("Player");
        auto* rb = ball->AddComponent<Rigidbody2D>();
        // Without gravity the ball stays in the saw's path.
        rb->def.gravityScale = 0;
        ball->AddComponent<CircleCollider2D>()->radius = 0.25f;
        log = ball->AddComponent<ContactLog>();
        saw = e.CreateObject("Saw");
        saw->SetLocalPosition({-2, 0});
        saw->AddComponent<Rigidbody2D>()->def.type = BodyType::Kinematic;
        saw->AddComponent<CircleCollider2D>()->radius = 0.3f;
    });
    for (int i = 0; i < 60; ++i) {
        // The saw moves by its object's position and is given no velocity. Each frame shifts it 4
        // / 60 = 0.067, far less than the radii's sum of 0.55, so it cannot jump over the ball.
        // They first overlap at i = 22, where x is -0.533.
        saw->SetLocalPosition({-2 + 4 * float(i) / 60.f, 0});
        t.Frames(1);
    }
    EXPECT_EQ(log->hits, (std::vector<std::string>{"Saw/Untagged"}));
}

TEST(Engine, ObjectsSwitchedOnWhileTheSceneIsBuiltWakeOnlyAfterTheBuild) {
    TestEngine t;
    g_calls.clear();
    t.Load(2, [](Engine& e) {
        GameObject* a = e.CreateObject("A");
        a->AddComponent<Recorder>();
        a->SetActive(false);
        a->SetActive(true);   // e.g. a builder showing a panel it hid a moment ago
        g_calls.push_back("built");
    });
    // No callback runs inside the builder, so "built" comes first. Switching off and on leaves no
    // OnDisable behind and no second Awake.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"built", "Awake A", "OnEnable A", "Start A"}));
}

namespace {
// A copyable component with a reference into its own tree and one out of it.
class Linked : public Component {
public:
    GameObject* inside = nullptr;
    GameObject* outside = nullptr;
    Linked* partner = nullptr;   // not an inspector field: mapped by AfterCopy
    int setting = 0;
    void Awake() override { g_calls.push_back("Awake " + gameObject().name()); }
    const ClassInfo& Info() const override {
        // The copy repoints the fields listed here by itself. A plain value such as setting needs
        // no entry, since Clone already carries it over.
        static const ClassInfo info{"Linked", 0, {Field("inside", &Linked::inside), Field("outside", &Linked::outside)}, {}};
        return info;
    }
    std::unique_ptr<Component> Clone() const override { return CopyOf(*this); }
    // Until this call the copy's partner is still the original's pointer; the map exchanges it for
    // the matching component in the new tree.
    void AfterCopy(const CopyMap& map) override { partner = map(partner); }
};
// Has no Clone of its own, so a copied object comes out without it.
class Uncopyable : public Component {};
}  // namespace

TEST(Engine, CopiesAnObjectTreeWithItsSettingsAndPointsItsInnerReferencesAtTheCopies) {
    TestEngine t;
    g_calls.clear();
    GameObject *root = nullptr, *leaf = nullptr, *elsewhere = nullptr;
    Linked *top = nullptr, *bottom = nullptr;
    t.Load(2, [&](Engine& e) {
        elsewhere = e.CreateObject("Elsewhere");
        root = e.CreateObject("Root");
        root->SetTag("Effect");
        root->SetLocalPosition({1, 2, 3});
        leaf = e.CreateObject("Leaf", root);
        leaf->SetLocalRotation(30);
        e.CreateObject("Hidden", root)->SetActive(false);
        top = root->AddComponent<Linked>();
        bottom = leaf->AddComponent<Linked>();
        root->AddComponent<Uncopyable>();
    });
    top->inside = leaf;
    top->outside = elsewhere;
    top->partner = bottom;
    top->setting = 7;
    // Removes the wake calls of the originals, so that later entries can come only from the copy.
    g_calls.clear();

    GameObject* copy = t.engine.Instantiate(*root, nullptr);
    ASSERT_NE(copy, nullptr);
    // Only the root's name gets the suffix; the leaf below keeps its own.
    EXPECT_EQ(copy->name(), "Root(Clone)");
    EXPECT_EQ(copy->tag(), "Effect");
    EXPECT_EQ(copy->position(), Vector3(1, 2, 3));
    ASSERT_EQ(copy->children().size(), 2u);
    GameObject* leafCopy = copy->children()[0];
    EXPECT_EQ(leafCopy->name(), "Leaf");
    EXPECT_EQ(leafCopy->localRotation(), 30.f);
    EXPECT_FALSE(copy->children()[1]->activeSelf());

    auto* topCopy = copy->GetComponent<Linked>();
    ASSERT_NE(topCopy, nullptr);
    EXPECT_NE(topCopy, top);
    EXPECT_EQ(topCopy->setting, 7);
    EXPECT_EQ(topCopy->inside, leafCopy);
    // Elsewhere is not part of the copied tree, so the reference to it stays as it was.
    EXPECT_EQ(topCopy->outside, elsewhere);
    EXPECT_EQ(topCopy->partner, leafCopy->GetComponent<Linked>());
    EXPECT_EQ(copy->GetComponent<Uncopyable>(), nullptr);
    // The copy wakes in the next start batch, like any object made at run time.
    EXPECT_TRUE(g_calls.empty());
    t.Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Awake Root(Clone)", "Awake Leaf"}));
}
