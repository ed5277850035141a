#include "engine/termes.h"

// Placeholder bodies until the pattern rules are written.
std::int16_t eval_bord(std::int8_t) { return 0; }
std::int16_t eval_mobilite(std::int8_t) { return 0; }
std::int16_t eval_double_attaque(std::int8_t) { return 0; }
std::int16_t eval_pieges_dames(std::int8_t) { return 0; }
std::int16_t eval_structure(std::int8_t) { return 0; }
std::int16_t eval_coups_tactiques(std::uint8_t) { return 0; }
