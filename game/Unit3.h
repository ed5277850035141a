// The editor of the opening list for black: the white editor's window with its own list,
// filled at start-up from "ouvert_n.ouv".
#pragma once

#include "game/Unit2.h"

class TForm3 : public TForm2 {
public:
    explicit TForm3(TComponent* owner);
};

extern TForm3* Form3;
