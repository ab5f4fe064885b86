/*
 * Collects input events with their frame numbers and writes them out as a console script that
 * plays them again. The pointer, key, wheel and screen calls go through Add, which keeps the list
 * in frame order; Script then walks it frame by frame, using short commands where they mean the
 * same and one command per event elsewhere. The store's contents are turned to text when StartFrom
 * and EndWith are called, so the store may change afterwards.
 */
#include "automation/Recorder.h"
#include "platform/Engine.h"
#include <cmath>
#include <fstream>
#include <limits>
#include "automation/ConsoleInspector.h"
#include "store/ProgressStore.h"

namespace {
// The reference coordinate whose mapping back gives exactly `screen`, when there is one: the
// mapping's rounding can make ToReference land a float step off, or skip the pixel altogether.
float Exact(float first, float screen, float (*back)(const Letterbox&, float), const Letterbox& lb) {
    // Tries the neighbouring floats nearest first, one step up and one step down, for at most 64
    // steps each way. If none maps back, the first guess is returned and AddPointer finds the
    // mismatch.
    if (back(lb, first) == screen) return first;
    float up = first, down = first;
    for (int k = 0; k < 64; ++k) {
        up = std::nextafter(up, std::numeric_limits<float>::infinity());
        if (back(lb, up) == screen) return up;
        down = std::nextafter(down, -std::numeric_limits<float>::infinity());
        if (back(lb, down) == screen) return down;
    }
    return first;
}
float BackX(const Letterbox& lb, float x) { return lb.ToScreen(ReferencePoint{x, 0}).x; }
float BackY(const Letterbox& lb, float y) { return lb.ToScreen(ReferencePoint{0, y}).y; }

template <class Space> std::string Numbers(SpacePoint<Space> p) {
    return ConsoleInspector::FloatText(p.x) + " " + ConsoleInspector::FloatText(p.y);
}

// The numbers are those of Event's Down, Move and Up, so their order in the enum matters.
const char* PointerKind(int kind) { return kind == 0 ? "down" : kind == 1 ? "move" : "up"; }
}  // namespace

// The starting size is kept apart from the letterbox, which SetScreen replaces, because the script
// must open with it.
InputRecorder::InputRecorder(int screenWidth, int screenHeight)
    : m_startWidth(screenWidth), m_startHeight(screenHeight), m_letterbox(Letterbox::For(screenWidth, screenHeight)) {}

void InputRecorder::StartFrom(const ProgressStore& store) {
    // Set even when the store has no keys, so the script still erases the replay's store.
    m_hasStore = true;
    m_storeLines.clear();
    for (const auto& e : store.Dump()) {
        m_storeLines += "store set " + ConsoleInspector::Quote(e.key);
        if (e.type == ProgressStore::Type::Int) m_storeLines += " int " + std::to_string(e.intValue) + "\n";
        else m_storeLines += " float " + ConsoleInspector::FloatText(e.floatValue) + "\n";
    }
}

void InputRecorder::EndWith(const ProgressStore& store) {
    m_endChecks.clear();
    for (const auto& e : store.Dump())
        m_endChecks += "expect store " + ConsoleInspector::Quote(e.key) + " " +
                       (e.type == ProgressStore::Type::Int ? std::to_string(e.intValue) : ConsoleInspector::FloatText(e.floatValue)) +
                       "\n";
}

// A late event takes the frame of the one before it: after one at 120, an event for 118 is filed
// at 120. Script groups neighbours by frame and counts on this order.
void InputRecorder::Add(Event e) {
    if (!m_events.empty() && e.frame < m_events.back().frame) e.frame = m_events.back().frame;
    if (e.frame < 0) e.frame = 0;
    m_events.push_back(e);
}

void InputRecorder::Wheel(int64_t frame, ScreenPoint p, float lines) {
    Event e{Event::WheelTurn, frame};
    e.screen = p;
    e.lines = lines;
    Add(e);
}

void InputRecorder::SetScreen(int64_t frame, int width, int height) {
    // Replaced before the event is made, which stores the letterbox's own size rather than the
    // arguments.
    m_letterbox = Letterbox::For(width, height);
    Event e{Event::Screen, frame};
    e.width = m_letterbox.screenWidth;
    e.height = m_letterbox.screenHeight;
    Add(e);
}

void InputRecorder::AddPointer(Event::Kind kind, int64_t frame, int finger, ScreenPoint s) {
    ReferencePoint r = m_letterbox.ToReference(s);
    Event e{kind, frame};
    e.finger = finger;
    e.reference = {Exact(r.x, s.x, BackX, m_letterbox), Exact(r.y, s.y, BackY, m_letterbox)};
    e.screen = s;
    // Both axes must come back exactly; otherwise Script falls back to the `touch` form with the
    // screen pixels, which is why both positions are stored.
    e.exact = m_letterbox.ToScreen(e.reference) == s;
    Add(e);
}

void InputRecorder::PointerDown(int64_t frame, int finger, ScreenPoint s) { AddPointer(Event::Down, frame, finger, s); }
void InputRecorder::PointerMove(int64_t frame, int finger, ScreenPoint s) { AddPointer(Event::Move, frame, finger, s); }
void InputRecorder::PointerUp(int64_t frame, int finger, ScreenPoint s) { AddPointer(Event::Up, frame, finger, s); }

