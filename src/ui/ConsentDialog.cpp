/*
 * Sends a player with a stored answer to the loading scene, or passes the question to the dialog
 * service; without a service it only logs an error.
 */
#include "ui/ConsentDialog.h"
#include "store/ProgressStore.h"
#include "platform/Engine.h"

bool ConsentDialog::AlreadyAnswered(Engine& e, const KeyValueStore& store) {
    if (store.ReadInt("popup") == 0) return false;
    e.LoadScene(kLoadingScene);
    return true;
}

void ConsentDialog::Ask(Engine& e, const char* title, const char* message, std::vector<DialogButton> buttons) {
    if (!e.services.dialog) {
        e.log.Error("No dialog service: the consent question cannot be asked");
        return;
    }
    e.services.dialog->Show(title, message, std::move(buttons));
}
