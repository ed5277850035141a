// Hand-written pattern terms of the evaluation: each sums its rules from white's point of view
// over the whole board, limits the sum, and returns it for camp (0 white, 1 black; negated for
// black). The side to move at the node follows from the ply parity (blancs_au_trait).
#pragma once

#include <cstdint>

// Compiles the rule catalogues of the edge, formation and shot-pattern terms. Called once at
// start-up, before anything evaluates (initialiser_moteur does it).
void initialiser_termes();

// Men near the promotion row and back-row guards, within -100..100.
std::int16_t eval_bord(std::int8_t camp);
// Men's free squares, holes behind them and exposure to capture, within -60..60.
std::int16_t eval_mobilite(std::int8_t camp);
// A king attacking two men at once, within -45..45.
std::int16_t eval_double_attaque(std::int8_t camp);
// King threats against men and men lined up in front of a king, within -500..500.
std::int16_t eval_pieges_dames(std::int8_t camp);
// Fixed men formations, within -50..50.
std::int16_t eval_structure(std::int8_t camp);
// Fixed shot patterns of positions without kings: 180, 120 or 80 for the side to move, 0 when
// none matches.
std::int16_t eval_coups_tactiques(std::uint8_t camp);
