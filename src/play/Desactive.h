// Lets an animation event hide the object it plays on.
#pragma once
#include "platform/Component.h"

class Desactive : public Component {
public:
    void DesactiveObject();
    const ClassInfo& Info() const override;
};
