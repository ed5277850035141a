// The learning table: scores learnt for particular positions, which the search takes instead of
// searching them. Loaded whole from "ital.dat" at start-up; lesson files (*.dal) of the same
// layout replace it, and the training features store a score and write the table to a lesson.
#pragma once

#include <cstdint>

// One slot, 8 bytes: cle_controle of the position, its score from the view of the side to move
// there (0: no information) and two spare bytes.
struct EntreeApprentissage {
    std::uint32_t cle;
    std::int16_t score;
    std::uint8_t libre[2];
};
static_assert(sizeof(EntreeApprentissage) == 8);

// The slot of a position is k modulo nb_entrees_apprentissage, k being cle_hachage plus 1 when
// white is to move there (the keys do not include the side to move) and cle_hachage otherwise.
constexpr int nb_entrees_apprentissage = 131071;
constexpr int taille_fichier_apprentissage = nb_entrees_apprentissage * 8;
extern EntreeApprentissage table_apprentissage[nb_entrees_apprentissage];

inline constexpr const char* fichier_apprentissage = "ital.dat";

// Start-up: reads "ital.dat" into the table. A missing or short file shows "Impossible d'ouvrir
// ce fichier" and leaves the table empty (all zero). Returns whether the file was read.
bool charger_ital();
// The entry in the slot of cle_hachage (the caller has added 1 when white is to move) when it
// holds the position cle_controle, else nullptr. A found entry with score 0 carries nothing.
EntreeApprentissage* sonder_apprentissage();
// Replaces the whole table by a lesson file. A file that cannot be opened or is not exactly the
// table's size shows "Impossible d'ouvrir ce fichier" and leaves the table unchanged. Returns whether it was read.
bool charger_lecon(const char* chemin);
// Stores score for the current position (slot from cle_hachage, adjusted by the caller as above)
// unless the slot holds a decisive score, then writes the whole table to the file. The file is
// replaced only once it is complete; any failure shows "Impossible d'ouvrir ce fichier", keeps
// the old file and keeps the new score in memory. Returns whether the file was written.
bool enregistrer_lecon(const char* chemin, std::int16_t score);
