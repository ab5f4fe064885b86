#include "platform/sdl/SdlWindow.h"
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <chrono>
#include <map>
#include <SDL.h>
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/OverlayBuilder.h"
#include "platform/Log.h"
#include "platform/Png.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlPointers.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/WindowMapping.h"
#include "platform/sdl/WindowPlacement.h"

namespace {
// True when the renderer draws through OpenGL and the GL implementation is a software one.
bool RendersGlInSoftware(SDL_Renderer* renderer) {
    // Needs a live renderer, since glGetString answers for the GL context that creating one made
    // current. The six-letter comparison also accepts "opengles" and "opengles2"; other renderers
    // return false at once.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    // Looked up through SDL at run time, so the program needs no link to a GL library of its own.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const char* name = reinterpret_cast<const char*>(getString(0x1F01));   // GL_RENDERER
    if (!name) return false;
    return std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") || std::strstr(name, "swrast");
}

// Whether OpenGL here can only be a software one: no GPU device node at all, or Mesa told to
// rasterise on the CPU. Then SDL's own software renderer is the faster one, and asking for GL
// would only load a driver (tens of megabytes, tens of milliseconds) to find that out.
bool GlCanOnlyBeSoftware() {
    // Unset, empty, "0" and "false" all count as not forced, and the decision falls to the device
    // nodes below.
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (forced && *forced && std::strcmp(forced, "0") != 0 && std::strcmp(forced, "false") != 0) return true;
    std::error_code ec;
    // With the error code passed, a missing /dev/dri yields an empty loop instead of an exception.
    // A name such as renderD128 or card0 is enough to count as a GPU.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("render", 0) == 0 || name.rfind("card", 0) == 0) return false;
    }
    // The proprietary NVIDIA driver can run without a render node.
    return ::access("/dev/nvidia0", F_OK) != 0 && ::access("/dev/nvidiactl", F_OK) != 0;
}

constexpr double kMaxFrameSeconds = 0.1;
constexpr int kPausedSortingOrder = 1200;   // above the alert dialogs   // a hitch (or a debugger stop) must not fling the ball
constexpr float kWobblePixels = 6;

using Clock = std::chrono::steady_clock;

class WindowLoop {
public:
    WindowLoop(Engine& e, const WindowConfig& cfg, std::function<void()> onPause)
        : m_engine(e), m_cfg(cfg), m_onPause(std::move(onPause)) {}
    ~WindowLoop() { Close(); }

    bool Open();
    void Run();
    int failure() const { return m_failure; }

private:
    void Close();
    void Place();
    PixelRect Target(const FrameBorders& frame) const;
    void SettleFrame();
    void SetIcon();
    void ToggleFullscreen();
    void NoteWindowedArea();
    void SavePlacement();
    void HandleEvent(const SDL_Event& ev);
    void HandleController(const SDL_Event& ev);
    void ShowShade(bool on);
    // A key or a controller's button for the game; while paused it resumes play instead.
    void Press(Key key);
    void RefreshSize();
    void Pause();
    void Resume();

    Engine& m_engine;
    const WindowConfig& m_cfg;
    std::function<void()> m_onPause;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    std::unique_ptr<Renderer> m_draw;
    WindowMapping m_map;
    bool m_videoStarted = false;
    int m_failure = kWindowDidNotOpen;
    SavedWindow m_placement;   // the windowed area and the fullscreen state, as they will be saved
    bool m_placementKnown = false;
    std::optional<SavedWindow> m_saved;
    PixelRect m_requested;
    enum class Settle { Done, AwaitingFrame, Checking } m_settle = Settle::Done;
    Clock::time_point m_settleUntil{};
    bool m_quit = false;
    bool m_paused = false;
    SdlPointers m_pointers;
    std::map<SDL_JoystickID, SDL_GameController*> m_controllers;
    bool m_controllersStarted = false;
    // The left stick as a d-pad: each axis is -1, 0 or 1, and a direction fires once per push.
    std::map<std::pair<SDL_JoystickID, int>, int> m_stick;
    GameObject* m_shade = nullptr;
    double m_framePeriod = 1.0 / 60;
};

