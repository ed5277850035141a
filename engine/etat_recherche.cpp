/*
 * Defines the shared search state; static zeroing gives extensions[0] its 0.
 */
#include "engine/etat_recherche.h"

std::uint8_t coup_courant;
std::uint32_t profondeur;
std::uint8_t camp_ordinateur;
std::uint8_t prises_noeud;
std::uint8_t extensions[35];
std::int32_t reduction;
