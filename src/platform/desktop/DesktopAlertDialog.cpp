/*
 * Builds each alert as its own canvas of panel, labels and a row of buttons, and keeps the roots
 * in m_open in the order shown. A button's handler looks its root up in that list, so the list
 * decides whether a press still counts. It then destroys the canvas and runs the caller's action.
 */
#include "platform/desktop/DesktopAlertDialog.h"
#include <algorithm>
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"
#include "platform/desktop/OverlayBuilder.h"

void DesktopAlertDialog::Show(const std::string& title, const std::string& message, std::vector<DialogButton> buttons) {
    if (buttons.empty()) buttons.push_back({"OK", nullptr});
    // Counts dialogs ever shown and never goes down, so the first gets order 1101; the offset is
    // capped at 100.
    ++m_shown;
    OverlayBuilder ui(m_engine);
    // Each new dialog goes above the previous ones.
    GameObject* root = ui.Canvas("Alert " + title, kSortingOrder + std::min(m_shown, 100), Colour::Hex(0x000000, 0.6f));
    constexpr float kWidth = 900, kHeight = 640;
    ui.Panel(root, "Alert Panel", {0, 0}, {kWidth, kHeight}, Colour::Hex(0xf4f5fa));
    ui.Label(root, "Alert Title", title, {0, 220}, {kWidth - 80, 100}, 56, Colour::Hex(0x1b1f33));
    TextLabel* msg = ui.Label(root, "Alert Message", message, {0, 40}, {kWidth - 100, 240}, 38, Colour::Hex(0x3a3f55), false);
    msg->shadow = false;
    const float gap = 30, buttonH = 120;
    const float n = float(buttons.size());
    // The row fills 820 units: two buttons get (820 - 30) / 2 = 395 each, centred at x = -212.5
    // and 212.5. Six would get 111.7 and are held at 120.
    const float buttonW = std::max(120.f, (kWidth - 80 - gap * (n - 1)) / n);
    for (size_t i = 0; i < buttons.size(); ++i) {
        float x = -((buttonW + gap) * (n - 1)) / 2 + float(i) * (buttonW + gap);
        auto action = buttons[i].onPress;
        ui.AddButton(root, "Alert Button " + buttons[i].title, buttons[i].title, {x, -220}, {buttonW, buttonH},
                     i + 1 == buttons.size() ? Colour::Hex(0x3b6cf0) : Colour::Hex(0x7a819e), "AlertDialog." + buttons[i].title,
                     [this, root, action] {
                         // Closed first: an action may open the next dialog.
                         auto it = std::find(m_open.begin(), m_open.end(), root);
                         if (it == m_open.end()) return;   // pressed twice in one frame
                         m_open.erase(it);
                         m_engine.Destroy(root);
                         if (action) action();
                     });
    }
    m_open.push_back(root);
    m_engine.log.Info("Alert: " + title);
}

// A canvas destroyed by other means than its buttons stays in m_open, so it is filtered out here.
std::vector<GameObject*> DesktopAlertDialog::open() const {
    std::vector<GameObject*> out;
    for (GameObject* o : m_open) if (!o->destroyed()) out.push_back(o);
    return out;
}
