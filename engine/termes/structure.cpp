// Men formations: back-row guards, chains and wedges, blocked wings and breakthrough set-ups. Each
// rule is written for white and counts together with its twin on the board turned half a turn.
//
// Reading of the points: "when c: …" and "when c, …" govern everything after them up to the next
// ';' of their level, so "when B13: −5, and when also B17: −5 more, and −10 more when 21" gives
// the −10 only together with B17. "The first of these that holds" is a chain of otherwise items.
#include "engine/termes/regles.h"
#include "engine/termes/termes.h"

#include <algorithm>
#include <iterator>

namespace {

using regles::Ligne;
using regles::Retouche;

const char* const avant_phase_2 = "phase < 2";
const char* const apres_phase_1 = "phase > 1";

// Rule, phase gate, condition, points.
const Ligne regles_structure[] = {
    // Counting only while the phase is below 2.
    {"S1", avant_phase_2, "¬29 ∧ W25 ∧ W26", "B15: [→ −10; 21 → −2]; B13: [→ −5; B17: [→ −5; 21 → −10]]"},
    {"S2", avant_phase_2, "W14", "→ +5; ¬1 → +10"},
    {"S3", avant_phase_2, "W18", "→ +5"},
    {"S4", avant_phase_2, "W13 ∧ B6 ∧ B9",
     "→ +5; "
     "W18: [→ +5; ¬5 ∧ ¬1: [¬2 → +20; W14 → +40; otherwise ¬14 ∧ W17 ∧ ¬B10 ∧ (¬7 ∨ T) → +20]]; "
     "otherwise W17 ∧ ¬1 ∧ ¬10 ∧ ¬2 → +20; "
     "otherwise ¬2 → +10; "
     "B1 → +5; B5 → +5"},
    // Counting only from phase 2 on.
    {"S8", apres_phase_1, "B7 ∧ B12 ∧ W16 ∧ W19 ∧ ¬15 ∧ ¬10 ∧ ¬11",
     "→ −5; ¬4 ∧ ¬8 ∧ ¬23 ∧ ¬27 ∧ ¬26: [→ −10; W24 → −10; W28 → −10]"},
    // Counting in every phase.
    {"S5", nullptr, "¬32 ∧ ¬28", "→ −10; 24: [→ −10; B20 → −25]; phase = 0 → −10"},
    {"S6", nullptr, "W12 ∧ ¬3", "→ +15; B4 → +10"},
    {"S7", nullptr, "¬2 ∧ phase < 1", "→ +3; ¬1: [W13 → +10; W14 → +10]"},
    {"S9", nullptr, "W20 ∧ W24 ∧ W28 ∧ B11 ∧ B15 ∧ B16 ∧ B19 ∧ ¬27",
     "26 → −5; ¬26 → +25; ¬12 → +20; 4 → +5; 8 → +5; ¬3 → +10"},
    {"S10", nullptr, "B14 ∧ B15 ∧ B18 ∧ W22 ∧ W23 ∧ W25 ∧ W27 ∧ ¬17 ∧ ¬19",
     "¬W21 ∨ 13: [→ −5; ¬30 ∧ ¬31 → −50; 26 ∧ ¬30 → −50]; "
     "otherwise: [→ +25; 30: [→ −10; ¬29 → −10]]; "
     "26 → −5"},
    {"S11", nullptr, "B10 ∧ B11 ∧ B15 ∧ W18 ∧ W19 ∧ W22 ∧ W24 ∧ ¬14 ∧ ¬16 ∧ ¬17 ∧ ¬20",
     "→ +5; ¬23 ∧ ¬12 ∧ W20 → +20"},
    {"S12", nullptr, "B6 ∧ B7 ∧ B10 ∧ W14 ∧ W15 ∧ W17 ∧ W19 ∧ ¬9 ∧ ¬11 ∧ ¬13 ∧ ¬16",
     "→ +5; ¬18 ∧ ¬5 ∧ W13 → +20; ¬1 ∨ ¬3 → +40"},
    {"S13", nullptr, "B7 ∧ B8 ∧ B11 ∧ W15 ∧ W16 ∧ W18 ∧ W20 ∧ ¬10 ∧ ¬12 ∧ ¬14", "→ +35; ¬2 → +20; ¬4 → +20"},
    {"S14", nullptr, "B18 ∧ B15 ∧ W22 ∧ W25 ∧ ¬29", "→ −5"},
    {"S15", nullptr, "B17 ∧ B13 ∧ W22 ∧ W26 ∧ ¬31", "→ −5"},
    {"S16", nullptr, "B18 ∧ B14 ∧ W23 ∧ W27 ∧ ¬32", "→ −5"},
    {"S17", nullptr, "B19 ∧ B16 ∧ W23 ∧ W26 ∧ ¬30", "→ −5"},
    {"S18", nullptr, "B10 ∧ B11 ∧ B14 ∧ B16 ∧ W17 ∧ W20 ∧ W21 ∧ W23 ∧ ¬12 ∧ ¬9 ∧ ¬13 ∧ ¬15 ∧ ¬18 ∧ ¬19", "→ +10"},
    {"S19", nullptr, "W13 ∧ W17 ∧ W21 ∧ B5 ∧ ¬9 ∧ ¬10",
     "¬6 ∧ ¬14: [→ +5; B7 ∧ ¬3 → +50]; W14: [→ +5; B7 ∧ ¬3 → +50]"},
    {"S20", nullptr, "W13 ∧ W17 ∧ W21 ∧ B9 ∧ B14 ∧ ¬22", "→ +10; ¬25 ∧ ¬29 → +15"},
    {"S21", nullptr, "W14 ∧ W17 ∧ W21 ∧ B5 ∧ B10 ∧ ¬6 ∧ ¬9 ∧ ¬B13", "→ +5; ¬2 ∨ ¬1 → +30"},
    {"S22", nullptr, "W19 ∧ W24 ∧ W28 ∧ B12 ∧ B15 ∧ ¬11 ∧ ¬16 ∧ ¬B20", "→ +5; B10 ∧ ¬6 → +8"},
    {"S23", nullptr, "W13 ∧ W17 ∧ W21 ∧ B5", "→ +5"},
    {"S24", nullptr, "W11 ∧ ¬7 ∧ ¬8 ∧ ¬3", "B2 ∧ B4 → +35; otherwise → +50"},
    {"S25", nullptr, "W10 ∧ ¬6 ∧ ¬7 ∧ ¬2", "B1 ∧ B3 → +45; otherwise → +60"},
    {"S26", nullptr, "B14 ∧ B16 ∧ W23 ∧ ¬15 ∧ ¬18 ∧ ¬19 ∧ ((W26 ∧ W30 ∧ ¬12) ∨ (W27 ∧ W32 ∧ ¬9))", "→ +25"},
    {"S27", nullptr, "W21 ∧ B17 ∧ B14", "→ +2; W26: [→ +3; W22 ∧ ¬13 ∧ (T ∨ ¬9) → +55]"},
    {"S28", nullptr, "W20 ∧ W16 ∧ ¬11 ∧ B7 ∧ B8 ∧ ((¬19 ∧ ¬B12) ∨ (W19 ∧ W23))",
     "¬4: [→ +4; W12: [→ +4; ¬3 → +40; T ∧ 15 → +50]]; ¬12 ∧ ¬3 → +40"},
    {"S29", nullptr, "W28 ∧ W24 ∧ ¬19 ∧ B15 ∧ B16 ∧ ((¬27 ∧ ¬B20) ∨ (W27 ∧ W31)) ∧ ¬12",
     "→ +4; W20 → +4; T ∧ 23 → +30"},
    {"S30", nullptr, "W17 ∧ W21 ∧ ¬14 ∧ B9 ∧ B10 ∧ ((¬22 ∧ ¬B13) ∨ (W22 ∧ W26)) ∧ ¬5",
     "→ +4; W13 → +4; T ∧ 18 → +30"},
    {"S31", nullptr, "W20",
     "W26 ∧ B16 ∧ B11 ∧ B19: [W23 ∧ W28: [→ +10; B12 → +5; B8 → +5; B4 → +5]]; "
     "otherwise ¬W19 ∨ ¬W23 ∨ ¬B16 ∨ ¬B11 ∨ ¬B12 ∨ 15 ∨ B14: "
     "[¬4: [→ +5; B8 ∧ B12 → +5; ¬2 → +5]; ¬2 → +9; B16 ∧ B11: [→ +20; B12: [→ +7; ¬4 → +5]]]; "
     "otherwise: [→ +5; B8 → +2; B4 → +2; ¬3 → +2]"},
    {"S32", nullptr, "W28 ∨ (¬W32 ∧ pb ≥ 6)",
     "W28: [W24 → +2]; otherwise ¬W32 ∧ pb ≥ 6: [→ −7; pb > 8 → −5; W24 → −2; W19 → −2]"},
    {"S33", nullptr, "W18 ∧ W23 ∧ W27 ∧ ¬14", "→ +2"},
    {"S34", nullptr, "W14 ∧ W15 ∧ W18 ∧ W22 ∧ W23 ∧ ¬10", "→ +4"},
    {"S35", nullptr, "W18 ∧ W19 ∧ W23 ∧ W26 ∧ W27 ∧ ¬15", "→ +4"},
    {"S36", nullptr, "B11 ∧ B12 ∧ W19 ∧ W20 ∧ W24 ∧ ¬15 ∧ ¬16 ∧ ¬8 ∧ ¬4", "28 → +20; ¬28 → −20"},
    {"S37", nullptr, "B10 ∧ B11 ∧ W18 ∧ W19 ∧ W23 ∧ ¬14 ∧ ¬15 ∧ ¬16 ∧ ¬7", "26 ∨ 27 → +30; otherwise ¬20 → −20"},
    {"S38", nullptr, "B14 ∧ B15 ∧ W22 ∧ W23 ∧ W26 ∧ ¬17 ∧ ¬18 ∧ ¬19 ∧ ¬10", "30 ∨ 31 → +30; otherwise ¬24 → −20"},
    {"S39", nullptr, "pb < 8 ∧ B7 ∧ W12 ∧ W16 ∧ W20 ∧ ¬3 ∧ ¬4 ∧ ¬8", "→ +20"},
    {"S40", nullptr, "W13 ∧ W17 ∧ W21 ∧ B10",
     "B14: [¬19 → +10; pb < 9 ∧ ¬9 ∧ ¬5 ∧ ¬6 ∧ ¬1 ∧ ¬22 → +20]; otherwise ¬14 ∧ B9 ∧ 18 ∧ ¬5: [→ +5; T → +40]"},
    {"S41", nullptr, "W13 ∧ W18 ∧ W23 ∧ W21 ∧ B6 ∧ B9 ∧ B14", "→ +30; ¬10 → +10; W19 → +10; B1 → +10; B5 → +10"},
};

// The twin of S39 (W26 ∧ B21 ∧ B17 ∧ B13 ∧ ¬30 ∧ ¬29 ∧ ¬25, −20) also asks for fewer than eight
// white men, not black ones.
const Retouche retouches_structure[] = {
    {"S39", "pb < 8", "pn < 8", regles::exception_s39},
};

regles::CatalogueJumele structure{regles_structure, std::size(regles_structure), retouches_structure,
                                  std::size(retouches_structure), true};

} // namespace

void regles::construire_structure(std::uint32_t exceptions)
{
    compiler(structure, exceptions);
}

std::int16_t eval_structure(std::int8_t camp)
{
    const int s = std::clamp(regles::sommer(structure, regles::contexte_noeud(camp)), -50, 50);
    return static_cast<std::int16_t>(camp == 0 ? s : -s);
}

int regles::points_regle_structure(const char* nom, std::int8_t camp)
{
    return points_regle(structure, nom, camp);
}
