// Game files: the record written whole with the shown half-move and the side to move, and the
// game's settings tucked into fields of the record's last two entries. "Sauver", "Ouvrir" and the
// automatic save "last32.dam" share the format; a file is read whole and checked before anything
// of the game changes.
#include <bit>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/coups.h"
#include "engine/hachage.h"
#include "game/Unit1.h"
#include "platform/system/cp1252.h"
#include "platform/system/paths.h"

static_assert(std::endian::native == std::endian::little, "the record is written as it lies in memory");
static_assert(sizeof historique_partie + 2 == taille_fichier_partie);

namespace {

// Format notes. The file is the 255 entries of 88 bytes, then coup_courant and trait:
//   0      u8   inside entry 0: low byte of dernier_coup (10 in memory outside a save or load)
//   22440  u8   coup_courant, the half-move shown
//   22441  u8   trait, the side to move there
// and the settings lie over fields of entries 253 and 254:
//   22300  i32  nb_minutes        entry 253, temps_blancs
//   22304  i32  taille_hachage    entry 253, temps_noirs (sign-extended; read as its low 16 bits)
//   22386  u8   langue            entry 254, depart
//   22387  u8   niveau            entry 254, arrivee
//   22388  i32  temps_periode     entry 254, temps_blancs
//   22392  i32  temps_limite      entry 254, temps_noirs
// A game that reached half-move 253 or 254 loses those fields of its entries to the settings.
constexpr std::size_t entree(int h) { return std::size_t(h) * sizeof(FichePosition); }
constexpr std::size_t octet_nb_minutes = entree(253) + offsetof(FichePosition, temps_blancs);
constexpr std::size_t octet_taille_hachage = entree(253) + offsetof(FichePosition, temps_noirs);
constexpr std::size_t octet_langue = entree(254) + offsetof(FichePosition, depart);
constexpr std::size_t octet_niveau = entree(254) + offsetof(FichePosition, arrivee);
constexpr std::size_t octet_temps_periode = entree(254) + offsetof(FichePosition, temps_blancs);
constexpr std::size_t octet_temps_limite = entree(254) + offsetof(FichePosition, temps_noirs);
constexpr std::size_t octet_coup_courant = sizeof historique_partie;
constexpr std::size_t octet_trait = octet_coup_courant + 1;
static_assert(octet_nb_minutes == 22300 && octet_taille_hachage == 22304 && octet_langue == 22386 &&
              octet_niveau == 22387 && octet_temps_periode == 22388 && octet_temps_limite == 22392);

constexpr const char* texte_erreur = "Impossible d'ouvrir ce fichier";
constexpr const char* filtre_parties = "Fichiers Tavelin (*.dam)|*.DAM| ";
constexpr const char* partie_automatique = "last32.dam";

// The settings as a file holds them.
struct Reglages {
    std::int32_t nb_minutes;
    std::int16_t taille_hachage;
    std::uint8_t langue, niveau;
    std::int32_t temps_periode, temps_limite;
};

std::int32_t lire_i32(const std::string& o, std::size_t i)
{
    std::int32_t v;
    std::memcpy(&v, o.data() + i, sizeof v);
    return v;
}

void ecrire_i32(std::string& o, std::size_t i, std::int32_t v)
{
    std::memcpy(o.data() + i, &v, sizeof v);
}

// The largest count of pieces one capture can take.
constexpr int max_prises = 12;

// A clock counts one side's thinking in seconds. No game lasts a year; a file's clocks up to that
// and its times up to the longest a level sets keep every sum of the clocks and of the think
// driver's time allocation far inside 32 bits.
constexpr std::int32_t max_horloge = 366 * 86400;
constexpr std::int32_t max_secondes_niveau = max_minutes_autre * 60;

bool horloge_valide(std::int32_t t) { return t >= 0 && t <= max_horloge; }
bool temps_niveau_valide(std::int32_t t) { return t > 0 && t <= max_secondes_niveau; }

// Whether entry h of a file holds a position, a move, clocks and names this game can show.
bool entree_valide(const std::string& o, int h)
{
    FichePosition f;
    std::memcpy(&f, o.data() + entree(h), sizeof f);
    for (int s = 1; s <= 32; ++s)
        if (f.damier[s] > dame_noire)
            return false;
    return f.nb_prises <= max_prises && f.depart <= 32 && f.arrivee <= 32 &&
           horloge_valide(f.temps_blancs) && horloge_valide(f.temps_noirs) &&
           f.couleur_ordinateur <= 1 && std::memchr(f.nom_blancs, 0, sizeof f.nom_blancs) &&
           std::memchr(f.nom_noirs, 0, sizeof f.nom_noirs);
}

// Checks a whole file and takes its settings (with the defaults when a stored time is 0).
// Every entry up to the last half-move or the shown one, whichever is further, must be one the
// game can show; entries beyond are not used and are taken as they are.
bool lire_fichier_partie(const std::string& o, Reglages& r)
{
    if (o.size() != std::size_t(taille_fichier_partie))
        return false;
    const std::uint8_t dernier = static_cast<std::uint8_t>(o[0]);
    const std::uint8_t courant = static_cast<std::uint8_t>(o[octet_coup_courant]);
    const std::uint8_t camp = static_cast<std::uint8_t>(o[octet_trait]);
    if (dernier >= taille_historique || courant >= taille_historique || camp > 1)
        return false;
    const int fin = dernier > courant ? dernier : courant;
    for (int h = 0; h <= fin; ++h)
        if (!entree_valide(o, h))
            return false;

    r.nb_minutes = lire_i32(o, octet_nb_minutes);
    r.taille_hachage = static_cast<std::int16_t>(lire_i32(o, octet_taille_hachage) & 0xFFFF);
    r.langue = static_cast<std::uint8_t>(o[octet_langue]);
    r.niveau = static_cast<std::uint8_t>(o[octet_niveau]);
    r.temps_periode = lire_i32(o, octet_temps_periode);
    r.temps_limite = lire_i32(o, octet_temps_limite);
    if (r.temps_periode == 0 || r.temps_limite == 0) {
        r.temps_periode = 160;
        r.temps_limite = 178;
        r.nb_minutes = 3;
        r.niveau = 5;
        r.langue = 1;
    }
    return temps_niveau_valide(r.temps_periode) && temps_niveau_valide(r.temps_limite) && r.nb_minutes >= 0 &&
           r.nb_minutes <= max_minutes_autre + 1 && r.niveau <= 18 && r.langue <= 5 &&
           (r.taille_hachage == 0 || taille_hachage_valide(r.taille_hachage));
}

// Reads at most one byte more than a game file, so that an overlong file is told apart without
// reading all of it.
bool lire_debut(const char* chemin, std::string& o)
{
    std::FILE* f = OpenFile(chemin, "rb");
    if (!f)
        return false;
    o.assign(taille_fichier_partie + 1, '\0');
    const std::size_t n = std::fread(o.data(), 1, o.size(), f);
    const bool erreur = std::ferror(f) != 0;
    std::fclose(f);
    o.resize(n);
    return !erreur;
}

// Level items by level code; codes 9, 10 and above 18 have none.
TMenuItem* article_niveau(TForm1* f, std::uint8_t n)
{
    TMenuItem* const articles[19] = {
        f->Dbutant1, f->Niveau01, f->Niveau02, f->Niveau03, f->Niveau04, f->Niveau05, f->Niveau06,
        f->Niveau07, f->Niveau081, nullptr, nullptr, f->N150coupsen3mn1, f->N250coupsen5mn1,
        f->N350coupsen10mn1, f->N450coupsen30mn1, f->N550coupsen1h1, f->N650coupsen2h1,
        f->N7longlong1, f->N8Autre1};
    return n < 19 ? articles[n] : nullptr;
}

void cocher_niveau(TForm1* f)
{
    if (TMenuItem* a = article_niveau(f, niveau))
        a->setChecked(true);
}

void decocher_langues(TForm1* f)
{
    for (int l = 0; l < 6; ++l)
        article_langue(f, l)->setChecked(false);
}

void cocher_taille_hachage(TForm1* f)
{
    struct Taille { TMenuItem* TForm1::*article; std::int16_t taille; };
    static constexpr Taille tailles[] = {
        {&TForm1::N0Mo1, 10},   {&TForm1::N07Mo1, 50}, {&TForm1::N15Mo1, 100},  {&TForm1::N3Mo1, 200},
        {&TForm1::N5Mo1, 350},  {&TForm1::N10Mo1, 700}, {&TForm1::N15Mo2, 1000}, {&TForm1::N30Mo1, 2000}};
    for (const Taille& t : tailles)
        (f->*t.article)->setChecked(taille_hachage == t.taille);
}

// The folders of a game-file dialog: the one it starts from and goes back to, and "Sauve" below
// it. They are kept whole here; repertoire_depart and chemin_travail get their copies, cut to
// their buffers, for the other readers of those globals.
struct Dossiers {
    std::string depart, parties;
};

Dossiers entrer_dossier_parties()
{
    Dossiers d{GetCurrentDir(), ""};
    lire_repertoire(repertoire_depart);
    d.parties = IncludeTrailingPathDelimiter(d.depart) + "Sauve";
    std::snprintf(chemin_travail, sizeof chemin_travail, "%s",
                  TruncateUtf8(d.parties, sizeof chemin_travail - 1).c_str());
    SetCurrentDir(d.parties);
    return d;
}

void sortir_dossier_parties(const Dossiers& d, TOpenDialog* dialogue)
{
    SetCurrentDir(d.depart);
    dialogue->setInitialDir(d.depart);
}

void preparer_dialogue(const Dossiers& d, TOpenDialog* dialogue)
{
    dialogue->setInitialDir(d.parties);
    dialogue->setFilter(filtre_parties);
    dialogue->setFileName("*.dam");
}

// The chosen file as an absolute path: a relative name is taken in the dialog's folder.
std::string fichier_choisi(const Dossiers& d, const TOpenDialog* dialogue)
{
    const std::string& nom = dialogue->FileName();
    if (!nom.empty() && nom.front() == '/')
        return nom;
    return d.parties + "/" + nom;
}

// "12.23-19 10-14": the three parts of entry h's half-move.
std::string demi_coup(int h)
{
    const FichePosition& e = historique_partie[h];
    return std::string(noms_cases[e.depart]) + (e.nb_prises ? "x" : "-") + noms_cases[e.arrivee];
}

void reconstruire_liste(TForm1* f)
{
    f->ListBox1->Clear();
    char ligne[64];
    for (int h = 2; h <= dernier_coup; h += 2) {
        std::snprintf(ligne, sizeof ligne, "%2d.%s %s", h / 2, demi_coup(h - 1).c_str(),
                      demi_coup(h).c_str());
        f->ListBox1->Items().Add(ligne);
        f->ListBox1->setItemIndex(h / 2 - 1);
    }
    if (dernier_coup % 2 == 1) {
        std::snprintf(ligne, sizeof ligne, "%2d.%s", dernier_coup / 2 + 1,
                      demi_coup(dernier_coup).c_str());
        f->ListBox1->Items().Add(ligne);
        f->ListBox1->setItemIndex(f->ListBox1->Count() - 1);
    }
}

// How the steps after a reading treat the last half-move.
enum class Lecture { partie, lecon };
// A lesson keeps its last half-move below the record entries that hold the settings, and is shown
// at its saved half-move even past the last one.
constexpr std::int32_t dernier_coup_lecon = 250;

// The steps after a game file was read. With minutes_d_abord the minutes edit is written right
// after the last half-move is taken out of the record.
void apres_lecture(TForm1* f, bool minutes_d_abord, Lecture lecture = Lecture::partie)
{
    f->abandonner_analyse();
    dernier_coup = historique_partie[0].damier[0];
    if (lecture == Lecture::lecon && dernier_coup > dernier_coup_lecon)
        dernier_coup = dernier_coup_lecon;
    historique_partie[0].damier[0] = hors_damier;
    if (minutes_d_abord)
        f->Nbminutes->setText(std::to_string(nb_minutes));

    restaurer_position();
    std::memcpy(damier_affiche, damier, sizeof damier_affiche);
    f->placer_pions();
    reconstruire_liste(f);

    montrer_noms(f);

    if (lecture == Lecture::partie && coup_courant > dernier_coup)
        dernier_coup = coup_courant;
    // The sides alternate from the shown half-move to the last one: the side to move after the
    // last one follows from the file's side to move, for "Aller à la fin".
    trait_dernier_coup = static_cast<std::uint8_t>(trait ^ ((dernier_coup - coup_courant) & 1));
    // The clocks go on from the file's totals: the turn in progress before the reading does not
    // count in the game read.
    temps_courant_blancs = temps_blancs;
    temps_courant_noirs = temps_noirs;
    debuter_tour(1);
    debuter_tour(0);
    afficher_horloge_camp(f, 0);
    afficher_horloge_camp(f, 1);

    compter_pions(f);
    reflexion_adverse_bloquee = 1;
}

} // namespace

