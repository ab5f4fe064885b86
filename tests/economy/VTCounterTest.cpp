// The statistics lines of the videos watched and the coin packs bought (VBCounter, VGCounter,
// VTCounter, V4Counter).
#include "economy/VTCounter.h"
#include <climits>
#include "core/SceneCalls.h"
#include "economy/V4Counter.h"
#include "economy/VBCounter.h"
#include "economy/VGCounter.h"
#include "play/PlayFixture.h"
#include "platform/Ui.h"

namespace {
// Puts the four counters in one scene, each on its own object with its own label, so a test can
// set the store, load, run a frame and compare the texts.
class StatisticsTest : public PlayTest {
protected:
    TextLabel *vb = nullptr, *vg = nullptr, *vt = nullptr, *v4 = nullptr;
    // The label is added before the counter, so it is already on the object when C arrives.
    template <class C> TextLabel* Line(Engine& en, const char* name) {
        GameObject* o = Object(en, name);
        auto* label = o->AddComponent<TextLabel>();
        o->AddComponent<C>();
        return label;
    }
    // Every load builds new objects and points the four fields at them; labels from an earlier
    // load must not be used afterwards.
    void LoadPanel() {
        Load([&](Engine& en) {
            vb = Line<VBCounter>(en, "VB");
            vg = Line<VGCounter>(en, "VG");
            vt = Line<VTCounter>(en, "VT");
            v4 = Line<V4Counter>(en, "V4");
        });
    }
};
}  // namespace

TEST_F(StatisticsTest, ShowsEachCounterAfterItsPrefixAndTheVideosTogether) {
    // VT has no stored value of its own here: it shows VB plus VG, so 3 and 5 give 8, and V4 is
    // left out. INT_MAX plus 1 stays at 2147483647 instead of wrapping.
    struct Case { int vb, vg, v4; const char *lb, *lg, *lt, *l4; };
    const Case cases[] = {
        {0, 0, 0, "- Verification1: 0", "- Verification2: 0", "- Verification3: 0", "- Verification4: 0"},
        {3, 5, 2, "- Verification1: 3", "- Verification2: 5", "- Verification3: 8", "- Verification4: 2"},
        {INT_MAX, 1, 0, "- Verification1: 2147483647", "- Verification2: 1", "- Verification3: 2147483647", "- Verification4: 0"},
    };
    for (const Case& c : cases) {
        store.EraseAll();
        // Zeros are not written, so those cases also cover a missing key.
        if (c.vb) store.WriteInt("VB", c.vb);
        if (c.vg) store.WriteInt("VG", c.vg);
        if (c.v4) store.WriteInt("V4", c.v4);
        LoadPanel();
        t.Frames(1);
        EXPECT_EQ(vb->text(), c.lb);
        EXPECT_EQ(vg->text(), c.lg);
        EXPECT_EQ(vt->text(), c.lt);
        EXPECT_EQ(v4->text(), c.l4);
        EXPECT_EQ(VBCounterState::VBCount, c.vb);
        EXPECT_EQ(VGCounterState::VGCount, c.vg);
        EXPECT_EQ(V4CounterState::V4Count, c.v4);
    }
    // A video finished while the panel is open shows at the next frame.
    SceneCalls::AddToInt(store, "VG", 1);
    // The store still holds the last case, so VG goes from 1 to 2 while the sum stays at its
    // limit.
    t.Frames(1);
    EXPECT_EQ(vg->text(), "- Verification2: 2");
    EXPECT_EQ(vt->text(), "- Verification3: 2147483647");
}