bool WindowLoop::Open() {
    auto t0 = Clock::now();
    auto ms = [](Clock::time_point a, Clock::time_point b) { return std::to_string(std::chrono::duration<double, std::milli>(b - a).count()).substr(0, 5); };
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // Touch screens also send mouse events; we read the touches themselves.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (m_cfg.stopRequested) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The game types no text, so X11's input method needs no compose table: parsing the
    // locale's (thousands of lines, a character at a time) was most of opening the display.
    // Set only while the display opens, so programs the game starts keep the user's own.
    const bool noCompose = std::getenv("XCOMPOSEFILE") == nullptr && setenv("XCOMPOSEFILE", "/dev/null", 0) == 0;
    const bool videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (noCompose) unsetenv("XCOMPOSEFILE");
    if (!videoStarted) {
        m_engine.log.Warning(std::string("No window: ") + SDL_GetError());
        return false;
    }
    m_videoStarted = true;
    // Game controllers come and go while the game runs (each arrives as an added event, those
    // already plugged in too); without the subsystem the game still plays.
    m_controllersStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!m_controllersStarted) m_engine.log.Info(std::string("No game controllers: ") + SDL_GetError());
    const char* driver = SDL_GetCurrentVideoDriver();
    if (m_cfg.requireDisplay && driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) {
        m_engine.log.Warning(std::string("No display: SDL's only video driver here is \"") + driver + "\", which shows nothing");
        m_failure = kWindowNoDisplay;
        return false;
    }
    auto tVideo = Clock::now();
    int w = std::clamp(m_cfg.width, 90, 8192), h = std::clamp(m_cfg.height, 160, 8192);
    // Hidden until placed, so a first window never flashes at a size it will not keep.
    m_window = SDL_CreateWindow(m_cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (m_cfg.fitToScreen ? SDL_WINDOW_HIDDEN : 0));
    if (!m_window) {
        m_engine.log.Warning(std::string("No window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(m_window, WindowPlacement::kMinWidth, WindowPlacement::kMinHeight);
    SetIcon();
    if (m_cfg.fitToScreen) Place();
    NoteWindowedArea();
    auto tWindow = Clock::now();
    Uint32 flags = SDL_RENDERER_ACCELERATED | (m_cfg.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    // A renderer the user named (SDL_RENDER_DRIVER) is theirs to choose.
    const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (!chosen && GlCanOnlyBeSoftware()) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        m_sdl = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m_sdl) m_sdl = SDL_CreateRenderer(m_window, -1, flags);
    if (m_sdl && !chosen && RendersGlInSoftware(m_sdl)) {
        // A GL driver that is itself software (Mesa on a machine without a GPU) is slower than
        // SDL's own software renderer, which the window then uses instead.
        SDL_DestroyRenderer(m_sdl);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        m_sdl = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m_sdl) m_sdl = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_sdl) {
        m_engine.log.Warning(std::string("No renderer for the window: ") + SDL_GetError());
        return false;
    }
    auto tRenderer = Clock::now();
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(m_window, &mode) == 0 && mode.refresh_rate > 0) m_framePeriod = 1.0 / mode.refresh_rate;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(m_sdl, &info) == 0)
        m_engine.log.Info(std::string("Window renderer: ") + info.name + ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : ""));
    m_draw = std::make_unique<Renderer>(m_sdl, &m_engine.log);
    // A still screen costs a frame's walk, not its drawing and presenting.
    m_draw->SkipUnchangedFrames(true);
    RefreshSize();
    ShowShade(true);
    auto tFonts = Clock::now();
    m_engine.log.Info("Window open in " + ms(t0, tFonts) + " ms: video " + ms(t0, tVideo) + ", window " + ms(tVideo, tWindow) +
                      ", renderer " + ms(tWindow, tRenderer) + ", fonts " + ms(tRenderer, tFonts));
    return true;
}

