// The edge term: men close to promotion and the guards of the back row, one rule per square of
// the white man, each with its twin for the black man on the turned square.
#include "engine/termes/regles.h"
#include "engine/termes/termes.h"

#include <algorithm>
#include <iterator>

namespace {

using regles::Ligne;
using regles::Retouche;

// Rule, the white man (or men) it scores, its points. "The first case that holds" of a rule is a
// chain of otherwise items.
const Ligne regles_bord[] = {
    {"E1", nullptr, "W5", "→ +20; ¬1 → +70"},
    {"E2", nullptr, "W6", "(T ∧ (¬1 ∨ ¬2)) ∨ (¬1 ∧ ¬2) ∨ (¬2 ∧ 1 ∧ 10) ∨ (¬1 ∧ 2 ∧ 9) → +90; 1 ∧ 2 → −40"},
    {"E3", nullptr, "W7", "(T ∧ (¬2 ∨ ¬3)) ∨ (¬2 ∧ ¬3) ∨ (¬3 ∧ 2 ∧ 11) ∨ (¬2 ∧ 3 ∧ 10) → +90; 2 ∧ 3 → −40"},
    {"E4", nullptr, "W8", "(T ∧ (¬3 ∨ ¬4)) ∨ (¬3 ∧ ¬4) ∨ (¬4 ∧ 3 ∧ 12) ∨ (¬3 ∧ 4 ∧ 11) → +90; 3 ∧ 4 → −40"},
    {"E5", nullptr, "W9",
     "T: [(¬1 ∧ (¬2 ∨ ¬5)) ∨ (¬2 ∧ 1 ∧ 10) → +60]; "
     "¬T: [(¬1 ∧ ¬5 ∧ ¬6) ∨ (¬1 ∧ ¬2 ∧ ¬6 ∧ 5 ∧ 14) → +50]"},
    {"E6", nullptr, "W10",
     "T: [(¬1 ∧ (¬2 ∨ 9)) ∨ (¬2 ∧ ¬3) ∨ (¬3 ∧ 2 ∧ 11) → +60]; "
     "¬T: [¬2 ∧ ¬6 ∧ ¬7: [→ +10; dn = 0 → +20; ¬1 ∨ ¬3 → +40]; "
     "otherwise (¬1 ∧ ¬2 ∧ ¬6 ∧ 7 ∧ 14) ∨ (¬3 ∧ ¬2 ∧ ¬7 ∧ 6 ∧ 15) → +50]"},
    {"E7", nullptr, "W11",
     "T: [(¬2 ∧ (¬3 ∨ 10)) ∨ (¬3 ∧ ¬4) ∨ (¬4 ∧ 3 ∧ 12) → +60]; "
     "¬T: [¬3 ∧ ¬7 ∧ ¬8: [→ +10; dn = 0 → +20; ¬2 ∨ ¬4 → +40]; "
     "otherwise (¬2 ∧ ¬3 ∧ ¬7 ∧ 8 ∧ 15) ∨ (¬4 ∧ ¬3 ∧ ¬8 ∧ 7 ∧ 16) → +50]"},
    {"E8", nullptr, "W12",
     "T: [(¬3 ∧ ¬4) ∨ (¬3 ∧ 4 ∧ 11) → +60]; "
     "¬T: [¬3 ∧ ¬4 → +50; otherwise 4 → +15]"},
    {"E9", nullptr, "W13",
     "¬T: [¬1 ∧ ¬2 ∧ (¬5 ∨ B9) ∧ ¬6 → +40]; "
     "T: [¬1 ∧ ((¬5 ∧ ¬6 ∧ (¬9 ∨ ¬2)) ∨ (¬2 ∧ ¬6 ∧ 5 ∧ 14)) → +50; otherwise ¬1 ∧ ¬2 ∧ B9 ∧ ¬6 → +60]"},
    {"E10", nullptr, "W14",
     "T: [¬1 ∧ ¬5 ∧ (¬6 ∨ 13) → +50; otherwise ¬1 ∧ ¬5 ∧ B9 → +70; "
     "otherwise 2 ∨ 6 ∨ 7: [¬2 ∧ ¬3 ∧ ¬7 ∧ 6 ∧ 15 → +50]; otherwise ¬10 → +50; otherwise ¬3 → +90]; "
     "¬T: [¬5 ∧ B9 ∧ 18 ∧ (¬B10 ∨ 17): [1 ∧ 2 → +15; otherwise: [→ +25; ¬1 → +10]]; "
     "otherwise ¬2 ∧ ¬3 ∧ ¬7: [B10 ∧ B15 ∧ 17 → +80; otherwise ¬1 ∧ ¬6 ∧ (¬10 ∨ 17) → +40]]"},
    {"E11", nullptr, "W15",
     "¬T: [¬6 ∧ B10 ∧ 19 ∧ (¬B11 ∨ 18): [¬1 ∧ ¬2 → +70]; "
     "otherwise ¬3 ∧ ¬4 ∧ ¬8: [B11 ∧ 16 ∧ 18 → +80; otherwise ¬2 ∧ ¬7 ∧ (¬11 ∨ 18) → +40]]; "
     "T: [¬2 ∧ ¬6 ∧ ¬7 ∧ ¬10: [→ +20; ¬1 ∨ 3 → +30]; "
     "otherwise ¬1 ∧ ¬2 ∧ ¬6: [B10 → +80; otherwise 7 ∧ 14 → +50]; "
     "otherwise ¬3 ∧ ¬7 ∧ ¬8 ∧ ¬11: [→ +20; ¬2 ∨ 4 → +30]; "
     "otherwise 3 ∨ 4 ∨ 8: [3 ∧ B11 ∧ ¬8 ∧ ¬4 ∧ 12 → +80]; otherwise B11 → +80; otherwise 7 ∧ 16 → +50]"},
    {"E12", nullptr, "W16", "(T ∨ ¬11) ∧ ¬3 ∧ ¬4 ∧ ¬8 ∧ ¬12 → +50"},
    {"E13", nullptr, "W17", "(T ∨ ¬14) ∧ ¬1 ∧ ¬2 ∧ ¬5 ∧ ¬6 ∧ ¬9 ∧ ¬13 → +40"},
    {"E14", nullptr, "W30 ∧ W32", "→ +15"},
};

// The two twins that are not the exact half-turn, as edits of the white rule before it is turned.
const Retouche retouches_bord[] = {
    // Black man on 20: −55 in its second case, and a black man on 24 in its third.
    {"E9", "→ +50", "→ +55", regles::exception_e9},
    {"E9", "¬2 ∧ B9 ∧ ¬6", "¬2 ∧ W9 ∧ ¬6", regles::exception_e9},
    // Black man on 18, with white to move: a white man on 17, not any piece.
    {"E11", "B11 ∧ 16 ∧ 18", "B11 ∧ B16 ∧ 18", regles::exception_e11},
};

regles::CatalogueJumele bord{regles_bord, std::size(regles_bord), retouches_bord, std::size(retouches_bord), true};

} // namespace

void regles::construire_bord(std::uint32_t exceptions)
{
    compiler(bord, exceptions);
}

std::int16_t eval_bord(std::int8_t camp)
{
    const int s = regles::sommer(bord, regles::contexte_noeud(camp));
    const int v = std::clamp(2 * s, -100, 100);
    return static_cast<std::int16_t>(camp == 0 ? v : -v);
}

int regles::points_regle_bord(const char* nom, std::int8_t camp)
{
    return points_regle(bord, nom, camp);
}