bool sauver_partie(const char* chemin)
{
    // Written from a copy: the record in memory keeps its entries 253 and 254.
    std::string o(taille_fichier_partie, '\0');
    std::memcpy(o.data(), historique_partie, sizeof historique_partie);
    ecrire_i32(o, octet_nb_minutes, nb_minutes);
    ecrire_i32(o, octet_taille_hachage, taille_hachage);
    o[octet_langue] = static_cast<char>(langue);
    o[octet_niveau] = static_cast<char>(niveau);
    ecrire_i32(o, octet_temps_periode, temps_periode);
    ecrire_i32(o, octet_temps_limite, temps_limite);
    o[octet_coup_courant] = static_cast<char>(coup_courant);
    o[octet_trait] = static_cast<char>(trait);
    if (!WriteFileReplacing(chemin, o)) {
        message_erreur(texte_erreur);
        return false;
    }
    return true;
}

bool charger_partie(const char* chemin)
{
    std::string o;
    Reglages r{};
    if (!lire_debut(chemin, o) || !lire_fichier_partie(o, r)) {
        message_erreur(texte_erreur);
        return false;
    }
    std::memcpy(historique_partie, o.data(), sizeof historique_partie);
    coup_courant = static_cast<std::uint8_t>(o[octet_coup_courant]);
    trait = static_cast<std::uint8_t>(o[octet_trait]);
    temps_periode = r.temps_periode;
    temps_limite = r.temps_limite;
    nb_minutes = r.nb_minutes;
    niveau = r.niveau;
    langue = r.langue;
    taille_hachage = r.taille_hachage;
    return true;
}

