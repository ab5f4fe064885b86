#include <gtest/gtest.h>
#include <map>
#include <string>
#include "content/Scenes.h"
#include "core/ProgressStore.h"
#include "core/SharedState.h"
#include "platform/GameObject.h"
#include "support/TestEngine.h"

// The wiring finds objects by name and takes the first it meets: a second object of the same
// name would quietly receive none of the components and references meant for it.
TEST(GameScene, NamesEveryObjectOnce) {
    ResetSharedState();
    auto store = ProgressStore::OpenInMemory();
    TestEngine t;
    t.engine.store = store.get();
    RegisterScenes(t.engine);
    t.engine.LoadSceneNow(2);
    std::map<std::string, int> seen;
    for (GameObject* o : t.engine.objects()) ++seen[o->name()];
    std::string twice;
    for (const auto& [name, count] : seen)
        if (count > 1) twice += " \"" + name + "\" (" + std::to_string(count) + ")";
    EXPECT_EQ(twice, "") << "names used more than once:" << twice;
}
