// Feeds a light's position, relative to this object, to a mesh's own material as the numbers
// "_LightTweakX", "_LightTweakY" and "_LightTweakZ" (each offset × `distanceMultiplier`), for a
// look that shades the mesh from the light's side.
#pragma once
#include <memory>
#include "platform/Component.h"

class Material;
class StripMesh;

class VertexColorToonLight : public Component {
public:
    GameObject* lig = nullptr;       ///< the light whose position is fed
    StripMesh* ren = nullptr;        ///< the mesh whose material receives it
    float distanceMultiplier = 3;
    std::shared_ptr<Material> mat;   ///< `ren`'s own material, taken when the component starts

    void Start() override;
    void Update() override;
    const ClassInfo& Info() const override;
    std::unique_ptr<Component> Clone() const override { return CopyOf(*this); }
    void AfterCopy(const CopyMap& map) override;
};
