#include <gtest/gtest.h>
#include "platform/GameObject.h"
#include "support/TestEngine.h"
#include "ui/LaunchQueue.h"

namespace {
struct QueueScene {
    GameObject* screens[4] = {};
    LaunchQueue* queue = nullptr;
    void Build(Engine& e, std::initializer_list<int> shownAtLoad) {
        GameObject* cam = e.CreateObject("Main Camera");
        queue = cam->AddComponent<LaunchQueue>();
        for (int i = 0; i < 4; ++i) {
            screens[i] = e.CreateObject("Screen" + std::to_string(i));
            screens[i]->SetActive(false);
            queue->Screens.push_back(screens[i]);
        }
        for (int i : shownAtLoad) screens[i]->SetActive(true);
    }
    std::string Shown() const {
        std::string s;
        for (int i = 0; i < 4; ++i) s += screens[i]->activeSelf() ? char('0' + i) : '-';
        return s;
    }
};
}  // namespace

TEST(LaunchQueue, TheScreensALaunchOpensComeOneAtATimeInTheQueuesOrder) {
    TestEngine t;
    QueueScene q;
    // Shown by their openers in another order than the queue's.
    t.Load(2, [&](Engine& e) { q.Build(e, {3, 2, 0}); });
    t.Frames(1);
    EXPECT_EQ(q.Shown(), "0---");
    t.Frames(5);
    EXPECT_EQ(q.Shown(), "0---");
    q.screens[0]->SetActive(false);   // the player closes it
    t.Frames(1);
    EXPECT_EQ(q.Shown(), "--2-");
    // One shown later while another is up waits too, and comes before those behind it.
    q.screens[1]->SetActive(true);
    t.Frames(1);
    EXPECT_EQ(q.Shown(), "--2-");
    q.screens[2]->SetActive(false);
    t.Frames(1);
    EXPECT_EQ(q.Shown(), "-1--");
    q.screens[1]->SetActive(false);
    t.Frames(1);
    EXPECT_EQ(q.Shown(), "---3");
    q.screens[3]->SetActive(false);
    t.Frames(2);
    EXPECT_EQ(q.Shown(), "----");
    // Alone, a screen opens at once.
    q.screens[3]->SetActive(true);
    t.Frames(1);
    EXPECT_EQ(q.Shown(), "---3");
}