namespace {
// The usable area (panels and docks left out) of the display that holds the point, else of the
// first display.
PixelRect UsableAreaAt(int x, int y) {
    int displays = SDL_GetNumVideoDisplays();
    int chosen = 0;
    for (int i = 0; i < displays; ++i) {
        SDL_Rect b;
        if (SDL_GetDisplayBounds(i, &b) == 0 && PixelRect{b.x, b.y, b.w, b.h}.Contains(x, y)) { chosen = i; break; }
    }
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(chosen, &r) != 0 && SDL_GetDisplayBounds(chosen, &r) != 0) return {0, 0, 540, 960};
    return {r.x, r.y, r.w, r.h};
}

bool Fullscreen(SDL_Window* w) { return (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP; }

FrameBorders BordersOf(SDL_Window* window) {
    FrameBorders f;
    if (SDL_GetWindowBordersSize(window, &f.top, &f.left, &f.bottom, &f.right) != 0) return {};
    return f;
}
}  // namespace

PixelRect WindowLoop::Target(const FrameBorders& frame) const {
    if (m_saved) {
        const PixelRect& a = m_saved->area;
        return WindowPlacement::OnScreen(a, UsableAreaAt(a.x + a.w / 2, a.y + a.h / 2), frame);
    }
    int mx = 0, my = 0;
    SDL_GetGlobalMouseState(&mx, &my);
    return WindowPlacement::First(UsableAreaAt(mx, my), frame, m_cfg.sizeGiven ? m_cfg.width : 0, m_cfg.sizeGiven ? m_cfg.height : 0);
}

void WindowLoop::Place() {
    if (!m_cfg.placementFile.empty() && !m_cfg.sizeGiven) m_saved = WindowPlacement::Load(m_cfg.placementFile);
    PixelRect r = Target(BordersOf(m_window));
    SDL_SetWindowSize(m_window, r.w, r.h);
    SDL_SetWindowPosition(m_window, r.x, r.y);
    SDL_ShowWindow(m_window);
    m_requested = r;
    m_placement.area = r;
    m_placementKnown = true;
    m_settleUntil = Clock::now() + std::chrono::seconds(3);
    m_settle = Settle::AwaitingFrame;
    m_engine.log.Info("Window at " + std::to_string(r.x) + "," + std::to_string(r.y) + " size " + std::to_string(r.w) + "x" +
                      std::to_string(r.h));
    if (m_saved && m_saved->fullscreen) ToggleFullscreen();
}

// A window manager frames the window only after it is shown: once the frame's size is known,
// the window is placed again so that it fits with its frame. Window managers and SDL do not
// agree on whether a position asked for is the frame's or the window's, so where the window
// then lands is checked once and the difference made up.
void WindowLoop::SettleFrame() {
    if (m_settle == Settle::Done) return;
    if (Clock::now() > m_settleUntil || Fullscreen(m_window)) { m_settle = Settle::Done; return; }
    if (m_settle == Settle::AwaitingFrame) {
        FrameBorders frame = BordersOf(m_window);
        if (!frame.top && !frame.left && !frame.bottom && !frame.right) return;
        PixelRect r = Target(frame);
        SDL_SetWindowSize(m_window, r.w, r.h);
        SDL_SetWindowPosition(m_window, r.x, r.y);
        m_requested = r;
        m_placement.area = r;
        m_settle = Settle::Checking;
        m_engine.log.Info("Window framed (" + std::to_string(frame.top) + " px on top): at " + std::to_string(r.x) + "," +
                          std::to_string(r.y) + " size " + std::to_string(r.w) + "x" + std::to_string(r.h));
        return;
    }
    int ax = 0, ay = 0;
    SDL_GetWindowPosition(m_window, &ax, &ay);
    if (ax == m_requested.x && ay == m_requested.y) return;
    m_settle = Settle::Done;
    SDL_SetWindowPosition(m_window, 2 * m_requested.x - ax, 2 * m_requested.y - ay);
    m_engine.log.Info("Window moved by " + std::to_string(m_requested.x - ax) + "," + std::to_string(m_requested.y - ay) +
                      " to where it was asked to be");
}

