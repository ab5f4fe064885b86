/*
 * Turns SDL mouse and finger events into pointer calls on Input, with positions mapped through
 * WindowMapping. A press starts a pointer; moves and lifts are passed on only while that pointer
 * is known to be down. The state behind this is the mouse's button flag and last position, and the
 * map from SDL finger ids to pointer numbers.
 */
#include "platform/sdl/SdlPointers.h"
#include "platform/Input.h"
#include "platform/sdl/WindowMapping.h"

bool SdlPointers::IsPress(const SDL_Event& ev) {
    if (ev.type == SDL_FINGERDOWN) return true;
    return ev.type == SDL_MOUSEBUTTONDOWN && ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT;
}

bool SdlPointers::Handle(const SDL_Event& ev, const WindowMapping& map, Input& in) {
    switch (ev.type) {
    case SDL_MOUSEBUTTONDOWN:
        // An ignored mouse event still returns true: false is kept for event types not handled
        // here.
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return true;
        m_mouseDown = true;
        m_lastMouse = map.MouseToScreen(ev.button.x, ev.button.y);
        in.PointerDown(0, m_lastMouse);
        return true;
    case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) return true;
        m_lastMouse = map.MouseToScreen(ev.motion.x, ev.motion.y);
        in.PointerMove(0, m_lastMouse);
        return true;
    case SDL_MOUSEBUTTONUP:
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || !m_mouseDown) return true;
        m_mouseDown = false;
        m_lastMouse = map.MouseToScreen(ev.button.x, ev.button.y);
        in.PointerUp(0, m_lastMouse);
        return true;
    case SDL_FINGERDOWN:
        in.PointerDown(FingerFor(ev.tfinger.fingerId, true), map.TouchToScreen(ev.tfinger.x, ev.tfinger.y));
        return true;
    case SDL_FINGERMOTION: {
        int f = FingerFor(ev.tfinger.fingerId, false);
        if (f > 0) in.PointerMove(f, map.TouchToScreen(ev.tfinger.x, ev.tfinger.y));
        return true;
    }
    case SDL_FINGERUP: {
        int f = FingerFor(ev.tfinger.fingerId, false);
        if (f > 0) in.PointerUp(f, map.TouchToScreen(ev.tfinger.x, ev.tfinger.y));
        // Erased only after the lookup above, which frees the number for the next finger that
        // lands.
        m_fingers.erase(ev.tfinger.fingerId);
        return true;
    }
    default: return false;
    }
}

void SdlPointers::ReleaseMouse(Input& in) {
    if (!m_mouseDown) return;
    in.PointerUp(0, m_lastMouse);
    // With the flag cleared, Handle drops the real button-up if it arrives later, so the press
    // ends once.
    m_mouseDown = false;
}

void SdlPointers::ReleaseFingers(Input& in) {
    for (auto& [id, finger] : m_fingers) in.PointerUp(finger, m_lastMouse);
    m_fingers.clear();
}

// Gives -1 for an unknown finger unless `create` is set. The lowest free number wins: with 1 and 3
// held, a new finger gets 2.
int SdlPointers::FingerFor(SDL_FingerID id, bool create) {
    auto it = m_fingers.find(id);
    if (it != m_fingers.end()) return it->second;
    if (!create) return -1;
    int n = 1;   // small numbers, never 0 (the mouse), reused once lifted
    for (bool taken = true; taken; ++n) {
        taken = false;
        for (auto& [k, v] : m_fingers) if (v == n) { taken = true; break; }
        if (!taken) break;
    }
    m_fingers[id] = n;
    return n;
}
