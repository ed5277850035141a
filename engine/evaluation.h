// Static evaluation of the working position, in score units where a man is 2000, together with
// the running sums that the make-move routine keeps up to date during a search and the constant
// tables they are built from. Every per-square table is indexed in black's orientation: a black
// man on square s reads entry s, a white man on s reads entry 33 - s.
#pragma once

#include <cstdint>

// --- Position of the node being evaluated (set by the search) -------------------------------

// Ply of the node, the root being 1: at an odd ply the side evaluated for is to move. It is also
// the ply whose move list the generator fills, and is defined with the move lists (coups.h).
extern std::int8_t prof_courante;
// Square on which the last move made in the search ended.
extern std::uint8_t derniere_arrivee;
// Content code of the piece moved by the root move under examination.
extern std::int8_t piece_coup_racine;

// --- Set up by the think driver for each search (see choisir_phase_et_table_pions) ------------

// 0 opening, 1 middle game, 2 pre-ending, 3 ending, from the men of the root position.
extern std::int8_t phase_jeu;
// The root position was recognised as opening structure 1, resp. 2 (at most one is set).
extern std::uint8_t variante1_active;
extern std::uint8_t variante2_active;
// Men's table of the current phase (a copy of one of tables_pions_phase) and kings' table
// (rewritten by somme_positions). Entries are read as unsigned bytes.
extern std::uint8_t table_pions[33];
extern std::uint8_t table_dames[33];

// --- Running sums, from the view of the side the search is made for ---------------------------

// Piece-square sum: own men add table_pions, own kings table_dames, the opponent's subtract.
extern std::int32_t somme_pos;
// Tempo sum: own men add rangees_pions, the opponent's men subtract.
extern std::int32_t somme_temps;
// Men per zone of zones_cases, own side and other side.
extern std::uint8_t zones_camp[5];
extern std::uint8_t zones_adverses[5];
// Sums of centre_colonnes over the men of each side, kept modulo 256 (read as signed bytes).
extern std::uint8_t centre_camp;
extern std::uint8_t centre_adverse;

// --- Values written by each evaluation --------------------------------------------------------

extern std::int16_t valeur_pion;
extern std::int32_t valeur_dame;

// --- Constant tables --------------------------------------------------------------------------

// Kings' table of the ending with several kings: the long diagonal and its neighbourhood.
extern const std::uint8_t table_dames_finale[33];
// Rows a man has advanced from its own back row (0..7).
extern const std::uint8_t rangees_pions[33];
// Zone of a square: 1 and 2 the left and right halves of the own half-board (rows 1 to 4),
// 3 and 4 the same of rows 5 to 7, 0 the promotion row.
extern const std::uint8_t zones_cases[33];
// Centre weight of a square's file: 0 on the edge files, 2, 3, 5 toward the centre.
extern const std::uint8_t centre_colonnes[33];
// 1 on the 18 squares off the edges and off both back rows.
extern const std::uint8_t cases_interieures[33];

// Scores strictly above this are won positions; the evaluation never reaches it.
constexpr std::int32_t score_gagne = 30000;

// --- Functions --------------------------------------------------------------------------------

// Static value of damier for camp (0 white, 1 black) at ply prof_courante, with the node's
// window (alpha, beta) from camp's view; may return the bare material when it lies far outside.
std::int16_t evaluer(std::uint8_t camp, std::int16_t alpha, std::int16_t beta);
// Test switch: false turns off the lazy exits on material far outside the window, so that the
// value no longer depends on the window.
extern bool sorties_rapides;
// The evaluation display of the window: evaluates damier for camp as at ply 2 with the full
// window. It leaves every global of a running (suspended) search as it found it.
std::int16_t evaluer_position(std::uint8_t camp);

// From-scratch sums for camp (1 black, any other value white). somme_positions first rewrites
// table_dames; compter_colonnes fills zones_camp, zones_adverses, centre_camp, centre_adverse.
std::int32_t somme_positions(std::int8_t camp);
std::int32_t somme_temps_avance(std::int8_t camp);
void compter_colonnes(std::int8_t camp);
// All the running sums of damier for camp from scratch, as a search starts from them: the
// piece-square sum (after rewriting table_dames), the tempo sum, the zone counts and centre sums.
void calculer_sommes(std::uint8_t camp);

// The think driver's set-up of a search, from damier and nb_pieces (recounted first): chooses
// phase_jeu and copies the men's table of that phase (using the structure flags of the previous
// search), then, in the opening and middle game, recognises the opening structures afresh.
void choisir_phase_et_table_pions();

// Side to move at the node, for the feature terms: camp at an odd ply, the other side at an even.
inline bool blancs_au_trait(int camp)
{
    return ((prof_courante & 1) != 0) == (camp == 0);
}