void WindowLoop::SetIcon() {
    const Image* icon = m_cfg.icon;
    if (!icon || icon->Empty()) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(icon->pixels.data()), icon->width, icon->height,
                                                              32, icon->width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(m_window, surface);
    SDL_FreeSurface(surface);
}

void WindowLoop::ToggleFullscreen() {
    const bool to = !Fullscreen(m_window);
    if (SDL_SetWindowFullscreen(m_window, to ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        m_engine.log.Warning(std::string("Fullscreen could not be switched: ") + SDL_GetError());
        return;
    }
    m_placement.fullscreen = to;
    // Back to the player's own window, whatever the driver restores by itself.
    if (!to && m_placementKnown) {
        SDL_SetWindowSize(m_window, m_placement.area.w, m_placement.area.h);
        SDL_SetWindowPosition(m_window, m_placement.area.x, m_placement.area.y);
    }
    m_engine.log.Info(to ? "Fullscreen" : "Windowed");
    if (m_draw) m_draw->RedrawNext();
    RefreshSize();
}

// The area a windowed window has now; fullscreen and maximised areas are not the player's own.
void WindowLoop::NoteWindowedArea() {
    if (!m_window || (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)))
        return;
    PixelRect& a = m_placement.area;
    SDL_GetWindowPosition(m_window, &a.x, &a.y);
    SDL_GetWindowSize(m_window, &a.w, &a.h);
    m_placementKnown = true;
}

void WindowLoop::SavePlacement() {
    if (m_cfg.placementFile.empty() || !m_placementKnown) return;
    if (!WindowPlacement::Save(m_cfg.placementFile, m_placement))
        m_engine.log.Warning("The window's place could not be saved to " + m_cfg.placementFile);
}

