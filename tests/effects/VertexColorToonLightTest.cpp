/*
 * Checks that a component writes the light's position relative to its own object, times a
 * multiplier, into three material floats as frames run. The values must go to a material instance
 * of its own, so a second mesh starts with the same shared material to reveal a leak.
 */
#include <gtest/gtest.h>
#include <memory>
#include "effects/VertexColorToonLight.h"
#include "platform/Graphics.h"
#include "support/TestEngine.h"

TEST(VertexColorToonLight, FeedsTheLightsOffsetTimesTheMultiplierToTheMeshsOwnMaterial) {
    TestEngine t;
    auto shared = std::make_shared<Material>();
    VertexColorToonLight* toon = nullptr;
    StripMesh* other = nullptr;
    GameObject* light = nullptr;
    t.Load(2, [&](Engine& e) {
        light = e.CreateObject("Light");
        light->SetLocalPosition({2, 1, -1});
        light->AddComponent<Light2D>();
        GameObject* ribbon = e.CreateObject("Ribbon");
        ribbon->SetLocalPosition({0.5f, 0, 0});
        auto* mesh = ribbon->AddComponent<StripMesh>();
        mesh->sharedMaterial = shared;
        other = e.CreateObject("Other")->AddComponent<StripMesh>();
        other->sharedMaterial = shared;
        toon = ribbon->AddComponent<VertexColorToonLight>();
        toon->lig = light;
        toon->ren = mesh;
    });
    t.Frames(1);
    ASSERT_NE(toon->mat, nullptr);
    // Light minus ribbon is (1.5, 1, -1); the default multiplier of 3 makes it (4.5, 3, -3).
    EXPECT_FLOAT_EQ(toon->mat->GetFloat("_LightTweakX"), 4.5f);
    EXPECT_FLOAT_EQ(toon->mat->GetFloat("_LightTweakY"), 3.f);
    EXPECT_FLOAT_EQ(toon->mat->GetFloat("_LightTweakZ"), -3.f);
    // The mesh took an instance of its own: the other mesh's material is untouched.
    EXPECT_NE(toon->mat.get(), shared.get());
    EXPECT_FALSE(other->sharedMaterial->HasFloat("_LightTweakX"));

    // The light now has the ribbon's x, so X must fall to 0: the offset is worked out again after
    // a move, not kept from the first frame.
    light->SetLocalPosition({0.5f, -2, 0});
    toon->distanceMultiplier = 1;
    t.Frames(1);
    EXPECT_FLOAT_EQ(toon->mat->GetFloat("_LightTweakX"), 0.f);
    EXPECT_FLOAT_EQ(toon->mat->GetFloat("_LightTweakY"), -2.f);
}
