// What the search leaves for the ordering of the lists it generates: whether the first line of an
// iteration follows the previous principal variation, the hash move of the node, and the root
// moves of the current iteration with their scores for the next one. The nodes write these; the
// generator only reads them.
#pragma once

#include <cstdint>

// Set after each iteration; cleared after the first child search of the next one returns.
extern std::uint8_t suivre_variante;
// Hash move of the node (0 = none).
extern std::uint8_t coup_hachage_de;
extern std::uint8_t coup_hachage_a;
// The root moves in root-list order and their ordering scores for the next iteration.
constexpr int max_coups_racine = 70;
extern std::int8_t racine_de[max_coups_racine];
extern std::int8_t racine_a[max_coups_racine];
extern std::int16_t racine_score[max_coups_racine];
