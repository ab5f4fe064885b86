/*
 * Drawable components keep their data here and describe selected fields by name through Info().
 * Cameras additionally enter an engine list while enabled. Strip meshes may share a material until
 * OwnMaterial() gives them a separate one, and cloning preserves that separation.
 */
#include "platform/Graphics.h"
#include <algorithm>
#include "platform/Engine.h"

const ClassInfo& SpriteRenderer::Info() const {
    // Built on the first call and shared by all instances, so the returned reference stays valid.
    static const ClassInfo info{"SpriteRenderer", 0,
        {Field("sprite", &SpriteRenderer::sprite), Field("color", &SpriteRenderer::color),
         Field("sortingOrder", &SpriteRenderer::sortingOrder)}, {}};
    return info;
}
const ClassInfo& Camera::Info() const {
    static const ClassInfo info{"Camera", 0, {Field("orthographicSize", &Camera::orthographicSize), Field("layer", &Camera::layer)}, {}};
    return info;
}
void Camera::OnEnable() { engine().AddToList(Engine::ListKind::Cameras, this); }
void Camera::OnDisable() { engine().RemoveFromList(Engine::ListKind::Cameras, this); }
Camera::~Camera() {
    // Covers a camera destroyed without OnDisable having run; the check allows for destruction
    // when no engine is current.
    if (Engine::HasCurrent()) Engine::Current().RemoveFromList(Engine::ListKind::Cameras, this);
}
const ClassInfo& Light2D::Info() const {
    static const ClassInfo info{"Light2D", 0, {Field("intensity", &Light2D::intensity), Field("radius", &Light2D::radius)}, {}};
    return info;
}
const ClassInfo& StripMesh::Info() const {
    static const ClassInfo info{"StripMesh", 0, {Field("sortingOrder", &StripMesh::sortingOrder)}, {}};
    return info;
}

void Material::SetFloat(std::string_view name, float value) {
    // A linear search keeps one entry per name: setting an existing name overwrites its value.
    for (auto& [n, v] : m_floats)
        if (n == name) { v = value; return; }
    m_floats.emplace_back(std::string(name), value);
}
float Material::GetFloat(std::string_view name) const {
    for (auto& [n, v] : m_floats)
        if (n == name) return v;
    return 0;
}
bool Material::HasFloat(std::string_view name) const {
    return std::any_of(m_floats.begin(), m_floats.end(), [&](auto& f) { return f.first == name; });
}

Material& StripMesh::OwnMaterial() {
    // The copy is made once. A mesh whose material was cleared gets a fresh one even if it owned
    // one before, so the dereference below is valid.
    if (!m_ownMaterial || !sharedMaterial) {
        sharedMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
        m_ownMaterial = true;
    }
    return *sharedMaterial;
}

void StripMesh::RecalculateBounds() {
    if (vertices.empty()) { boundsMin = boundsMax = {}; return; }
    // Starting from the first vertex rather than zero keeps the origin out of the box: x values 3
    // and 5 give 3 to 5, not 0 to 5.
    boundsMin = boundsMax = vertices.front().position;
    for (const Vertex& v : vertices) {
        boundsMin = {std::min(boundsMin.x, v.position.x), std::min(boundsMin.y, v.position.y), std::min(boundsMin.z, v.position.z)};
        boundsMax = {std::max(boundsMax.x, v.position.x), std::max(boundsMax.y, v.position.y), std::max(boundsMax.z, v.position.z)};
    }
}

void StripMesh::Clear() {
    // Material, texture and sorting order stay as they were.
    vertices.clear();
    indices.clear();
    boundsMin = boundsMax = {};
}

std::unique_ptr<Component> StripMesh::Clone() const {
    // The member-wise copy shares the material pointer and also copies the ownership flag, so
    // OwnMaterial() on the clone would otherwise hand out the original's material.
    auto copy = std::make_unique<StripMesh>(*this);
    // A copy that owned its material gets an instance of its own too.
    if (m_ownMaterial && sharedMaterial) copy->sharedMaterial = std::make_shared<Material>(*sharedMaterial);
    return copy;
}
