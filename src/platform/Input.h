// Touches and keys as the components read them, fed by the backend's events.
//
// Positions are screen pixels with the origin at the bottom left, y up. A touch's phase is
// per frame: Began in the frame it landed, then Moved or Stationary, Ended in the frame it
// lifted (a touch that lands and lifts between two frames still shows Began, then Ended).
#pragma once
#include <functional>
#include <vector>
#include "platform/Math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended };
enum class Key { Space, Escape, Other };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;   ///< screen pixels, origin bottom left
};

/// How the 9:16 field sits in a screen of any size: centred, scaled to fit, bars around it.
struct Letterbox {
    static constexpr float kReferenceWidth = 1080.f, kReferenceHeight = 1920.f;
    int screenWidth = 1080, screenHeight = 1920;
    float scale = 1, offsetX = 0, offsetY = 0;   // reference → screen pixels

    static Letterbox For(int screenWidth, int screenHeight);
    /// Screen pixel (origin bottom left) → reference point (origin top left, y down).
    Vector2 ToReference(Vector2 screen) const;
    /// Reference point (origin top left) → screen pixel (origin bottom left).
    Vector2 ToScreen(Vector2 reference) const;
};

class Input {
public:
    // Component side (static: the current engine's input).
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetKeyDown(Key key);

    // Backend side: events between frames.
    void PointerDown(int fingerId, Vector2 screenPixels);
    void PointerMove(int fingerId, Vector2 screenPixels);
    void PointerUp(int fingerId, Vector2 screenPixels);
    void KeyDown(Key key);
    void SetScreen(int width, int height) { m_letterbox = Letterbox::For(width, height); }
    const Letterbox& letterbox() const { return m_letterbox; }

    /// Sees every event as it arrives (the input recorder). Kind: 0 down, 1 move, 2 up, 3 key.
    struct Observed { int kind; int fingerId; Vector2 screenPixels; Key key; };
    std::function<void(const Observed&)> observer;

    /// Engine side: turns the queued events into this frame's touches and keys.
    void BeginFrame();
    const std::vector<Touch>& touches() const { return m_touches; }
    bool KeyWentDown(Key key) const;

private:
    struct Event { enum Kind { Down, Move, Up } kind; int finger; Vector2 pos; };
    std::vector<Event> m_events;
    std::vector<Touch> m_touches;
    std::vector<Key> m_keysDown, m_keysQueued;
    Letterbox m_letterbox = Letterbox::For(1080, 1920);
};