void TForm1::relier_partie()
{
    Sauver1->OnClick = [this] { save(); };
    Ouvrir1->OnClick = [this] { ouvre(); };
    relier_navigation();
    relier_noms();
    relier_lecons();
}

void TForm1::save(TComponent*)
{
    arret = 1;   // thinking on the player's time would go on under the copy of the board below
    const Dossiers d = entrer_dossier_parties();
    preparer_dialogue(d, SaveDialog1);
    SaveDialog1->setDefaultExt("dam");
    if (SaveDialog1->Execute()) {
        const std::string chemin = fichier_choisi(d, SaveDialog1);
        nb_minutes = lire_minutes(Nbminutes->Text());
        // The working board of a computer's move on display is given back afterwards.
        std::uint8_t travail[33];
        std::memcpy(travail, damier, sizeof travail);
        std::memcpy(damier, damier_affiche, sizeof damier);
        historique_partie[0].damier[0] = static_cast<std::uint8_t>(dernier_coup);
        langue = langue_cochee(this, langue);
        sauver_partie(chemin.c_str());
        historique_partie[0].damier[0] = hors_damier;
        if (tour_ordinateur != 0)
            std::memcpy(damier, travail, sizeof damier);
    }
    sortir_dossier_parties(d, SaveDialog1);
    placer_pions();
}

