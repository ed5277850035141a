// The main window's frame: its construction from the design, the engine's host, the start-up
// that turns the intro screen into the playing window, and the two ways out of the program.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <utility>

#include "boards3d/cases3d.h"
#include "engine/apprentissage.h"
#include "engine/bases.h"
#include "engine/coups.h"
#include "engine/hachage.h"
#include "engine/hote.h"
#include "engine/moteur.h"
#include "engine/parametres.h"
#include "game/Unit1.h"
#include "game/Unit2.h"
#include "game/Unit3.h"
#include "game/Unit5.h"
#include "game/bibliotheque.h"
#include "platform/system/cp1252.h"
#include "platform/system/paths.h"
#include "platform/system/ticks.h"

TForm1* Form1 = nullptr;

char repertoire_depart[260];
char chemin_travail[250];
std::int32_t x_cases_3d[33];
std::int32_t y_cases_3d[33];
std::uint8_t style_damier;
std::uint8_t langue;
std::uint8_t revoir_lecon;

std::uint8_t tour_ordinateur = 1;
std::uint8_t ordinateur_doit_jouer;
std::int32_t clic_en_attente;
std::int32_t clic_x, clic_y;
std::uint8_t mode_partie;
std::uint8_t adversaire_ordinateur = 1;
std::uint8_t couleur_ordinateur;
std::int32_t resultat_partie;
std::uint8_t reflexion_adverse_bloquee;
std::int32_t joueur_blancs, joueur_noirs;
std::int32_t points_blancs, points_noirs;