void InputRecorder::KeyDown(int64_t frame, Key key) {
    Event e{Event::KeyPress, frame};
    e.key = key;
    Add(e);
}

std::string InputRecorder::Script(int64_t lastFrame) const {
    std::string s;
    s += "# Recorded input. Replay: zorblet --headless --script FILE --seed " + std::to_string(m_seed) + "\n";
    s += "#   pointer down|move|up X Y FINGER   one touch event for the next frame (reference pixels,\n";
    s += "#                                     1080 x 1920, origin top left); advances no frame\n";
    s += "#   touch down|move|up X Y FINGER     the same in screen pixels (origin bottom left)\n";
    s += "#   key-down NAME                     one key event for the next frame; advances no frame\n";
    s += "#   tap X Y                           pointer down, a frame, pointer up, a frame\n";
    s += "#   key NAME                          key-down, then a frame\n";
    s += "#   wheel X Y LINES                   the mouse wheel turned over screen pixels X Y\n";
    s += "#   frames N                          N frames of 1/60 s\n";
    if (m_hasStore) s += "store erase-all\n" + m_storeLines;
    s += "screen " + std::to_string(m_startWidth) + " " + std::to_string(m_startHeight) + "\n";
    if (!m_scene.empty()) s += "scene " + ConsoleInspector::Quote(m_scene) + "\n";

    int64_t now = 0;   // frames the replay has run
    // Emits just the gap: at frame 10, runTo(14) writes `frames 4`. A frame already reached writes
    // nothing.
    auto runTo = [&](int64_t frame) {
        if (frame > now) s += "frames " + std::to_string(frame - now) + "\n";
        if (frame > now) now = frame;
    };
    size_t i = 0, n = m_events.size();
    while (i < n) {
        int64_t f = m_events[i].frame;
        size_t j = i;
        while (j < n && m_events[j].frame == f) ++j;
        runTo(f);
        const Event& e = m_events[i];
        size_t k = j;
        while (k < n && m_events[k].frame == f + 1) ++k;
        // A lone press lifted at the next frame on the same spot is what `tap` does.
        if (j - i == 1 && e.kind == Event::Down && e.finger == 0 && e.exact && k - j == 1 &&
            m_events[j].kind == Event::Up && m_events[j].finger == 0 && m_events[j].screen == e.screen) {
            // `tap` names no finger and takes reference pixels, hence the tests for finger 0 and
            // an exact position. It runs two frames itself, so a down at 30 and an up at 31 leave
            // the replay at 32.
            s += "tap " + Numbers(e.reference) + "\n";
            now = f + 2;
            i = k;
            continue;
        }
        // `key` also runs a frame, so it fits a key that is alone in its frame; with company it is
        // written as `key-down`, which lets the others arrive in the same frame.
        if (j - i == 1 && e.kind == Event::KeyPress) {
            s += std::string("key ") + KeyName(e.key) + "\n";
            now = f + 1;
            i = j;
            continue;
        }
        for (; i < j; ++i) {
            const Event& x = m_events[i];
            switch (x.kind) {
            case Event::Down: case Event::Move: case Event::Up:
                s += std::string(x.exact ? "pointer " : "touch ") + PointerKind(x.kind) + " " +
                     (x.exact ? Numbers(x.reference) : Numbers(x.screen)) + " " + std::to_string(x.finger) + "\n";
                break;
            case Event::KeyPress: s += std::string("key-down ") + KeyName(x.key) + "\n"; break;
            case Event::WheelTurn:
                s += "wheel " + Numbers(x.screen) + " " + ConsoleInspector::FloatText(x.lines) + "\n";
                break;
            case Event::Screen: s += "screen " + std::to_string(x.width) + " " + std::to_string(x.height) + "\n"; break;
            }
        }
    }
    // The checks belong after the last frame, as the play's closing frames may still change the
    // store.
    runTo(lastFrame);
    if (!m_endChecks.empty()) s += "# The store as the play left it.\n" + m_endChecks;
    return s;
}

bool InputRecorder::Write(const std::string& path, int64_t lastFrame, std::string* error) const {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (f) f << Script(lastFrame);
    // Flushed before the last test, so a full disk shows up as a failure here and does not pass
    // unnoticed when the stream closes.
    if (f) f.flush();
    if (f) return true;
    if (error) *error = "cannot write " + path;
    return false;
}

void InputRecorder::Attach(Engine& engine) {
    engine.input().observer = [&engine, this](const Input::Observed& ev) {
        int64_t frame = engine.frameCount();
        switch (ev.kind) {
        case 0: PointerDown(frame, ev.fingerId, ev.screenPixels); break;
        case 1: PointerMove(frame, ev.fingerId, ev.screenPixels); break;
        case 2: PointerUp(frame, ev.fingerId, ev.screenPixels); break;
        case 4: Wheel(frame, ev.screenPixels, ev.lines); break;
        // Whatever is not matched above is recorded as a key, so a new kind of observed event
        // needs a case of its own.
        default: KeyDown(frame, ev.key); break;
        }
    };
}
