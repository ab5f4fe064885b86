// Records the player's input as a console script that replays the play exactly: the store it
// began from, the screen, and every touch and key at the frame that saw it.
//
// Feed it from the loop that feeds the engine, with the same arguments as Input's plus `frame`,
// the engine's frameCount() when the event arrives (the frames already run; the next frame sees
// the event). Frames must not go backwards. The replay matches the play when the play ran
// fixed 1/60 s frames and the replay uses the same seed (the script's first line says which).
//
// The script uses `frames N`, `tap X Y` and `key NAME` where they say the same thing, and the
// console's low-level commands otherwise, which queue one event for the next frame without
// advancing: `pointer down|move|up X Y FINGER` in reference pixels (1080 x 1920, origin top
// left) when those map back to the very screen pixel, else `touch down|move|up X Y FINGER` in
// screen pixels (origin bottom left), and `key-down NAME`. A touch one float step off would
// change what the game computes from it, so the recording never rounds a position.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/Input.h"

class Engine;
class ProgressStore;

class InputRecorder {
public:
    /// The screen the positions are measured in, pixels.
    InputRecorder(int screenWidth, int screenHeight);

    /// The store the play starts from: the script erases the replay's store and writes these
    /// keys first, so the replay begins where the player did.
    void StartFrom(const ProgressStore& store);
    /// Records every input event `engine` receives from now on, with its frame number. The
    /// recorder must outlive the engine's input.
    void Attach(Engine& engine);
    /// The store the play ended with: the script ends by checking every key of it, so a replay
    /// that strays says where.
    void EndWith(const ProgressStore& store);
    /// The play ran a named scene instead of scene 0 ("demo").
    void SetScene(std::string name) { m_scene = std::move(name); }
    void SetSeed(uint64_t seed) { m_seed = seed; }
    /// The window changed size; later positions are measured in the new screen.
    void SetScreen(int64_t frame, int width, int height);

    void PointerDown(int64_t frame, int finger, ScreenPoint p);
    void PointerMove(int64_t frame, int finger, ScreenPoint p);
    void PointerUp(int64_t frame, int finger, ScreenPoint p);
    void KeyDown(int64_t frame, Key key);
    /// The mouse wheel turned `lines` over screen pixels `p`.
    void Wheel(int64_t frame, ScreenPoint p, float lines);

    /// The script, running `lastFrame` frames in all (the engine's frame count when the play ended).
    std::string Script(int64_t lastFrame) const;
    /// Writes Script(lastFrame); false with `error` set when the file cannot be written.
    bool Write(const std::string& path, int64_t lastFrame, std::string* error) const;
    size_t eventCount() const { return m_events.size(); }

private:
    struct Event {
        enum Kind { Down, Move, Up, KeyPress, Screen, WheelTurn } kind;
        int64_t frame;
        int finger = 0;
        ReferencePoint reference;
        ScreenPoint screen;
        bool exact = false;   ///< `reference` maps back to exactly `screen`
        Key key = Key::Other;
        int width = 0, height = 0;
        float lines = 0;
    };
    void Add(Event e);
    void AddPointer(Event::Kind kind, int64_t frame, int finger, ScreenPoint p);

    int m_startWidth, m_startHeight;
    Letterbox m_letterbox;
    std::vector<Event> m_events;
    std::string m_storeLines;
    std::string m_endChecks;
    bool m_hasStore = false;
    std::string m_scene;
    uint64_t m_seed = 1;
};
