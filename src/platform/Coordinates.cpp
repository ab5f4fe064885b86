/*
 * Fits the reference field into a given screen and turns the engine's main camera into a view,
 * which supplies the numbers the point conversions work with.
 */
#include "platform/Coordinates.h"
#include <algorithm>
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"

Letterbox Letterbox::For(int w, int h) {
    Letterbox l;
    l.screenWidth = w > 0 ? w : 1;
    l.screenHeight = h > 0 ? h : 1;
    // The smaller ratio fits both ways: 1080 × 2400 gives min(1, 1.25) = 1, offsetX 0 and offsetY
    // (2400 - 1920) / 2 = 240.
    l.scale = std::min(float(l.screenWidth) / kReferenceWidth, float(l.screenHeight) / kReferenceHeight);
    l.offsetX = (float(l.screenWidth) - kReferenceWidth * l.scale) * 0.5f;
    l.offsetY = (float(l.screenHeight) - kReferenceHeight * l.scale) * 0.5f;
    return l;
}

CameraView CameraView::Main(Engine& e) {
    float size = 5;
    Vector2 centre;
    if (GameObject* cam = e.mainCamera()) {
        if (auto* c = cam->GetComponent<Camera>()) size = c->orthographicSize;
        centre = cam->position().xy();
    }
    return Of(centre, size);
}
