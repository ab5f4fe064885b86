// Touches and keys as the components read them, fed by the backend's events.
//
// Positions are screen pixels with the origin at the bottom left, y up. A touch's phase is
// per frame: Began in the frame it landed, then Moved or Stationary, Ended in the frame it
// lifted (a touch that lands and lifts between two frames still shows Began, then Ended).
#pragma once
#include <functional>
#include <string_view>
#include <vector>
#include "platform/Coordinates.h"

enum class TouchPhase { Began, Moved, Stationary, Ended };
// Space, Escape and Enter are the keyboard's; the rest stand for what the desktop's keyboard
// and game controllers ask of the game (the bonuses, moving the focus between buttons, a
// controller's A).
enum class Key { Space, Escape, Enter, Other, Bonus1, Bonus2, Bonus3, Up, Down, Left, Right, Confirm };

/// A key's name in scripts and recordings: "space", "escape", "enter", "other", "1", "2", "3",
/// "up", "down", "left", "right", "confirm".
const char* KeyName(Key key);
/// The key of a name KeyName gives; false for any other word.
bool KeyNamed(std::string_view name, Key& key);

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
    /// A tap where the controls that stand for one (Enter, a controller's A) tap: a touch of its
    /// own finger (kTapFinger) down and up by the next frame. The observer does not see it: a
    /// recording holds the key, whose replay taps again.
    void Tap(ScreenPoint p);
    static constexpr int kTapFinger = 90;
    /// A turn of the mouse wheel over a point: `lines` up (> 0) or down; the UI scrolls the
    /// scroll panel there by the next frame.
    void Wheel(ScreenPoint p, float lines);
    struct WheelTurn { ScreenPoint at; float lines; };
    const std::vector<WheelTurn>& wheelTurns() const { return m_wheel; }
    void SetScreen(int width, int height) { m_letterbox = Letterbox::For(width, height); }
    /// How this screen's pixels map to the reference screen.
    const Letterbox& letterbox() const { return m_letterbox; }

    /// Sees every event as it arrives (the input recorder). Kind: 0 down, 1 move, 2 up, 3 key,
    /// 4 wheel (its lines in `lines`).
    struct Observed { int kind; int fingerId; ScreenPoint screenPixels; Key key; float lines = 0; };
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
    std::vector<WheelTurn> m_wheel, m_wheelQueued;
    Letterbox m_letterbox = Letterbox::For(1080, 1920);
};
