// The analysis window: one report line per analysed move, and its four buttons.
#pragma once

#include "platform/forms/forms.h"

class TForm4 : public TForm {
public:
    explicit TForm4(TComponent* owner);

    TListBox* ListBox1 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TBitBtn* BitBtn2 = nullptr;
    TBitBtn* BitBtn3 = nullptr;
    TBitBtn* BitBtn4 = nullptr;
};

extern TForm4* Form4;
