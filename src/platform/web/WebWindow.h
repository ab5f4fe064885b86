// The browser page's frame loop: the canvas, its size, the input, and the frames, driven by the
// browser (requestAnimationFrame through emscripten_set_main_loop).
//
// Usage (from the browser's main, everything it uses on the heap: this call never returns, and
// the caller's stack is gone once it has been called):
//   BrowserWindowConfig cfg;
//   cfg.onResize = [&](int w, int h) { web.device.SetScreen(w, h); };
//   cfg.onPause = [&] { game.Pause(); };         // the page was hidden: flush the store
//   cfg.afterFrame = [&] { web.store.AfterFrame(); };
//   RunBrowserWindow(engine, cfg);
//
// The canvas fills the page (its CSS size, window.innerWidth × innerHeight) and has the
// device's pixel ratio times as many pixels; the game's own letterbox fits the 9:16 picture in
// it. Each frame advances the real time since the previous one (at most 0.1 s). The page hidden
// (another tab, the phone's home screen) pauses: onPause runs, game time stops, and no frame is
// drawn until the page is shown again.
//
// Input: touches are fingers (numbered from 1, several at once), the mouse's left button finger
// 0; Space, Enter and Escape are keys, and so is the browser's back (the phone's back gesture:
// each back press reaches the game as Escape and the page stays).
#pragma once
#include <functional>

class Engine;

struct BrowserWindowConfig {
    /// Called with the canvas's size in pixels when it is made and whenever it changes.
    std::function<void(int width, int height)> onResize;
    std::function<void()> onPause;
    std::function<void()> onResume;
    /// After each frame (the store's commit is done: its folder may be written back).
    std::function<void()> afterFrame;
    /// Screen wobble 0…1 (vibration), read once per frame; may be empty.
    std::function<float()> wobble;
};

/// Opens the canvas and hands the frames to the browser. Returns false when no canvas or
/// renderer could be had; otherwise it does not return.
bool RunBrowserWindow(Engine& engine, BrowserWindowConfig cfg);

/// The frame loop's statistics, for the page's own measurements (window.zorbletFrameStats()).
struct BrowserFrameStats {
    long frames = 0;
    double lastFrameMs = 0;   ///< time spent in the last frame's work (engine, drawing), ms
};
const BrowserFrameStats& BrowserFrames();
