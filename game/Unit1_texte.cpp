// The game as text: "Créer un fichier texte" writes the header, the marker line and the move list
// four moves a line up to the shown position; "Ouvrir un fichier texte" reads the games of a text
// file (lecture_texte.h), lets the player pick one in the list panel when there are several and
// replays its legal moves from the initial position.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/coups.h"
#include "engine/damier.h"
#include "game/Unit1.h"
#include "game/lecture_texte.h"
#include "game/retour_dossier.h"
#include "platform/system/cp1252.h"
#include "platform/system/paths.h"

std::int32_t coups_importes_de[max_demi_coups_importes];
std::int32_t coups_importes_a[max_demi_coups_importes];
std::int32_t nb_coups_importes = 0;
std::int32_t choix_partie = 0;

namespace {

constexpr const char* texte_erreur = "Impossible d'ouvrir ce fichier";
constexpr const char* filtre_export = "Fichiers texte (*.txt)|*.TXT|Fichiers commentaires (*.damt)|*.DAMT";
constexpr const char* filtre_import =
    "Fichiers texte (*.txt)|*.TXT|Fichiers doc (*.doc)|*.DOC|Fichiers PDN (*.pdn)|*.PDN";
constexpr const char* marqueur_export = "Tavelin144";
constexpr int coups_par_ligne_texte = 4;
constexpr std::int32_t choix_en_attente = 256;
constexpr std::int32_t choix_annule = 255;

std::string en_tete(std::int32_t resultat, const std::string& blancs, const std::string& noirs)
{
    const std::string joueurs = blancs + "-" + noirs;
    switch (resultat) {
    case 2: return joueurs + "  2-0";
    case 1: return joueurs + "  1-1";
    case 0: return joueurs + "  0-2";
    default: return joueurs + " ";
    }
}

// Waits in the list panel for OK or Cancel; a restart of the game loop meanwhile cancels. The
// panel goes, and the board it covered is drawn again, on every way out.
void attendre_choix(TForm1* f)
{
    struct Fermeture {
        TForm1* f;
        ~Fermeture()
        {
            if (f->Panel2 != nullptr)
                f->Panel2->setVisible(false);
            f->placer_pions();
        }
    } fermeture{f};
    f->Panel2->setVisible(true);
    f->Panel2->BringToFront();
    choix_partie = choix_en_attente;
    const std::uint32_t g = generation_boucle();
    while (choix_partie >= choix_en_attente) {
        Application->HandleMessage();
        if (generation_boucle() != g || Application->Terminated())
            choix_partie = choix_annule;
    }
}

void jouer_coup_importe(TForm1* f, const Coup& c)
{
    jouer_coup_partie(c);
    dessiner_case(f, c.arrivee, damier[c.arrivee]);
    dessiner_case(f, c.depart, vide);
    for (int i = 0; i < c.nb_prises; ++i)
        dessiner_case(f, c.prises[i], vide);
    ++coup_courant;
    dernier_coup = coup_courant;
    case_depart = c.depart;
    case_arrivee = c.arrivee;
    nb_prises = c.nb_prises;
    memoriser_position();
    afficher_coup(f, c.arrivee);
    trait = static_cast<std::uint8_t>(1 - trait);
}

// The imported half-moves from the initial position; one that is not legal where it comes is
// skipped and the next is tried for the same side.
void rejouer_coups_importes(TForm1* f)
{
    // A move the computer is showing belongs to the game that was on the board: it is dropped.
    navigation_demandee = 1;
    f->remplir();
    trait = 0;
    coup_courant = 0;
    f->ListBox1->Items().Clear();
    for (int k = 0; k < nb_coups_importes && coup_courant < dernier_coup_possible; ++k)
        if (const Coup* c = coup_legal(trait, coups_importes_de[k], coups_importes_a[k])) {
            const Coup coup = *c;
            jouer_coup_importe(f, coup);
        }
    trait_dernier_coup = trait;
    std::memcpy(damier_affiche, damier, sizeof damier_affiche);
    f->placer_pions();
    compter_pions(f);
}

} // namespace

