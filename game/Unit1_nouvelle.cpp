// The new-game dialog: the page control Nouvelle_partie with its tabs "Entrainement" (a training
// game against the computer), "Match " (a rated match) and "Humain contre humain". Each OK starts
// from the initial position with both clocks at zero; with the computer on white it turns the
// board over and lets the computer move first by entering the game loop.
#include <cstring>
#include <string>

#include "game/Unit1.h"

bool roster_charge = false;

namespace {

// A person playing the computer under this name makes the computer play both sides.
constexpr const char* nom_double = "Quarnel";
// The rating of a person who plays as "Inconnu" or whose roster line no longer exists.
constexpr std::int32_t points_inconnu = 1500;

void poser_nom(char (&tampon)[20], TLabel* etiquette, TPanel* panneau_3d, const std::string& nom)
{
    ecrire_nom(tampon, nom);
    const std::string garde = lire_nom(tampon);   // the screen shows what the record keeps
    etiquette->setCaption(garde);
    panneau_3d->setCaption(garde + " : ");
}

void poser_noms(TForm1* f, const std::string& blancs, const std::string& noirs)
{
    poser_nom(nom_blancs, f->Nom_blanc, f->B3D, blancs);
    poser_nom(nom_noirs, f->Nom_noir, f->N3D, noirs);
    if (coup_courant < taille_historique) {
        FichePosition& e = historique_partie[coup_courant];
        copier_nom(e.nom_blancs, nom_blancs);
        copier_nom(e.nom_noirs, nom_noirs);
    }
}

// The computer's colour and its set-up caption, which the set-up panel reads back.
void prendre_couleur(TForm1* f, std::uint8_t couleur)
{
    couleur_ordinateur = couleur;
    f->Couleurordi->setCaption(texte_couleur_ordinateur(f, couleur, SansLangue::francais));
}

bool ordinateur_contre_lui_meme(TForm1* f)
{
    return f->N3D->Caption() == std::string(nom_ordinateur) + " : " &&
           f->B3D->Caption() == std::string(nom_double) + " : ";
}

// The board turned with black at the bottom and the computer, on white, to move: the game loop
// runs from here on and this does not return.
void ordinateur_commence(TForm1* f)
{
    f->Inverser();
    prendre_couleur(f, 1);   // inverser_joueurs1 hands it the other colour, white
    f->inverser_joueurs1();
}

void recopier_choix(TListBox* liste, TEdit* nom)
{
    const int i = liste->ItemIndex();
    if (i >= 0 && i < liste->Count())
        nom->setText(liste->Items()[i]);
}

// The person's roster line for a match: the selected one, else the previous match's line of the
// same colour, else (when that was the computer's) the previous line of the other colour.
std::int32_t ligne_personne(TListBox* liste, std::int32_t meme, std::int32_t autre)
{
    std::int32_t ligne = liste->ItemIndex() >= 0 ? liste->ItemIndex() : meme;
    return ligne == 0 ? autre : ligne;
}

// The person's rating from ListBox12. A line that no longer exists (players were deleted since)
// makes the person one who is not in the roster: rated as "Inconnu", and not written back.
std::int32_t points_personne(TForm1* f, const std::string& nom, std::int32_t& ligne)
{
    const TStrings& points = f->ListBox12->Items();
    if (ligne < 0 || ligne >= points.Count()) {
        ligne = -1;
        return points_inconnu;
    }
    return nom == "Inconnu" ? points_inconnu : lire_points(points[ligne]);
}

} // namespace

void TForm1::relier_nouvelle_partie()
{
    Nouveau2->OnClick = [this] { Nouveau2Click(); };
    BitBtn15->OnClick = [this] { BitBtn15Click(); };
    BitBtn16->OnClick = [this] { BitBtn16Click(); };
    BitBtn17->OnClick = [this] { BitBtn17Click(); };
    ListBox8->OnClick = [this] { ListBox8Click(); };
    ListBox9->OnClick = [this] { ListBox9Click(); };
    ListBox10->OnClick = [this] { ListBox10Click(); };
    ListBox11->OnClick = [this] { ListBox11Click(); };
    Annule_nouveau->OnClick = [this] { Annule_nouveauClick(); };
    BitBtn18->OnClick = [this] { BitBtn18Click(); };
    BitBtn19->OnClick = [this] { BitBtn19Click(); };
}

void TForm1::Nouveau2Click(TComponent*)
{
    arreter_session(this);
    arret = 1;
    resultat_partie = 3;
    Nouvelle_partie->setVisible(true);
    Nouvelle_partie->BringToFront();
    mode_saisie = 0;

    TListBox* const noms[] = {ListBox8, ListBox9, ListBox10, ListBox11};
    TListBox* const points[] = {ListBox12, ListBox13, ListBox14};
    TStringList n, p;
    try {
        lire_roster(n, p);
    } catch (const std::exception&) {
        // The lists show no roster rather than an older one; a match cannot start until the
        // files can be read.
        roster_charge = false;
        for (TListBox* l : noms)
            l->Clear();
        for (TListBox* l : points)
            l->Clear();
        throw;
    }
    for (TListBox* l : noms) {
        l->Items().Assign(n);
        l->setItemIndex(-1);
    }
    for (TListBox* l : points) {
        l->Items().Assign(p);
        l->setItemIndex(-1);
    }
    roster_charge = true;

    Panel13->setVisible(false);
    Panel14->setVisible(false);
    ListBox1->Clear();
}

