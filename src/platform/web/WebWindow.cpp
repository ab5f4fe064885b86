/*
 * Runs the game inside a browser page, one Tick per animation frame. RunBrowserWindow builds the
 * loop on the heap, opens canvas and renderer, and then gives control to the browser. A Tick
 * drains SDL events into the engine's input, refits the canvas, advances the engine by the clamped
 * elapsed time, draws and presents. The page's own script reaches the same loop through the
 * exported C functions, which go by g_loop, and reads the counters in g_stats.
 */
#include "platform/web/WebWindow.h"
#include <emscripten.h>
#include <emscripten/html5.h>
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlPointers.h"
#include "platform/sdl/WindowMapping.h"

namespace {
constexpr double kMaxFrameSeconds = 0.1;   // a hidden or stalled page must not fling the ball
constexpr float kWobblePixels = 6;

// Tick writes these at the end of a drawn frame; the exported getters and BrowserFrames read them.
// Both values are 0 until the first frame is done.
BrowserFrameStats g_stats;

class BrowserLoop {
public:
    BrowserLoop(Engine& e, BrowserWindowConfig cfg) : m_engine(e), m_cfg(std::move(cfg)) {}
    bool Open();
    void Tick();
    void SetHidden(bool hidden);
    // Feeds the input the same Escape that HandleEvent sends for the keyboard's Escape and for
    // SDLK_AC_BACK.
    void Back() { m_engine.input().KeyDown(Key::Escape); }

private:
    void FitCanvas();
    void HandleEvent(const SDL_Event& ev);

