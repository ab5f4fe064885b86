// What the world shows: sprites, sprite renderers, the orthographic camera, lights, strips.
// Headless runs keep all of it as data; the desktop renderer draws it.
#pragma once
#include <string>
#include <vector>
#include "platform/Component.h"
#include "platform/Math.h"

struct Image;

/// A picture region the renderers can draw. Owned by the content's sprite library.
class Sprite {
public:
    std::string name;
    const Image* image = nullptr;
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
};

/// The orthographic camera; the main one is the object tagged "MainCamera".
class Camera : public Component {
public:
    float orthographicSize = 5;     ///< half the view's height, world units
    Colour background = Colour::Hex(0x101020);
    const ClassInfo& Info() const override;
};

/// A soft additive glow around its object.
class Light2D : public Component {
public:
    Colour color = Colour::White();
    float intensity = 1;
    float radius = 1;               ///< world units
    int sortingOrder = 0;
    const ClassInfo& Info() const override;
};

/// Triangles with per-vertex colour and texture coordinates, in world units.
class StripMesh : public Component {
public:
    struct Vertex { Vector3 position; Colour colour; Vector2 uv; };
    std::vector<Vertex> vertices;
    std::vector<int> indices;       ///< three per triangle
    const Sprite* texture = nullptr;
    int sortingOrder = 0;
    bool additive = true;
    bool worldSpace = true;         ///< false: vertices are relative to the object
    const ClassInfo& Info() const override;
};
