/*
 * Checks the helpers through which a component reads its scene references: they return the object
 * or component when it is there, and otherwise return null and log an error naming the class and
 * field. The fixture loads one component with empty references and a second object to point them
 * at; tests then set fields, call helpers and compare the error log.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/Audio.h"
#include "platform/Component.h"
#include "support/TestEngine.h"

namespace {
class Wired : public Component {
public:
    GameObject* Target = nullptr;
    std::vector<GameObject*> Targets;

    const ClassInfo& Info() const override {
        // Ref receives just the field, so the names in its messages come from this table; a field
        // must be listed here to be reported by name.
        static const ClassInfo info{"Wired", 0, {Field("Target", &Wired::Target), Field("Targets", &Wired::Targets)}, {}};
        return info;
    }
    using Component::FindOn;
    using Component::Ref;
    using Component::RefOn;
    using Component::SetActive;
};

std::vector<std::string> Errors(Engine& e) {
    std::vector<std::string> out;
    // Other log levels are left out, so ordinary messages during loading do not disturb the exact
    // comparisons.
    for (auto& l : e.log.Lines()) if (l.level == LogLevel::Error) out.push_back(l.text);
    return out;
}

struct RefsFixture : ::testing::Test {
    TestEngine t;
    Wired* w = nullptr;
    GameObject* other = nullptr;
    void SetUp() override {
        t.Load(0, [&](Engine& e) {
            w = e.CreateObject("Holder")->AddComponent<Wired>();
            other = e.CreateObject("Other");
        });
    }
};
}  // namespace

TEST_F(RefsFixture, AnUnsetReferenceIsReportedOnceByClassAndFieldName) {
    EXPECT_EQ(w->Ref(w->Target), nullptr);
    w->SetActive(w->Target, false);
    EXPECT_EQ(w->RefOn<AudioSource>(w->Target), nullptr);
    // Three calls through different helpers met the same empty field, yet one line is logged.
    EXPECT_EQ(Errors(t.engine), std::vector<std::string>{"Wired.Target is not set in the scene"});
}

TEST_F(RefsFixture, ASetReferenceIsReturnedAndSwitchedWithoutAReport) {
    w->Target = other;
    EXPECT_EQ(w->Ref(w->Target), other);
    w->SetActive(w->Target, false);
    EXPECT_FALSE(other->activeSelf());
    EXPECT_TRUE(Errors(t.engine).empty());
}

TEST_F(RefsFixture, ArrayEntriesOutsideTheListOrEmptyAreReportedWithTheirIndex) {
    w->Targets = {other, nullptr};
    EXPECT_EQ(w->Ref(w->Targets, 0), other);
    EXPECT_EQ(w->Ref(w->Targets, 1), nullptr);
    // With two entries, 7 and -1 are both outside the list and get a message with its size; entry
    // 1 exists but is empty, which is reported differently.
    EXPECT_EQ(w->Ref(w->Targets, 7), nullptr);
    EXPECT_EQ(w->Ref(w->Targets, -1), nullptr);
    EXPECT_EQ(Errors(t.engine), (std::vector<std::string>{"Wired.Targets[1] is not set in the scene",
                                                         "Wired.Targets has no entry 7 (it holds 2)",
                                                         "Wired.Targets has no entry -1 (it holds 2)"}));
}

TEST_F(RefsFixture, AMissingComponentNamesTheFieldAndTheComponentKind) {
    w->Target = other;
    EXPECT_EQ(w->RefOn<AudioSource>(w->Target), nullptr);
    // A search by name has no field to report, so the message names the component's class and its
    // object instead.
    EXPECT_EQ(w->FindOn<AudioSource>("Nowhere"), nullptr);
    EXPECT_EQ(Errors(t.engine), (std::vector<std::string>{
                                    "Wired.Target holds an object with no AudioSource",
                                    "Wired on Holder: no active object named \"Nowhere\" with AudioSource"}));
}