    Engine& m_engine;
    BrowserWindowConfig m_cfg;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    std::unique_ptr<Renderer> m_draw;
    WindowMapping m_map;
    // The page size and pixel ratio last applied. They start at 0, so the FitCanvas call in Open
    // sees a change and sets everything up.
    double m_cssWidth = 0, m_cssHeight = 0, m_ratio = 0;
    double m_last = 0;
    bool m_paused = false;
    SdlPointers m_pointers;
    long m_frames = 0;
};

// Stays null until Open has succeeded, so a call from the page before that does nothing.
BrowserLoop* g_loop = nullptr;

bool BrowserLoop::Open() {
    // With both hints off, SDL makes no mouse events out of touches and no touches out of mouse
    // events; otherwise one press would arrive twice, as a finger and as the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The page's own keys (reload, zoom, developer tools) stay the browser's.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        m_engine.log.Warning(std::string("No canvas: ") + SDL_GetError());
        return false;
    }
    const double w = EM_ASM_DOUBLE({ return window.innerWidth; }), h = EM_ASM_DOUBLE({ return window.innerHeight; });
    m_window = SDL_CreateWindow("Zorblet", 0, 0, std::max(1, int(w)), std::max(1, int(h)),
                                SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (!m_window) {
        m_engine.log.Warning(std::string("No canvas: ") + SDL_GetError());
        return false;
    }
    // WebGL unless the page's address asks for the software renderer (?renderer=software), which
    // draws into the canvas's pixels itself (to compare the two where GL is itself software).
    const std::string asked = emscripten_run_script_string("new URLSearchParams(location.search).get('renderer') || ''");
    if (asked != "software") m_sdl = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
    // Reached with m_sdl still null in two cases: the software renderer was asked for, or the
    // accelerated one could not be created.
    if (!m_sdl) m_sdl = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_sdl) {
        m_engine.log.Warning(std::string("No renderer for the canvas: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(m_sdl, &info) == 0) {
        m_engine.log.Info(std::string("Canvas renderer: ") + info.name);
        EM_ASM({ Module.zorbletRenderer = UTF8ToString($0); }, info.name);
    }
    m_draw = std::make_unique<Renderer>(m_sdl, &m_engine.log);
    // Needs m_sdl, whose output size it reads. It also makes the first onResize call, so the owner
    // knows the size before any frame runs.
    FitCanvas();
    m_last = emscripten_get_now();
    return true;
}

// The canvas fills the page at the device's pixel ratio; its pixels follow the page's size.
void BrowserLoop::FitCanvas() {
    const double w = EM_ASM_DOUBLE({ return window.innerWidth; }), h = EM_ASM_DOUBLE({ return window.innerHeight; });
    const double ratio = emscripten_get_device_pixel_ratio();
    // Runs every unpaused frame, so an unchanged page must cost nothing and must not call onResize
    // again.
    if (w == m_cssWidth && h == m_cssHeight && ratio == m_ratio) return;
    m_cssWidth = w;
    m_cssHeight = h;
    m_ratio = ratio;
    // The canvas gets device pixels while the SDL window keeps CSS pixels: a 393 × 800 page at
    // ratio 2.75 gives a 1081 × 2200 canvas and a 393 × 800 window. The lower bound of 1 keeps a
    // collapsed page from asking for an empty canvas.
    const int pw = std::max(1, int(std::lround(w * ratio))), ph = std::max(1, int(std::lround(h * ratio)));
    SDL_SetWindowSize(m_window, std::max(1, int(w)), std::max(1, int(h)));
    emscripten_set_canvas_element_size("#canvas", pw, ph);
    emscripten_set_element_css_size("#canvas", w, h);
    m_map.windowWidth = std::max(1, int(w));
    m_map.windowHeight = std::max(1, int(h));
    int dw = pw, dh = ph;
    // The renderer's own output size wins, since that is what gets drawn to; the computed size
    // stands in when the query fails or gives nothing positive.
    if (SDL_GetRendererOutputSize(m_sdl, &dw, &dh) != 0 || dw <= 0 || dh <= 0) { dw = pw; dh = ph; }
    m_map.drawableWidth = dw;
    m_map.drawableHeight = dh;
    m_engine.input().SetScreen(dw, dh);
    if (m_cfg.onResize) m_cfg.onResize(dw, dh);
}

// Tick drains events before it calls FitCanvas, so pointer positions are mapped with the size the
// player's last picture was drawn at.
void BrowserLoop::HandleEvent(const SDL_Event& ev) {
    Input& in = m_engine.input();
    switch (ev.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        // A hidden page takes no new press.
        if (m_paused && SdlPointers::IsPress(ev)) break;
        m_pointers.Handle(ev, m_map, in);
        break;
    case SDL_KEYDOWN:
        // A held key counts as one press. Keys are dropped while paused, so none of them acts on
        // the game behind a hidden page.
        if (ev.key.repeat || m_paused) break;
        if (ev.key.keysym.sym == SDLK_SPACE) in.KeyDown(Key::Space);
        else if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) in.KeyDown(Key::Escape);
        else if (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER) in.KeyDown(Key::Enter);
        break;
    default: break;
    }
}

void BrowserLoop::SetHidden(bool hidden) {
    // A repeated report of the same state is ignored, so onPause and onResume strictly alternate.
    if (hidden == m_paused) return;
    m_paused = hidden;
    if (hidden) {
        // A press that was down when the page went away would otherwise never end.
        m_pointers.ReleaseMouse(m_engine.input());
        m_pointers.ReleaseFingers(m_engine.input());
        m_engine.log.Info("Paused (page hidden)");
        if (m_cfg.onPause) m_cfg.onPause();
    } else {
        m_engine.log.Info("Resumed");
        // Browsers hold back animation frames for hidden pages, so Tick may not have kept m_last
        // current; without this the hidden time would count towards the first frame's step.
        m_last = emscripten_get_now();
        if (m_cfg.onResume) m_cfg.onResume();
    }
}

void BrowserLoop::Tick() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) HandleEvent(ev);
    const double now = emscripten_get_now();
    // Events were already drained above, so the queue does not fill up during a pause. Moving
    // m_last along keeps paused time out of the game.
    if (m_paused) { m_last = now; return; }
    FitCanvas();
    // Milliseconds to seconds: a 16 ms gap gives 0.016, a 250 ms gap is cut to 0.1. The lower
    // bound keeps a clock that steps back from running time backwards.
    const double dt = std::clamp((now - m_last) / 1000.0, 0.0, kMaxFrameSeconds);
    m_last = now;
    // The sign flips with the frame's parity, which makes the shake: a wobble of 0.5 shifts even
    // frames by -3 pixels and odd ones by +3.
    if (m_cfg.wobble) m_draw->screenOffset = {m_cfg.wobble() * kWobblePixels * ((m_frames & 1) ? 1.f : -1.f), 0};
    bool drawn = false;
    // The hook is wrapped for this one frame: the owner's callback runs first, then the drawing.
    // It must be put back after Frame, because the lambda refers to locals of this call and the
    // wrappers would otherwise pile up frame by frame.
    auto previousRender = m_engine.onRender;
    m_engine.onRender = [&](Engine& e) {
        if (previousRender) previousRender(e);
        m_draw->Draw(e);
        drawn = true;
    };
    m_engine.Frame(dt);
    m_engine.onRender = previousRender;
    // Covers a Frame that did not call onRender, so that what is presented has been drawn in this
    // tick.
    if (!drawn) m_draw->Draw(m_engine);
    SDL_RenderPresent(m_sdl);
    ++m_frames;
    g_stats.frames = m_frames;
    // Measured from after the event polling to after the present; afterFrame is not included.
    g_stats.lastFrameMs = emscripten_get_now() - now;
    if (m_cfg.afterFrame) m_cfg.afterFrame();
}
}  // namespace

// The page's own calls (web/shell.html and pre.js): hidden and shown, and the back gesture.
extern "C" {
EMSCRIPTEN_KEEPALIVE void zorblet_page_hidden(int hidden) {
    if (g_loop) g_loop->SetHidden(hidden != 0);
}
EMSCRIPTEN_KEEPALIVE void zorblet_back() {
    if (g_loop) g_loop->Back();
}
EMSCRIPTEN_KEEPALIVE long zorblet_frames() { return g_stats.frames; }
EMSCRIPTEN_KEEPALIVE double zorblet_last_frame_ms() { return g_stats.lastFrameMs; }
}

const BrowserFrameStats& BrowserFrames() { return g_stats; }

bool RunBrowserWindow(Engine& engine, BrowserWindowConfig cfg) {
    auto* loop = new BrowserLoop(engine, std::move(cfg));   // lives as long as the page
    if (!loop->Open()) {
        delete loop;
        return false;
    }
    g_loop = loop;
    EM_ASM({ if (Module.zorbletLoopStarted) Module.zorbletLoopStarted(); });
    // A rate of 0 means the browser's animation frames set the pace. The last argument makes the
    // call leave by unwinding the stack, so the loop must be on the heap and the engine, held by
    // reference, must outlive this function.
    emscripten_set_main_loop_arg([](void* p) { static_cast<BrowserLoop*>(p)->Tick(); }, loop, 0, 1);
    return true;
}
