// A further parameter window, created with the others and never shown.
#pragma once

#include "platform/forms/forms.h"

class TForm6 : public TForm {
public:
    explicit TForm6(TComponent* owner);
};

extern TForm6* Form6;
