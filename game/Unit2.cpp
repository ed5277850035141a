/*
 * Builds the opening-list editors and carries out their buttons. The protected TForm2 constructor
 * receives a colour's captions, place and files in a Couleur, loads the shared design and ties the
 * buttons to the handlers. These are not virtual, so Form3 runs them too, and fichier_propre_,
 * fichier_autre_ and blancs_ tell them which list they serve. Edits stay in the list box until
 * BitBtn1Click saves them through enregistrer_bibliotheque or BitBtn2Click reloads the active
 * file. That file's name carries no folder, so the current directory matters, and saving ends by
 * setting it back to the program's folder.
 */
#include "game/Unit2.h"

#include <vector>

#include "game/Unit1.h"
#include "game/bibliotheque.h"
#include "platform/system/paths.h"

TForm2* Form2 = nullptr;

namespace {

using K = DesignKind;

constexpr int largeur_fiche = 790;
constexpr int hauteur_fiche = 540;

std::vector<DesignRow> design_editeur(const char* nom, const char* titre, const char* legende, bool fiche_visible,
                                      int gauche, int haut, int largeur, int hauteur, int haut_fiche)
{
    // Three right edges meet at 772 inside the 790 wide group box: 672 + 100 for Effacer, 16 + 756
    // for the list and 602 + 170 for BitBtn2. Widening one means adjusting the others.
    return {
        {nom, K::Form, "", gauche, haut, largeur, hauteur, titre,
         {.visible = false, .font = "Arial", .fontSize = 9, .windowState = wsMaximized}},
        {"Fiche_Ouvertures", K::GroupBox, "", -1, haut_fiche, largeur_fiche, hauteur_fiche, legende,
         {.visible = fiche_visible, .fontStyle = fsBold}},
        {"Nouvelle_Ouverture", K::Edit, "Fiche_Ouvertures", 16, 28, 536, 24, "Nouvelle_Ouverture",
         {.font = "Courier New", .fontSize = 10}},
        {"Valide_Ouverture", K::Button, "Fiche_Ouvertures", 564, 26, 100, 28, "Ajouter",
         {.hint = "Ajouter l'ouverture ci-dessus dans la liste ci-dessous"}},
        {"Effacer", K::Button, "Fiche_Ouvertures", 672, 26, 100, 28, "Effacer",
         {.hint = "Effacer l'ouverture ci-dessus (et la même dessous)"}},
        {"Liste_Ouvertures", K::ListBox, "Fiche_Ouvertures", 16, 64, 756, 410, "",
         {.font = "Courier New", .fontSize = 10, .sorted = true}},
        {"BitBtn1", K::BitBtn, "Fiche_Ouvertures", 16, 490, 170, 34, "Enregistrer"},
        {"BitBtn3", K::BitBtn, "Fiche_Ouvertures", 200, 490, 230, 34, "Construire et enregistrer",
         {.visible = false}},
        {"BitBtn2", K::BitBtn, "Fiche_Ouvertures", 602, 490, 170, 34, "", {.bitBtnKind = bkCancel}},
    };
}

std::string sous_dossier(const std::string& dossier, const char* nom)
{
    return IncludeTrailingPathDelimiter(dossier) + nom;
}

bool finit_par(const std::string& texte, const std::string& fin)
{
    // The length is tested first because sizes are unsigned: for "a" and ".ovv", 1 - 4 would wrap
    // to a huge position and compare would throw.
    return texte.size() >= fin.size() && texte.compare(texte.size() - fin.size(), fin.size(), fin) == 0;
}

// The main window's hidden analysis list, when the window has one.
TListBox* liste_analyse()
{
    return Form1 ? Form1->find<TListBox>("ListBox6") : nullptr;
}

} // namespace

// The values fill Couleur by position. The own file comes before the other colour's, and the final
// flag must agree with that order, since enregistrer_bibliotheque uses both.
TForm2::TForm2(TComponent* owner)
    : TForm2(owner, {"Form2", "White", "Ouvertures (Blancs)", false, 167, 316, 799, 567, -4,
                     fichier_ouvertures_blancs, fichier_ouvertures_noirs, true})
{
}

// The two file names are kept as pointers, not copied, so the strings passed in must live as long
// as the form.
TForm2::TForm2(TComponent* owner, const Couleur& c)
    : TForm(owner), fichier_propre_(c.fichier_propre), fichier_autre_(c.fichier_autre), blancs_(c.blancs)
{
    const std::vector<DesignRow> design = design_editeur(c.nom, c.titre, c.legende, c.fiche_visible, c.gauche,
                                                         c.haut, c.largeur, c.hauteur, c.haut_fiche);
    // The controls have to exist before bind looks them up, under the same names as in
    // design_editeur.
    LoadDesign(design);
    bind("Fiche_Ouvertures", Fiche_Ouvertures);
    bind("Nouvelle_Ouverture", Nouvelle_Ouverture);
    bind("Valide_Ouverture", Valide_Ouverture);
    bind("Effacer", Effacer);
    bind("Liste_Ouvertures", Liste_Ouvertures);
    bind("BitBtn1", BitBtn1);
    bind("BitBtn2", BitBtn2);
    bind("BitBtn3", BitBtn3);
    BitBtn1->setDefault(true);

    Valide_Ouverture->OnClick = [this] { Valide_OuvertureClick(this); };
    Effacer->OnClick = [this] { EffacerClick(this); };
    Liste_Ouvertures->OnClick = [this] { Liste_OuverturesClick(this); };
    BitBtn1->OnClick = [this] { BitBtn1Click(this); };
    BitBtn2->OnClick = [this] { BitBtn2Click(this); };
}

