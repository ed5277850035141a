// The evaluation-parameter window.
#pragma once

#include "platform/forms/forms.h"

class TForm5 : public TForm {
public:
    explicit TForm5(TComponent* owner);
};

extern TForm5* Form5;
