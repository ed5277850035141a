// The opening book: lines of shown square numbers in the two editors' list boxes, the book lookup
// the engine asks for, the current game written as a line, and the names of a library's files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/classes.h"

// Active opening lists of the program folder, white's and black's.
constexpr const char* fichier_ouvertures_blancs = "Ouvert_b.ouv";
constexpr const char* fichier_ouvertures_noirs = "Ouvert_n.ouv";
// Filter of the library dialogs.
constexpr const char* filtre_bibliotheques = "Fichiers d'ouvertures (*.ovv)|*.OVV| ";

// Half-moves that Nouvelle_ouv writes at most.
constexpr int max_coups_nouvelle_ouverture = 42;

// Path of the chosen library while its list names are derived from it.
constexpr int taille_fichier_ouvertures = 250;
extern char fichier_ouvertures[taille_fichier_ouvertures];

// The internal square of shown number n, 0 when n is not 1..32.
std::uint8_t case_interne(int n);
// The shown number of internal square s (1..32).
int numero_affiche(std::uint8_t s);

// One move of an opening line, internal squares (0: no square).
struct CoupOuverture {
    std::uint8_t depart, arrivee;
};
// Reads moves of a line from its start, up to max_coups of them; reading stops after the first
// move that has no square. The line is read whole, whatever its length.
std::vector<CoupOuverture> lire_ligne_ouverture(const std::string& ligne, int max_coups = 1 << 30);

// The book lookup over lignes for the game's first h half-moves (historique_partie[1..h]): fills
// nb_coups_livre, coups_livre_de and coups_livre_a with each line's move h + 1, an adjacent repeat
// once, at most max_coups_livre of them.
void chercher_coups_dans(const TStrings& lignes, int h);
// The engine's request: the list of the side to move (Form2 for white, Form3 for black) after
// coup_courant half-moves.
void chercher_coups_bibliotheque();

// The game's half-moves 1..min(coup_courant, 42) as "%2d-%2d " moves, up to the first empty entry.
std::string ligne_partie();

// The two list files of the library whose handle is chemin ("NAME.ovv", any letter case of the
// extension): NAME_b.ouv and NAME_n.ouv. False, with nothing set, when chemin does not end with
// ".ovv" or when a list name would not fit fichier_ouvertures.
bool noms_listes_bibliotheque(const std::string& chemin, std::string& blancs, std::string& noirs);
