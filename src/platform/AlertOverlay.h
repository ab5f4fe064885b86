// The game's own modal alert dialog, built of ordinary engine UI and so drawn by the same
// renderer in the window and headless (a screenshot shows it, a recorded play replays it).
//
// What the player sees: a dark cover over the whole screen that swallows every tap, and a card
// with the title, the message (wrapped; the card grows with it) and one button per action, in
// the order given, side by side; the last button is the main action and is highlighted.
// Keys: Enter presses the main action; Escape presses the first button when there are two or
// more (a lone button must be pressed). Only the newest dialog hears keys and taps.
//
// Pressing a button closes its dialog, then runs its action (which may open the next dialog).
// Dialogs stack, the newest on top, and survive scene loads like the phone's system dialogs. A
// dialog that goes away otherwise (the game quits) runs no action.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "platform/Services.h"

class Engine;
class GameObject;

class AlertOverlay final : public AlertDialog {
public:
    static constexpr int kSortingOrder = 1100;

    explicit AlertOverlay(Engine& engine);
    ~AlertOverlay() override;
    void Show(const std::string& title, const std::string& message, std::vector<DialogButton> buttons) override;

    struct Shown {
        std::string title, message;
        std::vector<std::string> buttons;   ///< titles, in order
        GameObject* root = nullptr;
    };
    /// The dialogs open now, oldest first.
    std::vector<Shown> open() const;
    /// The button titled `title` on the newest dialog that has one; nullptr when none has.
    GameObject* ButtonTitled(const std::string& title) const;
    /// The title of every dialog shown since start, oldest first (closed ones too).
    const std::vector<std::string>& titlesShown() const;
    /// Presses that button as a click would; false when no open dialog has it.
    bool Press(const std::string& title);

    /// Shared with the dialogs' own objects, which may outlive this service (a teardown).
    struct State;

private:
    std::shared_ptr<State> m_state;
};
