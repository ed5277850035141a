/*
 * Builds the parameter window and links each of its value edits to the live parameter behind it.
 * The constructor extends the fixed design with the generated edits, loads it, binds the grids,
 * and lets relier_champs record edit, address and wording in champs_. The functions that fill and
 * read the window walk that list, so its order and its pointers are what they rely on. The grid
 * edits are created mirrored, and disposer_grilles moves them to their board places once Form5 is
 * set.
 */
#include "game/Unit5.h"

#include <deque>
#include <stdexcept>

#include "game/Unit1.h"

TForm5* Form5 = nullptr;

namespace {

using K = DesignKind;

// Sizes of the single-value edits and of the grids' small edits.
constexpr int largeur_champ = 25, hauteur_champ = 21;
constexpr int largeur_case = 17, hauteur_case = 18;

// The names are lookup keys for bind and find, so a renamed row must be renamed in the tables
// below as well. "parmetre1" is spelled that way in noms_grilles too, and the two must stay equal.
const DesignRow design[] = {
    {"Form5", K::Form, "", 100, 60, 812, 567, "Parameters",
     {.font = "Arial", .fontSize = 7, .windowState = wsMaximized}},
    {"parametre0", K::Panel, "", 10, 8, 777, 529, ""},

    {"", K::Label, "parametre0", 16, 10, 0, 0, "Début de partie : + de"},
    {"phase0_bas", K::Edit, "parametre0", 120, 8, largeur_champ, hauteur_champ, "phase0_bas"},
    {"", K::Label, "parametre0", 152, 10, 0, 0, "pièces"},
    {"", K::Label, "parametre0", 192, 10, 0, 0, "Milieu de parties : + de "},
    {"phase1_bas", K::Edit, "parametre0", 304, 8, largeur_champ, hauteur_champ, "phase1_bas"},
    {"", K::Label, "parametre0", 336, 10, 0, 0, "pièces"},
    {"", K::Label, "parametre0", 440, 10, 0, 0, "Préfinale : + de "},
    {"phase2_bas", K::Edit, "parametre0", 520, 8, largeur_champ, hauteur_champ, "phase2_bas"},
    {"", K::Label, "parametre0", 552, 10, 0, 0, "pièces"},
    {"", K::Label, "parametre0", 648, 10, 0, 0, "Finale : (le reste)"},

    {"", K::Label, "parametre0", 8, 34, 0, 0, "Temps d'avance ="},
    {"Edit320", K::Edit, "parametre0", 96, 32, largeur_champ, hauteur_champ, "Edit320"},
    {"", K::Label, "parametre0", 128, 34, 0, 0, "/200 de pion"},
    {"Edit321", K::Edit, "parametre0", 248, 32, largeur_champ, hauteur_champ, "Edit321"},
    {"", K::Label, "parametre0", 272, 34, 0, 0, "/200 de pion"},
    {"Edit322", K::Edit, "parametre0", 496, 32, largeur_champ, hauteur_champ, "Edit322"},
    {"", K::Label, "parametre0", 520, 34, 0, 0, "/200 de pion"},
    {"Edit323", K::Edit, "parametre0", 672, 32, largeur_champ, hauteur_champ, "Edit323"},
    {"", K::Label, "parametre0", 696, 34, 0, 0, "/200 de pion"},

    {"parmetre1", K::Panel, "parametre0", 16, 48, 145, 145, ""},
    {"parametre2", K::Panel, "parametre0", 200, 48, 145, 145, ""},
    {"parametre3", K::Panel, "parametre0", 432, 48, 145, 145, ""},
    {"parametre4", K::Panel, "parametre0", 616, 48, 145, 145, ""},

    {"", K::Label, "parametre0", 32, 200, 0, 0, "Début par défaut"},
    {"", K::Label, "parametre0", 216, 200, 0, 0, "Milieu par défaut"},
    {"", K::Label, "parametre0", 440, 200, 0, 0, "Préfinale par défaut"},
    {"", K::Label, "parametre0", 624, 200, 0, 0, "Finale par défaut"},
    {"", K::Label, "parametre0", 160, 232, 0, 0, "Toutes les valeurs des tableaux sont en  1/200ème de pion",
     {.fontSize = 12, .fontStyle = fsBold}},

    {"", K::Label, "parametre0", 8, 274, 0, 0, "Temps d'avance ="},
    {"Edit324", K::Edit, "parametre0", 96, 272, largeur_champ, hauteur_champ, "Edit324"},
    {"", K::Label, "parametre0", 128, 274, 0, 0, "/200 de pion"},
    {"Edit325", K::Edit, "parametre0", 256, 272, largeur_champ, hauteur_champ, "Edit325"},
    {"", K::Label, "parametre0", 288, 274, 0, 0, "/200 de pion"},
    {"Edit438", K::Edit, "parametre0", 472, 272, largeur_champ, hauteur_champ, "Edit438"},
    {"", K::Label, "parametre0", 504, 274, 0, 0, "/200 de pion"},
    {"Edit439", K::Edit, "parametre0", 648, 272, largeur_champ, hauteur_champ, "Edit439"},
    {"", K::Label, "parametre0", 680, 274, 0, 0, "/200 de pion"},

    {"parametre5", K::Panel, "parametre0", 16, 296, 145, 145, ""},
    {"parametre6", K::Panel, "parametre0", 200, 296, 145, 145, ""},
    {"parametre7", K::Panel, "parametre0", 432, 296, 145, 145, ""},
    {"parametre8", K::Panel, "parametre0", 616, 296, 145, 145, ""},

    {"", K::Label, "parametre0", 40, 448, 0, 0, "Début variante type 1 : "},
    {"", K::Label, "parametre0", 224, 448, 0, 0, "Milieu variante type 1 : "},
    {"", K::Label, "parametre0", 456, 448, 0, 0, "Début variante type 2 : "},
    {"", K::Label, "parametre0", 624, 448, 0, 0, "Milieu variante type 2 : "},
    {"", K::Label, "parametre0", 8, 464, 0, 0, "Variante type 1 si 8 des 14 conditions  ci après sont vérifiées :"},
    {"", K::Label, "parametre0", 424, 464, 0, 0, "Variante type 2 si 8 des 14 conditions  ci après sont vérifiées :"},
    {"", K::Label, "parametre0", 8, 482, 0, 0, "cases possiblement blanches"},
    {"", K::Label, "parametre0", 8, 506, 0, 0, "cases possiblement noires"},

    {"parametrecancel", K::BitBtn, "parametre0", 648, 480, 65, 41, "Annuler", {.bitBtnKind = bkCancel}},
    {"parametreOK", K::BitBtn, "parametre0", 712, 480, 65, 41, "OK", {.bitBtnKind = bkOK}},
};

// The structure squares' edits, in element order, and the words that name them in a refusal.
struct LigneCases {
    // Edit noms[i] shows valeurs[i], so the order of the names decides which live value each edit
    // changes.
    const char* noms[7];
    // Place of the first edit; the other six follow to the right, pas_cases apart.
    int gauche, haut;
    std::int8_t* valeurs;
    const char* libelle;
};
const LigneCases lignes_cases[] = {
    {{"Edit304", "Edit305", "Edit306", "Edit307", "Edit308", "Edit309", "Edit310"}, 152, 480,
     cases_blanches_variante1, "Variante type 1, case possiblement blanche"},
    {{"Edit311", "Edit312", "Edit313", "Edit314", "Edit315", "Edit316", "Edit317"}, 152, 504,
     cases_noires_variante1, "Variante type 1, case possiblement noire"},
    {{"Edit318", "Edit319", "Edit426", "Edit427", "Edit428", "Edit429", "Edit430"}, 424, 480,
     cases_blanches_variante2, "Variante type 2, case possiblement blanche"},
    {{"Edit431", "Edit432", "Edit433", "Edit434", "Edit435", "Edit436", "Edit437"}, 424, 504,
     cases_noires_variante2, "Variante type 2, case possiblement noire"},
};
// One less than largeur_champ, so neighbouring edits overlap by one pixel. A row starting at 152
// has its seventh edit at 152 + 6 * 24 = 296.
constexpr int pas_cases = 24;

const char* const noms_grilles[nb_tables_pions] = {
    "parmetre1", "parametre2", "parametre3", "parametre4",
    "parametre5", "parametre6", "parametre7", "parametre8",
};
// Number of the first edit of each grid. A grid reaches up to its base + 38, so table 5 covers 254
// to 292. The next base jumps to 326 because Edit304 to Edit325 belong to structure squares and
// tempo weights.
constexpr int bases_grilles[nb_tables_pions] = {4, 54, 104, 154, 204, 254, 326, 376};
// Captions of the eight tables, as the window writes them under the grids.
const char* const noms_tables[nb_tables_pions] = {
    "Début par défaut", "Milieu par défaut", "Préfinale par défaut", "Finale par défaut",
    "Début variante type 1", "Milieu variante type 1", "Début variante type 2", "Milieu variante type 2",
};
// Edit name, then the words for a refusal; row i goes with seuils_phase[i].
const char* const noms_seuils[3][2] = {
    {"phase0_bas", "Début de partie"}, {"phase1_bas", "Milieu de partie"}, {"phase2_bas", "Préfinale"},
};
// Tempo weight k stands above the grid of table k.
const char* const noms_temps[nb_tables_pions] = {
    "Edit320", "Edit321", "Edit322", "Edit323", "Edit324", "Edit325", "Edit438", "Edit439",
};

std::string guillemets(const std::string& s) { return "« " + s + " »"; }

// Lines of a grid from the top: line 1 holds entries 29..32, line 8 entries 1..4.
int ligne_entree(int entree) { return 8 - (entree - 1) / 4; }
int haut_entree(int entree) { return 8 + 16 * (ligne_entree(entree) - 1); }
// Left of the place p (0..3, from the left) on a line; the even lines start further right.
int gauche_place(int ligne, int place)
{
    static constexpr int impaires[4] = {8, 40, 72, 104};
    static constexpr int paires[4] = {28, 56, 88, 120};
    // The rightmost place of an even line starts at 120 and ends at 120 + 17 = 137, so it still
    // fits the panel's width of 145.
    return (ligne % 2 ? impaires : paires)[place];
}

// The design's rows with the structure squares and the 256 grid edits added. Each grid line holds
// its edits in the mirrored order until disposer_grilles puts them in place.
std::vector<DesignRow> design_complet(std::deque<std::string>& noms)
{
    std::vector<DesignRow> rows(std::begin(design), std::end(design));
    for (const LigneCases& l : lignes_cases)
        for (int i = 0; i < 7; ++i)
            rows.push_back({l.noms[i], K::Edit, "parametre0", l.gauche + pas_cases * i, l.haut,
                            largeur_champ, hauteur_champ, l.noms[i]});
    for (int k = 0; k < nb_tables_pions; ++k)
        for (int e = 32; e >= 1; --e) {
            // The rows keep only c_str() pointers. A deque leaves its elements where they are when
            // it grows at the end; a vector could move the strings and leave earlier rows pointing
            // at dead text. The caller owns noms and must keep it alive while the rows are in use.
            const std::string& nom = noms.emplace_back(nom_case_grille(k, e));
            const int ligne = ligne_entree(e);
            // Counting from 3 mirrors the line: entry 32 has (32 - 1) % 4 = 3 and so starts at
            // place 0, left 8, whereas disposer_grilles moves it to place 3, left 104.
            rows.push_back({nom.c_str(), K::Edit, noms_grilles[k],
                            gauche_place(ligne, 3 - (e - 1) % 4), haut_entree(e), largeur_case,
                            hauteur_case, nom.c_str(), {.font = "Times New Roman", .fontSize = 6}});
        }
    return rows;
}

} // namespace