std::string texte_partie(TForm1* f)
{
    std::string t = en_tete(resultat_partie, f->Nom_blanc->Caption(), f->Nom_noir->Caption()) + "\r\n" +
                    marqueur_export + "\r\n";
    // The list holds one line per numbered move; a shorter list writes the lines it has.
    const int complets = std::min<int>(coup_courant / 2, f->ListBox1->Count());
    for (int i = 0; i < complets; i += coups_par_ligne_texte) {
        for (int j = i; j < std::min(i + coups_par_ligne_texte, complets); ++j)
            t += f->ListBox1->Items().Strings(j) + "  ";
        t += "\r\n";
    }
    return t;
}

void TForm1::Crerunfichiertexte1Click(TComponent*)
{
    lire_repertoire(repertoire_depart);
    std::snprintf(chemin_travail, sizeof chemin_travail, "%s",
                  TruncateUtf8(repertoire_depart, sizeof chemin_travail - 1).c_str());
    const RetourDossier retour(SaveDialog1, repertoire_depart);
    SetCurrentDir(chemin_travail);
    SaveDialog1->setInitialDir(chemin_travail);
    SaveDialog1->setDefaultExt("txt");
    SaveDialog1->setFileName("*.txt");
    SaveDialog1->setFilter(filtre_export);
    if (SaveDialog1->Execute() &&
        !WriteFileReplacing(chemin_choisi(SaveDialog1, chemin_travail), texte_partie(this)))
        message_erreur(texte_erreur);
}

bool importer_parties(TForm1* f, const std::string& chemin)
{
    choix_partie = 0;
    nb_coups_importes = 0;
    std::string octets(taille_max_texte_importe + 10, '\0');
    std::FILE* fichier = OpenFile(chemin, "rb");
    if (fichier == nullptr) {
        message_erreur(texte_erreur);
        return false;
    }
    octets.resize(std::fread(octets.data(), 1, octets.size(), fichier));
    std::fclose(fichier);
    const std::string texte = texte_a_importer(octets);

    const std::vector<NomsPartie> parties = lister_parties(texte);
    f->ListBox16->Items().Clear();
    for (std::size_t i = 0; i < parties.size(); ++i) {
        char numero[8];
        std::snprintf(numero, sizeof numero, "%2d:", static_cast<int>(i + 1));
        f->ListBox16->Items().Add(numero + parties[i].blancs);
    }
    if (parties.empty()) {
        message_erreur("Aucune partie lisible dans ce fichier");
        return false;
    }
    if (parties.size() > 1)
        attendre_choix(f);
    if (choix_partie == choix_annule || choix_partie < 0)
        return false;

    PartieImportee partie;
    if (!lire_partie(texte, choix_partie, partie))
        return false;
    ecrire_nom(nom_blancs, partie.noms.blancs);
    ecrire_nom(nom_noirs, partie.noms.noirs);
    nb_coups_importes = partie.nb;
    std::copy_n(partie.de, partie.nb, coups_importes_de);
    std::copy_n(partie.a, partie.nb, coups_importes_a);
    return true;
}

void TForm1::Ouvrirunfichiertexte1Click(TComponent*)
{
    lire_repertoire(repertoire_depart);
    const RetourDossier retour(OpenDialog1, repertoire_depart);
    OpenDialog1->setInitialDir(repertoire_depart);
    OpenDialog1->setFileName("*.txt");
    OpenDialog1->setFilter(filtre_import);
    if (OpenDialog1->Execute() && importer_parties(this, chemin_choisi(OpenDialog1, repertoire_depart))) {
        montrer_noms(this);
        rejouer_coups_importes(this);
    }
}

void TForm1::ListBox16Click(TComponent*)
{
    choix_partie = ListBox16->ItemIndex();
}

void TForm1::ListeCancelClick(TComponent*)
{
    choix_partie = choix_annule;
}

void TForm1::relier_texte()
{
    Crerunfichiertexte1->OnClick = [this] { Crerunfichiertexte1Click(); };
    Ouvrirunfichiertexte1->OnClick = [this] { Ouvrirunfichiertexte1Click(); };
    ListeOK->OnClick = [this] { ListBox16Click(); };
    ListeCancel->OnClick = [this] { ListeCancelClick(); };
}
