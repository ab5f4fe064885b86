/*
 * Start gives the mesh a material of its own, and Update writes the scaled light offset into it
 * every frame. Without a mesh or a light, Update does nothing.
 */
#include "effects/VertexColorToonLight.h"
#include "platform/Graphics.h"

const ClassInfo& VertexColorToonLight::Info() const {
    static const ClassInfo info{"VertexColorToonLight", 0,
        {Field("lig", &VertexColorToonLight::lig), Field("distanceMultiplier", &VertexColorToonLight::distanceMultiplier)}, {}};
    return info;
}

void VertexColorToonLight::AfterCopy(const CopyMap& map) {
    ren = map(ren);
    mat.reset();   // the copy takes its own mesh's material when it starts
}

void VertexColorToonLight::Start() {
    if (ren) {
        // Must come before the material is taken, or Update would write into one that other meshes
        // share.
        ren->OwnMaterial();
        mat = ren->sharedMaterial;
    } else {
        ReportOnce("ren is not set in the scene");
    }
}

void VertexColorToonLight::Update() {
    GameObject* light = Ref(lig);
    if (!light || !mat) return;
    Vector3 d = (light->position() - gameObject().position()) * distanceMultiplier;
    mat->SetFloat("_LightTweakX", d.x);
    mat->SetFloat("_LightTweakY", d.y);
    mat->SetFloat("_LightTweakZ", d.z);
}