std::string nom_case_grille(int table, int entree)
{
    // Five numbers are reserved per group of four, so one is skipped after each group. In table 0,
    // entry 29 has d = 3 and gives Edit7, entry 28 has d = 4 and gives Edit9, entry 1 has d = 31
    // and gives 4 + 35 + 3, Edit42. The arguments are not checked: table must be a valid index and
    // entree lie in 1..32.
    const int d = 32 - entree;
    return "Edit" + std::to_string(bases_grilles[table] + 5 * (d / 4) + d % 4);
}

TForm5::TForm5(TComponent* owner) : TForm(owner)
{
    // Declared outside the call so that the generated names outlive LoadDesign, which receives
    // rows pointing into them.
    std::deque<std::string> noms;
    LoadDesign(design_complet(noms));
    bind("parametre0", parametre0);
    for (int k = 0; k < nb_tables_pions; ++k) {
        bind(noms_grilles[k], grilles[k]);
        for (int e = 1; e <= 32; ++e)
            bind(nom_case_grille(k, e), cases_grille[k][e]);
    }
    bind("parametreOK", parametreOK);
    bind("parametrecancel", parametrecancel);
    parametreOK->OnClick = [this] { parametreOKClick(parametreOK); };
    parametrecancel->OnClick = [this] { parametrecancelClick(parametrecancel); };
    // Comes after the binding loop because it copies the pointers in cases_grille, which are null
    // until then.
    relier_champs();
}

