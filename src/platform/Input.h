// Touches and keys as the components read them, fed by the backend's events.
//
// Positions are screen pixels with the origin at the bottom left, y up. A touch's phase is
// per frame: Began in the frame it landed, then Moved or Stationary, Ended in the frame it
// lifted (a touch that lands and lifts between two frames still shows Began, then Ended).
#pragma once
#include <functional>
#include <vector>
#include "platform/Coordinates.h"

enum class TouchPhase { Began, Moved, Stationary, Ended };
enum class Key { Space, Escape, Enter, Other };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    ScreenPoint position;
};

class Input {
public:
    // Component side (static: the current engine's input).
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetKeyDown(Key key);

    // Backend side: events between frames.
    void PointerDown(int fingerId, ScreenPoint p);
    void PointerMove(int fingerId, ScreenPoint p);
    void PointerUp(int fingerId, ScreenPoint p);
    void KeyDown(Key key);
    void SetScreen(int width, int height) { m_letterbox = Letterbox::For(width, height); }
    /// How this screen's pixels map to the reference screen.
    const Letterbox& letterbox() const { return m_letterbox; }

    /// Sees every event as it arrives (the input recorder). Kind: 0 down, 1 move, 2 up, 3 key.
    struct Observed { int kind; int fingerId; ScreenPoint screenPixels; Key key; };
    std::function<void(const Observed&)> observer;

    /// Engine side: turns the queued events into this frame's touches and keys.
    void BeginFrame();
    const std::vector<Touch>& touches() const { return m_touches; }
    bool KeyWentDown(Key key) const;

private:
    struct Event { enum Kind { Down, Move, Up } kind; int finger; ScreenPoint pos; };
    std::vector<Event> m_events;
    std::vector<Touch> m_touches;
    std::vector<Key> m_keysDown, m_keysQueued;
    Letterbox m_letterbox = Letterbox::For(1080, 1920);
};
