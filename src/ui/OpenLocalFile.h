// Buttons that open the game's own copies of the legal pages, from its read-only data folder,
// in the browser: readable offline.
#pragma once
#include "platform/Component.h"

class OpenLocalFile : public Component {
public:
    const ClassInfo& Info() const override;
    void Privacy();
    void Terms();

private:
    void Open(const char* file);
};