void WindowLoop::Close() {
    SavePlacement();
    for (auto& [id, pad] : m_controllers) SDL_GameControllerClose(pad);
    m_controllers.clear();
    if (m_controllersStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    m_controllersStarted = false;
    m_draw.reset();
    if (m_sdl) SDL_DestroyRenderer(m_sdl);
    if (m_window) SDL_DestroyWindow(m_window);
    m_sdl = nullptr;
    m_window = nullptr;
    if (m_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    m_videoStarted = false;
}

void WindowLoop::RefreshSize() {
    SDL_GetWindowSize(m_window, &m_map.windowWidth, &m_map.windowHeight);
    int dw = 0, dh = 0;
    // Falls back to the window's size in points when the output size is unavailable or empty.
    if (SDL_GetRendererOutputSize(m_sdl, &dw, &dh) != 0 || dw <= 0 || dh <= 0) { dw = m_map.windowWidth; dh = m_map.windowHeight; }
    // Compared before the new size is stored. One resize can send both SIZE_CHANGED and RESIZED,
    // and the second then finds no difference and does not call onResize again.
    bool changed = dw != m_map.drawableWidth || dh != m_map.drawableHeight;
    m_map.drawableWidth = dw;
    m_map.drawableHeight = dh;
    m_engine.input().SetScreen(dw, dh);
    if (changed && m_cfg.onResize) m_cfg.onResize(dw, dh);
}

void WindowLoop::Pause() {
    if (m_paused) return;
    m_paused = true;
    // A press that was down when focus left would otherwise never end.
    m_pointers.ReleaseMouse(m_engine.input());
    m_engine.log.Info("Paused (window lost focus)");
    ShowShade(true);
    if (m_onPause) m_onPause();
}

void WindowLoop::Resume() {
    if (!m_paused) return;
    m_paused = false;
    ShowShade(false);
    m_engine.log.Info("Resumed");
    if (m_cfg.onResume) m_cfg.onResume();
}

// The shade over a paused game: it says so, and that a tap or a key plays on. Made with the
// window, so the first frame wakes it (a paused game runs no frame), and put away before that
// frame is drawn.
void WindowLoop::ShowShade(bool on) {
    if (!m_shade) {
        OverlayBuilder b(m_engine);
        m_shade = b.Canvas("Paused", kPausedSortingOrder, Colour{0.02f, 0.01f, 0.06f, 0.72f});
        b.Label(m_shade, "Paused Title", "PAUSED", {0, 60}, {1000, 160}, 120, Colour::White());
        b.Label(m_shade, "Paused Hint", "Tap or press a key to play on", {0, -80}, {1000, 80}, 48, Colour{0.85f, 0.85f, 0.95f, 1});
    }
    if (m_shade) m_shade->SetActive(on);
}

void WindowLoop::Press(Key key) {
    if (m_paused) { Resume(); return; }
    m_engine.input().KeyDown(key);
}

void WindowLoop::HandleController(const SDL_Event& ev) {
    switch (ev.type) {
    case SDL_CONTROLLERDEVICEADDED: {
        if (!m_controllersStarted) break;
        SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which);
        if (!pad) break;
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        if (m_controllers.count(id)) { SDL_GameControllerClose(pad); break; }
        m_controllers[id] = pad;
        const char* name = SDL_GameControllerName(pad);
        m_engine.log.Info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
        break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = m_controllers.find(ev.cdevice.which);
        if (it == m_controllers.end()) break;
        SDL_GameControllerClose(it->second);
        m_controllers.erase(it);
        m_engine.log.Info("Game controller disconnected");
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
        switch (ev.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A: Press(Key::Confirm); break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK: Press(Key::Escape); break;
        case SDL_CONTROLLER_BUTTON_X:
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: Press(Key::Bonus1); break;
        case SDL_CONTROLLER_BUTTON_Y: Press(Key::Bonus2); break;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: Press(Key::Bonus3); break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: Press(Key::Up); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: Press(Key::Down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: Press(Key::Left); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: Press(Key::Right); break;
        default: break;
        }
        break;
    case SDL_CONTROLLERAXISMOTION: {
        const int axis = ev.caxis.axis;
        if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) break;
        int& held = m_stick[{ev.caxis.which, axis}];
        const int v = ev.caxis.value;
        // Pushed past half way, it moves the focus once; back under a third, it may again.
        constexpr int kPush = 16384, kRelease = 10923;
        const int now = v >= kPush ? 1 : v <= -kPush ? -1 : (std::abs(v) < kRelease ? 0 : held);
        if (now != held && now != 0) {
            if (axis == SDL_CONTROLLER_AXIS_LEFTX) Press(now > 0 ? Key::Right : Key::Left);
            else Press(now > 0 ? Key::Down : Key::Up);
        }
        held = now;
        break;
    }
    default: break;
    }
}

void WindowLoop::HandleEvent(const SDL_Event& ev) {
    Input& in = m_engine.input();
    switch (ev.type) {
    case SDL_QUIT: m_quit = true; break;
    case SDL_WINDOWEVENT:
        SettleFrame();
        // Shown again, uncovered, resized or switched: the window's pixels may be gone.
        if (m_draw) m_draw->RedrawNext();
        switch (ev.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: RefreshSize(); NoteWindowedArea(); break;
        case SDL_WINDOWEVENT_MOVED: NoteWindowedArea(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: if (m_cfg.pauseOnFocusLoss) Pause(); break;
        // Play goes on at the player's tap or key, not the moment the window is back.
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: break;
        case SDL_WINDOWEVENT_CLOSE: m_quit = true; break;
        default: break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        // The click or touch that ends a pause only ends it.
        if (m_paused && SdlPointers::IsPress(ev)) { Resume(); break; }
        m_pointers.Handle(ev, m_map, in);
        break;
    case SDL_KEYDOWN:
        if (ev.key.repeat) break;
        if (ev.key.keysym.sym == SDLK_F11 ||
            ((ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER) && (ev.key.keysym.mod & KMOD_ALT))) {
            ToggleFullscreen();
            break;
        }
        switch (ev.key.keysym.sym) {
        case SDLK_SPACE: Press(Key::Space); break;
        case SDLK_ESCAPE: case SDLK_AC_BACK: Press(Key::Escape); break;
        case SDLK_RETURN: case SDLK_KP_ENTER: Press(Key::Enter); break;
        case SDLK_1: case SDLK_KP_1: Press(Key::Bonus1); break;
        case SDLK_2: case SDLK_KP_2: Press(Key::Bonus2); break;
        case SDLK_3: case SDLK_KP_3: Press(Key::Bonus3); break;
        case SDLK_UP: Press(Key::Up); break;
        case SDLK_DOWN: Press(Key::Down); break;
        case SDLK_LEFT: Press(Key::Left); break;
        case SDLK_RIGHT: Press(Key::Right); break;
        // Any other key plays on after a pause.
        default: if (m_paused) Resume(); break;
        }
        break;
    case SDL_MOUSEWHEEL: {
        if (m_paused || ev.wheel.which == SDL_TOUCH_MOUSEID) break;
        float lines = ev.wheel.preciseY;
        if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) lines = -lines;
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        if (lines != 0) in.Wheel(m_map.MouseToScreen(mx, my), lines);
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERAXISMOTION: HandleController(ev); break;
    default: break;
    }
}

void WindowLoop::Run() {
    bool drawnThisFrame = false;
    auto previousRender = m_engine.onRender;
    m_engine.onRender = [&](Engine& e) {
        if (m_shade && m_shade->activeSelf() && !m_paused) m_shade->SetActive(false);
        if (previousRender) previousRender(e);
        m_draw->Draw(e);
        drawnThisFrame = true;
    };
    long frames = 0;
    auto last = Clock::now();
    while (!m_quit) {
        if (m_cfg.stopRequested && m_cfg.stopRequested()) break;
        if (m_engine.quitRequested()) break;
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) HandleEvent(ev);
        if (m_quit) break;
        auto frameStart = Clock::now();
        if (m_paused) {
            // Game time stands still; keep the picture up and sleep until something happens.
            m_draw->Draw(m_engine);
            if (m_draw->drewLastFrame()) SDL_RenderPresent(m_sdl);
            if (SDL_WaitEventTimeout(&ev, 250)) HandleEvent(ev);
            last = Clock::now();
            continue;
        }
        double dt = m_cfg.fixedStep > 0 ? m_cfg.fixedStep : std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        dt = std::clamp(dt, 0.0, kMaxFrameSeconds);
        if (m_cfg.wobble) m_draw->screenOffset = {m_cfg.wobble() * kWobblePixels * ((frames & 1) ? 1.f : -1.f), 0};
        drawnThisFrame = false;
        bool lastFrame = m_cfg.frames >= 0 && frames + 1 >= m_cfg.frames;
        // The screenshot reads the frame from the target, which must hold it.
        if (lastFrame && !m_cfg.screenshotPath.empty()) m_draw->RedrawNext();
        m_engine.Frame(dt);
        if (m_shade && m_shade->activeSelf()) m_shade->SetActive(false);
        if (!drawnThisFrame) m_draw->Draw(m_engine);
        ++frames;
        if (lastFrame && !m_cfg.screenshotPath.empty()) {
            Image img;
            std::string error = "the window's pixels could not be read";
            if (!ReadRendererPixels(m_sdl, img) || !Png::Write(m_cfg.screenshotPath, img, &error))
                m_engine.log.Error("Screenshot " + m_cfg.screenshotPath + " not written: " + error);
        }
        // A frame that would show what is on screen already is neither drawn nor presented.
        if (m_draw->drewLastFrame()) SDL_RenderPresent(m_sdl);
        if (m_cfg.onPresented) m_cfg.onPresented(frames);
        if (lastFrame) break;
        // Without a working vsync (a virtual display) the loop would spin: hold the display's pace.
        double spent = std::chrono::duration<double>(Clock::now() - frameStart).count();
        if (spent < m_framePeriod * 0.9) SDL_Delay(Uint32((m_framePeriod - spent) * 1000));
    }
    m_engine.onRender = previousRender;
    if (m_onPause) m_onPause();
}
}  // namespace

int RunWindow(Engine& engine, const WindowConfig& cfg, std::function<void()> onPause) {
    WindowLoop loop(engine, cfg, std::move(onPause));
    if (!loop.Open()) return loop.failure();
    loop.Run();
    return 0;
}
