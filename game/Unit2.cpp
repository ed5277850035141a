#include "game/Unit2.h"

#include <vector>

TForm2* Form2 = nullptr;

namespace {

using K = DesignKind;

std::vector<DesignRow> design_editeur(const char* nom, const char* titre, const char* legende)
{
    return {
        {nom, K::Form, "", 120, 80, 520, 460, titre, {.visible = false, .font = "Arial", .fontSize = 9}},
        {"Fiche_Ouvertures", K::GroupBox, "", 8, 8, 496, 404, legende},
        {"Liste_Ouvertures", K::ListBox, "Fiche_Ouvertures", 10, 22, 476, 300, "", {.font = "Courier New", .fontSize = 10}},
        {"Valide_Ouverture", K::Button, "Fiche_Ouvertures", 10, 330, 110, 28, "Ajouter"},
        {"Effacer", K::Button, "Fiche_Ouvertures", 128, 330, 110, 28, "Effacer"},
        {"BitBtn1", K::BitBtn, "Fiche_Ouvertures", 10, 366, 150, 28, "Enregistrer"},
        {"BitBtn3", K::BitBtn, "Fiche_Ouvertures", 166, 366, 200, 28, "Construire et enregistrer"},
        {"BitBtn2", K::BitBtn, "Fiche_Ouvertures", 372, 366, 114, 28, "Annuler", {.bitBtnKind = bkCancel}},
    };
}

} // namespace

TForm2::TForm2(TComponent* owner) : TForm2(owner, "Form2", "White", "Ouvertures (Blancs)") {}

TForm2::TForm2(TComponent* owner, const char* nom, const char* titre, const char* legende) : TForm(owner)
{
    const std::vector<DesignRow> design = design_editeur(nom, titre, legende);
    LoadDesign(design);
    bind("Fiche_Ouvertures", Fiche_Ouvertures);
    bind("Liste_Ouvertures", Liste_Ouvertures);
    bind("BitBtn1", BitBtn1);
    bind("BitBtn2", BitBtn2);
    bind("BitBtn3", BitBtn3);
    bind("Valide_Ouverture", Valide_Ouverture);
    bind("Effacer", Effacer);
}
