// Builds the engine's own full-screen overlays (the test-mode video, alert dialogs) out of
// ordinary engine objects: a Canvas that survives scene loads, a cover that swallows every tap
// below it, rounded panels, labels and buttons. The engine wakes them at its next start batch.
#pragma once
#include <functional>
#include <string>
#include "platform/Coordinates.h"

class Button;
class Engine;
class GameObject;
class Sprite;
class TextLabel;
class UIImage;

class OverlayBuilder {
public:
    explicit OverlayBuilder(Engine& engine) : m_engine(engine) {}

    /// A canvas above the game with a dark cover over the whole screen.
    GameObject* Canvas(const std::string& name, int sortingOrder, Colour cover);
    /// A rounded panel; positions are canvas-local: reference pixels from the parent's centre, y up.
    UIImage* Panel(GameObject* parent, const std::string& name, CanvasPoint at, Vector2 size, Colour colour);
    TextLabel* Label(GameObject* parent, const std::string& name, const std::string& text, CanvasPoint at,
                     Vector2 size, float fontSize, Colour colour, bool bold = true);
    Button* AddButton(GameObject* parent, const std::string& name, const std::string& title, CanvasPoint at,
                      Vector2 size, Colour colour, std::string handler, std::function<void()> onClick,
                      float fontSize = 0);   ///< reference pixels; 0: sized from the button's height

    /// A white rounded rectangle, nine-sliced; lives for the whole process.
    static const Sprite* RoundedSprite();
    /// A white disc (for round buttons and the test video's ball); lives for the whole process.
    static const Sprite* DiscSprite();

private:
    GameObject* Element(GameObject* parent, const std::string& name, CanvasPoint at, Vector2 size);
    Engine& m_engine;
};