void TForm1::BitBtn15Click(TComponent*)
{
    const bool ordinateur_blanc = !Tavelines_noir->Checked();
    Nouvelle_partie->setVisible(false);
    prendre_couleur(this, ordinateur_blanc ? 0 : 1);
    remplir();
    Horlogeszro1Click();
    adversaire_ordinateur = 1;
    mode_partie = 0;
    Arretrflexionparclicsouris1->setChecked(true);
    Humaincontrehumain1->setChecked(false);
    Ordinateurcontreordinateur1->setChecked(false);
    if (ordinateur_blanc) {
        poser_noms(this, nom_ordinateur, Joueur0->Text());
        ordinateur_commence(this);
        return;
    }
    poser_noms(this, Joueur0->Text(), nom_ordinateur);
    if (ordinateur_contre_lui_meme(this))
        Ordinateurcontreordinateur1->setChecked(true);
    std::memcpy(damier, damier_affiche, sizeof damier);
}

void TForm1::BitBtn16Click(TComponent*)
{
    const std::int32_t blancs_avant = joueur_blancs;
    const std::int32_t noirs_avant = joueur_noirs;
    const std::string nom = Joueur1->Text();
    if (nom.empty())
        return;
    if (!roster_charge) {   // the ratings could not be read: no match can be scored
        message_erreur("Impossible d'ouvrir le fichier points.dat");
        return;
    }
    const bool ordinateur_blanc = !Tavelines_noir1->Checked();
    Nouvelle_partie->setVisible(false);
    prendre_couleur(this, ordinateur_blanc ? 0 : 1);
    remplir();
    adversaire_ordinateur = 1;
    Horlogeszro1Click();
    Humaincontrehumain1->setChecked(false);
    Ordinateurcontreordinateur1->setChecked(false);
    mode_partie = 1;
    Arretrflexionparclicsouris1->setChecked(false);
    Arretrflexionparclicsouris1->setEnabled(false);

    const std::int32_t points_tavelin = lire_points(ListBox12->Items()[0]);
    if (ordinateur_blanc) {
        joueur_blancs = 0;
        joueur_noirs = ligne_personne(ListBox9, noirs_avant, blancs_avant);
        poser_noms(this, nom_ordinateur, nom);
        points_noirs = points_personne(this, nom, joueur_noirs);
        points_blancs = points_tavelin;
        ordinateur_commence(this);
        return;
    }
    joueur_noirs = 0;
    joueur_blancs = ligne_personne(ListBox9, blancs_avant, noirs_avant);
    poser_noms(this, nom, nom_ordinateur);
    points_blancs = points_personne(this, nom, joueur_blancs);
    points_noirs = points_tavelin;
    if (ordinateur_contre_lui_meme(this)) {
        Ordinateurcontreordinateur1->setChecked(true);
        mode_partie = 0;
        Arretrflexionparclicsouris1->setChecked(true);
    }
}

void TForm1::BitBtn17Click(TComponent*)
{
    const std::string blancs = Joueur2->Text();
    const std::string noirs = Joueur3->Text();
    if (blancs.empty() || noirs.empty() || blancs == noirs || ListBox10->ItemIndex() == 0 ||
        ListBox11->ItemIndex() == 0)
        return;
    Nouvelle_partie->setVisible(false);
    Humaincontrehumain1->setChecked(true);
    Ordinateurcontreordinateur1->setChecked(false);
    adversaire_ordinateur = 0;
    mode_partie = 0;
    Arretrflexionparclicsouris1->setChecked(true);
    remplir();
    Horlogeszro1Click();
    poser_noms(this, blancs, noirs);
}

void TForm1::ListBox8Click(TComponent*) { recopier_choix(ListBox8, Joueur0); }
void TForm1::ListBox9Click(TComponent*) { recopier_choix(ListBox9, Joueur1); }
void TForm1::ListBox10Click(TComponent*) { recopier_choix(ListBox10, Joueur2); }
void TForm1::ListBox11Click(TComponent*) { recopier_choix(ListBox11, Joueur3); }

void TForm1::Annule_nouveauClick(TComponent*)
{
    Nouvelle_partie->setVisible(false);
}

void TForm1::BitBtn18Click(TComponent*)
{
    Nouvelle_partie->setVisible(false);
    placer_pions();
}

void TForm1::BitBtn19Click(TComponent*)
{
    Nouvelle_partie->setVisible(false);
    placer_pions();
}
