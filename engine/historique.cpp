/*
 * Defines the shared game record and its last index, both zero-initialised.
 */
#include "engine/historique.h"

FichePosition historique_partie[taille_historique];
std::int32_t dernier_coup;
