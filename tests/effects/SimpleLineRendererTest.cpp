#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "effects/SimpleLineRenderer.h"
#include "platform/Graphics.h"
#include "support/TestEngine.h"

namespace {
struct LineScene {
    TestEngine t;
    SimpleLineRenderer* line = nullptr;
    Camera* camera = nullptr;

    explicit LineScene(Vector3 cameraAt = {0, 0, -10}) {
        t.Load(2, [&](Engine& e) {
            GameObject* cam = e.CreateObject("Main Camera");
            cam->SetTag("MainCamera");
            cam->SetLocalPosition(cameraAt);
            camera = cam->AddComponent<Camera>();
            line = e.CreateObject("Line")->AddComponent<SimpleLineRenderer>();
        });
    }
    StripMesh& mesh() { return *line->mesh; }
    Vector3 V(int i) { return mesh().vertices[size_t(i)].position; }
};

::testing::AssertionResult Near(Vector3 got, Vector3 want, float tolerance = 1e-4f) {
    if ((got - want).Length() <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << "), expected (" << want.x
                                         << ", " << want.y << ", " << want.z << ")";
}

// How far the screen part of `v` points from `degrees`, 0…180.
float AngleFrom(Vector3 v, float degrees) {
    float d = std::fmod(std::fabs(std::atan2(v.y, v.x) * kRadToDeg - degrees), 360.f);
    return d > 180 ? 360 - d : d;
}
}  // namespace

TEST(SimpleLineRenderer, GivesOnePointTwoVerticesAndSixZeroIndicesSoItDrawsNothing) {
    LineScene s;
    s.line->SetVertexCount(1);
    EXPECT_EQ(s.mesh().vertices.size(), 2u);
    EXPECT_EQ(s.line->triangles, std::vector<int>(6, 0));
    s.t.Frames(1);
    // Every triangle stands on one index: there is no area to fill.
    EXPECT_EQ(s.mesh().indices, std::vector<int>(6, 0));
}

TEST(SimpleLineRenderer, LaysFourPointsOutAsThreeQuadsAndOneZeroGroupWithUAlongTheLine) {
    LineScene s;
    s.line->SetVertexCount(4);
    EXPECT_EQ(s.mesh().vertices.size(), 8u);
    const std::vector<int> want{0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4, 4, 5, 6, 5, 7, 6, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(s.line->triangles, want);
    const float u[4] = {0, 1.f / 3, 2.f / 3, 1};
    ASSERT_EQ(s.line->uvs.size(), 8u);
    for (int j = 0; j < 4; ++j) {
        EXPECT_FLOAT_EQ(s.line->uvs[size_t(2 * j)].x, u[j]);
        EXPECT_EQ(s.line->uvs[size_t(2 * j)].y, 0.f);
        EXPECT_FLOAT_EQ(s.line->uvs[size_t(2 * j + 1)].x, u[j]);
        EXPECT_EQ(s.line->uvs[size_t(2 * j + 1)].y, 1.f);
    }
    s.t.Frames(1);
    EXPECT_EQ(s.mesh().indices, want);
    EXPECT_FLOAT_EQ(s.mesh().vertices[5].uv.x, 2.f / 3);
}

TEST(SimpleLineRenderer, KeepsItsPointsWhenTheCountIsUnchangedAndTrimsOrAddsFromTheEnd) {
    LineScene s;
    s.line->SetVertexCount(3);
    s.line->SetPosition(0, {1, 2, 0});
    s.line->SetPosition(2, {5, 5, 0});
    s.line->SetVertexCount(3);
    EXPECT_EQ(s.line->points[2].position, Vector3(5, 5, 0));
    s.line->SetVertexCount(2);
    s.line->SetVertexCount(4);
    EXPECT_EQ(s.line->points[0].position, Vector3(1, 2, 0));
    // New points start at the origin, white, one unit wide.
    EXPECT_EQ(s.line->points[3].position, Vector3());
    EXPECT_EQ(s.line->points[3].color, Colour::White());
    EXPECT_EQ(s.line->points[3].width, 1.f);
}

TEST(SimpleLineRenderer, IgnoresSettersOutsideItsPoints) {
    LineScene s;
    s.line->SetVertexCount(2);
    s.line->SetPosition(-1, {9, 9, 9});
    s.line->SetPosition(2, {9, 9, 9});
    s.line->SetWidth(2, 7.f);
    s.line->SetColor(-3, Colour::Red());
    for (auto& p : s.line->points) {
        EXPECT_EQ(p.position, Vector3());
        EXPECT_EQ(p.width, 1.f);
        EXPECT_EQ(p.color, Colour::White());
    }
}

TEST(SimpleLineRenderer, SpreadsWidthsAndColoursFromTheFirstPointToTheLast) {
    LineScene s;
    s.line->SetVertexCount(3);
    s.line->SetWidth(0.4f, 0.0f);
    s.line->SetColor(Colour{1, 0, 0, 1}, Colour{0, 0, 1, 0});
    EXPECT_FLOAT_EQ(s.line->points[1].width, 0.2f);
    EXPECT_EQ(s.line->points[1].color, (Colour{0.5f, 0, 0.5f, 0.5f}));
    // One point takes the start values (no division by a count of nothing).
    s.line->SetVertexCount(1);
    s.line->SetWidth(0.4f, 0.0f);
    EXPECT_FLOAT_EQ(s.line->points[0].width, 0.4f);
}

TEST(SimpleLineRenderer, BuildsARibbonAcrossTheLineFacingTheCamera) {
    LineScene s;
    s.line->SetVertexCount(3);
    for (int i = 0; i < 3; ++i) s.line->SetPosition(i, {float(i), 0, 0});
    s.line->SetWidth(0.4f, 0.2f);
    s.line->SetColor(Colour::Red(), Colour::White());
    s.t.Frames(1);
    // Along x under a camera looking down z: each point's pair straddles it, −side then +side,
    // half its width away; the last point closes the ribbon with its own width.
    EXPECT_TRUE(Near(s.V(0), {0, -0.2f, 0}));
    EXPECT_TRUE(Near(s.V(1), {0, 0.2f, 0}));
    EXPECT_TRUE(Near(s.V(2), {1, -0.15f, 0}));
    EXPECT_TRUE(Near(s.V(3), {1, 0.15f, 0}));
    EXPECT_TRUE(Near(s.V(4), {2, -0.1f, 0}));
    EXPECT_TRUE(Near(s.V(5), {2, 0.1f, 0}));
    // Normals face the camera, colours are the points'.
    EXPECT_TRUE(Near(s.mesh().vertices[0].normal, Vector3(0, 0, -1)));
    // The closing pair shares the last segment's normal.
    EXPECT_TRUE(Near(s.mesh().vertices[5].normal, (Vector3(0, 0, -10) - Vector3(1, 0, 0)).Normalized()));
    EXPECT_EQ(s.mesh().vertices[0].colour, Colour::Red());
    EXPECT_EQ(s.mesh().vertices[5].colour, Colour::White());
    EXPECT_TRUE(Near(s.mesh().boundsMin, {0, -0.2f, 0}));
    EXPECT_TRUE(Near(s.mesh().boundsMax, {2, 0.2f, 0}));
}

TEST(SimpleLineRenderer, JoinsACornerAlongTheBisectorOnlyWithAHardEdge) {
    // A right-angle corner at (1, 0), seen from far above, so the sides lie in the screen plane.
    for (bool hard : {false, true}) {
        LineScene s({0.5f, 0.5f, -1000});
        s.line->hardEdge = hard;
        s.line->SetVertexCount(3);
        s.line->SetPosition(0, {0, 0, 0});
        s.line->SetPosition(1, {1, 0, 0});
        s.line->SetPosition(2, {1, 1, 0});
        s.t.Frames(1);
        Vector3 offset = s.V(3) - Vector3(1, 0, 0);
        // The second segment runs up, so its own side points left (180°); the first segment's
        // side points up (90°), and their average is 135°.
        EXPECT_LT(AngleFrom(offset, hard ? 135.f : 180.f), 0.5f) << "hardEdge " << hard;
        EXPECT_NEAR(offset.Length(), 0.5f, 1e-3f);
    }
}

TEST(SimpleLineRenderer, PutsItsObjectAtTheOriginUnturnedSoThePointsAreWorldPositions) {
    LineScene s;
    GameObject* holder = s.t.engine.CreateObject("Holder");
    holder->SetLocalPosition({2, 3, 0});
    holder->SetLocalRotation(40);
    s.line->gameObject().SetParent(holder);
    s.line->SetVertexCount(2);
    s.line->SetPosition(0, {-1, 0, 0});
    s.line->SetPosition(1, {1, 0, 0});
    s.t.Frames(1);
    EXPECT_TRUE(Near(s.line->gameObject().position(), {0, 0, 0}));
    EXPECT_NEAR(Quaternion::Angle(s.line->gameObject().orientation(), Quaternion::Identity()), 0.f, 0.01f);
    EXPECT_TRUE(Near(s.V(0), {-1, -0.5f, 0}));
}

TEST(SimpleLineRenderer, IsRebuiltOnlyForCamerasWhoseLayerIsInItsMask) {
    LineScene s;
    s.camera->layer = 3;
    s.line->SetVertexCount(2);
    s.line->SetPosition(1, {1, 0, 0});
    s.line->layerMask = ~(1 << 3);
    s.t.Frames(1);
    EXPECT_EQ(s.V(1), Vector3());   // never built
    s.line->layerMask = 1 << 3;
    s.t.Frames(1);
    EXPECT_TRUE(Near(s.V(1), {0, 0.5f, 0}));
}

TEST(SimpleLineRenderer, KeepsTheRebuildOfTheLastMatchingCameraInSceneOrder) {
    LineScene s;
    GameObject* second = s.t.engine.CreateObject("Side Camera");
    second->SetLocalPosition({0, -10, 0});
    second->AddComponent<Camera>();
    s.line->SetVertexCount(2);
    s.line->SetPosition(1, {1, 0, 0});
    s.t.Frames(2);
    // Seen from below, the ribbon stands up out of the screen: the later camera's build stays.
    EXPECT_TRUE(Near(s.mesh().vertices[0].normal, Vector3(0, -1, 0)));
    EXPECT_TRUE(Near(s.V(1), {0, 0, -0.5f}));
    second->SetActive(false);
    s.t.Frames(1);
    EXPECT_TRUE(Near(s.V(1), {0, 0.5f, 0}));
}
