// The desktop's native-looking alert: an overlay canvas with the title, the message and one
// button per action. Pressing a button closes the dialog, then runs its action. Several dialogs
// stack, the newest on top; they survive scene loads like the phone's system dialogs.
#pragma once
#include <vector>
#include "platform/Services.h"

class Engine;
class GameObject;

class DesktopAlertDialog final : public AlertDialog {
public:
    static constexpr int kSortingOrder = 1100;

    explicit DesktopAlertDialog(Engine& engine) : m_engine(engine) {}
    void Show(const std::string& title, const std::string& message, std::vector<DialogButton> buttons) override;

    /// The dialogs still open, oldest first.
    std::vector<GameObject*> open() const;

private:
    Engine& m_engine;
    std::vector<GameObject*> m_open;
    int m_shown = 0;
};