void TForm2::Valide_OuvertureClick(TComponent*)
{
    Liste_Ouvertures->Items().Add(Nouvelle_Ouverture->Text());
}

void TForm2::EffacerClick(TComponent*)
{
    Nouvelle_Ouverture->setText("");
    const int i = Liste_Ouvertures->ItemIndex();
    if (i >= 0 && i < Liste_Ouvertures->Count()) {
        Liste_Ouvertures->Items().Delete(i);
        // Without this reset, the line that moves up into place i could stay selected and a second
        // click would delete it too.
        Liste_Ouvertures->setItemIndex(-1);
    }
}

void TForm2::Liste_OuverturesClick(TComponent*)
{
    const int i = Liste_Ouvertures->ItemIndex();
    if (i >= 0 && i < Liste_Ouvertures->Count())
        Nouvelle_Ouverture->setText(Liste_Ouvertures->Items().Strings(i));
}

void TForm2::BitBtn2Click(TComponent*)
{
    // A list file that cannot be read leaves the list (and so the book) as it is.
    Liste_Ouvertures->Items().LoadFromFile(fichier_propre_);
    Form1->BitBtn2Click();
    reafficher_fenetre_principale(Form1);
}

void TForm2::BitBtn1Click(TComponent*)
{
    const bool fiche_visible = Fiche_Ouvertures->Visible();
    Fiche_Ouvertures->setVisible(false);
    char tampon[sizeof repertoire_depart];
    const std::string dossier = lire_repertoire(tampon);
    const std::string parametres = sous_dossier(dossier, "Parametres");
    SetCurrentDir(parametres);

    TSaveDialog* dialogue = Form1->SaveDialog1;
    dialogue->setInitialDir(parametres);
    dialogue->setFileName(parametres + "/*.ovv");
    dialogue->setFilter(filtre_bibliotheques);
    // Cancelling the dialogue skips the saving only; the steps after this block still run and hide
    // the window.
    if (dialogue->Execute()) {
        std::string handle = dialogue->FileName();
        // A relative name is completed from the current directory: "blitz" chosen in
        // /jeu/Parametres becomes /jeu/Parametres/blitz.
        if (!handle.empty() && handle.front() != '/')
            handle = sous_dossier(GetCurrentDir(), handle.c_str());
        try {
            enregistrer_bibliotheque(handle, dossier);
        } catch (...) {
            // The window stays open with its edits, in the folder it was opened from.
            SetCurrentDir(dossier);
            Fiche_Ouvertures->setVisible(fiche_visible);
            throw;
        }
    }
    Form1->BitBtn1Click();
    Form1->Show();
    Hide();
    reafficher_fenetre_principale(Form1);
    // After a cancelled dialogue the current directory may still be Parametres, and BitBtn2Click
    // would then look for the active file there.
    SetCurrentDir(dossier);
}

void TForm2::enregistrer_bibliotheque(std::string handle, const std::string& programme)
{
    // "blitz" becomes "blitz.ovv", while "blitz.ovv" is kept. The names of both list files are
    // then derived from the completed handle.
    if (!finit_par(handle, ".ovv"))
        handle += ".ovv";
    std::string blancs, noirs;
    if (!noms_listes_bibliotheque(handle, blancs, noirs))
        throw EFCreateError(Format("Impossible de créer le fichier %s", handle));
    const std::string& liste_propre = blancs_ ? blancs : noirs;
    const std::string& liste_autre = blancs_ ? noirs : blancs;

    // The other colour's list is copied from its active file as it is: this window's list box,
    // which is the live book of this colour, never holds it.
    std::string autre;
    const std::string chemin_autre = sous_dossier(programme, fichier_autre_);
    if (!ReadWholeFile(chemin_autre, autre))
        throw EFOpenError(Format("Impossible d'ouvrir le fichier %s", fichier_autre_));

    // With no main window or no ListBox6 the analysis stays empty, and the handle file is still
    // written.
    TStringList analyse;
    if (TListBox* l = liste_analyse())
        analyse.Assign(l->Items());
    analyse.SaveToFile(handle);
    Liste_Ouvertures->Items().SaveToFile(liste_propre);
    if (!WriteFileReplacing(liste_autre, autre))
        throw EFCreateError(Format("Impossible de créer le fichier %s", liste_autre));
    // The active file comes last, so a failure thrown above leaves it unchanged. Its name is
    // relative, hence the move to the program's folder first.
    SetCurrentDir(programme);
    Liste_Ouvertures->Items().SaveToFile(fichier_propre_);
}
