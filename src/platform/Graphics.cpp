#include "platform/Graphics.h"

const ClassInfo& SpriteRenderer::Info() const {
    static const ClassInfo info{"SpriteRenderer", 0,
        {Field("sprite", &SpriteRenderer::sprite), Field("color", &SpriteRenderer::color),
         Field("sortingOrder", &SpriteRenderer::sortingOrder)}, {}};
    return info;
}
const ClassInfo& Camera::Info() const {
    static const ClassInfo info{"Camera", 0, {Field("orthographicSize", &Camera::orthographicSize)}, {}};
    return info;
}
const ClassInfo& Light2D::Info() const {
    static const ClassInfo info{"Light2D", 0, {Field("intensity", &Light2D::intensity), Field("radius", &Light2D::radius)}, {}};
    return info;
}
const ClassInfo& StripMesh::Info() const {
    static const ClassInfo info{"StripMesh", 0, {Field("sortingOrder", &StripMesh::sortingOrder)}, {}};
    return info;
}
