// The main window's side of the opening book: the menu items that open the two editors and change
// the active library, the current game as an opening line, and the editors' closing steps.
#include <string>

#include "game/Unit1.h"
#include "game/Unit2.h"
#include "game/Unit3.h"
#include "game/bibliotheque.h"
#include "game/retour_dossier.h"
#include "platform/system/paths.h"

namespace {

std::string sous_dossier(const std::string& dossier, const char* nom)
{
    return IncludeTrailingPathDelimiter(dossier) + nom;
}

void ouvrir_editeur(TForm1* form, TForm2* editeur)
{
    form->Nouvelle_ouv();
    editeur->Fiche_Ouvertures->setVisible(true);
    // Unsaved edits of an earlier opening give way to the active file; a file that cannot be read
    // leaves the list as it is and the window closed.
    editeur->Liste_Ouvertures->Items().LoadFromFile(editeur->fichier_propre());
    editeur->Show();
}

} // namespace

void TForm1::relier_bibliotheque()
{
    Ouverturespourlesblancs1->OnClick = [this] { Ouverturespourlesblancs1Click(this); };
    Ouverturespourlesnoirs1->OnClick = [this] { Ouverturespourlesnoirs1Click(this); };
    Changerbibliothqueouvertures1->OnClick = [this] { Changerbibliothqueouvertures1Click(this); };
}

void TForm1::Nouvelle_ouv(TComponent*)
{
    const std::string ligne = ligne_partie();
    Form2->Nouvelle_Ouverture->setText(ligne);
    Form3->Nouvelle_Ouverture->setText(ligne);
}

void TForm1::Ouverturespourlesblancs1Click(TComponent*)
{
    ouvrir_editeur(this, Form2);
}

void TForm1::Ouverturespourlesnoirs1Click(TComponent*)
{
    ouvrir_editeur(this, Form3);
}

void TForm1::Changerbibliothqueouvertures1Click(TComponent*)
{
    lire_repertoire(repertoire_depart);
    const std::string programme = repertoire_depart;
    const std::string travail = sous_dossier(programme, "Parametres");
    SetCurrentDir(travail);
    OpenDialog1->setInitialDir(travail);

    // Whatever happens, the program folder is current again afterwards and the dialog's start.
    const RetourDossier retour(OpenDialog1, programme);

    OpenDialog1->setFilter(filtre_bibliotheques);
    OpenDialog1->setFileName(travail + "/*.ovv");
    if (!OpenDialog1->Execute())
        return;
    const std::string handle = OpenDialog1->FileName();
    std::string blancs, noirs;
    if (!noms_listes_bibliotheque(handle, blancs, noirs))
        throw EFOpenError(Format("Impossible d'ouvrir le fichier %s", handle));

    // Both lists are read before anything changes; they take the list boxes' order.
    TStringList liste_blancs, liste_noirs;
    liste_blancs.setSorted(Form2->Liste_Ouvertures->Sorted());
    liste_noirs.setSorted(Form3->Liste_Ouvertures->Sorted());
    liste_blancs.LoadFromFile(blancs);
    liste_noirs.LoadFromFile(noirs);

    // The active files are both rewritten or both left as they were.
    SetCurrentDir(programme);
    std::string ancien_blancs;
    const bool avait_blancs = ReadWholeFile(fichier_ouvertures_blancs, ancien_blancs);
    liste_blancs.SaveToFile(fichier_ouvertures_blancs);
    try {
        liste_noirs.SaveToFile(fichier_ouvertures_noirs);
    } catch (...) {
        if (avait_blancs)
            WriteFileReplacing(fichier_ouvertures_blancs, ancien_blancs);
        throw;
    }
    Form2->Liste_Ouvertures->Items().Assign(liste_blancs);
    Form3->Liste_Ouvertures->Items().Assign(liste_noirs);
    SetCurrentDir(travail);
}

void TForm1::BitBtn1Click(TComponent*)
{
    Form2->Hide();
    Form3->Hide();
    SetCurrentDir(repertoire_depart);
}

void TForm1::BitBtn2Click(TComponent*)
{
    placer_pions();
    BitBtn1Click();
}

void reafficher_fenetre_principale(TForm1* form)
{
    form->Show();
    for (TControl* c : std::initializer_list<TControl*>{form->Panel6, form->Panel7, form->ListBox1, form->ListBox2})
        c->setVisible(true);
    for (TMenuItem* menu : {form->Fichier1, form->Edition1, form->Affichage1, form->Joueurs1, form->Niveau1,
                            form->Ouvertures1, form->Analyse2, form->Apprentissage1})
        menu->setVisible(true);
    form->XSpecial1->setEnabled(true);
    form->Options1->setVisible(true);
    form->Joue->setVisible(true);
    form->Onglet->setVisible(true);
}
