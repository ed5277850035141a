// ztProg: the progress window, a line of text over a bar from 0 to 100. It cannot be closed by
// the user.
#pragma once

#include "installer/ztMain.h"
#include "platform/forms/controls.h"

class TProgForm : public TForm {
public:
    explicit TProgForm(TComponent* Owner);
    // The hooks through which the steps show their progress here.
    ProgressHooks Hooks();

    TLabel* Label1 = nullptr;
    TProgressBar* ProgressBar1 = nullptr;
};
