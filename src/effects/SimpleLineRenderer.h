// A ribbon through a list of points that always faces the camera: a strip mesh of two vertices
// per point (one on each side of the line), rebuilt for every camera whose layer bit is in
// `layerMask`, after the frame's per-frame work (Engine: OnWillRender).
//
// Mesh layout for n points: 2n vertices (point i owns 2i and 2i+1), each with a normal, a
// colour and texture coordinates (u along the line from 0 to 1, v 0 and 1 across it), and 6n
// triangle indices: n − 1 quads, the last group of six left at 0.
//
// The rebuild puts its own object at the world's origin without rotation, so the points are
// world positions: give it an object of its own (a child of the thing it follows).
#pragma once
#include <cstdint>
#include <vector>
#include "platform/Component.h"
#include "platform/Math.h"

class StripMesh;

class SimpleLineRenderer : public Component {
public:
    /// One point of the line.
    struct Vertex {
        Vector3 position;                  ///< world units
        Colour color = Colour::White();
        float width = 1;                   ///< world units across the ribbon
    };

    /// Cameras whose layer bit is in the mask draw the line; all bits by default.
    int32_t layerMask = -1;
    /// Joins segments along the average of the neighbouring sides instead of each segment's own.
    bool hardEdge = false;

    StripMesh* mesh = nullptr;             ///< on this object, made when the component is created
    std::vector<int> triangles;
    std::vector<Vector2> uvs;
    std::vector<Vertex> points;            ///< in drawing order
    int currentVertexPointCount = 0;
    GameObject* cacheTransform = nullptr;  ///< this object

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~SimpleLineRenderer() override;
    void OnWillRender(const Camera& camera) override;
    const ClassInfo& Info() const override;
    std::unique_ptr<Component> Clone() const override;
    void AfterCopy(const CopyMap& map) override;

    /// Resizes the line to `count` points and rebuilds the index and texture arrays.
    void SetVertexCount(int count);
    /// Indexes outside the line are ignored by every setter.
    void SetPosition(int index, Vector3 position);
    /// Point i gets lerp(start, end, i / (count − 1)).
    void SetWidth(float startWidth, float endWidth);
    void SetWidth(int index, float width);
    void SetColor(Colour startColor, Colour endColor);
    void SetColor(int index, Colour color);
    /// The mesh as seen from a camera at `cameraWorld` (what each camera's rebuild does).
    void RebuildFor(Vector3 cameraWorld);

private:
    StripMesh& Mesh();
    /// i / (count − 1), 0 for a line of one point.
    float Along(int i) const;
};