namespace {

// Folders and files of the program folder that start-up reads.
constexpr const char* dossier_images_2d = "Images1i";
constexpr const char* dossier_parametres = "parametres";
constexpr const char* fichier_parametres_defaut = "defaut.par";
constexpr const char* liste_blancs = "ouvert_b.ouv";
constexpr const char* liste_noirs = "ouvert_n.ouv";

// The flat board's pictures, in the order of images_2d.
constexpr const char* fichiers_images_2d[TForm1::nb_images_2d] = {
    "1pba.BMP", "1pna.bmp", "1dba.bmp", "1dna.bmp", "1pva.bmp", "1cache.BMP",
};

// Probe files of the drawn styles 3..8 and their menu items.
struct SondeStyle {
    const char* fichier;
    TMenuItem* TForm1::*article;
};
constexpr SondeStyle sondes_styles[] = {
    {"damier3i.bmp", &TForm1::Damier3D3}, {"damier4i.bmp", &TForm1::Damier3D4},
    {"damier5i.bmp", &TForm1::Damier3D5}, {"damier6i.bmp", &TForm1::Damier3D6},
    {"damier7i.bmp", &TForm1::Damier3D7}, {"damier8i.bmp", &TForm1::Damier3D8},
};

bool fichier_lisible(const std::string& chemin)
{
    std::FILE* f = OpenFile(chemin, "rb");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

std::string chemin_sous_dossier(const char* dossier)
{
    std::string chemin = repertoire_depart;
    if (chemin.empty() || chemin.back() != '/')
        chemin += '/';
    return chemin + dossier;
}

void copier_chemin(char* tampon, std::size_t taille, const std::string& chemin)
{
    const std::string coupe = TruncateUtf8(chemin, taille - 1);
    std::memcpy(tampon, coupe.data(), coupe.size());
    tampon[coupe.size()] = '\0';
}

// What start-up reads before it changes anything: the pictures of the flat board and the two
// opening lists. Reading them first means a missing or damaged file leaves the intro screen as it
// was instead of a half-built window.
struct Preparation {
    std::unique_ptr<TBitmap> images[TForm1::nb_images_2d];
    TStringList ouvertures_blancs, ouvertures_noirs;
};

// Reads everything of the preparation; on failure shows the error box with the name of the file
// and returns false.
bool preparer(Preparation& p)
{
    // Every later change of folder returns to repertoire_depart: a program folder that does not
    // fit in it would send the game to another folder.
    const std::string dossier = GetCurrentDir();
    if (dossier.size() >= sizeof repertoire_depart) {
        message_erreur(("Dossier du programme trop long : " + dossier).c_str());
        return false;
    }
    if (const char* manquant = fichier_demarrage_manquant()) {
        message_erreur((std::string("Impossible d'ouvrir ce fichier : ") + manquant).c_str());
        return false;
    }
    std::string en_cours;
    try {
        for (int i = 0; i < TForm1::nb_images_2d; ++i) {
            en_cours = std::string(dossier_images_2d) + "/" + fichiers_images_2d[i];
            p.images[i] = std::make_unique<TBitmap>();
            p.images[i]->LoadFromFile(en_cours);
        }
        en_cours = liste_blancs;
        p.ouvertures_blancs.LoadFromFile(en_cours);
        en_cours = liste_noirs;
        p.ouvertures_noirs.LoadFromFile(en_cours);
    } catch (const Exception& e) {
        message_erreur((e.Message() + " : " + en_cours).c_str());
        return false;
    }
    return true;
}

// The engine's host in the window: errors in the "Erreur" box, message pumps, the running clock
// and the progress lines of the "Calcul" tab.
class HoteFenetre : public HoteMoteur {
public:
    void afficher_erreur(const std::string& texte) override
    {
        MessageBox(texte, "Erreur", MB_OK | MB_ICONSTOP);
    }
    void pomper_messages() override { Application->ProcessMessages(); }
    void afficher_horloge(int secondes) override
    {
        if (Form1)
            regler_horloge(Form1, secondes);
    }
    void vider_lignes_calcul() override
    {
        if (Form1 && Form1->ListBox2)
            Form1->ListBox2->Clear();
    }
    void ajouter_ligne_calcul(const std::string& ligne) override
    {
        if (Form1)
            ::ajouter_ligne_calcul(Form1, ligne.c_str());
    }
    void vider_lignes_racine() override
    {
        if (Form1 && Form1->ListBox5)
            Form1->ListBox5->Clear();
    }
    void remplacer_ligne_racine(int i, const std::string& ligne) override
    {
        if (!Form1 || !Form1->ListBox5 || i < 0)
            return;
        TStrings& lignes = Form1->ListBox5->Items();
        if (i < lignes.Count())
            lignes.setStrings(i, ligne);
        else
            lignes.Add(ligne);
    }
    void chercher_coups_bibliotheque() override { ::chercher_coups_bibliotheque(); }
};

HoteFenetre hote_fenetre;

} // namespace

const char* const fichiers_demarrage[] = {
    fichier_cles, liste_blancs, liste_noirs,
    "Images1i/1pba.BMP", "Images1i/1pna.bmp", "Images1i/1dba.bmp", "Images1i/1dna.bmp",
    "Images1i/1pva.bmp", "Images1i/1cache.BMP",
};
const int nb_fichiers_demarrage = static_cast<int>(std::size(fichiers_demarrage));

const char* fichier_demarrage_manquant()
{
    for (const char* f : fichiers_demarrage)
        if (!fichier_lisible(f))
            return f;
    return nullptr;
}

void terminer_programme(int code)
{
    // Nothing of the window is unwound: files are closed by now, so only the C streams need
    // flushing before the process ends.
    std::fflush(nullptr);
    std::_Exit(code);
}

void installer_hote_fenetre()
{
    installer_hote(&hote_fenetre);
    installer_horloge(&MonotonicMs);   // the engine's time is the window layer's
}

char* lire_repertoire(char* tampon)
{
    copier_chemin(tampon, sizeof repertoire_depart, GetCurrentDir());
    return tampon;
}

TForm1::TForm1(TComponent* owner) : TForm(owner)
{
    initialiser_moteur();
    LoadDesign(design_form1());
#define TAVELIN_LIER_CONTROLE(type, nom) bind(#nom, nom);
    TAVELIN_FORM1_CONTROLES(TAVELIN_LIER_CONTROLE)
#undef TAVELIN_LIER_CONTROLE
    poser_images_integrees(this);
    relier_demarrage();
    relier_options();
    relier_damier2d();
    relier_horloges();
    relier_niveaux();
    relier_saisie();
    relier_nul();
    relier_boucle();
    relier_partie();
    relier_bibliotheque();
    relier_joueurs();
    relier_nouvelle_partie();
    relier_parametres();
    relier_boards3d();
    relier_langues();
    relier_impression();
    relier_analyse();
    relier_apprentissage();
    relier_texte();
}

TForm1::~TForm1()
{
    for (TBitmap*& b : images_2d)
        delete std::exchange(b, nullptr);
    for (auto& rangee : images_3d)
        for (TBitmap*& b : rangee)
            delete std::exchange(b, nullptr);
    delete std::exchange(fond_3d, nullptr);
}

void TForm1::relier_demarrage()
{
    Quitter1->OnClick = [this] { quitter(); };
    OnClose = [this](TCloseAction& action) { exiter(action); };
}

bool TForm1::Introduction(TComponent* Sender)
{
    // Everything that can fail is read first, from the program folder.
    Preparation p;
    if (!preparer(p))
        return false;

    setTag(1);
    Alphabeticalnumber1->setVisible(false);
    Label5->setCaption("TAVELIN 3D");
    Label6->setCaption("Version 7.00");
    Panel10->setVisible(true);
    Nouvelle_partie->setActivePage(Entrainement);
    lire_repertoire(repertoire_depart);
    for (const SondeStyle& sonde : sondes_styles)
        if (!fichier_lisible(sonde.fichier))
            (this->*sonde.article)->setEnabled(false);
    SetCurrentDir(repertoire_depart);
    resultat_partie = 3;
    Intro->setVisible(false);

    taille_hachage = 100;
    decalage_hachage = 2;
    init_hachage();
    Form2->Liste_Ouvertures->Items().Assign(p.ouvertures_blancs);
    Form3->Liste_Ouvertures->Items().Assign(p.ouvertures_noirs);
    charger_ital();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    trait = 0;
    revoir_lecon = 0;

    copier_chemin(chemin_travail, sizeof chemin_travail, chemin_sous_dossier(dossier_parametres));
    SetCurrentDir(chemin_travail);
    charger_parametres(fichier_parametres_defaut);
    SetCurrentDir(repertoire_depart);

    copier_chemin(chemin_travail, sizeof chemin_travail, chemin_sous_dossier(dossier_images_2d));
    for (int i = 0; i < nb_images_2d; ++i) {
        delete images_2d[i];
        images_2d[i] = p.images[i].release();
    }

    for (int s = 1; s <= 32; ++s) {
        x_cases_3d[s] = x_positions_3d[s];
        y_cases_3d[s] = y_positions_3d[s];
    }
    style_damier = 0;

    Panel6->setVisible(true);
    Panel7->setVisible(true);
    ListBox1->setVisible(true);
    ListBox2->setVisible(true);
    for (TMenuItem* menu : {Fichier1, Edition1, Affichage1, Joueurs1, Niveau1, Ouvertures1, Analyse2,
                            Apprentissage1, Options1})
        menu->setVisible(true);
    Joue->setVisible(true);
    Onglet->setVisible(true);

    remplir(Sender);
    debuter_tours();
    temps_blancs = 0;
    temps_noirs = 0;
    Niveau05Click();

    tour_ordinateur = 0;
    adversaire_ordinateur = 1;
    couleur_ordinateur = 1;
    if (const char* texte = texte_couleur_ordinateur(this, couleur_ordinateur))
        Couleurordi->setCaption(texte);
    bibliotheques_actives = 1;

    Nom_noir->setCaption("Tavelin");
    N3D->setCaption("Tavelin : ");
    Nom_blanc->setCaption("Inconnu");
    B3D->setCaption("Inconnu : ");
    // The first record entry was stored by remplir before the sides and names were known; store
    // it again, so that going back to it or resuming the saved game keeps the computer on black.
    std::snprintf(nom_noirs, sizeof nom_noirs, "%s", "Tavelin");
    std::snprintf(nom_blancs, sizeof nom_blancs, "%s", "Inconnu");
    memoriser_position();
    Onglet->setActivePage(Liste);
    mode_saisie = 0;
    reflexion_continue = 0;
    vider_hachage();
    bases_finales_chargees = 1;
    charger_bases_finales();
    disposer_grilles();
    return true;
}

void TForm1::quitter(TComponent*)
{
    arret = 1;
    nb_minutes = lire_minutes(Nbminutes->Text());
    std::memcpy(damier, damier_affiche, sizeof damier);
    historique_partie[0].damier[0] = static_cast<std::uint8_t>(dernier_coup);
    langue = langue_cochee(this, langue);
    sauver_partie("last32.dam");
    vider_hachage();
    liberer_hachage();
    liberer_listes_coups();
    terminer_programme(0);
}

void TForm1::exiter(TCloseAction& action)
{
    if (mode_partie != 0) {
        action = caNone;   // a rated match must be finished with "Quitter"
        return;
    }
    arret = 1;
    vider_hachage();
    liberer_hachage();
    liberer_listes_coups();
    terminer_programme(0);
}