namespace {

// Puts a game read by charger_partie on the board with the menus, keeping the interface language
// and the table size that were in force before the reading.
void installer_partie_lue(TForm1* f, std::uint8_t langue_avant, std::int16_t taille_avant,
                          Lecture lecture)
{
    // A move the computer is showing belongs to the game that was on the board: it is dropped,
    // and the side to move in the game read is the player's.
    navigation_demandee = 1;
    tour_ordinateur = 0;
    decocher_niveaux(f);
    decocher_langues(f);
    langue = langue_avant;
    appeler_gestionnaire_langue(f, langue);
    cocher_niveau(f);
    f->Nbminutes->setText(std::to_string(nb_minutes));
    apres_lecture(f, false, lecture);
    taille_hachage = taille_avant;
}

} // namespace

bool ouvrir_lecon(TForm1* f, const char* chemin)
{
    const std::uint8_t langue_avant = langue;
    const std::int16_t taille_avant = taille_hachage;
    // A lesson that cannot be read or is refused leaves the game and the menus as they were.
    if (!charger_partie(chemin))
        return false;
    installer_partie_lue(f, langue_avant, taille_avant, Lecture::lecon);
    return true;
}

void TForm1::ouvre(TComponent*)
{
    const std::uint8_t langue_avant = langue;
    const std::int16_t taille_avant = taille_hachage;
    arret = 1;
    const Dossiers d = entrer_dossier_parties();
    preparer_dialogue(d, OpenDialog1);
    if (!OpenDialog1->Execute()) {
        sortir_dossier_parties(d, OpenDialog1);
        return;
    }
    // A file that cannot be read or is refused leaves the game and the menus as they were.
    const bool lu = charger_partie(fichier_choisi(d, OpenDialog1).c_str());
    sortir_dossier_parties(d, OpenDialog1);
    if (!lu)
        return;
    installer_partie_lue(this, langue_avant, taille_avant, Lecture::partie);
}

void TForm1::reprendre_derniere_partie(TComponent*)
{
    const std::uint8_t langue_avant = langue;
    arret = 1;
    // Without a readable automatic save the fresh game of start-up stays.
    if (!charger_partie(partie_automatique))
        return;
    decocher_niveaux(this);
    decocher_langues(this);
    if (taille_hachage == 0)
        taille_hachage = taille_hachage_defaut;
    // The table was allocated at start-up for the largest size, so the size only changes how
    // much of it is used; the ply offset goes with the size as the size menu sets them.
    decalage_hachage = decalage_pour_taille(taille_hachage);
    cocher_taille_hachage(this);
    langue = langue_avant;
    appeler_gestionnaire_langue(this, langue);
    cocher_niveau(this);
    apres_lecture(this, true);
}
