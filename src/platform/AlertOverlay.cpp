#include "platform/AlertOverlay.h"
#include <algorithm>
#include <cmath>
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/OverlayBuilder.h"
#include "platform/Ui.h"

struct AlertOverlay::State {
    struct Entry {
        GameObject* root = nullptr;
        std::string title, message;
        std::vector<DialogButton> buttons;
        std::vector<GameObject*> buttonObjects;
    };
    Engine* engine = nullptr;
    std::vector<Entry> open;
    int shown = 0;
    std::vector<std::string> titlesShown;

    void Press(GameObject* root, size_t button) {
        auto it = std::find_if(open.begin(), open.end(), [root](const Entry& e) { return e.root == root; });
        if (it == open.end() || button >= it->buttons.size()) return;   // pressed twice in one frame
        std::function<void()> action = it->buttons[button].onPress;
        // Closed first: the action may open the next dialog.
        open.erase(it);
        engine->Destroy(root);
        if (action) action();
    }
};

namespace {
// Card and type sizes, reference pixels.
constexpr float kWidth = 920, kPad = 56, kGap = 30;
constexpr float kTitleSize = 60, kMessageSize = 40, kSmallestMessage = 28;
constexpr float kButtonHeight = 124, kButtonGap = 28;
constexpr float kTallest = 1780;   // the card stays on the 1920-high reference screen
// A line of DejaVu Sans is about 1.17 font sizes high.
constexpr float kLineHeight = 1.17f;

size_t Characters(std::string_view word) {
    size_t n = 0;
    for (unsigned char c : word) n += (c & 0xC0) != 0x80;
    return n;
}

// How many lines a text takes when wrapped at spaces in a box `width` wide: an estimate made
// before any font is at hand, on the safe side (DejaVu Sans averages about 0.55 em a letter).
int EstimatedLines(const std::string& text, float width, float fontSize) {
    if (text.empty()) return 0;
    const float perLine = std::max(1.f, std::floor(width / (fontSize * 0.58f)));
    int lines = 1;
    float used = 0;
    size_t i = 0;
    while (i <= text.size()) {
        size_t end = text.find_first_of(" \n", i);
        if (end == std::string::npos) end = text.size();
        float w = float(Characters(std::string_view(text).substr(i, end - i)));
        if (used > 0 && used + 1 + w > perLine) {
            ++lines;
            used = 0;
        }
        used += (used > 0 ? 1 : 0) + w;
        // A word longer than a line runs over several.
        while (used > perLine) {
            ++lines;
            used -= perLine;
        }
        if (end < text.size() && text[end] == '\n') {
            ++lines;
            used = 0;
        }
        i = end + 1;
    }
    return lines;
}

// Reads Enter and Escape for the newest dialog.
class AlertKeys : public Component {
public:
    std::weak_ptr<AlertOverlay::State> state;

    void Update() override {
        auto s = state.lock();
        if (!s || s->open.empty() || s->open.back().root != &gameObject()) return;
        const size_t buttons = s->open.back().buttons.size();
        if (Input::GetKeyDown(Key::Enter)) s->Press(&gameObject(), buttons - 1);
        else if (Input::GetKeyDown(Key::Escape) && buttons >= 2) s->Press(&gameObject(), 0);
    }
};
}  // namespace

AlertOverlay::AlertOverlay(Engine& engine) : m_state(std::make_shared<State>()) { m_state->engine = &engine; }

AlertOverlay::~AlertOverlay() = default;

