// Endgame databases: the exact value of every position of nineteen balances of two to four
// pieces, one table of signed bytes per balance, loaded whole from the program folder.
//
// An entry is seen from the side to move (the mover): v > 0 the mover wins in v plies, v < 0 it
// loses in -v plies, 0 a draw or a slot that no position uses. Wins take an odd number of plies and
// losses an even one; a mover that has no legal move (distance 0) is stored as -1 so that it does
// not read as a draw.
//
// Names spell the material: the mover's pieces, "o", the other side's, one "p" per man and one "d"
// per king, men first. Tables with men, and ddodd, are kept with the mover playing in white's
// direction: when black is to move every square s is read as 33 - s. The three smaller kings-only
// tables read the squares as they stand (a kings-only position keeps its value when turned).
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

enum class TableFinale : std::uint8_t {
    dod, ddod, dodd, dop, pod, pop, pdod, dopd, podd, ddop, pdop, popd, dopp, ppod, popp, ppop,
    ddodd, ddopd, pdodd,
};
constexpr int nb_bases = 19;

struct DescriptionBase {
    const char* fichier;     // bare file name, read from the program folder
    std::uint32_t taille;    // bytes of the file and of the table
    bool tournee;            // read turned when black is to move
    // Material: men and kings of the mover, then of the other side.
    std::uint8_t pions_trait, dames_trait, pions_autre, dames_autre;
};
// In loading order, indexed by TableFinale.
inline constexpr DescriptionBase descriptions_bases[nb_bases] = {
    {"dod.chb", 1056, false, 0, 1, 0, 1},
    {"ddod.chb", 15841, false, 0, 2, 0, 1},
    {"dodd.chb", 15841, false, 0, 1, 0, 2},
    {"dop.ita", 1056, true, 0, 1, 1, 0},
    {"pod.ita", 1056, true, 1, 0, 0, 1},
    {"pop.ita", 1056, true, 1, 0, 1, 0},
    {"pdod.ita", 33824, true, 1, 1, 0, 1},
    {"dopd.ita", 33824, true, 0, 1, 1, 1},
    {"podd.ita", 15841, true, 1, 0, 0, 2},
    {"ddop.ita", 15841, true, 0, 2, 1, 0},
    {"pdop.ita", 33824, true, 1, 1, 1, 0},
    {"popd.ita", 33824, true, 1, 0, 1, 1},
    {"dopp.ita", 15841, true, 0, 1, 2, 0},
    {"ppod.ita", 15841, true, 2, 0, 0, 1},
    {"popp.ita", 15841, true, 1, 0, 2, 0},
    {"ppop.ita", 15841, true, 2, 0, 1, 0},
    {"ddodd.chb", 246513, true, 0, 2, 0, 2},
    {"ddopd.ita", 523683, true, 0, 2, 1, 1},
    {"pdodd.ita", 523683, true, 1, 1, 0, 2},
};

// Calls visiter(cases, contexte) for every position of table b in canonical form: the mover is
// white, no man stands on its promotion row, two like pieces stand in rising order of squares.
// cases holds the sentinel and squares 1..32; it is only valid during the call.
using VisitePosition = void (*)(const std::uint8_t cases[33], void* contexte);
void parcourir_positions_base(TableFinale b, VisitePosition visiter, void* contexte);
// The same with any callable taking the cases.
template <class Visite>
void pour_chaque_position_base(TableFinale b, Visite&& visiter)
{
    using Type = std::remove_reference_t<Visite>;
    parcourir_positions_base(
        b, [](const std::uint8_t cases[33], void* v) { (*static_cast<Type*>(v))(cases); }, &visiter);
}

// 1 while the tables hold what the files held; cleared when a new game is set up.
extern std::uint8_t bases_finales_chargees;

// Folder the files are read from; empty (the default) is the current folder, which is the program
// folder while the game runs. Tools point it elsewhere.
void definir_repertoire_bases(const std::string& repertoire);

// Reads the nineteen files. A file that is missing, or not of its exact size, leaves its table
// switched off (never probed: the search searches those positions). When the set of faulty files
// differs from the last load, one error box names them all.
void charger_bases_finales();
// True when table b holds a complete file.
bool table_finale_chargee(TableFinale b);
// Table b's bytes (taille entries); tools and tests read them.
const std::int8_t* contenu_base(TableFinale b);

// The table for a material (men and kings of the side to move, then of the other side), or -1
// when no table holds it.
int base_du_materiel(int pions_trait, int dames_trait, int pions_autre, int dames_autre);
// Index in table b of the position cases[1..32] with camp (0 white, 1 black) to move; the material
// must be b's. -1 when it is not.
std::int32_t indice_base(TableFinale b, const std::uint8_t cases[33], int camp);
// The search's score, from the mover's view at ply, of stored value v: a nearer win scores
// higher, and the same win found deeper scores lower.
std::int16_t score_base(std::int8_t v, int ply);

// The probes: the score of damier from camp's view at the node of that ply (camp moves at odd
// plies, the other side at even ones). Each expects its own material on the board and gives 0
// when the material differs or its table is switched off.
std::int16_t sonder_dod(std::int8_t camp, std::int8_t ply);
std::int16_t sonder_ddod(std::int8_t camp, std::int8_t ply);
std::int16_t sonder_dodd(std::int8_t camp, std::int8_t ply);
std::int16_t sonder_dop(std::int8_t camp, std::int8_t ply);
std::int16_t sonder_pod(std::int8_t camp, std::int8_t ply);
std::int16_t sonder_pop(std::int8_t camp, std::int8_t ply);
std::int16_t sonder_pdod(std::int8_t camp, std::int8_t ply);
std::int16_t sonder_dopd(std::int8_t camp, std::int8_t ply);
std::int16_t sonder_podd(std::int8_t camp, std::int8_t ply);
std::int16_t sonder_ddop(std::int8_t camp, std::int8_t ply);
std::int16_t sonder_pdop(std::int8_t camp, std::int8_t ply);
std::int16_t sonder_popd(std::int8_t camp, std::int8_t ply);
std::int16_t sonder_dopp(std::int8_t camp, std::int8_t ply);
std::int16_t sonder_ppod(std::int8_t camp, std::int8_t ply);
std::int16_t sonder_popp(std::int8_t camp, std::int8_t ply);
std::int16_t sonder_ppop(std::int8_t camp, std::int8_t ply);
std::int16_t sonder_ddodd(std::int8_t camp, std::int8_t ply);
std::int16_t sonder_ddopd(std::int8_t camp, std::int8_t ply);
std::int16_t sonder_pdodd(std::int8_t camp, std::int8_t ply);

// The search's entry: picks the table by the material of nb_pieces (side to move at this ply
// first). Returns false when no table holds that material or its table is switched off; otherwise
// sets score as the probe does.
bool sonder_bases_finales(std::int8_t camp, std::int8_t ply, std::int16_t& score);

// For tools and tests: the table and index the probe of that node reads, the stored value and the
// score. False when no table holds the material of damier; disponible is false when the table is
// switched off (valeur and score are then 0).
struct SondageBase {
    TableFinale base;
    bool disponible;
    std::int32_t indice;
    std::int8_t valeur;
    std::int16_t score;
};
bool decrire_sondage(std::int8_t camp, std::int8_t ply, SondageBase& sondage);
