// The editor of the opening list for white. Start-up fills its list from "ouvert_b.ouv"; the
// engine's opening book reads the lines of Liste_Ouvertures.
#pragma once

#include "platform/forms/forms.h"

class TForm2 : public TForm {
public:
    explicit TForm2(TComponent* owner);

    TGroupBox* Fiche_Ouvertures = nullptr;
    TListBox* Liste_Ouvertures = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TBitBtn* BitBtn2 = nullptr;
    TBitBtn* BitBtn3 = nullptr;
    TButton* Valide_Ouverture = nullptr;
    TButton* Effacer = nullptr;

protected:
    // The black editor is the same window with its own captions.
    TForm2(TComponent* owner, const char* nom, const char* titre, const char* legende);
};

extern TForm2* Form2;
