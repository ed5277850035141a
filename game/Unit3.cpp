#include "game/Unit3.h"

TForm3* Form3 = nullptr;

TForm3::TForm3(TComponent* owner) : TForm2(owner, "Form3", "Black", "Ouvertures (Noirs)") {}