void AlertOverlay::Show(const std::string& title, const std::string& message, std::vector<DialogButton> buttons) {
    if (buttons.empty()) buttons.push_back({"OK", nullptr});
    State& s = *m_state;
    ++s.shown;
    s.titlesShown.push_back(title);
    OverlayBuilder ui(*s.engine);
    // Each new dialog goes above the previous ones.
    GameObject* root = ui.Canvas("Alert " + title, kSortingOrder + std::min(s.shown, 100), Colour::Hex(0x0b0d1a, 0.72f));
    root->AddComponent<AlertKeys>()->state = m_state;

    // The card grows with its text; a message too long for the screen gets smaller type.
    const float inner = kWidth - 2 * kPad;
    const float titleH = float(EstimatedLines(title, inner, kTitleSize)) * kTitleSize * kLineHeight;
    float messageSize = kMessageSize, messageH = 0;
    auto height = [&] { return kPad + titleH + (messageH > 0 ? kGap + messageH : 0) + kGap * 1.6f + kButtonHeight + kPad; };
    for (;; messageSize -= 2) {
        messageH = float(EstimatedLines(message, inner, messageSize)) * messageSize * kLineHeight;
        if (height() <= kTallest || messageSize <= kSmallestMessage) break;
    }
    const float cardH = height(), top = cardH / 2;

    ui.Panel(root, "Alert Shadow", {0, -10}, {kWidth + 16, cardH + 16}, Colour::Hex(0x000000, 0.35f));
    ui.Panel(root, "Alert Panel", {0, 0}, {kWidth, cardH}, Colour::Hex(0xf7f8fc));
    TextLabel* titleLabel =
        ui.Label(root, "Alert Title", title, {0, top - kPad - titleH / 2}, {inner, titleH}, kTitleSize, Colour::Hex(0x1b1f33));
    titleLabel->shadow = false;
    if (messageH > 0) {
        TextLabel* msg = ui.Label(root, "Alert Message", message, {0, top - kPad - titleH - kGap - messageH / 2},
                                  {inner, messageH}, messageSize, Colour::Hex(0x3a3f55), false);
        msg->shadow = false;
        // A short message reads best centred, a long one as a paragraph.
        if (EstimatedLines(message, inner, messageSize) > 2) msg->align = TextAlign::Left;
    }

    State::Entry entry{root, title, message, std::move(buttons), {}};
    const float n = float(entry.buttons.size());
    const float buttonW = std::max(120.f, (inner - kButtonGap * (n - 1)) / n);
    const float buttonY = -top + kPad + kButtonHeight / 2;
    std::weak_ptr<State> weak = m_state;
    for (size_t i = 0; i < entry.buttons.size(); ++i) {
        const std::string& label = entry.buttons[i].title;
        float x = -((buttonW + kButtonGap) * (n - 1)) / 2 + float(i) * (buttonW + kButtonGap);
        // The caption fits its button: smaller type for a long title on a narrow button.
        float fit = (buttonW - 36) / (std::max<float>(1, float(Characters(label))) * 0.64f);
        float fontSize = std::clamp(fit, 26.f, 48.f);
        const bool main = i + 1 == entry.buttons.size();
        Button* b = ui.AddButton(root, "Alert Button " + label, label, {x, buttonY}, {buttonW, kButtonHeight},
                                 main ? Colour::Hex(0x3b6cf0) : Colour::Hex(0x8a90aa), "AlertDialog." + label,
                                 [weak, root, i] {
                                     if (auto st = weak.lock()) st->Press(root, i);
                                 },
                                 fontSize);
        entry.buttonObjects.push_back(&b->gameObject());
    }
    s.open.push_back(std::move(entry));
    s.engine->log.Info("Alert: " + title);
}

std::vector<AlertOverlay::Shown> AlertOverlay::open() const {
    std::vector<Shown> out;
    for (const State::Entry& e : m_state->open) {
        if (e.root->destroyed()) continue;
        Shown s{e.title, e.message, {}, e.root};
        for (const DialogButton& b : e.buttons) s.buttons.push_back(b.title);
        out.push_back(std::move(s));
    }
    return out;
}

GameObject* AlertOverlay::ButtonTitled(const std::string& title) const {
    const auto& open = m_state->open;
    for (size_t i = open.size(); i-- > 0;)
        for (size_t k = 0; k < open[i].buttons.size(); ++k)
            if (open[i].buttons[k].title == title) return open[i].buttonObjects[k];
    return nullptr;
}

bool AlertOverlay::Press(const std::string& title) {
    auto& open = m_state->open;
    for (size_t i = open.size(); i-- > 0;)
        for (size_t k = 0; k < open[i].buttons.size(); ++k)
            if (open[i].buttons[k].title == title) {
                m_state->Press(open[i].root, k);
                return true;
            }
    return false;
}

const std::vector<std::string>& AlertOverlay::titlesShown() const { return m_state->titlesShown; }