// Appends one entry per value, 3 + 28 + 8 + 256 = 295, in the order in which they are filled and
// checked, so the first bad edit in this order is the one reported. Each entry sets either entree
// or valeur and leaves the other null; the transfer code picks the type and range from that.
// Calling it twice would list every value twice.
void TForm5::relier_champs()
{
    for (int i = 0; i < 3; ++i)
        champs_.push_back({find<TEdit>(noms_seuils[i][0]), nullptr, &seuils_phase[i],
                           "Seuil " + guillemets(noms_seuils[i][1])});
    for (const LigneCases& l : lignes_cases)
        for (int i = 0; i < 7; ++i)
            champs_.push_back({find<TEdit>(l.noms[i]), nullptr, &l.valeurs[i],
                               std::string(l.libelle) + " n° " + std::to_string(i + 1)});
    for (int k = 0; k < nb_tables_pions; ++k)
        champs_.push_back({find<TEdit>(noms_temps[k]), nullptr, &poids_temps[k],
                           "Temps d'avance de " + guillemets(noms_tables[k])});
    for (int k = 0; k < nb_tables_pions; ++k)
        for (int e = 32; e >= 1; --e)
            champs_.push_back({cases_grille[k][e], &tables_pions_phase[k][e], nullptr,
                               guillemets(noms_tables[k]) + ", case " + std::to_string(e)});
    // A misspelt or missing name shows up here as a null edit and stops construction, so code that
    // walks champs_ can use c.edit without testing it.
    for (const ChampParametre& c : champs_)
        if (!c.edit)
            throw std::logic_error("the parameter window lacks an edit for " + c.libelle);
}

void TForm5::parametreOKClick(TComponent* Sender)
{
    Form1->parametreOKClick(Sender);
}

void TForm5::parametrecancelClick(TComponent*)
{
    // Only hides the window: the live parameters are untouched, and the typed text stays in the
    // edits until they are filled again.
    Hide();
}

// Needs Form5 to be set and its grids bound. It changes the left positions alone, since the design
// already gave each edit its line. Positions are computed from the entry number, not from the
// current place, so running it again changes nothing.
void disposer_grilles()
{
    for (auto& grille : Form5->cases_grille)
        for (int e = 1; e <= 32; ++e)
            grille[e]->setLeft(gauche_place(ligne_entree(e), (e - 1) % 4));
}
