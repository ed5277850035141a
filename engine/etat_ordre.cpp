/*
 * Defines the move-ordering hints, zero-initialised, so no hash move is set at start.
 */
#include "engine/etat_ordre.h"

std::uint8_t suivre_variante;
std::uint8_t coup_hachage_de;
std::uint8_t coup_hachage_a;
std::int8_t racine_de[max_coups_racine];
std::int8_t racine_a[max_coups_racine];
std::int16_t racine_score[max_coups_racine];
