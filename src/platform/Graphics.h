// What the world shows: sprites, sprite renderers, the orthographic camera, lights, strips.
// Headless runs keep all of it as data; the desktop renderer draws it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Math.h"

/// A picture region the renderers can draw. Owned by the content's sprite library.
class Sprite {
public:
    std::string name;
    ImageRef image;                 ///< decoded when first drawn
    float pixelsPerUnit = 100;      ///< image pixels per world unit at scale 1
    Vector2 pivot{0.5f, 0.5f};      ///< 0…1 inside the picture, from bottom left
    /// Nine-slice border in image pixels (left, bottom, right, top); 0 = stretch the whole.
    float border[4] = {0, 0, 0, 0};
};

class SpriteRenderer : public Component {
public:
    const Sprite* sprite = nullptr;
    Colour color = Colour::White();
    int sortingOrder = 0;
    /// Drawn size in world units before the object's scale; (0, 0) = the sprite's own size.
    Vector2 size;
    bool additive = false;
    const ClassInfo& Info() const override;
    std::unique_ptr<Component> Clone() const override { return CopyOf(*this); }
};

/// The orthographic camera; the main one, the one the renderer draws through, is the object
/// tagged "MainCamera". It looks along +z: depth moves nothing on screen, but camera-facing meshes
/// turn towards its position. Other cameras only give such meshes a position to face.
class Camera : public Component {
public:
    float orthographicSize = 5;     ///< half the view's height, world units
    Colour background = Colour::Hex(0x101020);
    /// The camera's layer, 0…31: a mesh's layer mask holds the bits of the cameras that draw it.
    int layer = 0;
    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;
    const ClassInfo& Info() const override;
    /// Whether `layerMask` holds this camera's bit; a layer outside 0…31 is in no mask.
    bool SeesLayerMask(int32_t layerMask) const {
        return layer >= 0 && layer < 32 && (uint32_t(layerMask) >> uint32_t(layer) & 1u) != 0;
    }
};

/// A soft additive glow around its object.
class Light2D : public Component {
public:
    Colour color = Colour::White();
    float intensity = 1;
    float radius = 1;               ///< world units
    int sortingOrder = 0;
    const ClassInfo& Info() const override;
    std::unique_ptr<Component> Clone() const override { return CopyOf(*this); }
};

/// What a mesh is drawn with: a picture, how it repeats and scrolls over the texture
/// coordinates, the blend, and named numbers that effects feed to it.
class Material {
public:
    const Sprite* texture = nullptr;
    /// Tiling: texture coordinates are multiplied by this, then shifted by `textureOffset`.
    /// Coordinates beyond 0…1 repeat the picture.
    Vector2 textureScale{1, 1};
    Vector2 textureOffset;
    bool additive = true;

    void SetFloat(std::string_view name, float value);
    /// 0 for a name never set.
    float GetFloat(std::string_view name) const;
    bool HasFloat(std::string_view name) const;

private:
    std::vector<std::pair<std::string, float>> m_floats;   // a handful per material
};

/// Triangles with per-vertex colour and texture coordinates, in world units. With a material the
/// picture, its tiling and offset and the blend come from the material instead of `texture` and
/// `additive`.
class StripMesh : public Component {
public:
    /// `normal` is kept for effects that light the mesh; the flat renderer does not read it.
    struct Vertex { Vector3 position; Colour colour; Vector2 uv; Vector3 normal; };
    std::vector<Vertex> vertices;
    std::vector<int> indices;       ///< three per triangle
    const Sprite* texture = nullptr;
    int sortingOrder = 0;
    bool additive = true;
    bool worldSpace = true;         ///< false: vertices are relative to the object
    /// The material as shared with other meshes (none: `texture` and `additive`).
    std::shared_ptr<Material> sharedMaterial;
    /// The box around the vertices, in the vertices' own space (RecalculateBounds).
    Vector3 boundsMin, boundsMax;

    /// This mesh's own material: a copy of the shared one (or a fresh one) made on first use,
    /// so that changing it leaves the other meshes alone. It becomes the shared material.
    Material& OwnMaterial();
    void RecalculateBounds();
    /// Empties the mesh: no vertices, no triangles.
    void Clear();
    const ClassInfo& Info() const override;
    std::unique_ptr<Component> Clone() const override;

private:
    bool m_ownMaterial = false;
};
