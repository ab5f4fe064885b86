// SDL's mouse and finger events as the engine's pointers, for the window and the browser page:
// the mouse (left button only) is pointer 0, each finger a small number of its own from 1,
// reused once it is lifted. Mouse events that SDL makes up from touches are left out, so a
// finger is never counted twice.
#pragma once
#include <SDL.h>
#include <map>
#include "platform/Coordinates.h"

class Input;
struct WindowMapping;

class SdlPointers {
public:
    /// A left click or a finger landing: what starts a pointer (a paused window may keep it).
    static bool IsPress(const SDL_Event& ev);
    /// Hands a mouse or finger event to `in`; false for any other event.
    bool Handle(const SDL_Event& ev, const WindowMapping& map, Input& in);
    /// Ends a mouse press still down (its window lost focus), where the mouse was last.
    void ReleaseMouse(Input& in);
    /// Ends every finger still down, where the mouse was last.
    void ReleaseFingers(Input& in);

private:
    int FingerFor(SDL_FingerID id, bool create);

    bool m_mouseDown = false;
    ScreenPoint m_lastMouse;
    std::map<SDL_FingerID, int> m_fingers;
};
