// A further parameter window, created with the others and never shown.
#pragma once

#include "platform/forms/forms.h"

class TForm7 : public TForm {
public:
    explicit TForm7(TComponent* owner);
};

extern TForm7* Form7;
