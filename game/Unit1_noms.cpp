// The names panel: the two players' names on screen, in the name buffers and in the record's
// current entry. A name keeps at most 19 bytes of Windows-1252, as its record field holds; what
// is shown is what the record keeps.
#include <string>

#include "game/Unit1.h"

void montrer_noms(TForm1* f)
{
    f->Nom_noir->setCaption(lire_nom(nom_noirs));
    f->N3D->setCaption(lire_nom(nom_noirs));
    f->Nom_blanc->setCaption(lire_nom(nom_blancs));
    f->B3D->setCaption(lire_nom(nom_blancs));
}

void TForm1::relier_noms()
{
    Changerlesnoms1->OnClick = [this] { Changerlesnoms1Click(); };
    OKjoueur->OnClick = [this] { OKjoueurClick(); };
    Cancel_joueurs->OnClick = [this] { Cancel_joueursClick(); };
}

void TForm1::Changerlesnoms1Click(TComponent*)
{
    Edit2->setText(Nom_blanc->Caption());
    Edit3->setText(Nom_noir->Caption());
    Joueurs->setVisible(true);
}

void TForm1::OKjoueurClick(TComponent*)
{
    Joueurs->setVisible(false);
    ecrire_nom(nom_blancs, Edit2->Text());
    ecrire_nom(nom_noirs, Edit3->Text());
    const std::string blancs = lire_nom(nom_blancs);
    const std::string noirs = lire_nom(nom_noirs);
    Nom_blanc->setCaption(blancs);
    Nom_noir->setCaption(noirs);
    B3D->setCaption(blancs + " : ");
    N3D->setCaption(noirs + " : ");
    if (coup_courant < taille_historique) {
        FichePosition& e = historique_partie[coup_courant];
        copier_nom(e.nom_noirs, nom_noirs);
        copier_nom(e.nom_blancs, nom_blancs);
    }
}

void TForm1::Cancel_joueursClick(TComponent*)
{
    Joueurs->setVisible(false);
}
