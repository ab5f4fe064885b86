/*
 * Keeps a line as a list of points and turns it into a camera-facing strip when a camera is about
 * to render. SetVertexCount must come first: it sizes the points, indices and texture coordinates,
 * and the other setters only edit points that exist. Those edits reach the mesh in RebuildFor,
 * which OnWillRender calls for each matching camera. Being enabled puts the component on the
 * engine's camera-facing list, and it must leave that list before it dies.
 */
#include "effects/SimpleLineRenderer.h"
#include <algorithm>
#include "platform/Engine.h"
#include "platform/Graphics.h"

const ClassInfo& SimpleLineRenderer::Info() const {
    static const ClassInfo info{"SimpleLineRenderer", 0,
        {Field("layerMask", &SimpleLineRenderer::layerMask), Field("hardEdge", &SimpleLineRenderer::hardEdge),
         Field("currentVertexPointCount", &SimpleLineRenderer::currentVertexPointCount)}, {}};
    return info;
}

void SimpleLineRenderer::Awake() {
    cacheTransform = &gameObject();
    Mesh();
}

void SimpleLineRenderer::OnEnable() { engine().AddToList(Engine::ListKind::CameraFacing, this); }
void SimpleLineRenderer::OnDisable() { engine().RemoveFromList(Engine::ListKind::CameraFacing, this); }
SimpleLineRenderer::~SimpleLineRenderer() {
    // The engine may already be gone during teardown, so it is checked before the list is touched.
    if (Engine::HasCurrent()) Engine::Current().RemoveFromList(Engine::ListKind::CameraFacing, this);
}

std::unique_ptr<Component> SimpleLineRenderer::Clone() const { return CopyOf(*this); }
void SimpleLineRenderer::AfterCopy(const CopyMap& map) {
    mesh = map(mesh);
    cacheTransform = map(cacheTransform);
}

StripMesh& SimpleLineRenderer::Mesh() {
    if (!mesh) {
        mesh = GetComponent<StripMesh>();
        if (!mesh) mesh = gameObject().AddComponent<StripMesh>();
        // The rebuild writes vertices in this object's own space, so the mesh must not treat them
        // as world positions.
        mesh->worldSpace = false;
    }
    return *mesh;
}

float SimpleLineRenderer::Along(int i) const {
    int count = int(points.size());
    return count > 1 ? float(i) / float(count - 1) : 0.f;
}

void SimpleLineRenderer::SetVertexCount(int count) {
    count = std::max(count, 0);
    // An unchanged count returns at once, so calling this every frame is cheap and leaves the
    // points alone.
    if (count == currentVertexPointCount) return;
    currentVertexPointCount = count;
    StripMesh& m = Mesh();
    m.Clear();
    // Surviving points keep their values and new ones start white with width 1. This must precede
    // the texture loop, because Along divides by points.size().
    points.resize(size_t(count));

    const size_t n = size_t(count);
    StripMesh::Vertex zero{{}, Colour{0, 0, 0, 0}, {}, {}};
    m.vertices.assign(2 * n, zero);

    triangles.assign(6 * n, 0);
    // Each quad joins the vertex pairs of two neighbouring points: i = 0 gives triangles 0, 1, 2
    // and 1, 3, 2, wound the same way. Three points stop the loop after i = 2, giving two quads;
    // the unused last group is all index 0 and covers no area.
    for (int i = 0, group = 0; i < 2 * count - 3; i += 2, group += 6) {
        const int quad[6] = {i, i + 1, i + 2, i + 1, i + 3, i + 2};
        std::copy(quad, quad + 6, triangles.begin() + group);
    }

    uvs.assign(2 * n, Vector2{});
    for (int j = 0; j < count; ++j) {
        float t = Along(j);
        uvs[size_t(2 * j)] = {t, 0};
        uvs[size_t(2 * j + 1)] = {t, 1};
    }
}

void SimpleLineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && size_t(index) < points.size()) points[size_t(index)].position = position;
}

void SimpleLineRenderer::SetWidth(float startWidth, float endWidth) {
    for (size_t i = 0; i < points.size(); ++i) points[i].width = Lerp(startWidth, endWidth, Along(int(i)));
}

void SimpleLineRenderer::SetWidth(int index, float width) {
    if (index >= 0 && size_t(index) < points.size()) points[size_t(index)].width = width;
}

void SimpleLineRenderer::SetColor(Colour a, Colour b) {
    for (size_t i = 0; i < points.size(); ++i) {
        float t = Along(int(i));
        points[i].color = {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
    }
}

void SimpleLineRenderer::SetColor(int index, Colour color) {
    if (index >= 0 && size_t(index) < points.size()) points[size_t(index)].color = color;
}

void SimpleLineRenderer::OnWillRender(const Camera& camera) {
    // Each rebuild overwrites the same mesh, so its contents suit only the camera it was last
    // built for.
    if (camera.SeesLayerMask(layerMask)) RebuildFor(camera.gameObject().position());
}

void SimpleLineRenderer::RebuildFor(Vector3 cameraWorld) {
    StripMesh& m = Mesh();
    GameObject& self = cacheTransform ? *cacheTransform : gameObject();
    // The reset must come before the camera is transformed, so that c and the points share one
    // space.
    self.SetPosition({0, 0, 0});
    self.SetOrientation(Quaternion::Identity());
    const Vector3 c = self.InverseTransformPoint(cameraWorld);

    const int count = int(points.size());
    // The vertex arrays follow the point count; a mesh cleared elsewhere gets them back.
    if (m.vertices.size() != 2 * points.size()) m.vertices.assign(2 * points.size(), StripMesh::Vertex{{}, {0, 0, 0, 0}, {}, {}});
    auto put = [&](int v, Vector3 p, Vector3 normal, Colour colour) {
        StripMesh::Vertex& out = m.vertices[size_t(v)];
        out.position = p;
        out.normal = normal;
        out.colour = colour;
    };
    Vector3 prevSide;
    for (int i = 0; i + 1 < count; ++i) {
        const Vertex& p = points[size_t(i)];
        const Vertex& q = points[size_t(i + 1)];
        Vector3 toCam = (c - p.position).Normalized();
        Vector3 dir = q.position - p.position;
        // Perpendicular to both the segment and the view direction, so the ribbon shows its flat
        // side to the camera.
        Vector3 side = Vector3::Cross(dir, toCam).Normalized();
        Vector3 offset;
        if (hardEdge) {
            // Averages the two directions at a joint: sides (0, 1) and (1, 0) give an offset along
            // (0.71, 0.71). The first segment has no predecessor and uses its own side.
            offset = (prevSide + side).Normalized() * (p.width / 2);
            prevSide = side;
        } else {
            offset = side.Normalized() * (p.width / 2);
        }
        put(2 * i, p.position - offset, toCam, p.color);
        put(2 * i + 1, p.position + offset, toCam, p.color);
        // Each pass writes only its segment's start, so the last one also writes the end point,
        // with that point's own width and colour. A single point never enters the loop and stays
        // invisible.
        if (i + 2 == count) {
            Vector3 end = side * (q.width / 2);
            put(2 * i + 2, q.position - end, toCam, q.color);
            put(2 * i + 3, q.position + end, toCam, q.color);
        }
    }
    // Copied on every rebuild because put leaves uv alone and the vertices may just have been
    // recreated blank.
    for (size_t v = 0; v < m.vertices.size() && v < uvs.size(); ++v) m.vertices[v].uv = uvs[v];
    m.indices = triangles;
    m.RecalculateBounds();
}
