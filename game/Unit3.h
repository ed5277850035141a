// The editor of black's opening list: the white editor's window class with black's captions,
// place and files.
#pragma once

#include "game/Unit2.h"

class TForm3 : public TForm2 {
public:
    explicit TForm3(TComponent* owner);
};

extern TForm3* Form3;
