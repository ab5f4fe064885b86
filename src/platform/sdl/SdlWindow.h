// The desktop window: opens it, feeds the engine's input from SDL events, runs the frame loop
// and draws each frame with the Renderer.
//
// Usage (from main):
//   WindowConfig cfg;                        // 540 × 960, resizable, vsync, "Zorblet"
//   cfg.frames = opts.frames;                // -1: until the window is closed
//   cfg.screenshotPath = opts.screenshot;    // PNG of the last frame, "" for none
//   cfg.onResize = [&](int w, int h) { desktop.device.SetScreen(w, h); };
//   int rc = RunWindow(engine, cfg, [&] { game.Pause(); });   // rc != 0: no window (go headless)
//
// The loop: events → engine.Frame(real time since the previous frame, at most 0.1 s) → the
// engine's render phase draws (engine.onRender is wrapped for the loop's length) → present →
// a wait to the display's refresh period. A frame that would draw exactly the picture on screen
// is neither drawn nor presented (Renderer::SkipUnchangedFrames), so a still screen costs only
// the game's frame and the scene walk.
// F11 and Alt+Enter switch between the window and desktop fullscreen (the picture letterboxed).
// Losing focus pauses: `onPause` runs (the caller flushes its store), game time stops and the
// loop only redraws and waits for events; the next click, tap or key resumes without a time
// jump (focus coming back alone does not). Closing the window, reaching cfg.frames or the
// engine's quit request (Engine::RequestQuit) ends the loop after `onPause` runs once more.
//
// Input: the left mouse button is finger 0 (down = Began, drag = Moved, up = Ended); touch
// events keep their own fingers (numbered from 1); Space, Escape, Enter, 1/2/3 (Key::Bonus1…3)
// and the arrows reach Input as keys, the wheel as Input::Wheel. Game controllers: A is
// Key::Confirm, B and Back Escape, X or LB / Y / RB the bonuses, the d-pad and the left stick
// the arrows. While paused (a "Paused" shade shows) a click, a tap or a key only resumes.
// Positions are drawable pixels with the origin at the bottom left (WindowMapping).
#pragma once
#include <functional>
#include <string>

class Engine;
struct Image;

struct WindowConfig {
    int width = 540, height = 960;     ///< window size in points (portrait)
    std::string title = "Zorblet";
    long frames = -1;                  ///< stop after this many frames; -1 = until closed
    std::string screenshotPath;        ///< PNG of the last frame drawn; "" = none
    bool vsync = true;
    /// > 0: every frame advances exactly this many seconds (repeatable runs); 0 = real time.
    double fixedStep = 0;
    bool pauseOnFocusLoss = true;
    /// Called with the drawable size (pixels) when the window opens and whenever it changes.
    std::function<void(int width, int height)> onResize;
    /// Called when play goes on after a pause.
    std::function<void()> onResume;
    /// Screen wobble 0…1 (the desktop vibration), read once per frame; may be empty.
    std::function<float()> wobble;
    /// Called after each frame is presented, with its number from 1 (start-up and frame-time
    /// measurements). A frame that would show the picture on screen already is not drawn or
    /// presented again, and counts as presented.
    std::function<void(long frame)> onPresented;
    /// Polled once per loop: true closes the window as a click on its close button would. When
    /// set, SDL installs no signal handlers of its own (the caller handles the stop signals).
    std::function<bool()> stopRequested;

    /// Fit the window to its screen (WindowPlacement): the remembered window, else `width` ×
    /// `height` when `sizeGiven`, else the largest 9:16 window; never off screen. Off: exactly
    /// `width` × `height`, centred.
    bool fitToScreen = false;
    bool sizeGiven = true;
    /// Where the windowed size and position and the fullscreen state are remembered (read at
    /// opening when fitting, written at closing); "" for nowhere.
    std::string placementFile;
    /// Refuse SDL's display-less drivers (dummy, offscreen): a window there is never seen.
    bool requireDisplay = false;
    /// The window's icon (any size; 64 × 64 is plenty); null for none.
    const Image* icon = nullptr;
};

/// RunWindow's answers besides 0.
constexpr int kWindowDidNotOpen = 1;   ///< no window or renderer could be made
constexpr int kWindowNoDisplay = 2;    ///< requireDisplay, and the only video driver has no display

/// Runs the window until it is closed or cfg.frames are done. Returns 0 after a clean close,
/// kWindowDidNotOpen or kWindowNoDisplay when no window could be opened.
int RunWindow(Engine& engine, const WindowConfig& cfg, std::function<void()> onPause);
