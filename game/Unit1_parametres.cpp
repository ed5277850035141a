// The main window's side of the evaluation parameters: the three items of "Paramétrage" that open
// the parameter window and save and load parameter files, and the window's OK and Cancel.
#include <functional>
#include <string>

#include "engine/parametres.h"
#include "game/Unit1.h"
#include "game/Unit5.h"
#include "game/retour_dossier.h"
#include "platform/system/paths.h"

namespace {

constexpr const char* filtre_parametres = "parameters (*.par)|*.PAR| ";

} // namespace

void choisir_fichier_parametres(TOpenDialog* dialogue, const char* extension, const char* filtre,
                                const std::function<void(const char*)>& transfert)
{
    lire_repertoire(repertoire_depart);
    const std::string programme = repertoire_depart;
    const std::string travail = IncludeTrailingPathDelimiter(programme) + "Parametres";
    const RetourDossier retour(dialogue, programme);
    SetCurrentDir(travail);

    dialogue->setInitialDir(travail);
    dialogue->setDefaultExt(extension);
    dialogue->setFileName(travail + "/*." + extension);
    dialogue->setFilter(filtre);
    if (!dialogue->Execute())
        return;
    transfert(chemin_choisi(dialogue, travail).c_str());
}

void TForm1::relier_parametres()
{
    Changerlesparamtres1->OnClick = [this] { Changer1Click(Changerlesparamtres1); };
    Sauverlesparamtres1->OnClick = [this] { Sauverlesparamtres1Click(Sauverlesparamtres1); };
    Chargerdesparamtres1->OnClick = [this] { Chargerdesparamtres1Click(Chargerdesparamtres1); };
}

void TForm1::Changer1Click(TComponent*)
{
    Form5->Show();
    remplir_dialogue_parametres();
}

void TForm1::parametreOKClick(TComponent*)
{
    // A refused edit keeps the window open with what was typed, so it can be corrected.
    if (lire_dialogue_parametres())
        Form5->Hide();
}

void TForm1::parametrecancelClick(TComponent*)
{
    Form5->Hide();
}

void TForm1::Sauverlesparamtres1Click(TComponent*)
{
    choisir_fichier_parametres(SaveDialog1, "par", filtre_parametres, sauver_parametres);
}

void TForm1::Chargerdesparamtres1Click(TComponent*)
{
    // An open parameter window keeps showing what it was filled with.
    choisir_fichier_parametres(OpenDialog1, "par", filtre_parametres, charger_parametres);
}
