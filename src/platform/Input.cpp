#include "platform/Input.h"
#include <algorithm>
#include "platform/Engine.h"

int Input::touchCount() { return int(Engine::Current().input().m_touches.size()); }

Touch Input::GetTouch(int index) {
    auto& t = Engine::Current().input().m_touches;
    if (index < 0 || size_t(index) >= t.size()) return Touch{};
    return t[size_t(index)];
}

bool Input::GetKeyDown(Key key) { return Engine::Current().input().KeyWentDown(key); }

void Input::PointerDown(int f, ScreenPoint p) {
    m_events.push_back({Event::Down, f, p});
    if (observer) observer({0, f, p, Key::Other});
}
void Input::PointerMove(int f, ScreenPoint p) {
    m_events.push_back({Event::Move, f, p});
    if (observer) observer({1, f, p, Key::Other});
}
void Input::PointerUp(int f, ScreenPoint p) {
    m_events.push_back({Event::Up, f, p});
    if (observer) observer({2, f, p, Key::Other});
}
void Input::KeyDown(Key key) {
    m_keysQueued.push_back(key);
    if (observer) observer({3, 0, {}, key});
}

void Input::Tap(ScreenPoint p) {
    m_events.push_back({Event::Down, kTapFinger, p});
    m_events.push_back({Event::Up, kTapFinger, p});
}

void Input::Wheel(ScreenPoint p, float lines) {
    m_wheelQueued.push_back({p, lines});
    if (observer) observer({4, 0, p, Key::Other, lines});
}

namespace {
constexpr std::pair<Key, const char*> kKeyNames[] = {
    {Key::Space, "space"}, {Key::Escape, "escape"}, {Key::Enter, "enter"}, {Key::Other, "other"},
    {Key::Bonus1, "1"},    {Key::Bonus2, "2"},      {Key::Bonus3, "3"},    {Key::Up, "up"},
    {Key::Down, "down"},   {Key::Left, "left"},     {Key::Right, "right"}, {Key::Confirm, "confirm"},
};
}  // namespace

const char* KeyName(Key key) {
    for (const auto& [k, name] : kKeyNames)
        if (k == key) return name;
    return "other";
}

bool KeyNamed(std::string_view name, Key& key) {
    for (const auto& [k, n] : kKeyNames)
        if (name == n) { key = k; return true; }
    return false;
}

bool Input::KeyWentDown(Key key) const {
    return std::find(m_keysDown.begin(), m_keysDown.end(), key) != m_keysDown.end();
}

void Input::BeginFrame() {
    // Most frames have no finger down and nothing queued: nothing to age or apply.
    if (m_touches.empty() && m_events.empty() && m_keysDown.empty() && m_keysQueued.empty() && m_wheel.empty() &&
        m_wheelQueued.empty())
        return;
    // Touches that ended last frame are gone; the rest hold still unless an event moves them.
    std::erase_if(m_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : m_touches) t.phase = TouchPhase::Stationary;

    std::vector<Event> later;
    auto find = [this](int f) -> Touch* {
        for (auto& t : m_touches) if (t.fingerId == f) return &t;
        return nullptr;
    };
    for (const Event& e : m_events) {
        Touch* t = find(e.finger);
        // One phase change per finger per frame; the rest waits for the next frame.
        bool changedThisFrame = t && (t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended);
        bool deferred = std::any_of(later.begin(), later.end(), [&](const Event& l) { return l.finger == e.finger; });
        if (deferred) { later.push_back(e); continue; }
        switch (e.kind) {
        case Event::Down:
            if (!t) { m_touches.push_back({e.finger, TouchPhase::Began, e.pos}); break; }
            // A finger that lifted this frame lands again as a new touch next frame; one that
            // is still down cannot land twice (a missed lift): it just moves there.
            if (t->phase == TouchPhase::Ended) { later.push_back(e); break; }
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            t->position = e.pos;
            break;
        case Event::Move:
            if (!t) break;
            if (changedThisFrame) { t->position = e.pos; break; }
            t->phase = TouchPhase::Moved;
            t->position = e.pos;
            break;
        case Event::Up:
            if (!t) break;
            if (changedThisFrame) { later.push_back(e); break; }
            t->phase = TouchPhase::Ended;
            t->position = e.pos;
            break;
        }
    }
    // Events only wait a frame or two; a flood (a stuck producer) must not grow without bound.
    constexpr size_t kMaxWaiting = 256;
    if (later.size() > kMaxWaiting) later.erase(later.begin(), later.end() - long(kMaxWaiting));
    m_events = std::move(later);
    m_keysDown = std::move(m_keysQueued);
    m_keysQueued.clear();
    m_wheel = std::move(m_wheelQueued);
    m_wheelQueued.clear();
}
